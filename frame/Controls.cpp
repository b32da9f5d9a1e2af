// SPDX-License-Identifier: GPL-3.0-or-later
#include "Controls.h"

#include "Errors.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextOption>

#include <cmath>

namespace frame {

double luminance(const QColor &colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor colourValue(Colour colour)
{
    const QPalette palette = QApplication::palette();
    switch (colour) {
    case Colour::clLime: return QColor(0x00, 0xFF, 0x00);
    case Colour::clYellow: return QColor(0xFF, 0xFF, 0x00);
    case Colour::clAqua: return QColor(0x00, 0xFF, 0xFF);
    case Colour::clRed: return QColor(0xFF, 0x00, 0x00);
    case Colour::clGreen: return QColor(0x00, 0x80, 0x00);
    case Colour::clBlue: return QColor(0x00, 0x00, 0xFF);
    case Colour::clTeal: return QColor(0x00, 0x80, 0x80);
    case Colour::Default:
    case Colour::clBtnFace: return palette.color(QPalette::Button);
    case Colour::clHighlight: return palette.color(QPalette::Highlight);
    case Colour::clWindowText: return palette.color(QPalette::WindowText);
    // Qt's palette has no window-caption or scroll-bar roles: the values of
    // the common desktop theme stand in for them.
    case Colour::clScrollBar: return QColor(0xC8, 0xC8, 0xC8);
    case Colour::clActiveCaption: return QColor(0x99, 0xB4, 0xD1);
    case Colour::clInactiveCaption: return QColor(0xBF, 0xCD, 0xDB);
    case Colour::clInactiveBorder: return QColor(0xF4, 0xF7, 0xFC);
    }
    return {};
}

namespace {

struct DeviceBox {
    QRect rect;
    qreal ratio;  // device pixels per layout pixel
};

// Switches `painter` to device pixels and returns where `logical` lies there,
// each edge on the nearest device pixel boundary as Qt clips a widget on a
// scaled screen: fills and edges then cover whole device pixels at any scale,
// with no seam inside a control nor between neighbours. The ratio is the
// painter's, not the widget's: a widget may be drawn into a picture of
// another scale than its screen's.
DeviceBox toDevicePixels(QPainter &painter, const QRect &logical)
{
    const QTransform toDevice = painter.deviceTransform();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    const QRectF exact = toDevice.mapRect(QRectF(logical));
    const QPoint topLeft(qRound(exact.left()), qRound(exact.top()));
    const QPoint end(qRound(exact.right()), qRound(exact.bottom()));
    return {QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())), toDevice.m11()};
}

// The keyboard focus, drawn inside `box` (device pixels) over a control whose
// face is `face`: a ring two pixels wide, black or white, whichever stands
// out more from the face, so that it shows plainly on every colour the
// screens use (aqua, red, yellow, a button's grey) and whatever lies around.
void drawFocusRing(QPainter &painter, const QRect &box, const QColor &face, qreal ratio)
{
    const int width = 2 * qMax(1, qRound(ratio));
    // Black stands out more from a face brighter than the geometric mean of
    // black and white.
    const QColor ring = luminance(face) > 0.179 ? Qt::black : Qt::white;
    painter.fillRect(box.x(), box.y(), box.width(), width, ring);
    painter.fillRect(box.x(), box.bottom() - width + 1, box.width(), width, ring);
    painter.fillRect(box.x(), box.y(), width, box.height(), ring);
    painter.fillRect(box.right() - width + 1, box.y(), width, box.height(), ring);
}

}  // namespace

StageControl::StageControl() { setFocusPolicy(Qt::NoFocus); }

QColor StageControl::parentColour() const
{
    const QWidget *parent = parentWidget();
    if (auto *panel = dynamic_cast<const Panel *>(parent))
        return panel->colour();
    return parent ? parent->palette().color(QPalette::Window) : QColor();
}

void StageControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressed_ = event->button() == Qt::LeftButton;
}

void StageControl::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()))
        click();
}

void StageControl::click()
{
    if (onClick_)
        guarded(onClick_);
}

void StageControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    pressed_ = false;  // the release that follows is not a click
    if (event->button() == Qt::LeftButton && onDblClick_)
        guarded(onDblClick_);
}

Panel::Panel() { setAttribute(Qt::WA_OpaquePaintEvent); }

void Panel::setColour(const QColor &colour)
{
    colour_ = colour;
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto [box, ratio] = toDevicePixels(painter, rect());
    painter.fillRect(box, colour_);
    // A raised bevel: light on the top and left edges, shadow on the others;
    // each of its lines a whole number of device pixels thick.
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const int bevel = bevelWidth_ * qMax(1, qRound(ratio));
    const int x = box.x(), y = box.y(), w = box.width(), h = box.height();
    for (int i = 0; i < bevel; ++i) {
        painter.fillRect(x + i, y + i, w - 2 * i - 1, 1, light);
        painter.fillRect(x + i, y + i, 1, h - 2 * i - 1, light);
        painter.fillRect(x + i, y + h - 1 - i, w - 2 * i, 1, shadow);
        painter.fillRect(x + w - 1 - i, y + i, 1, h - 2 * i, shadow);
    }
    if (hasFocus())
        drawFocusRing(painter, box.adjusted(bevel, bevel, -bevel, -bevel), colour_, ratio);
}

Label::Label() { setAttribute(Qt::WA_OpaquePaintEvent); }

void Label::setText(const QString &text)
{
    text_ = text;
    if (shaped_)
        fitToText();
}

void Label::fitToText()
{
    shaped_ = true;
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setTextDirection(Qt::LeftToRight);  // never guessed from the first letter
    option.setWrapMode(QTextOption::NoWrap);
    layout_.setText(text_);
    layout_.setFont(font());
    layout_.setTextOption(option);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    line.setPosition(QPointF(0, 0));
    layout_.endLayout();
    resize(int(std::ceil(line.naturalTextWidth())), QFontMetrics(font()).height());
    drawn_ = QPixmap();
    update();
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && shaped_)
        fitToText();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        drawn_ = QPixmap();
    QWidget::changeEvent(event);
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (painter.paintEngine()->type() == QPaintEngine::Pdf) {
        // In a document the text stays text, to be searched and selected.
        painter.fillRect(rect(), parentColour());
        painter.setPen(palette().color(QPalette::WindowText));
        layout_.draw(&painter, QPointF(0, 0));
        return;
    }
    const auto [box, ratio] = toDevicePixels(painter, rect());
    if (drawn_.isNull() || drawn_.size() != box.size() || drawnRatio_ != ratio) {
        drawnRatio_ = ratio;
        drawn_ = QPixmap(box.size());
        drawn_.fill(parentColour());
        drawn_.setDevicePixelRatio(ratio);  // the text at the screen's scale
        QPainter text(&drawn_);
        text.setPen(palette().color(QPalette::WindowText));
        layout_.draw(&text, QPointF(0, 0));
        text.end();
        drawn_.setDevicePixelRatio(1);  // then copied pixel for pixel
    }
    painter.drawPixmap(box.topLeft(), drawn_);
}

void Image::setPicture(const QString &file, const QByteArray &bytes, const QByteArray &bytes2x)
{
    pictureFile_ = file;
    picture_ = PictureAsset(bytes, bytes2x);
}

void Image::applyAutoSize()
{
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
}

QRect Image::pictureRect() const
{
    if (stretch_)
        return rect();
    const QSize size = picture_.size();
    if (!center_)
        return QRect(QPoint(0, 0), size);
    // Half the difference, rounded toward zero.
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void Image::paintEvent(QPaintEvent *)
{
    // Like a picture frame without a mount: where the picture does not
    // cover the box, whatever lies beneath shows through.
    QPainter painter(this);
    const auto [box, ratio] = toDevicePixels(painter, pictureRect());
    const QImage &pixels = picture_.pixels(box.size(), ratio);
    if (pixels.isNull())
        return;  // damaged or missing: an empty box
    // Once drawn, a picture that covers its whole box hides what lies
    // beneath: Qt then paints nothing under it, and a move shifts the
    // pixels already drawn and paints only the strip it uncovers.
    setAttribute(Qt::WA_OpaquePaintEvent, pictureRect().contains(rect()));
    painter.drawImage(box.topLeft(), pixels);
}

Button::Button()
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick_)
            guarded(onClick_);
    });
}

void Button::setOnClick(Handler handler) { onClick_ = std::move(handler); }

void Button::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (painter.paintEngine()->type() != QPaintEngine::Pdf) {
        painter.end();
        QPushButton::paintEvent(event);
        // The style's own focus frame is a thin line of the highlight
        // colour, lost on a coloured window: a plain ring inside the edge.
        QStyleOptionButton option;
        initStyleOption(&option);
        if (option.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange)) {
            painter.begin(this);
            const auto [box, ratio] = toDevicePixels(painter, rect());
            const int edge = qMax(1, qRound(ratio));
            drawFocusRing(painter, box.adjusted(edge, edge, -edge, -edge), palette().color(QPalette::Button), ratio);
        }
        return;
    }
    // In a document the button is shapes and text, sharp in print at any
    // size: the style would paste its bevel in as a picture at the screen's
    // resolution. Its face and edge as the style draws them, then its caption.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor face = palette().color(QPalette::Button);
    QLinearGradient shading(box.topLeft(), box.bottomLeft());
    shading.setColorAt(0, face.lighter(124));
    shading.setColorAt(1, face.lighter(102));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Window).darker(140), 1));
    painter.setBrush(shading);
    painter.drawRoundedRect(box, 2, 2);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
}

void setLeft(QWidget &control, int left)
{
    if (control.x() != left)
        control.move(left, control.y());
}

void setTop(QWidget &control, int top)
{
    if (control.y() != top)
        control.move(control.x(), top);
}

}  // namespace frame
