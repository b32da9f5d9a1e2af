// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screen.h"

#include "Accessibility.h"
#include "Errors.h"
#include "Fonts.h"
#include "KeyPlace.h"

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QIconEngine>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace frame {

namespace {

// An icon that has no picture at any size: a window that shows it carries no
// icon, where a null icon would fall back to the application's.
class NoIcon final : public QIconEngine {
public:
    void paint(QPainter *, const QRect &, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize &, QIcon::Mode, QIcon::State) override { return {}; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
    QIconEngine *clone() const override { return new NoIcon; }
};

// What the lesson keys do. They add to the keys of the focus and the buttons
// (Tab, the arrows, Enter, Space) and take none of them.
enum class LessonAction { Next, StepBack, Restart, Black, White, Help };

struct LessonKey {
    int key;
    LessonAction action;
};

// Presenters' clickers send PageDown and PageUp, and for a black screen B or
// "."; their start-and-stop button sends F5 and Esc, which the lesson leaves
// alone (every other press would do something else).
constexpr LessonKey lessonKeys[] = {
    {Qt::Key_PageDown, LessonAction::Next},     {Qt::Key_N, LessonAction::Next},
    {Qt::Key_PageUp, LessonAction::StepBack},   {Qt::Key_P, LessonAction::StepBack},
    {Qt::Key_Home, LessonAction::Restart},
    {Qt::Key_B, LessonAction::Black},           {Qt::Key_Period, LessonAction::Black},
    {Qt::Key_W, LessonAction::White},           {Qt::Key_Comma, LessonAction::White},
    {Qt::Key_F1, LessonAction::Help},
};

const char keyboardHelp[] =
    "مفاتيح الدرس\n"
    "PageDown أو N : التالي\n"
    "PageUp أو P : الخطوة السابقة\n"
    "Home : بداية الشاشة\n"
    "B أو . : شاشة سوداء، W أو , : شاشة بيضاء\n"
    "Tab و Shift+Tab : الزر التالي والزر السابق\n"
    "الأسهم : التنقل بين العناصر المتجاورة\n"
    "Enter أو Space : ضغط الزر المحدد\n"
    "F1 : هذه المساعدة\n"
    "اضغط أي مفتاح للعودة إلى الدرس";

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
           || key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// Covers the whole screen the lesson is on, black, white or with the
// keyboard help, until the next key or mouse press, which it takes for
// itself: a window of its own above all others, so that on a projector
// nothing of the lesson's other windows (a figure beside it, the main menu
// behind), of their frames or of the desktop shows. The lesson goes on
// beneath it.
class Cover final : public QWidget {
public:
    // It takes the focus only while it covers, never from Tab or the mouse.
    explicit Cover(Screen &screen)
        : QWidget(&screen, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(true);
        hide();
    }

    void cover(LessonAction action)
    {
        help_ = action == LessonAction::Help;
        QPalette colours = palette();
        colours.setColor(QPalette::Window, action == LessonAction::Black ? Qt::black
                                           : action == LessonAction::White ? Qt::white
                                                                           : QColor(0xFF, 0xFF, 0xE1));
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
        const QString name = QString::fromUtf8(action == LessonAction::Black ? "شاشة سوداء"
                                               : action == LessonAction::White ? "شاشة بيضاء"
                                                                               : "مفاتيح الدرس");
        setWindowTitle(name);
        setAccessibleName(name);
        setAccessibleDescription(help_ ? QString::fromUtf8(keyboardHelp) : QString());
        QWidget &lesson = *parentWidget();
        uncovered_ = lesson.focusWidget();
        setGeometry(lesson.screen()->geometry());
        showFullScreen();
        // The help reads where the lesson was.
        helpArea_ = QRect(mapFromGlobal(lesson.mapToGlobal(QPoint(0, 0))), lesson.size());
        raise();
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    }

    bool event(QEvent *event) override
    {
        // Every key, Tab included, only ends the cover; the repeats of the
        // key held down that brought it do not.
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!isModifier(key->key()) && !key->isAutoRepeat())
                uncover();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            uncover();
            return true;
        }
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        if (!help_)
            return;
        // Arabic lines: read from the right, each key before what it does.
        QPainter painter(this);
        painter.setFont(screenFont(16));
        painter.drawText(helpArea_.adjusted(16, 12, -16, -12),
                         Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextForceRightToLeft,
                         QString::fromUtf8(keyboardHelp));
    }

private:
    void uncover()
    {
        // The lesson comes back in front, its focus where it was (where the
        // lesson's activation puts it if that is gone).
        QWidget &lesson = *parentWidget();
        hide();
        if (uncovered_ && uncovered_->isVisibleTo(&lesson))
            uncovered_->setFocus(Qt::OtherFocusReason);
        lesson.activateWindow();
    }

    bool help_ = false;
    QRect helpArea_;
    QPointer<QWidget> uncovered_;
};

// The cover that shows, whichever screen put it up: there is one at most,
// over all of them.
Cover *shownCover()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *cover = dynamic_cast<Cover *>(window); cover && cover->isVisible())
            return cover;
    return nullptr;
}

}  // namespace

Navigator::Navigator(std::function<void()> endProgram) : endProgram_(std::move(endProgram)) {}

void Navigator::putOnTop(Screen &screen)
{
    std::erase(pile_, &screen);
    pile_.push_back(&screen);
}

void Navigator::show(Screen &screen)
{
    // Whatever the window manager let the learner do to it (minimise it, put
    // another program's window over it), the screen comes back in front.
    if (screen.isMinimized())
        screen.setWindowState(screen.windowState() & ~Qt::WindowMinimized);
    showInPlace(screen);
    screen.raise();
    screen.activateWindow();
    putOnTop(screen);
}

void Navigator::close(Screen &screen)
{
    if (&screen == main_) {
        endProgram_();
        return;
    }
    if (std::find(pile_.begin(), pile_.end(), &screen) == pile_.end())
        return;
    const bool wasInFront = front() == &screen;
    std::erase(pile_, &screen);
    screen.hide();
    screen.forgetDrawing();
    if (wasInFront && front())
        front()->activateWindow();
}

void Navigator::activated(Screen &screen)
{
    if (std::find(pile_.begin(), pile_.end(), &screen) != pile_.end())
        putOnTop(screen);
}

// A closed screen keeps its state but not its drawing: the window's
// back-buffer shrinks to a pixel and the pictures let go of their decoded
// pixels; all is drawn afresh, whole, when the screen shows again. A closed
// screen may stay closed for the rest of the lesson, so the freed memory goes
// back to the system rather than waiting in the allocator.
void Screen::forgetDrawing()
{
    if (QBackingStore *drawing = backingStore())
        drawing->resize(QSize(1, 1));
    for (QWidget *control : findChildren<QWidget *>()) {
        if (auto *picture = dynamic_cast<Image *>(control))  // controls carry no meta-object of their own
            picture->forgetPixels();
    }
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

Screen::Screen(Stage &stage) : QWidget(nullptr), stage_(stage)
{
    installAccessibility();
    setFont(screenFont(11));
}

void Screen::showScreen() { stage_.navigator.show(*this); }

void Screen::closeScreen() { stage_.navigator.close(*this); }

void Screen::setWindowProperties(int left, int top, int width, int height, const QColor &colour,
                                 BorderIcons icons, bool carriesIcon, bool rightToLeft)
{
    borderIcons_ = icons;
    if (icons == BorderIcons::None)
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    else
        setWindowFlags(Qt::Window);
    // The caption is the institution line: its leading blanks belong to it.
    setWindowTitle(QString(21, QLatin1Char(' '))
                   + QStringLiteral("ثانوية Corvane  Tilmor  -  Drennal  -  Quendra"));
    // A screen that carries the icon shows the application's; one without
    // shows it too where its title bar has a system menu, and none elsewhere.
    if (!carriesIcon && icons == BorderIcons::None)
        setWindowIcon(QIcon(new NoIcon));
    if (rightToLeft)
        setLayoutDirection(Qt::RightToLeft);
    QPalette background = palette();
    background.setColor(QPalette::Window, colour);
    setPalette(background);
    setAutoFillBackground(true);
    move(left, top);
    resize(width - kFrameWidth, height - kFrameHeight);
}

void Screen::addControl(QWidget &control, QWidget *parent)
{
    control.setParent(parent ? parent : this);
    controls_.push_back(&control);
}

void Screen::addTimer(const QString &name, TTimer &timer, bool enabled)
{
    timers_.emplace_back(name, &timer);
    timersEnabled_.push_back(enabled);
}

void Screen::setOnCreate(std::function<void()> onCreate)
{
    onCreate_ = std::move(onCreate);
    onCreate_();
}

void Screen::returnToLayout()
{
    for (auto &[name, timer] : timers_)
        timer->setEnabled(false);
    for (const LayoutState &state : layoutStates_) {
        state.control->move(state.place);
        state.control->setVisible(state.visible);
    }
    for (size_t i = 0; i < timers_.size(); ++i)
        timers_[i].second->setEnabled(timersEnabled_[i]);
    if (onCreate_)
        onCreate_();
}

void Screen::setLessonKeys(QPushButton &next, Rewind *rewind)
{
    next_ = &next;
    rewind_ = rewind;
}

namespace {
bool isWindowed(const QWidget *control)
{
    return qobject_cast<const QPushButton *>(control) || dynamic_cast<const Panel *>(control);
}
}  // namespace

void Screen::finishBuild()
{
    // Inside one parent, windowed controls (panels, buttons) lie above labels
    // and pictures; within each group, later rows lie on top.
    for (bool windowed : {false, true})
        for (QWidget *control : controls_)
            if (isWindowed(control) == windowed)
                control->raise();

    // Tab stops: the buttons, depth first, a panel's buttons at the panel's place.
    std::function<void(QWidget *)> collect = [&](QWidget *parent) {
        for (QWidget *control : controls_) {
            if (control->parentWidget() != parent)
                continue;
            if (auto *button = qobject_cast<QPushButton *>(control))
                tabStops_.push_back(button);
            else if (dynamic_cast<Panel *>(control))
                collect(control);
        }
    };
    collect(this);

    // A clickable panel takes the focus from the arrows and tells readers so.
    for (QWidget *control : controls_) {
        if (auto *panel = dynamic_cast<Panel *>(control); panel && panel->clickable())
            panel->setFocusPolicy(Qt::TabFocus);
        control->installEventFilter(this);
        layoutStates_.push_back({control, control->pos(), !control->isHidden()});
    }
    cover_ = new Cover(*this);
}

bool Screen::event(QEvent *event)
{
    if (event->type() == QEvent::WinIdChange)
        describeBorderIcons(*this, borderIcons_);
    if (event->type() == QEvent::MouseButtonPress)
        if (QWidget *cover = shownCover())
            return QCoreApplication::sendEvent(cover, event);
    if (event->type() == QEvent::Show && !shownBefore_) {
        shownBefore_ = true;
        for (QWidget *control : controls_)
            if (auto *label = dynamic_cast<Label *>(control))
                label->fitToText();
    }
    if (event->type() == QEvent::Hide) {
        announcer_.silence();
        // A window of its own, the cover would stay when its screen closes.
        cover_->hide();
    }
    if (event->type() == QEvent::WindowActivate) {
        stage_.navigator.activated(*this);
        QWidget *focused = focusWidget();
        if (stage_.navigator.keyboardInUse())
            showFocus();
        if (!focused || !focused->isVisibleTo(this))
            focusFirstButton(Qt::ActiveWindowFocusReason);
        // Back in front, a lesson says what it shows now; the main menu's
        // only words are its buttons, and its marquees are never said.
        // Said once the activation is done, so that readers have heard of the
        // window and its focus first.
        if (activatedBefore_ && !stage_.navigator.isMain(*this))
            QMetaObject::invokeMethod(this, [this] { announcer_.summarise(); }, Qt::QueuedConnection);
        activatedBefore_ = true;
    }
    return QWidget::event(event);
}

// The first shown button in tab order takes the focus; without one, nothing has it.
void Screen::focusFirstButton(Qt::FocusReason reason)
{
    auto first = std::find_if(tabStops_.begin(), tabStops_.end(),
                              [this](QPushButton *b) { return b->isVisibleTo(this); });
    if (first != tabStops_.end())
        (*first)->setFocus(reason);
    else if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

// Qt draws a focus frame only in a window whose focus has moved by Tab; the
// arrows, Enter and Space, and screens opened by them, move it otherwise.
void Screen::showFocus()
{
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget *focused = focusWidget())
        focused->update();
}

bool Screen::focusNextPrevChild(bool next)
{
    QWidget *focused = focusWidget();
    if (focused && focused != this && !focused->isVisibleTo(this)) {
        // The focused control has just been hidden: the focus goes where a
        // screen's activation puts it, never into nothing.
        focusFirstButton(Qt::OtherFocusReason);
        return true;
    }
    std::vector<QPushButton *> shown;
    for (QPushButton *button : tabStops_)
        if (button->isVisibleTo(this))
            shown.push_back(button);
    if (shown.empty())
        return true;
    auto at = std::find(shown.begin(), shown.end(), focused);
    QPushButton *target;
    if (at == shown.end())
        target = next ? shown.front() : shown.back();
    else if (next)
        target = (at + 1 == shown.end()) ? shown.front() : *(at + 1);
    else
        target = (at == shown.begin()) ? shown.back() : *(at - 1);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

namespace {
// A panel the arrows pass through: it reacts to no click, so it is only a
// band or a frame around other controls.
bool passesThrough(const QWidget *control)
{
    auto *panel = dynamic_cast<const Panel *>(control);
    return panel && !panel->clickable();
}

// The keys that move the focus or press what has it.
bool isFocusKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}
}  // namespace

// The shown buttons and clickable panels among `parent`'s direct controls,
// in layout order, with the frames that hold any of them; bands that hold
// none are passed over.
std::vector<QWidget *> Screen::arrowStops(const QWidget *parent) const
{
    std::vector<QWidget *> stops;
    for (QWidget *control : controls_)
        if (isWindowed(control) && control->parentWidget() == parent && !control->isHidden()
            && (!passesThrough(control) || !arrowStops(control).empty()))
            stops.push_back(control);
    return stops;
}

// Landing on a frame around other controls is landing on the first of them
// (the last, going backward): a focused frame would react to no key.
void Screen::moveFocusAmongSiblings(QWidget &from, bool forward)
{
    std::vector<QWidget *> siblings = arrowStops(from.parentWidget());
    auto at = std::find(siblings.begin(), siblings.end(), &from);
    if (at == siblings.end())
        return;
    const auto n = std::ptrdiff_t(siblings.size());
    QWidget *target = siblings[size_t((at - siblings.begin() + (forward ? 1 : n - 1)) % n)];
    while (passesThrough(target)) {
        const std::vector<QWidget *> inside = arrowStops(target);
        target = forward ? inside.front() : inside.back();
    }
    target->setFocus(Qt::OtherFocusReason);
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        tellVisibility(*control, event->type() == QEvent::Show);
        // A screen that opened with no button shown (they come with its
        // animation) gives the focus to the first of those that came.
        if (event->type() == QEvent::Show && qobject_cast<QPushButton *>(control))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isActiveWindow() && (!focusWidget() || !focusWidget()->isVisibleTo(this)))
                        focusFirstButton(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        // Shown where its panel clips it away, it is not showing until it
        // slides in, whatever Qt says as it shows it.
        if (event->type() == QEvent::Show && control->visibleRegion().isEmpty())
            QMetaObject::invokeMethod(
                control,
                [control] {
                    if (!control->isVisible() || !control->visibleRegion().isEmpty())
                        return;
                    QAccessibleEvent parked(control, QAccessible::ObjectHide);
                    QAccessible::updateAccessibility(&parked);
                },
                Qt::QueuedConnection);
        return false;
    }
    // Until the cover is in front (a window manager may hand it the keyboard
    // late, or not at all), the keys and presses that reach a screen are the
    // cover's, whichever screen put it up.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        if (QWidget *cover = shownCover())
            return QCoreApplication::sendEvent(cover, event);
    if (event->type() == QEvent::MouseButtonPress)
        stage_.navigator.setKeyboardInUse(false);
    if (event->type() != QEvent::KeyPress || !isWindowed(control))
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (isFocusKey(key)) {
        stage_.navigator.setKeyboardInUse(true);
        showFocus();
    }
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveFocusAmongSiblings(*control, true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveFocusAmongSiblings(*control, false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            button->click();
            return true;
        }
        [[fallthrough]];
    case Qt::Key_Space:
        // A clickable panel is pressed as a button is, once per key.
        if (auto *panel = dynamic_cast<Panel *>(control); panel && panel->clickable()) {
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                panel->click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void Screen::keyPressEvent(QKeyEvent *event)
{
    if (QWidget *cover = shownCover()) {
        QCoreApplication::sendEvent(cover, event);
        return;
    }
    // A key goes by what the layout makes of it, then by its place: on a
    // French keyboard Shift+; gives "." (black), and the key where a US
    // keyboard has "." (a clicker's blank-screen button) gives ":", black too.
    const auto bound = [](int key) {
        return std::find_if(std::begin(lessonKeys), std::end(lessonKeys),
                            [key](const LessonKey &k) { return k.key == key; });
    };
    auto binding = bound(event->key());
    if (binding == std::end(lessonKeys))
        binding = bound(usLessonKeyAt(event->nativeScanCode()));
    if (binding == std::end(lessonKeys)
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (binding->action) {
    case LessonAction::Next:
        if (next_ && next_->isVisibleTo(this) && next_->isEnabled())
            next_->click();
        break;
    case LessonAction::StepBack:
        if (rewind_)
            guarded([this] { rewind_->stepBack(); });
        break;
    case LessonAction::Restart:
        if (rewind_)
            guarded([this] { rewind_->restart(); });
        break;
    case LessonAction::Black:
    case LessonAction::White:
    case LessonAction::Help:
        static_cast<Cover *>(cover_)->cover(binding->action);
        break;
    }
}

void Screen::closeEvent(QCloseEvent *event)
{
    // The window manager's close: the close box where there is one, and the
    // whole program's close from its task-bar entry, which ends the program
    // through the main screen without asking.
    event->ignore();
    if (borderIcons_ == BorderIcons::Default || stage_.navigator.isMain(*this))
        closeScreen();
}

}  // namespace frame
