// Every motion rule of every screen, from the layout's start places: the
// ticks it takes to its end test and where it leaves its controls. One row
// per rule, so a mistyped number anywhere shows at once.

#include "Fixture.h"

#include <functional>

namespace {

using ControlOf = std::function<QWidget &(ScreenRegistry &)>;
using TimerOf = std::function<frame::TTimer &(ScreenRegistry &)>;

// The captureless lambda looks the control up in whichever registry it is given, so the table can
// be built once while each row runs on screens of its own. The return type is spelled out because
// a lambda would otherwise deduce a plain value, and a QWidget cannot be copied.
#define CONTROL(form, control) [](ScreenRegistry &s) -> QWidget & { return s.form.control; }
#define TIMER(form, timer) [](ScreenRegistry &s) -> frame::TTimer & { return s.form.timer; }

// One coordinate of one control after the last tick. A control's other axis is not checked unless
// it gets an entry of its own.
struct Rest {
    ControlOf control;
    char axis;  // 'L' for Left, 'T' for Top
    int value;
};

// Rows fill the fields in this order. The last two have defaults and may be left out, but a row
// that sets snapsOnce without controls to show must still write {} for shownAtEnd.
struct RuleCase {
    const char *name;
    TimerOf timer;
    int interval;
    // Counts the tick that switches the timer off as well.
    int ticks;
    std::vector<Rest> rest;
    std::vector<ControlOf> shownAtEnd = {};
    // Title and law-panel timers rest past their threshold: enabled again,
    // they tick once, re-write their rest places and stop.
    bool snapsOnce = false;
};

// Expands to the first two fields of a row: the name, such as "Form2/Timer1", and the lookup of
// that same timer, so the two cannot drift apart.
#define RULE(form, timer) #form "/" #timer, TIMER(form, timer)
#define AT(form, control, axis, value) Rest{CONTROL(form, control), axis, value}

const RuleCase rules[] = {
    {RULE(Form2, Timer1), 70, 37,
     {AT(Form2, Label1, 'L', 143), AT(Form2, Label8, 'L', 80), AT(Form2, Label9, 'L', 126)},
     {CONTROL(Form2, Label7), CONTROL(Form2, Label8), CONTROL(Form2, Label9), CONTROL(Form2, Panel2)},
     true},
    {RULE(Form3, Timer1), 100, 32,
     {AT(Form3, Label1, 'L', 125), AT(Form3, Label2, 'L', 54), AT(Form3, Label3, 'L', 81)}, {}, true},
    {RULE(Form4, Timer1), 300, 17,
     {AT(Form4, Label1, 'L', 304), AT(Form4, Label2, 'T', 16), AT(Form4, Label3, 'L', 160)}, {}, true},
    {RULE(Form4, Timer2), 300, 1,
     {AT(Form4, Label4, 'L', 128), AT(Form4, Label5, 'L', 152), AT(Form4, Image1, 'T', 72)}},
    {RULE(Form4, Timer3), 200, 33, {AT(Form4, Image3, 'L', 88)}},
    {RULE(Form4, Timer4), 200, 31, {AT(Form4, Image4, 'L', 88)}},
    {RULE(Form4, Timer5), 300, 1, {AT(Form4, Image5, 'T', 48)}},
    {RULE(Form5, Timer1), 100, 38, {AT(Form5, Image1, 'L', 123)}, {}, true},
    {RULE(Form5, Timer2), 100, 37, {AT(Form5, Image5, 'L', 12), AT(Form5, Image6, 'L', 16)}},
    {RULE(Form5, Timer3), 30, 212, {AT(Form5, Image7, 'T', 16), AT(Form5, Image8, 'T', 120)}},
    {RULE(Form5, Timer4), 100, 29, {AT(Form5, Image9, 'L', 239), AT(Form5, Image10, 'L', 188)}},
    {RULE(Form5, Timer5), 200, 21, {AT(Form5, Image11, 'T', 56)}, {CONTROL(Form5, Button3)}, true},
    {RULE(Form5, Timer6), 200, 18, {AT(Form5, Image12, 'T', 80)}, {}, true},
    {RULE(Form5, Timer7), 100, 25, {AT(Form5, Image14, 'L', 136), AT(Form5, Image15, 'L', 88)}, {}, true},
    {RULE(Form6, Timer1), 100, 42, {AT(Form6, Image1, 'T', 6)}, {}, true},
    {RULE(Form6, Timer2), 100, 25,
     {AT(Form6, Image2, 'L', 16), AT(Form6, Image3, 'L', 24), AT(Form6, Image4, 'L', 26)}},
    {RULE(Form6, Timer3), 150, 25, {AT(Form6, Image5, 'T', 8)}},
    {RULE(Form6, Timer4), 150, 21, {AT(Form6, Image6, 'L', 80)}},
    {RULE(Form6, Timer6), 150, 22, {AT(Form6, Image7, 'T', 24)}},
    {RULE(Form6, Timer5), 150, 16, {AT(Form6, Image8, 'L', 168), AT(Form6, Image9, 'T', 96)}},
    {RULE(Form6, Timer7), 150, 21, {AT(Form6, Image10, 'L', 152), AT(Form6, Image11, 'T', 48)}},
    {RULE(Form7, Timer1), 150, 22, {AT(Form7, Image1, 'L', 181)}, {}, true},
    {RULE(Form8, Timer1), 150, 24, {AT(Form8, Image1, 'L', 136), AT(Form8, Image2, 'L', 48)}},
    {RULE(Form8, Timer2), 150, 21, {AT(Form8, Image3, 'T', 40)}},
    {RULE(Form8, Timer3), 100, 17, {AT(Form8, Image4, 'T', 64), AT(Form8, Image5, 'T', 128)}},
    {RULE(Form8, Timer4), 150, 6, {AT(Form8, Image6, 'L', 216), AT(Form8, Image7, 'L', 88)}},
    {RULE(Form8, Timer5), 150, 20, {AT(Form8, Image8, 'T', 56)}},
    {RULE(Form8, Timer6), 150, 20, {AT(Form8, Image9, 'T', 56), AT(Form8, Image10, 'T', 136)}},
    {RULE(Form9, Timer1), 150, 36, {AT(Form9, Image1, 'L', 155)},
     {CONTROL(Form9, Button1), CONTROL(Form9, Button2), CONTROL(Form9, Button3)}, true},
    {RULE(Form9, Timer2), 150, 18, {AT(Form9, Image2, 'T', 77)}},
    {RULE(Form9, Timer3), 150, 17, {AT(Form9, Image3, 'T', 88)}},
    {RULE(Form9, Timer4), 150, 20, {AT(Form9, Image5, 'T', 144), AT(Form9, Image4, 'L', 24)}},
    {RULE(Form9, Timer5), 150, 13,
     {AT(Form9, Image8, 'L', 216), AT(Form9, Image6, 'T', 32), AT(Form9, Image7, 'T', 128)}},
};

// Any axis letter other than 'L' reads the top.
int coordinate(QWidget &control, char axis) { return axis == 'L' ? control.x() : control.y(); }

}  // namespace

class MotionRulesTest : public QObject {
    Q_OBJECT

private slots:
    void ruleRunsToItsRestPlaces_data()
    {
        // Rows carry only an index into the table, so RuleCase need not be known to the meta-type
        // system.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(rules)); ++i)
            QTest::newRow(rules[i].name) << i;
    }
    void ruleRunsToItsRestPlaces()
    {
        QFETCH(int, index);
        const RuleCase &rule = rules[index];
        // A fresh set of screens for each row puts the controls back at their start places,
        // whatever an earlier row moved.
        Courseware c;
        frame::TTimer &timer = rule.timer(c.screens);
        // Must hold before the loop, which advances the clock by the table's interval and counts
        // each advance as one tick.
        QCOMPARE(timer.interval(), rule.interval);
        QVERIFY(!timer.enabled());

        timer.setEnabled(true);
        int ticks = 0;
        // The limit turns a rule that never stops into a failed tick count instead of a hang. It
        // must stay above the longest rule, now 212 ticks.
        while (timer.enabled() && ticks < 1000) {
            // Checked before every tick, the last one included, so only the final tick may show
            // these controls. isHidden reads the control's own state; isVisible would also depend
            // on its screen being open, and this test opens none.
            for (const ControlOf &control : rule.shownAtEnd)
                QVERIFY(control(c.screens).isHidden());  // they arrive with the end
            // One interval per round: Form2/Timer1 takes 37 rounds of 70, which is 2590 on the
            // clock.
            c.clock.advance(rule.interval);
            ++ticks;
        }
        QCOMPARE(ticks, rule.ticks);
        for (const Rest &rest : rule.rest)
            QCOMPARE(coordinate(rest.control(c.screens), rest.axis), rest.value);
        for (const ControlOf &control : rule.shownAtEnd)
            QVERIFY(!control(c.screens).isHidden());

        if (!rule.snapsOnce)
            return;
        // The controls already rest here, so this second start must end within a single interval
        // and leave every coordinate as it was.
        timer.setEnabled(true);
        c.clock.advance(rule.interval);
        QVERIFY(!timer.enabled());
        for (const Rest &rest : rule.rest)
            QCOMPARE(coordinate(rest.control(c.screens), rest.axis), rest.value);
    }
};

COURSEWARE_TEST_MAIN(MotionRulesTest)
#include "tst_motion_rules.moc"
