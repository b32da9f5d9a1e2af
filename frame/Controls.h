// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Picture.h"

#include <QPixmap>
#include <QPushButton>
#include <QTextLayout>
#include <QWidget>

#include <functional>

namespace frame {

// The colours a layout may name. System colours come from the desktop theme.
enum class Colour {
    Default,  // the kind's own default
    clLime, clYellow, clAqua, clRed, clGreen, clBlue, clTeal,
    clBtnFace, clScrollBar, clActiveCaption, clInactiveCaption, clHighlight,
    clInactiveBorder, clWindowText,
};
QColor colourValue(Colour colour);

// The share of light a colour gives, from 0 (black) to 1 (white), as the eye
// weighs its three primaries (the relative luminance of sRGB).
double luminance(const QColor &colour);

using Handler = std::function<void()>;

// Shows a window or a control where it stands, at its size. Not show(): that
// asks the platform for a window's default state, and where that is full
// screen (Qt for WebAssembly) it fills the page with the window, or, for a
// control, raises and activates the whole window it is in.
inline void showInPlace(QWidget &widget) { widget.setVisible(true); }

// Panels, labels and pictures: drawn by the program itself. A press is taken
// by the topmost such control under the pointer even without a handler, so
// the panel beneath reacts only where nothing covers it. OnClick fires on
// release over the control that was pressed; the second press of a double
// click gives OnDblClick instead of a second OnClick.
class StageControl : public QWidget {
public:
    void setOnClick(Handler handler) { onClick_ = std::move(handler); }
    void setOnDblClick(Handler handler) { onDblClick_ = std::move(handler); }
    bool clickable() const { return bool(onClick_); }
    // Runs the click handler, as a click does: for assistive technology's press.
    void click();

protected:
    StageControl();
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // The colour behind this control: its parent's (window or panel).
    QColor parentColour() const;

private:
    Handler onClick_;
    Handler onDblClick_;
    bool pressed_ = false;
};

// A coloured area with a raised bevel; may hold other controls, which are
// painted over the bevel where they overlap it. Focused, it shows a ring
// inside its bevel, as a focused button does inside its edge.
class Panel : public StageControl {
public:
    Panel();
    void setColour(const QColor &colour);
    QColor colour() const { return colour_; }
    void setBevelWidth(int width) { bevelWidth_ = width; }

protected:
    void paintEvent(QPaintEvent *) override;
    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }

private:
    QColor colour_;
    int bevelWidth_ = 1;
};

// One line of text, laid out left to right (Arabic runs read right to left
// inside it), on an opaque ground of the parent's colour; the box takes the
// size of the text.
class Label : public StageControl {
public:
    Label();
    void setText(const QString &text);
    QString text() const { return text_; }
    // Shapes the text and takes its size. Until the first call (when its
    // screen is first shown) the box keeps its design size, so that start-up
    // shapes only what the main menu shows.
    void fitToText();

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    bool shaped_ = false;
    QString text_;
    // Shaped once per text and font, drawn once into a picture of the label:
    // the marquees repaint several times a second.
    QTextLayout layout_;
    QPixmap drawn_;
    qreal drawnRatio_ = 0;
};

class Image : public StageControl {
public:
    // `file` names the picture ("Form5_Image8.jpg") for what assistive
    // technology says of it.
    void setPicture(const QString &file, const QByteArray &bytes, const QByteArray &bytes2x = {});
    void setPicture(const QByteArray &bytes, const QByteArray &bytes2x = {}) { setPicture({}, bytes, bytes2x); }
    const QString &pictureFile() const { return pictureFile_; }
    const PictureAsset &picture() const { return picture_; }
    void forgetPixels() { picture_.forgetPixels(); }
    void setAutoSize(bool on) { autoSize_ = on; }
    void setStretch(bool on) { stretch_ = on; }
    void setCenter(bool on) { center_ = on; }
    // Sizes the box to the picture when AutoSize is on.
    void applyAutoSize();
    // Where the picture is drawn inside the box.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString pictureFile_;
    PictureAsset picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool center_ = false;
};

class Button : public QPushButton {
public:
    Button();
    void setOnClick(Handler handler);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Handler onClick_;
};

// Looks and behaves like Button (it carries no glyph).
class BitButton : public Button {};

// Run-time moves: setting the value a control already has does nothing.
void setLeft(QWidget &control, int left);
void setTop(QWidget &control, int top);

}  // namespace frame
