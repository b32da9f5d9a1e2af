// SPDX-License-Identifier: GPL-3.0-or-later
// Every motion rule of every screen, from the layout's start places: the
// ticks it takes to its end test and where it leaves its controls. One row
// per rule, so a mistyped number anywhere shows at once.

#include "Fixture.h"

#include <vector>

namespace {

// A place where one control must stand when its rule has ended, in pixels within its parent. Only
// the axis named here is checked.
struct Rest {
    const char *control;
    char axis;  // 'L' for Left, 'T' for Top
    int value;
};

// Rows fill these members by position, so a row that sets snapsOnce must also give shownAtEnd, if
// only as {}.
struct RuleCase {
    const char *screen;
    const char *timer;
    int interval;
    // Counts the tick on which the timer switches itself off, so a rule of one tick stops at its
    // first.
    int ticks;
    std::vector<Rest> rest;
    // Controls that must stay hidden until the final tick and be shown after it.
    std::vector<const char *> shownAtEnd = {};
    // Title and law-panel timers rest past their threshold: enabled again,
    // they tick once, re-write their rest places and stop.
    bool snapsOnce = false;
};

// The first row reads: Form2's Timer1 ticks every 70 ms and stops itself on tick 37, after 2590
// ms, with Label1 at x = 143; only then do its four listed controls appear.
const RuleCase rules[] = {
    {"Form2", "Timer1", 70, 37,
     {{"Label1", 'L', 143}, {"Label8", 'L', 80}, {"Label9", 'L', 126}},
     {"Label7", "Label8", "Label9", "Panel2"},
     true},
    {"Form3", "Timer1", 100, 32,
     {{"Label1", 'L', 125}, {"Label2", 'L', 54}, {"Label3", 'L', 81}}, {}, true},
    {"Form4", "Timer1", 300, 17,
     {{"Label1", 'L', 304}, {"Label2", 'T', 16}, {"Label3", 'L', 160}}, {}, true},
    {"Form4", "Timer2", 300, 1,
     {{"Label4", 'L', 128}, {"Label5", 'L', 152}, {"Image1", 'T', 72}}},
    {"Form4", "Timer3", 200, 33, {{"Image3", 'L', 88}}},
    {"Form4", "Timer4", 200, 31, {{"Image4", 'L', 88}}},
    {"Form4", "Timer5", 300, 1, {{"Image5", 'T', 48}}},
    {"Form5", "Timer1", 100, 38, {{"Image1", 'L', 123}}, {}, true},
    {"Form5", "Timer2", 100, 37, {{"Image5", 'L', 12}, {"Image6", 'L', 16}}},
    {"Form5", "Timer3", 30, 212, {{"Image7", 'T', 16}, {"Image8", 'T', 120}}},
    {"Form5", "Timer4", 100, 29, {{"Image9", 'L', 239}, {"Image10", 'L', 188}}},
    {"Form5", "Timer5", 200, 21, {{"Image11", 'T', 56}}, {"Button3"}, true},
    {"Form5", "Timer6", 200, 18, {{"Image12", 'T', 80}}, {}, true},
    {"Form5", "Timer7", 100, 25, {{"Image14", 'L', 136}, {"Image15", 'L', 88}}, {}, true},
    {"Form6", "Timer1", 100, 42, {{"Image1", 'T', 6}}, {}, true},
    {"Form6", "Timer2", 100, 25,
     {{"Image2", 'L', 16}, {"Image3", 'L', 24}, {"Image4", 'L', 26}}},
    {"Form6", "Timer3", 150, 25, {{"Image5", 'T', 8}}},
    {"Form6", "Timer4", 150, 21, {{"Image6", 'L', 80}}},
    {"Form6", "Timer6", 150, 22, {{"Image7", 'T', 24}}},
    {"Form6", "Timer5", 150, 16, {{"Image8", 'L', 168}, {"Image9", 'T', 96}}},
    {"Form6", "Timer7", 150, 21, {{"Image10", 'L', 152}, {"Image11", 'T', 48}}},
    {"Form7", "Timer1", 150, 22, {{"Image1", 'L', 181}}, {}, true},
    {"Form8", "Timer1", 150, 24, {{"Image1", 'L', 136}, {"Image2", 'L', 48}}},
    {"Form8", "Timer2", 150, 21, {{"Image3", 'T', 40}}},
    {"Form8", "Timer3", 100, 17, {{"Image4", 'T', 64}, {"Image5", 'T', 128}}},
    {"Form8", "Timer4", 150, 6, {{"Image6", 'L', 216}, {"Image7", 'L', 88}}},
    {"Form8", "Timer5", 150, 20, {{"Image8", 'T', 56}}},
    {"Form8", "Timer6", 150, 20, {{"Image9", 'T', 56}, {"Image10", 'T', 136}}},
    {"Form9", "Timer1", 150, 36, {{"Image1", 'L', 155}},
     {"Button1", "Button2", "Button3"}, true},
    {"Form9", "Timer2", 150, 18, {{"Image2", 'T', 77}}},
    {"Form9", "Timer3", 150, 17, {{"Image3", 'T', 88}}},
    {"Form9", "Timer4", 150, 20, {{"Image5", 'T', 144}, {"Image4", 'L', 24}}},
    {"Form9", "Timer5", 150, 13,
     {{"Image8", 'L', 216}, {"Image6", 'T', 32}, {"Image7", 'T', 128}}},
};

// Any axis other than 'L' is read as the top.
int coordinate(QWidget &control, char axis) { return axis == 'L' ? control.x() : control.y(); }

}  // namespace

class MotionRulesTest : public QObject {
    Q_OBJECT

private slots:
    void ruleRunsToItsRestPlaces_data()
    {
        QTest::addColumn<int>("index");
        // The row carries an index and not the RuleCase itself, which would have to be declared as
        // a metatype. The label, such as Form2/Timer1, names the rule that failed.
        for (int i = 0; i < int(std::size(rules)); ++i)
            QTest::addRow("%s/%s", rules[i].screen, rules[i].timer) << i;
    }
    void ruleRunsToItsRestPlaces()
    {
        QFETCH(int, index);
        const RuleCase &rule = rules[index];
        Courseware c;
        const frame::Screen &screen = c.screen(rule.screen);
        frame::TTimer &timer = timerOf(screen, rule.timer);
        // Checked before the loop because the clock is advanced by the table's interval; with a
        // different one, an advance would no longer be one tick.
        QCOMPARE(timer.interval(), rule.interval);
        // The timer must be off in a fresh program, or ticks made before the count began would
        // spoil it.
        QVERIFY(!timer.enabled());

        timer.setEnabled(true);
        int ticks = 0;
        // The timer ends the loop by disabling itself. The limit keeps a rule that never meets its
        // end test from running for ever; it then fails the count below with 1000.
        while (timer.enabled() && ticks < 1000) {
            // Looked at before every tick, the last one included, so a control that appears even
            // one tick early fails.
            for (const char *control : rule.shownAtEnd)
                QVERIFY(controlOf(screen, control).isHidden());  // they arrive with the end
            // One interval gives this timer exactly one tick, so the count below is a count of
            // ticks.
            c.clock.advance(rule.interval);
            ++ticks;
        }
        QCOMPARE(ticks, rule.ticks);
        for (const Rest &rest : rule.rest)
            QCOMPARE(coordinate(controlOf(screen, rest.control), rest.axis), rest.value);
        for (const char *control : rule.shownAtEnd)
            QVERIFY(!controlOf(screen, control).isHidden());

        // For the other rules nothing is claimed about a second start.
        if (!rule.snapsOnce)
            return;
        timer.setEnabled(true);
        // A single tick must be enough here: the controls already stand past the threshold, so the
        // end test holds at once, and the places written again must equal those of the first run.
        c.clock.advance(rule.interval);
        QVERIFY(!timer.enabled());
        for (const Rest &rest : rule.rest)
            QCOMPARE(coordinate(controlOf(screen, rest.control), rest.axis), rest.value);
    }
};

// As the class is declared in a source file, its moc output is included after it.
COURSEWARE_TEST_MAIN(MotionRulesTest)
#include "tst_motion_rules.moc"
