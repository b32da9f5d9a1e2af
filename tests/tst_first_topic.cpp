// SPDX-License-Identifier: GPL-3.0-or-later
// The first topic: the history of mechanics (Form2), Newton's principles
// (Form3) and the general study of motion (Form4), their steps, the way one
// hands over to the next, and what only shows on screen.

#include "Fixture.h"

#include <QFontMetrics>
#include <QObject>

namespace {

// The controls that Form2's steps and title show and hide.
NamedControls stageOf(TForm2 &f)
{
    return controls(f, {"Image1", "Image2", "Image3", "Image4", "Image5", "Panel1", "Label2",
                        "Label3", "Label4", "Label5", "Label6", "Panel2", "Label7", "Label8",
                        "Label9"});
}

// Everything Form3's display area holds, and the heading above it.
NamedControls stageOf(TForm3 &f)
{
    return controls(f, {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                        "Label8", "Label9", "Label10", "Label11", "Label12", "Image1", "Image2",
                        "Image3", "Label13", "Image4", "Label14", "Label15", "Label16", "Label17",
                        "Label18", "Label19", "Label20", "Label21", "Label22"});
}

NamedControls stageOf(TForm4 &f)
{
    return controls(f, {"Label4", "Label5", "Image1", "Image2", "Image3", "Image4", "Image5"});
}

// The window manager brings `screen` to the front (its task-bar entry, or a
// click on a part of it that sticks out).
void activate(frame::Screen &screen)
{
    screen.activateWindow();
    QCoreApplication::processEvents();
}

// Plays a script of "Topic1" (the main menu's first topic), "Next2" "Back2"
// "Exit2", "Next3" "Back3" "Exit3", "Inertia" "Dynamics" "ActionReaction"
// "Gravitation" (Form3's four buttons), "Next4" "Back4" "Exit4" "Curve"
// "Drawing", "Close10" "Close14" (the figure's close box), "Activate4"
// "Activate10" (the window manager) and "wait".
void perform(Courseware &c, const QString &script)
{
    ScreenRegistry &s = c.screens;
    play(c,
         {{"Topic1", clicking(s.Form1.Button1)},
          {"Next2", clicking(s.Form2.Button2)},
          {"Back2", clicking(s.Form2.Button3)},
          {"Exit2", clicking(s.Form2.Button1)},
          {"Next3", clicking(s.Form3.Button5)},
          {"Back3", clicking(s.Form3.Button6)},
          {"Exit3", clicking(s.Form3.Button4)},
          {"Inertia", clicking(s.Form3.Button1)},
          {"Dynamics", clicking(s.Form3.Button2)},
          {"ActionReaction", clicking(s.Form3.Button3)},
          {"Gravitation", clicking(s.Form3.Button7)},
          {"Next4", clicking(s.Form4.Button1)},
          {"Back4", clicking(s.Form4.Button2)},
          {"Exit4", clicking(s.Form4.Button3)},
          {"Curve", clicking(s.Form4.Button4)},
          {"Drawing", clicking(s.Form4.Button5)},
          {"Close10", [&s] { s.Form10.close(); }},
          {"Close14", [&s] { s.Form14.close(); }},
          {"Activate4", [&s] { activate(s.Form4); }},
          {"Activate10", [&s] { activate(s.Form10); }}},
         script);
}

// The whole history and the click after Galileo; then the principles'
// heading at rest; then their Next.
const QString kHandOver = "Topic1 " + repeated("Next2 wait", 6) + " Next2";
const QString kToPrinciples = kHandOver + " wait";
const QString kToMotion = kToPrinciples + " Next3 wait";

const QStringList kIntroduction = {"Panel2", "Label7", "Label8", "Label9"};
const QStringList kInertia = {"Label4", "Label5", "Label6", "Image1"};
const QStringList kDynamics = {"Label7", "Label8", "Label15", "Label16", "Label9", "Image2"};
const QStringList kActionReaction = {"Label10", "Label11", "Label12", "Label14",
                                     "Label17", "Label18", "Label19", "Label20",
                                     "Label21", "Label22", "Image3"};
const QStringList kGravitation = {"Label13", "Image4"};
const QStringList kHeading = {"Label1", "Label2", "Label3"};

// Columns of `image` holding anything but its top-left pixel's colour.
QList<bool> inkColumns(const QImage &image)
{
    const QRgb ground = image.pixel(0, 0);
    QList<bool> ink(image.width(), false);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height() && !ink[x]; ++y)
            ink[x] = image.pixel(x, y) != ground;
    return ink;
}

// Whether the part of `control` that lies inside its parent panel is drawn
// there exactly as the control draws itself (`own`, in the control's
// coordinates, restricts the comparison).
bool drawnAsItself(frame::Panel &panel, QWidget &control, QRect own)
{
    const QImage onPanel = panel.grab().toImage();
    const QImage alone = control.grab().toImage();
    const QRect visible = own.translated(control.pos()) & panel.rect();
    if (visible.isEmpty())
        return false;
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (int x = visible.left(); x <= visible.right(); ++x)
            if (onPanel.pixel(x, y) != alone.pixel(x - control.x(), y - control.y()))
                return false;
    return true;
}

}  // namespace

class FirstTopicTest : public QObject {
    Q_OBJECT

private slots:
    // The history, click by click, every animation finished after each click.
    void historySteps_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("pile");

        const QStringList open = {"Form1", "Form2"};
        const QStringList names = kIntroduction + QStringList{"Panel1", "Label2"};
        QTest::newRow("opened") << 0 << QStringList{} << open;
        QTest::newRow("title, then the introduction") << 1 << kIntroduction << open;
        QTest::newRow("Aristotle") << 2 << names + QStringList{"Image2"} << open;
        QTest::newRow("Ptolemy") << 3 << names + QStringList{"Label3", "Image3"} << open;
        QTest::newRow("Copernicus") << 4 << names + QStringList{"Label3", "Label4", "Image4"}
                                    << open;
        QTest::newRow("Kepler")
            << 5 << names + QStringList{"Label3", "Label4", "Label5", "Image5"} << open;
        const QStringList galileo =
            names + QStringList{"Label3", "Label4", "Label5", "Label6", "Image1"};
        QTest::newRow("Galileo stays until the next click") << 6 << galileo << open;
        QTest::newRow("hand-over closes the history") << 7 << galileo
                                                      << QStringList{"Form1", "Form3"};
    }

    void historySteps()
    {
        QFETCH(int, clicks);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, pile);

        Courseware c;
        perform(c, "Topic1 " + repeated("Next2 wait", clicks));
        QCOMPARE(::shown(stageOf(c.screens.Form2)), sorted(shown));
        QCOMPARE(c.pile(), pile);
        QCOMPARE(c.screens.Form2.isVisible(), pile.contains("Form2"));
        QVERIFY(c.errors.isEmpty());
    }

    // The click after Galileo opens Newton's principles with their heading
    // sliding in; the history, shown again from there, is still on Galileo
    // and hands over again on every click, the heading staying at rest.
    void handOverStartsTheHeadingAndRepeats()
    {
        Courseware c;
        TForm2 &history = c.screens.Form2;
        TForm3 &principles = c.screens.Form3;
        perform(c, kHandOver);
        QVERIFY(principles.isVisible());
        QVERIFY(principles.Timer1.enabled());
        QCOMPARE(principles.Label1.x(), -211);
        perform(c, "wait");
        QCOMPARE(principles.Label1.x(), 125);

        perform(c, "Back3");
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form3", "Form2"}));
        const QStringList galileo = shown(stageOf(history));
        QVERIFY(galileo.contains("Image1") && galileo.contains("Label6"));

        perform(c, "Next2");
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form3"}));
        QVERIFY(!history.isVisible());
        QVERIFY(principles.Timer1.enabled());
        c.clock.advance(100);
        QVERIFY(!principles.Timer1.enabled());
        QCOMPARE(principles.Label1.x(), 125);
        QCOMPARE(shown(stageOf(history)), galileo);
    }

    // Next before the title has arrived: Aristotle at once, the title slides
    // on and brings the introduction when it arrives.
    void historyNextWhileTheTitleSlides()
    {
        Courseware c;
        TForm2 &f = c.screens.Form2;
        perform(c, "Topic1 Next2");
        c.clock.advance(700);
        perform(c, "Next2");
        QCOMPARE(shown(stageOf(f)), (QStringList{"Image2", "Label2", "Panel1"}));
        QVERIFY(f.Timer1.enabled());
        perform(c, "wait");
        QCOMPARE(shown(stageOf(f)),
                 sorted(kIntroduction + QStringList{"Image2", "Label2", "Panel1"}));
        QCOMPARE(f.Label1.x(), 143);
    }

    // Back leaves the history open behind the menu; the first topic brings it
    // back on the same step, and Next carries on from there.
    void historyBackKeepsTheStep()
    {
        Courseware c;
        TForm2 &f = c.screens.Form2;
        perform(c, "Topic1 " + repeated("Next2 wait", 3) + " Back2");
        QCOMPARE(c.pile(), (QStringList{"Form2", "Form1"}));
        QVERIFY(f.isVisible());
        perform(c, "Topic1");
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form2"}));
        QVERIFY(!f.Image3.isHidden());
        perform(c, "Next2");
        QVERIFY(f.Image3.isHidden());
        QVERIFY(!f.Image4.isHidden());
        QVERIFY(!f.Label4.isHidden());
    }

    // Each button shows its own group and hides the other three; the heading
    // is never touched.
    void principleGroups_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("nothing chosen yet") << "" << QStringList{};
        QTest::newRow("inertia") << "Inertia" << kInertia;
        QTest::newRow("dynamics") << "Dynamics" << kDynamics;
        QTest::newRow("action and reaction") << "ActionReaction" << kActionReaction;
        QTest::newRow("gravitation") << "Gravitation" << kGravitation;
        QTest::newRow("action and reaction, then inertia") << "ActionReaction Inertia" << kInertia;
        QTest::newRow("gravitation, then dynamics") << "Gravitation Dynamics" << kDynamics;
        QTest::newRow("dynamics, then action and reaction")
            << "Dynamics ActionReaction" << kActionReaction;
        QTest::newRow("the same button twice") << "ActionReaction ActionReaction"
                                               << kActionReaction;
        QTest::newRow("all four, then the first")
            << "Inertia Dynamics ActionReaction Gravitation Inertia" << kInertia;
        QTest::newRow("while the heading slides, then left and shown again")
            << "Dynamics Back3 Next2" << kDynamics;
    }

    void principleGroups()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, shown);

        Courseware c;
        perform(c, kHandOver + " " + script);
        QCOMPARE(c.pile().last(), "Form3");
        QCOMPARE(::shown(stageOf(c.screens.Form3)), sorted(kHeading + shown));
    }

    // The general study of motion, click by click, every animation finished
    // after each click.
    void motionSteps_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("front");

        const QString done = repeated("Next4 wait", 6);
        QTest::newRow("opened") << "" << QStringList{} << "Form4";
        QTest::newRow("position, velocity, acceleration")
            << "Next4 wait" << QStringList{"Label4", "Label5", "Image1"} << "Form4";
        QTest::newRow("magnitudes") << repeated("Next4 wait", 2) << QStringList{"Image2"}
                                    << "Form4";
        QTest::newRow("Frenet frame") << repeated("Next4 wait", 3) << QStringList{"Image3"}
                                      << "Form4";
        QTest::newRow("tangential and normal") << repeated("Next4 wait", 4) << QStringList{"Image4"}
                                               << "Form4";
        QTest::newRow("their roles") << repeated("Next4 wait", 5) << QStringList{"Image5"}
                                     << "Form4";
        QTest::newRow("then the main menu") << done << QStringList{"Image5"} << "Form1";
        QTest::newRow("opened again through the history and the principles")
            << done + " Topic1 Next2 Next3 wait" << QStringList{"Image5"} << "Form4";
        QTest::newRow("where Next only shows the menu")
            << done + " Topic1 Next2 Next3 wait Next4 wait" << QStringList{"Image5"} << "Form1";
    }

    void motionSteps()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, shown);
        QFETCH(QString, front);

        Courseware c;
        perform(c, kToMotion + " " + script);
        QCOMPARE(::shown(stageOf(c.screens.Form4)), sorted(shown));
        QCOMPARE(c.pile().last(), front);
        QVERIFY(c.pile().contains("Form4"));
        QVERIFY(running(c.screens.Form4).isEmpty());
    }

    // Next during an animation: the earlier timer runs on to its own end
    // beside the new step's.
    void motionNextDuringAnAnimation_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("runningTogether");

        QTest::newRow("step 1 while the title assembles")
            << kToPrinciples + " Next3 Next4" << QStringList{"Timer1", "Timer2"};
        QTest::newRow("step 4 while the Frenet frame slides in")
            << kToMotion + " Next4 wait Next4 wait Next4 Next4" << QStringList{"Timer3", "Timer4"};
    }

    void motionNextDuringAnAnimation()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, runningTogether);

        Courseware c;
        TForm4 &f = c.screens.Form4;
        perform(c, script);
        QCOMPARE(running(f), runningTogether);
        perform(c, "wait");
        QVERIFY(running(f).isEmpty());
        // Every moving control rests where its rule puts it, shown or not.
        QCOMPARE(f.Label1.x(), 304);
        QCOMPARE(f.Label2.y(), 16);
        QCOMPARE(f.Label3.x(), 160);
        if (runningTogether.contains("Timer2"))
            QCOMPARE((QList<int>{f.Label4.x(), f.Label5.x(), f.Image1.y()}),
                     (QList<int>{128, 152, 72}));
        else
            QCOMPARE((QList<int>{f.Image3.x(), f.Image4.x()}), (QList<int>{88, 88}));
    }

    // Back shows the principles, keeping this screen behind on its step;
    // their Next brings it back with its title timer enabled again (one tick,
    // the title at rest), and the next click runs the following step.
    void motionBackKeepsTheStep()
    {
        Courseware c;
        TForm4 &f = c.screens.Form4;
        perform(c, kToMotion + " Next4 wait Next4 wait Back4");
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form4", "Form3"}));
        QVERIFY(f.isVisible());
        perform(c, "Next3");
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form3", "Form4"}));
        QCOMPARE(running(f), QStringList{"Timer1"});
        c.clock.advance(300);
        QVERIFY(running(f).isEmpty());
        QCOMPARE(f.Label1.x(), 304);
        QCOMPARE(shown(stageOf(f)), QStringList{"Image2"});
        perform(c, "Next4");
        QCOMPARE(shown(stageOf(f)), QStringList{"Image3"});
    }

    // Where each button leads; the pile of open windows, bottom to top.
    void navigation_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("pile");

        QTest::newRow("history exit") << "Topic1 Exit2" << QStringList{"Form1"};
        QTest::newRow("history back") << "Topic1 Back2" << QStringList{"Form2", "Form1"};
        QTest::newRow("principles back") << kToPrinciples + " Back3"
                                         << QStringList{"Form1", "Form3", "Form2"};
        QTest::newRow("principles exit reveals what was behind")
            << kToPrinciples + " Back3 Exit2 Exit3" << QStringList{"Form1"};
        QTest::newRow("principles next") << kToMotion << QStringList{"Form1", "Form3", "Form4"};
        QTest::newRow("motion back") << kToMotion + " Back4"
                                     << QStringList{"Form1", "Form4", "Form3"};
        QTest::newRow("motion exit shows the menu")
            << kToMotion + " Exit4" << QStringList{"Form3", "Form4", "Form1"};
        QTest::newRow("curve") << kToMotion + " Curve"
                               << QStringList{"Form1", "Form3", "Form4", "Form10"};
        QTest::newRow("drawing") << kToMotion + " Drawing"
                                 << QStringList{"Form1", "Form3", "Form4", "Form14"};
        QTest::newRow("curve closed reveals the lesson")
            << kToMotion + " Curve Close10" << QStringList{"Form1", "Form3", "Form4"};
        QTest::newRow("curve opened twice") << kToMotion + " Curve Close10 Curve"
                                            << QStringList{"Form1", "Form3", "Form4", "Form10"};
        QTest::newRow("curve opened while still open")
            << kToMotion + " Curve Activate4 Curve"
            << QStringList{"Form1", "Form3", "Form4", "Form10"};
        QTest::newRow("drawing opened twice")
            << kToMotion + " Drawing Close14 Drawing"
            << QStringList{"Form1", "Form3", "Form4", "Form14"};
        QTest::newRow("both figures, the drawing closed")
            << kToMotion + " Curve Activate4 Drawing Close14"
            << QStringList{"Form1", "Form3", "Form10", "Form4"};
        QTest::newRow("curve closed reveals the menu, not the lesson")
            << kToMotion + " Curve Activate4 Exit4 Activate10 Close10"
            << QStringList{"Form3", "Form4", "Form1"};
        QTest::newRow("drawing after the last step")
            << kToMotion + " " + repeated("Next4 wait", 6) + " Topic1 Next2 Next3 wait Drawing"
            << QStringList{"Form1", "Form3", "Form4", "Form14"};
    }

    void navigation()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, pile);

        Courseware c;
        perform(c, script);
        QCOMPARE(c.pile(), pile);
        const frame::Screen *screens[] = {&c.screens.Form2, &c.screens.Form3, &c.screens.Form4,
                                          &c.screens.Form10, &c.screens.Form14};
        for (const frame::Screen *screen : screens)
            QCOMPARE(screen->isVisible(), pile.contains(screen->objectName()));
        QVERIFY(c.errors.isEmpty());
    }

    // Step 1 shows its three items at their parked places, where only their
    // inner parts lie inside the display panel, drawn over its bevel.
    void motionStep1ShowsTheParkedPartsAtThePanelEdges_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("sentence at the left edge") << "Label4";
        QTest::newRow("letters at the right edge") << "Label5";
        QTest::newRow("vectors at the bottom edge") << "Image1";
    }

    void motionStep1ShowsTheParkedPartsAtThePanelEdges()
    {
        QFETCH(QString, control);

        Courseware c;
        TForm4 &f = c.screens.Form4;
        perform(c, kToMotion + " Next4");
        QCOMPARE(running(f), QStringList{"Timer2"});
        QWidget *parked = &controlOf(f, control);
        QVERIFY(!parked->isHidden());
        QVERIFY(!f.Panel2.rect().contains(parked->geometry()));
        QVERIFY(f.Panel2.rect().intersects(parked->geometry()));
        // A picture is compared where it covers its box.
        const QRect own = parked == &f.Image1 ? f.Image1.pictureRect() : parked->rect();
        QVERIFY(drawnAsItself(f.Panel2, *parked, own));
    }

    // Assembled, the title reads from the right "الدراسة العامة للحركة": the
    // three words on one line, in that order, none covering another.
    void motionTitleReadsRightWhenAssembled()
    {
        Courseware c;
        TForm4 &f = c.screens.Form4;
        perform(c, kToMotion);
        frame::Label *words[] = {&f.Label1, &f.Label2, &f.Label3};  // right to left
        for (frame::Label *word : words) {
            QCOMPARE(word->y(), f.Label1.y());
            QVERIFY(f.Panel1.rect().contains(word->geometry()));
            QVERIFY(drawnAsItself(f.Panel1, *word, word->rect()));
        }
        QVERIFY(f.Label2.geometry().right() < f.Label1.x());
        QVERIFY(f.Label3.geometry().right() < f.Label2.x());
    }

    // The small labels stand in the blank runs of their sentences, or just
    // left of a sentence's last word, on the sentence's baseline, as the
    // program's fonts draw them.
    void smallLabelsFallIntoTheirGaps_data()
    {
        QTest::addColumn<QString>("small");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("inGap");  // otherwise just left of the sentence

        QTest::newRow("(A) in the first sentence") << "Label17" << "Label11" << true;
        QTest::newRow("(B) in the first sentence") << "Label18" << "Label11" << true;
        QTest::newRow("F A/B after the first sentence") << "Label19" << "Label11" << false;
        QTest::newRow("(B) in the second sentence") << "Label20" << "Label12" << true;
        QTest::newRow("(A) in the second sentence") << "Label21" << "Label12" << true;
        QTest::newRow("F B/A in the second sentence") << "Label22" << "Label12" << true;
        QTest::newRow("m after the mass sentence") << "Label16" << "Label15" << false;
    }

    void smallLabelsFallIntoTheirGaps()
    {
        QFETCH(QString, small);
        QFETCH(QString, sentence);
        QFETCH(bool, inGap);

        Courseware c;
        TForm3 &f = c.screens.Form3;
        perform(c, kToPrinciples + (sentence == "Label15" ? " Dynamics" : " ActionReaction"));
        QWidget &label = controlOf(f, small);
        QWidget &line = controlOf(f, sentence);

        const QList<bool> ink = inkColumns(line.grab().toImage());
        const int from = label.x() - line.x(), to = from + label.width();
        auto anyInk = [&ink](int a, int b) {
            return std::any_of(ink.begin() + std::clamp(a, 0, int(ink.size())),
                               ink.begin() + std::clamp(b, 0, int(ink.size())),
                               [](bool i) { return i; });
        };
        QVERIFY2(!anyInk(from, to), "the small label covers letters of its sentence");
        if (inGap) {
            QVERIFY(anyInk(0, from));
            QVERIFY(anyInk(to, int(ink.size())));
        } else {
            const int firstInk = int(ink.indexOf(true));
            QVERIFY(to <= firstInk);
            QVERIFY2(firstInk - to <= QFontMetrics(line.font()).horizontalAdvance("   "),
                     "too far from the sentence it ends");
        }
        QCOMPARE(label.y() + QFontMetrics(label.font()).ascent(),
                 line.y() + QFontMetrics(line.font()).ascent());
        QVERIFY(drawnAsItself(f.Panel2, label, label.rect()));
    }
};

COURSEWARE_TEST_MAIN(FirstTopicTest)
#include "tst_first_topic.moc"
