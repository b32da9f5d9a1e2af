// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Guided screens: a step table run one row per click of Next, and motion
// rules that slide controls to their resting places, one rule per timer.
// Both are plain data in each screen's unit, interpreted here.

#include "Accessibility.h"
#include "Layout.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace frame {

enum class Axis { Left, Top };

template <class Form>
using Controls = std::vector<ControlRef<Form>>;

// What a step (or a law panel) does: hide, show, start a timer, then any
// other action such as showing a screen.
template <class Form>
struct Scene {
    Controls<Form> shows = {};
    Controls<Form> hides = {};
    TTimer Form::*enables = nullptr;
    void (Form::*also)() = nullptr;
};

template <class Form>
struct StepRow {
    int counter;
    Scene<Form> scene;
    int next;
};

template <class Form>
struct Move {
    ControlRef<Form> control;
    Axis axis;
    int step;  // pixels per tick, signed
};

// `control.axis cmp value`, cmp being '>' or '<'.
template <class Form>
struct Comparison {
    ControlRef<Form> control;
    Axis axis;
    char cmp;
    int value;
};

// The end test of a rule that moves nothing: it passes on the first tick, so
// the rule only sets its controls at rest one interval after it starts.
template <class Form>
inline const Comparison<Form> onFirstTick = {{}, Axis::Left, '*', 0};

template <class Form>
struct Place {
    ControlRef<Form> control;
    Axis axis;
    int value;
};

template <class Form>
struct MotionRule {
    TTimer Form::*timer;
    std::vector<Move<Form>> moves = {};
    // A control that has passed its limit is set back to it, every tick.
    std::vector<Comparison<Form>> limits = {};
    Comparison<Form> end;
    std::vector<Place<Form>> rest = {};
    Controls<Form> showAtEnd = {};
};

inline int coordinate(const QWidget &control, Axis axis)
{
    return axis == Axis::Left ? control.x() : control.y();
}

inline void setCoordinate(QWidget &control, Axis axis, int value)
{
    if (axis == Axis::Left)
        setLeft(control, value);
    else
        setTop(control, value);
}

template <class Form>
bool holds(Form &form, const Comparison<Form> &test)
{
    if (test.cmp == '*')
        return true;
    const int value = coordinate(*test.control.in(form), test.axis);
    return test.cmp == '>' ? value > test.value : value < test.value;
}

// Where `control` will rest once `timer`'s rule has ended: where the rule
// sets it at the end or holds it on the way, or where it is.
template <class Form>
QPoint restingPlace(Form &form, QWidget &control, TTimer Form::*timer, std::span<const MotionRule<Form>> rules)
{
    QPoint place = control.pos();
    auto set = [&place](Axis axis, int value) { (axis == Axis::Left ? place.rx() : place.ry()) = value; };
    for (const MotionRule<Form> &rule : rules) {
        if (rule.timer != timer)
            continue;
        for (const Comparison<Form> &limit : rule.limits)
            if (limit.control.in(form) == &control)
                set(limit.axis, limit.value);
        for (const Place<Form> &rest : rule.rest)
            if (rest.control.in(form) == &control)
                set(rest.axis, rest.value);
    }
    return place;
}

inline bool inSight(const QWidget &control) { return control.isVisible() && !control.visibleRegion().isEmpty(); }

// Whether `control` is in sight where it will rest, or has been said on its
// way there: showing it again brings nothing new.
inline bool seenAlready(const Announcer &announcer, const QWidget &control, QPoint restsAt)
{
    return announcer.onItsWay(control) || (inSight(control) && control.pos() == restsAt);
}

// Tells the announcer what `timer`'s rule will bring into sight. What it
// shows only when it ends (a drawing's button) is not in sight before then,
// and is said then.
template <class Form>
void comingWith(Form &form, TTimer Form::*timer, std::span<const MotionRule<Form>> rules)
{
    Announcer &announcer = form.announcer();
    for (const MotionRule<Form> &rule : rules) {
        if (rule.timer != timer)
            continue;
        for (const Move<Form> &move : rule.moves) {
            QWidget &moved = *move.control.in(form);
            const QPoint restsAt = restingPlace(form, moved, timer, rules);
            if (!seenAlready(announcer, moved, restsAt))
                announcer.arrive(moved, restsAt, Announcer::Moving);
        }
    }
}

// What the scene brings into sight is said at once, in the order of the
// places where `rules` will bring it to rest; what it shows that was in
// sight already (the headings a law panel shows again) is not said again.
template <class Form>
void play(Form &form, const Scene<Form> &scene, std::type_identity_t<std::span<const MotionRule<Form>>> rules = {})
{
    Announcer &announcer = form.announcer();
    std::vector<QWidget *> seen;
    for (const auto &control : scene.shows)
        if (seenAlready(announcer, *control.in(form), restingPlace(form, *control.in(form), scene.enables, rules)))
            seen.push_back(control.in(form));
    for (const auto &control : scene.hides)
        control.in(form)->hide();
    for (const auto &control : scene.shows) {
        QWidget &shown = *control.in(form);
        showInPlace(shown);
        if (std::find(seen.begin(), seen.end(), &shown) == seen.end())
            announcer.arrive(shown, restingPlace(form, shown, scene.enables, rules));
    }
    if (scene.enables) {
        comingWith(form, scene.enables, rules);
        announcer.speak();
        (form.*scene.enables).setEnabled(true);
    } else {
        announcer.settle();
    }
    if (scene.also)
        (form.*scene.also)();
}

// One click of Next: the rows are compared from the highest step down and
// the first that matches runs; since every row moves the counter up, exactly
// one row runs. The last row keeps the counter, so it repeats on every click.
template <class Form>
void runStep(Form &form, int &counter, std::type_identity_t<std::span<const StepRow<Form>>> steps,
             std::type_identity_t<std::span<const MotionRule<Form>>> rules = {})
{
    for (auto row = steps.rbegin(); row != steps.rend(); ++row) {
        if (counter == row->counter) {
            play(form, row->scene, rules);
            counter = row->next;
        }
    }
}

// One tick of the rule driven by `timer`: move, hold to the limits, and when
// the end test passes write the rest places (which may be a jump), stop the
// timer and show what arrives with it. Assistive technology hears of what the
// rule brings at its first tick, unless the click that started it has said
// it, and once it is at rest of what is then in sight.
template <class Form>
void runMotion(Form &form, std::type_identity_t<std::span<const MotionRule<Form>>> rules,
               TTimer Form::*timer)
{
    for (const MotionRule<Form> &rule : rules) {
        if (rule.timer != timer)
            continue;
        // A title already at rest when its screen opens again is only set
        // there once more: nothing new comes into sight.
        bool inSightBefore = !rule.moves.empty();
        for (const Move<Form> &move : rule.moves) {
            QWidget &control = *move.control.in(form);
            inSightBefore = inSightBefore && inSight(control);
            setCoordinate(control, move.axis, coordinate(control, move.axis) + move.step);
        }
        for (const Comparison<Form> &limit : rule.limits)
            if (holds(form, limit))
                setCoordinate(*limit.control.in(form), limit.axis, limit.value);
        if (!holds(form, rule.end)) {
            // A motion started from another screen (a title as its screen
            // opens) is said at its first tick.
            if (!rule.moves.empty() && !form.announcer().onItsWay(*rule.moves.front().control.in(form))) {
                comingWith(form, timer, rules);
                form.announcer().speak();
            }
            return;
        }
        for (const Place<Form> &place : rule.rest)
            setCoordinate(*place.control.in(form), place.axis, place.value);
        (form.*rule.timer).setEnabled(false);
        Announcer &announcer = form.announcer();
        for (const auto &control : rule.showAtEnd) {
            QWidget &shown = *control.in(form);
            const auto coming = inSight(shown) ? Announcer::InSight : Announcer::Shown;
            showInPlace(shown);
            announcer.arrive(shown, shown.pos(), coming);
        }
        const auto coming = inSightBefore ? Announcer::InSight : Announcer::Shown;
        for (const Move<Form> &move : rule.moves)
            announcer.arrive(*move.control.in(form), move.control.in(form)->pos(), coming);
        for (const Place<Form> &place : rule.rest)
            announcer.arrive(*place.control.in(form), place.control.in(form)->pos(), coming);
        announcer.settle();
        return;
    }
}

// A guided screen's steps: its counter and step table, and the title timer
// that the screens opening it start. Each screen holds its own, so one screen
// can be taken back and replayed alone.
//
// Going back replays: the screen returns to its layout (OnCreate gives the
// counter its first value), its title and then its steps up to the target
// are run, each to rest, on the scheduler's fast clock, through the very
// step table and motion rules that Next and the timers use. What a side
// action showed (a law panel, a principle, the display a figure button
// brings) is not a step and is gone; a figure window is a screen of its own
// and stays as it is. Only the step landed on is announced.
template <class Form>
class Steps final : public Rewind {
public:
    using Table = std::span<const StepRow<Form>>;
    using Rules = std::span<const MotionRule<Form>>;

    // `title` may be none; `next` is the screen's Next button; `rules` are the
    // screen's motion rules.
    Steps(Form &form, std::type_identity_t<Table> table, std::type_identity_t<Rules> rules, TTimer Form::*title,
          QPushButton &next)
        : form_(form), table_(table), rules_(rules), title_(title)
    {
        form.setLessonKeys(next, this);
    }

    // The row the next click of Next plays.
    int current() const { return counter_; }
    // The counter's first value, given by OnCreate.
    void begin(int first) { counter_ = first_ = first; }
    // One click of Next.
    void next() { runStep(form_, counter_, table_, rules_); }

    // The counters the steps pass through, from the first to the last.
    std::vector<int> sequence() const
    {
        int counter = first_;
        std::vector<int> counters{counter};
        for (const StepRow<Form> *row = rowOf(counter); row && row->next != counter;
             row = rowOf(counter)) {
            counter = row->next;
            counters.push_back(counter);
        }
        return counters;
    }

    // The screen at rest as Next left it with the counter at `counter` (one
    // of sequence()), the keyboard focus where it was.
    void replayTo(int counter)
    {
        QPointer<QWidget> focused = form_.focusWidget();
        Announcer &announcer = form_.announcer();
        announcer.silence();
        announcer.hold(true);
        form_.returnToLayout();
        std::vector<TTimer *> timers;
        for (const auto &[name, timer] : form_.timers())
            timers.push_back(timer);
        // Only the last part of the replay speaks: the title, or the step
        // that lands on `counter`.
        announcer.hold(counter_ != counter);
        if (title_)
            (form_.*title_).setEnabled(true);
        form_.scheduler().runToRest(timers);
        for (const StepRow<Form> *row = rowOf(counter_); counter_ != counter && row && row->next != row->counter;
             row = rowOf(counter_)) {
            announcer.hold(row->next != counter);
            next();
            form_.scheduler().runToRest(timers);
        }
        announcer.hold(false);
        if (focused && focused->isVisibleTo(&form_))
            focused->setFocus(Qt::OtherFocusReason);
    }

    void stepBack() override
    {
        const std::vector<int> counters = sequence();
        const auto at = std::find(counters.begin(), counters.end(), counter_);
        replayTo(at == counters.begin() || at == counters.end() ? first_ : *(at - 1));
    }

    void restart() override { replayTo(first_); }

private:
    const StepRow<Form> *rowOf(int counter) const
    {
        for (const StepRow<Form> &row : table_)
            if (row.counter == counter)
                return &row;
        return nullptr;
    }

    Form &form_;
    Table table_;
    Rules rules_;  // where what a step shows will rest, for the order it is said in
    TTimer Form::*title_;
    int counter_ = 0;
    int first_ = 0;
};

}  // namespace frame
