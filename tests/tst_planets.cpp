// SPDX-License-Identifier: GPL-3.0-or-later
// The planet and satellite screen: its steps, its law panels, the clicks
// that pictures take from the panels beneath, and its calls to other screens.

#include "Fixture.h"

#include <QObject>

namespace {

// The controls that steps and law panels show and hide, by name.
NamedControls stageOf(TForm5 &f)
{
    return controls(f, {"Image1", "Image9", "Image10", "Image5", "Image6", "Image7", "Image8",
                        "Image11", "Image12", "Image13", "Image14", "Image15", "Button3",
                        "Button4", "Image2", "Image3", "Image4"});
}

// A point of `panel`, in its own coordinates, that none of its pictures covers.
QPoint barePartOf(const frame::Panel &panel) { return {panel.width() - 8, panel.height() / 2}; }

// The learner opens the second topic of the main menu.
void openFromMenu(Courseware &c) { clickOn(c.screens.Form1.Button2); }

// Plays a script of "Next", "Exit", "Drawing1" and "Drawing2" (the first and
// second laws' drawing buttons), "Panel4" … "Panel6" (their bare parts),
// "Image2" … "Image4", "Reopen" (from the main menu) and "wait".
void perform(Courseware &c, const QString &script)
{
    TForm5 &f = c.screens.Form5;
    play(c,
         {{"Next", clicking(f.Button1)},
          {"Exit", clicking(f.Button2)},
          {"Drawing1", clicking(f.Button3)},
          {"Drawing2", clicking(f.Button4)},
          {"Reopen", [&c] { openFromMenu(c); }},
          {"Panel4", clicking(f.Panel4, barePartOf(f.Panel4))},
          {"Panel5", clicking(f.Panel5, barePartOf(f.Panel5))},
          {"Panel6", clicking(f.Panel6, barePartOf(f.Panel6))},
          {"Image2", clicking(f.Image2)},
          {"Image3", clicking(f.Image3)},
          {"Image4", clicking(f.Image4)}},
         script);
}

const QStringList kHeading = {"Image9", "Image10", "Image2", "Image3", "Image4"};
const QStringList kStep1 = {"Image5", "Image6"};
const QStringList kStep2 = {"Image7", "Image8"};
const QStringList kFirstLaw = kHeading + QStringList{"Image11", "Button3"};
const QStringList kSecondLaw = kHeading + QStringList{"Image12", "Button4"};
const QStringList kThirdLaw = kHeading + QStringList{"Image13", "Image14", "Image15"};

}  // namespace

class PlanetsTest : public QObject {
    Q_OBJECT

private slots:
    // After opening the screen and playing the script: which pictures are
    // shown, which animations still run, which screen is in front.
    void scenes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QString>("front");

        // Next, click by click.
        QTest::newRow("opened") << "" << QStringList{"Image1"} << QStringList{"Timer1"} << "Form5";
        QTest::newRow("step 1") << "wait Next" << QStringList{"Image1"} + kStep1
                                << QStringList{"Timer2"} << "Form5";
        QTest::newRow("step 2") << steps(1) + " Next" << QStringList{"Image1"} + kStep2
                                << QStringList{"Timer3"} << "Form5";
        QTest::newRow("step 3") << steps(2) + " Next" << kHeading << QStringList{"Timer4"}
                                << "Form5";
        QTest::newRow("step 4 shows the menu") << steps(3) + " Next" << kHeading << QStringList{}
                                               << "Form1";
        QTest::newRow("later Next only shows the menu")
            << steps(4) + " Reopen wait Next" << kHeading << QStringList{} << "Form1";
        QTest::newRow("quick clicks run two animations side by side")
            << "wait Next Next" << QStringList{"Image1"} + kStep2
            << QStringList{"Timer2", "Timer3"} << "Form5";

        // The law panels, before the steps and between them.
        QTest::newRow("first law rising before step 1")
            << "wait Panel4" << kHeading + QStringList{"Image11"} << QStringList{"Timer5"}
            << "Form5";
        QTest::newRow("first law arrived") << "wait Panel4 wait" << kFirstLaw << QStringList{}
                                           << "Form5";
        QTest::newRow("step 1 after a law panel: the title stays away")
            << "wait Panel4 wait Next wait" << kStep1 << QStringList{} << "Form5";
        QTest::newRow("reopening after a law panel: the title stays away")
            << "wait Panel4 wait Exit Reopen wait" << kFirstLaw << QStringList{} << "Form5";
        QTest::newRow("first law still rising when step 1 runs")
            << "wait Panel4 Next wait" << kStep1 + QStringList{"Button3"} << QStringList{}
            << "Form5";
        QTest::newRow("second law stays through step 1")
            << "wait Panel5 wait Next wait" << kStep1 + QStringList{"Image12", "Button4"}
            << QStringList{} << "Form5";
        QTest::newRow("third law stays through step 2")
            << steps(1) + " Panel6 wait Next wait"
            << kStep2 + QStringList{"Image13", "Image14", "Image15"} << QStringList{} << "Form5";
        QTest::newRow("second law between steps 1 and 2")
            << steps(1) + " Panel5" << kSecondLaw << QStringList{"Timer6"} << "Form5";
        QTest::newRow("third law after step 3") << steps(3) + " Panel6" << kThirdLaw
                                                << QStringList{"Timer7"} << "Form5";
        QTest::newRow("second law hides a rising first law")
            << "wait Panel4 Panel5 wait" << kSecondLaw + QStringList{"Button3"} << QStringList{}
            << "Form5";
        QTest::newRow("first law shown again") << "wait Panel4 wait Panel6 wait Panel4"
                                               << kHeading + QStringList{"Image11"}
                                               << QStringList{"Timer5"} << "Form5";

        // Pictures take the clicks from the law panels beneath them.
        QTest::newRow("law names over their panels do nothing")
            << "wait Panel4 wait Image3 Image4 wait" << kFirstLaw << QStringList{} << "Form5";
        QTest::newRow("first law name counts as Next") << "wait Panel4 wait Image2"
                                                       << kStep1 << QStringList{"Timer2"}
                                                       << "Form5";
    }

    void scenes()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, running);
        QFETCH(QString, front);

        Courseware c;
        openFromMenu(c);
        perform(c, script);
        QCOMPARE(::shown(stageOf(c.screens.Form5)), sorted(shown));
        QCOMPARE(::running(c.screens.Form5), running);
        QCOMPARE(c.pile().last(), front);
        QVERIFY(c.errors.isEmpty());
    }

    // Each press of a double click goes to what lies under the pointer when
    // it arrives: after a step that hides the first law's name, the second
    // press falls on the bare panel.
    void doubleClickOnFirstLawName_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("front");

        QTest::newRow("before step 1: step 1 only") << "wait Panel4 wait" << kStep1 << "Form5";
        QTest::newRow("between steps 1 and 2: step 2 only")
            << steps(1) + " Panel4 wait" << kStep2 << "Form5";
        QTest::newRow("step 3 keeps the name: step 3, then the menu")
            << steps(2) + " Panel4 wait" << kHeading << "Form1";
    }

    void doubleClickOnFirstLawName()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, shown);
        QFETCH(QString, front);

        Courseware c;
        TForm5 &f = c.screens.Form5;
        openFromMenu(c);
        perform(c, script);
        QVERIFY(f.Image2.isVisible());
        doubleClickAt(f, placeOf(f.Image2));
        c.clock.advance(10'000);
        QCOMPARE(::shown(stageOf(f)), sorted(shown));
        QCOMPARE(c.pile().last(), front);
    }

    // Before step 3 the heading words stand parked at the ends of the title
    // band, where only their inner edges show; step 3 brings them together.
    void lawPanelsShowTheHeadingWordsWhereTheyStand()
    {
        Courseware c;
        TForm5 &f = c.screens.Form5;
        openFromMenu(c);
        perform(c, "wait Panel5 wait");
        QCOMPARE(f.Image9.pos(), QPoint(-41, 4));
        QCOMPARE(f.Image10.pos(), QPoint(508, 3));
        perform(c, "Next wait Next wait Next wait Panel6 wait");
        QCOMPARE(f.Image9.pos(), QPoint(239, 4));
        QCOMPARE(f.Image10.pos(), QPoint(188, 3));
    }

    // The title timer is enabled on every opening; once the title rests,
    // a single tick writes its rest place again and stops it.
    void reopeningSnapsTheTitleOnce()
    {
        Courseware c;
        TForm5 &f = c.screens.Form5;
        openFromMenu(c);
        perform(c, "wait Exit");
        QCOMPARE(c.pile(), (QStringList{"Form5", "Form1"}));
        openFromMenu(c);
        QVERIFY(f.Timer1.enabled());
        c.clock.advance(99);
        QVERIFY(f.Timer1.enabled());
        c.clock.advance(1);
        QVERIFY(!f.Timer1.enabled());
        QCOMPARE(f.Image1.x(), 123);
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form5"}));
    }

    void buttonsOpenOtherScreens_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("pile");

        QTest::newRow("first law drawing") << "wait Panel4 wait Drawing1"
                                           << QStringList{"Form1", "Form5", "Form11"};
        QTest::newRow("second law drawing") << "wait Panel5 Drawing2"
                                            << QStringList{"Form1", "Form5", "Form12"};
        QTest::newRow("exit leaves the lesson open behind the menu")
            << steps(1) + " Exit" << QStringList{"Form5", "Form1"};
    }

    void buttonsOpenOtherScreens()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, pile);

        Courseware c;
        openFromMenu(c);
        perform(c, script);
        QCOMPARE(c.pile(), pile);
    }
};

COURSEWARE_TEST_MAIN(PlanetsTest)
#include "tst_planets.moc"
