// SPDX-License-Identifier: GPL-3.0-or-later
#include "Handout.h"

#include "app/HandoutPdf.h"
#include "app/Startup.h"
#include "frame/Fonts.h"
#include "screens/ScreenRegistry.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextOption>

#include <map>
#include <set>
#include <vector>

namespace app {

namespace {

// ---- The learner's way through the lessons ----------------------------------

// A control of a screen of the registry, named by pointers to members.
using ControlOf = QWidget &(*)(ScreenRegistry &);

template <auto form, auto control>
QWidget &controlOf(ScreenRegistry &screens)
{
    return (screens.*form).*control;
}

#define CONTROL(form, control) controlOf<&ScreenRegistry::form, &T##form::control>

enum class Repeat { Once, UntilItLeaves };

struct Press {
    ControlOf control;
    Repeat repeat = Repeat::Once;
};

struct Topic {
    ControlOf choice;  // on the main menu
    // What the learner presses after choosing the topic. Next is pressed
    // until the screen hands over; what its steps show comes from the
    // screens' own step tables, so a step added there is a page more here.
    std::vector<Press> presses;
    // Buttons that open a figure window, taken as soon as they are offered.
    std::vector<ControlOf> figures;
    // The titles of its screens: a step that brings nothing else (nor
    // anything but buttons) teaches nothing and is left out.
    std::vector<ControlOf> titles;
};

const Topic kTopics[] = {
    {CONTROL(Form1, Button1),
     {{CONTROL(Form2, Button2), Repeat::UntilItLeaves},
      {CONTROL(Form3, Button1)}, {CONTROL(Form3, Button2)}, {CONTROL(Form3, Button3)},
      {CONTROL(Form3, Button7)},
      {CONTROL(Form3, Button5)},
      {CONTROL(Form4, Button1), Repeat::UntilItLeaves}},
     {CONTROL(Form4, Button4), CONTROL(Form4, Button5)},
     {CONTROL(Form2, Label1), CONTROL(Form4, Label1), CONTROL(Form4, Label2), CONTROL(Form4, Label3)}},
    // Kepler's law panels come after the steps that name them: the topic is
    // chosen again, as a learner back on the main menu would.
    {CONTROL(Form1, Button2),
     {{CONTROL(Form5, Button1), Repeat::UntilItLeaves},
      {CONTROL(Form1, Button2)},
      {CONTROL(Form5, Panel4)}, {CONTROL(Form5, Panel5)}, {CONTROL(Form5, Panel6)}},
     {CONTROL(Form5, Button3), CONTROL(Form5, Button4)},
     {CONTROL(Form5, Image1)}},
    {CONTROL(Form1, Button3), {{CONTROL(Form6, Button1), Repeat::UntilItLeaves}}, {},
     {CONTROL(Form6, Image1)}},
    {CONTROL(Form1, Button4),
     {{CONTROL(Form7, Panel3)}, {CONTROL(Form8, Button1), Repeat::UntilItLeaves},
      {CONTROL(Form7, Panel4)}, {CONTROL(Form9, Button2), Repeat::UntilItLeaves}},
     {CONTROL(Form8, Button4)},
     {CONTROL(Form9, Image1)}},
};

#undef CONTROL

// Long enough for the slowest animation (about 6 s) to reach its rest places.
constexpr qint64 kSettle = 20'000;
// A Next that never hands over would be a fault of the screen, not a reason to hang.
constexpr int kMostSteps = 100;

void press(QWidget &control)
{
    if (auto *button = qobject_cast<QPushButton *>(&control))
        button->click();
    else
        static_cast<frame::StageControl &>(control).click();
}

class Learner {
public:
    Learner(ScreenRegistry &screens, frame::ManualScheduler &clock,
            const std::function<void(const Moment &)> &take)
        : screens_(screens), clock_(clock), take_(take)
    {
    }

    void follow(int topic)
    {
        topic_ = topic;
        step_ = 0;
        const Topic &plan = kTopics[topic];
        pressAndLook(plan.choice(screens_), plan);
        for (const Press &next : plan.presses) {
            QWidget &control = next.control(screens_);
            if (next.repeat == Repeat::Once) {
                pressAndLook(control, plan);
                continue;
            }
            for (int i = 0; i < kMostSteps && screens_.navigator.front() == control.window(); ++i)
                pressAndLook(control, plan);
        }
    }

private:
    void pressAndLook(QWidget &control, const Topic &plan)
    {
        press(control);
        clock_.advance(kSettle);
        frame::Screen *front = screens_.navigator.front();
        if (!front || front == &screens_.Form1)
            return;
        // No focus ring: the page shows the lesson, and a moved focus is no new step.
        if (QWidget *focused = front->focusWidget())
            focused->clearFocus();
        const QImage look = front->grab().toImage();
        if (lastLook_[front] == look)
            return;
        lastLook_[front] = look;
        if (!bringsLessonContent(*front, plan))
            return;
        take_({topic_, ++step_, *front});
        for (ControlOf figureButton : plan.figures) {
            QWidget &button = figureButton(screens_);
            if (button.window() != front || !button.isVisibleTo(front) || opened_.contains(&button))
                continue;
            opened_.insert(&button);
            press(button);
            clock_.advance(kSettle);
            frame::Screen *figure = screens_.navigator.front();
            take_({topic_, ++step_, *figure});
            figure->closeScreen();
        }
    }

    // Whether the click brought a text or a picture (shown, or moved) that
    // is neither a button, nor on one, nor the screen's title.
    bool bringsLessonContent(frame::Screen &screen, const Topic &plan)
    {
        std::set<const QWidget *> titles;
        for (ControlOf title : plan.titles)
            titles.insert(&title(screens_));
        bool brought = false;
        for (QWidget *control : screen.findChildren<QWidget *>()) {
            const Place now{control->isVisibleTo(&screen), control->geometry()};
            const bool changed = std::exchange(places_[control], now) != now && now.shown;
            const bool content = dynamic_cast<frame::Label *>(control) || dynamic_cast<frame::Image *>(control);
            if (changed && content && !titles.contains(control) && !onButton(*control, screen))
                brought = true;
        }
        return brought;
    }

    static bool onButton(const QWidget &control, const QWidget &screen)
    {
        for (const QWidget *w = control.parentWidget(); w && w != &screen; w = w->parentWidget())
            if (auto *panel = dynamic_cast<const frame::StageControl *>(w); panel && panel->clickable())
                return true;
        return false;
    }

    struct Place {
        bool shown = false;
        QRect geometry;
        bool operator==(const Place &) const = default;
    };

    ScreenRegistry &screens_;
    frame::ManualScheduler &clock_;
    const std::function<void(const Moment &)> &take_;
    int topic_ = 0;
    int step_ = 0;
    // Each screen as it was last taken: back on a menu the learner has seen, nothing new.
    std::map<frame::Screen *, QImage> lastLook_;
    std::set<QWidget *> opened_;
    std::map<const QWidget *, Place> places_;
};

// ---- The document ------------------------------------------------------------

// The authors' names, which the main menu's credits scroll past.
QStringList creditsOf(ScreenRegistry &screens)
{
    static const QRegularExpression between(QStringLiteral("\\s{3,}"));
    return screens.Form1.Label3.text().split(between, Qt::SkipEmptyParts);
}


// Two device pixels per layout pixel: pictures go in at their 2x renditions,
// pixel for pixel. At this resolution the widest window (584 px) is 169 mm
// wide, inside A4's width less the margins.
constexpr int kResolution = 176;
constexpr qreal kRatio = 2;
// What office printers keep clear at every edge, with room to spare.
constexpr qreal kMarginMm = 15;

QFont textFont(qreal points, bool bold = false)
{
    QFont font = frame::screenFont(11, bold);
    font.setPointSizeF(points);
    return font;
}

class Document {
public:
    explicit Document(QIODevice &file, const QString &title)
        : pdf_(&file), recorder_(pdf_), title_(title)
    {
        pdf_.setResolution(kResolution);
        pdf_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                       QPageLayout::Millimeter));
        pdf_.setTitle(title);
        pdf_.setCreator(QStringLiteral("mechanics-courseware"));
    }

    bool begin() { return painter_.begin(&pdf_) && recording_.begin(&recorder_); }
    bool end() { return recording_.end() && painter_.end(); }
    const QList<TextRun> &texts() const { return recorder_.runs(); }
    const QList<Bookmark> &outline() const { return outline_; }

    void titlePage(const QStringList &topics, QWidget &mainMenu, const QStringList &credits)
    {
        pages_ = 1;
        const int width = pdf_.width();
        int y = 0;
        y += line(y, title_, textFont(26, true), Qt::AlignHCenter) + gap();
        for (int i = 0; i < topics.size(); ++i)
            y += line(y, QStringLiteral("%1. %2").arg(i + 1).arg(topics[i]), textFont(16),
                      Qt::AlignRight);
        y += 2 * gap();
        drawScreen(mainMenu, (width - mainMenu.width() * kRatio) / 2, y);
        y += int(mainMenu.height() * kRatio) + gap();
        // The names the menu's credits scroll past, whole.
        line(y, credits.join(QStringLiteral("، ")), textFont(10), Qt::AlignHCenter);
        footer();
    }

    void moment(const Moment &moment, const QString &topic)
    {
        const qreal shown = kRatio * scaleToFit(moment.screen);
        const int height = captionHeight() + int(moment.screen.height() * shown) + gap();
        if (moment.topic != topic_ || y_ + height > pdf_.height() - footerHeight())
            newPage();
        // The screen's own name where it is not the topic's.
        const QString screen = moment.screen.accessibleName();
        if (moment.topic != topic_) {
            outline_.append({topic, 0, pages_, topOnPage(y_)});
            screensMarked_.clear();
        }
        if (!screensMarked_.contains(&moment.screen)) {
            screensMarked_.insert(&moment.screen);
            outline_.append({screen, 1, pages_, topOnPage(y_)});
        }
        topic_ = moment.topic;
        const QString caption = (screen == topic ? topic : topic + QStringLiteral(" — ") + screen)
                                + QStringLiteral(" — الخطوة %1").arg(moment.step);
        y_ += line(y_, caption, textFont(11, true), Qt::AlignRight);
        drawScreen(moment.screen, (pdf_.width() - moment.screen.width() * shown) / 2, y_, shown);
        y_ += int(moment.screen.height() * shown) + gap();
    }

private:
    int gap() const { return kResolution / 6; }
    int captionHeight() const { return QFontMetrics(textFont(11, true), &pdf_).height() * 3 / 2; }
    int footerHeight() const { return QFontMetrics(textFont(9), &pdf_).height() * 2; }
    // Points from the top of the page to `y` of its printed area.
    qreal topOnPage(int y) const
    {
        return pdf_.pageLayout().paintRectPoints().top() + y * 72.0 / kResolution;
    }

    qreal scaleToFit(const QWidget &screen) const
    {
        return std::min<qreal>(1, pdf_.width() / (screen.width() * kRatio));
    }

    void newPage()
    {
        pdf_.newPage();
        ++pages_;
        y_ = 0;
        footer();
    }

    // Everything is painted twice: into the PDF, and on the recorder, which
    // keeps the texts the PDF's text layer is named from.
    template <class Paint>
    void paint(const Paint &paint)
    {
        paint(painter_);
        paint(recording_);
    }

    // One line of right-to-left text; returns its height.
    int line(int y, const QString &text, const QFont &font, Qt::Alignment align)
    {
        const int height = QFontMetrics(font, &pdf_).height() * 3 / 2;
        QTextOption option(align | Qt::AlignVCenter | Qt::AlignAbsolute);
        option.setTextDirection(Qt::RightToLeft);
        paint([&](QPainter &painter) {
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, y, pdf_.width(), height), text, option);
        });
        return height;
    }

    void footer()
    {
        line(pdf_.height() - footerHeight(), QStringLiteral("%1 — %2").arg(title_).arg(pages_),
             textFont(9), Qt::AlignHCenter);
    }

    void drawScreen(QWidget &screen, qreal x, qreal y, qreal ratio = kRatio)
    {
        paint([&](QPainter &painter) {
            painter.save();
            painter.translate(x, y);
            painter.scale(ratio, ratio);
            drawClipped(painter, screen, QPoint(), screen.rect(), QWidget::DrawWindowBackground);
            // The window's edge, where its frame would be.
            painter.setPen(QPen(Qt::darkGray, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(QPointF(0, 0), QSizeF(screen.size())));
            painter.restore();
        });
    }

    // The control, then its shown children in stacking order, each clipped
    // to what its parents leave visible, as on the screen. (Qt's own
    // rendering of children clips through the paint engine's system clip,
    // which a PDF does not keep: a label parked outside its panel would show.)
    static void drawClipped(QPainter &painter, QWidget &control, QPoint at, QRect visible,
                            QWidget::RenderFlags flags = {})
    {
        painter.save();
        painter.setClipRect(visible, Qt::IntersectClip);
        control.render(&painter, at, QRegion(), flags);
        painter.restore();
        for (QObject *child : control.children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (!widget || widget->isHidden() || widget->isWindow())
                continue;
            const QRect placed(at + widget->pos(), widget->size());
            if (const QRect shown = visible & placed; !shown.isEmpty())
                drawClipped(painter, *widget, placed.topLeft(), shown);
        }
    }

    QPdfWriter pdf_;
    TextRecorder recorder_;
    QPainter painter_;
    QPainter recording_;
    QString title_;
    int pages_ = 0;
    int topic_ = -1;
    int y_ = 0;
    QList<Bookmark> outline_;
    std::set<const QWidget *> screensMarked_;
};

}  // namespace

void walkLessons(ScreenRegistry &screens, frame::ManualScheduler &clock,
                 const std::function<void(const Moment &)> &take)
{
    Learner learner(screens, clock, take);
    for (int topic = 0; topic < int(std::size(kTopics)); ++topic)
        learner.follow(topic);
}

QString lessonTitle(ScreenRegistry &screens) { return screens.Form1.Label2.text().trimmed(); }

QString topicName(ScreenRegistry &screens, int topic)
{
    return static_cast<QPushButton &>(kTopics[topic].choice(screens)).text().trimmed();
}

std::optional<QString> writeHandout(const QString &path)
{
    frame::ManualScheduler clock;
    Program program({.clock = &clock, .endProgram = [] {}});
    ScreenRegistry &screens = program.screens;
    // Shown as the learner would have them, but never on a screen the program may have.
    for (frame::Screen *screen : screens.all())
        screen->setAttribute(Qt::WA_DontShowOnScreen);
    screens.start();
    const QString title = lessonTitle(screens);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    // Written whole in memory by Qt, then finished.
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    QStringList topics;
    for (int topic = 0; topic < int(std::size(kTopics)); ++topic)
        topics << topicName(screens, topic);
    QList<TextRun> texts;
    QList<Bookmark> outline;
    {
        Document document(written, title);
        if (!document.begin())
            return QStringLiteral("cannot write %1").arg(path);
        document.titlePage(topics, screens.Form1, creditsOf(screens));
        walkLessons(screens, clock, [&](const Moment &moment) {
            document.moment(moment, topics[moment.topic]);
        });
        if (!document.end())
            return QStringLiteral("cannot write %1").arg(path);
        texts = document.texts();
        outline = document.outline();
    }
    const QByteArray finished = finishPdf(written.data(), texts, outline);
    if (file.write(finished) != finished.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

}  // namespace app
