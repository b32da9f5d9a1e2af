// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Accessibility.h"
#include "Controls.h"
#include "Scheduler.h"
#include "WindowHints.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace frame {

class Screen;

// The classic sizeable frame: 4 px on each side and a 19 px caption, so the
// client area is 8 px narrower and 27 px shorter than the outer size.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;

// The pile of open screens, bottom to top. Show puts a screen on top, close
// takes it off; closing the main screen ends the program.
class Navigator {
public:
    explicit Navigator(std::function<void()> endProgram);

    void setMainScreen(Screen &screen) { main_ = &screen; }
    bool isMain(const Screen &screen) const { return &screen == main_; }
    void show(Screen &screen);
    void close(Screen &screen);
    // The window manager brought `screen` to the front.
    void activated(Screen &screen);
    const std::vector<Screen *> &pile() const { return pile_; }
    Screen *front() const { return pile_.empty() ? nullptr : pile_.back(); }
    // Whether the learner last moved among the controls with the keys rather
    // than the mouse: a screen then shows where its focus is, as after Tab,
    // also when it opens or comes back.
    void setKeyboardInUse(bool inUse) { keyboardInUse_ = inUse; }
    bool keyboardInUse() const { return keyboardInUse_; }

private:
    void putOnTop(Screen &screen);
    std::vector<Screen *> pile_;
    Screen *main_ = nullptr;
    std::function<void()> endProgram_;
    bool keyboardInUse_ = false;
};

// What every screen shares: its scheduler and the pile it lives in.
struct Stage {
    Scheduler &scheduler;
    Navigator &navigator;
};

// What a screen with steps does for the keys that take it back: both land
// at rest, as Next left the screen (Guided.h).
class Rewind {
public:
    // To the screen as it was after the step before the present one.
    virtual void stepBack() = 0;
    // To the screen as it is when it opens, before its first step.
    virtual void restart() = 0;

protected:
    ~Rewind() = default;
};

// A fixed-layout top-level window. Its controls are fields of the subclass,
// built once from its layout table and never created or destroyed later.
class Screen : public QWidget {
public:
    explicit Screen(Stage &stage);

    // Bring to the front (showing it if it is closed, restoring it if it is
    // minimised) and make it active.
    void showScreen();
    // Hide it, keeping its state; for the main screen, end the program.
    void closeScreen();
    // Give back what drawing it holds; done when it closes.
    void forgetDrawing();

    Scheduler &scheduler() const { return stage_.scheduler; }
    // The screen's timers by Name, in the order of its timer table.
    const std::vector<std::pair<QString, TTimer *>> &timers() const { return timers_; }
    // Says what each step brings, once it is at rest.
    Announcer &announcer() { return announcer_; }
    // The screen the learner is looking at.
    bool inFront() const { return stage_.navigator.front() == this; }

    // Building, in order: the window, its controls (layout order), finish.
    void setWindowProperties(int left, int top, int width, int height, const QColor &colour,
                             BorderIcons icons, bool carriesIcon, bool rightToLeft);
    void addControl(QWidget &control, QWidget *parent);
    void addTimer(const QString &name, TTimer &timer, bool enabled);
    void finishBuild();
    // Runs OnCreate, now and whenever the screen returns to its layout.
    void setOnCreate(std::function<void()> onCreate);

    // The screen as it was built: every control at its layout place and
    // visibility, every timer as the layout sets it, OnCreate run again.
    // Windows, focus and other screens are left alone.
    void returnToLayout();

    // The keys of a presenter's clicker: `next` is what PageDown presses,
    // `rewind` what PageUp and Home ask (none on a screen without steps).
    void setLessonKeys(QPushButton &next, Rewind *rewind);

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void focusFirstButton(Qt::FocusReason reason);
    void showFocus();
    std::vector<QWidget *> arrowStops(const QWidget *parent) const;
    void moveFocusAmongSiblings(QWidget &from, bool forward);
    Stage &stage_;
    Announcer announcer_{*this};
    BorderIcons borderIcons_ = BorderIcons::None;
    bool shownBefore_ = false;
    bool activatedBefore_ = false;
    std::vector<QWidget *> controls_;  // layout order
    std::vector<std::pair<QString, TTimer *>> timers_;
    std::vector<QPushButton *> tabStops_;  // the buttons in tab order, depth first through panels
    struct LayoutState {
        QWidget *control;
        QPoint place;
        bool visible;
    };
    std::vector<LayoutState> layoutStates_;
    std::vector<bool> timersEnabled_;  // as the timer table sets them
    std::function<void()> onCreate_;
    QPushButton *next_ = nullptr;
    Rewind *rewind_ = nullptr;
    QWidget *cover_ = nullptr;  // the black or white screen, or the keyboard help
};

}  // namespace frame
