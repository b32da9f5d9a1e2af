// SPDX-License-Identifier: GPL-3.0-or-later
// The vertical fall in air screen: its steps walked click by click, Next
// clicked while animations run, and leaving and re-opening the screen.

#include "Fixture.h"

#include <QObject>

namespace {

// The pictures the steps show and hide (those of the display area).
NamedControls stageOf(TForm6 &f)
{
    return controls(f, {"Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8",
                        "Image9", "Image10", "Image11"});
}

// The learner opens the third topic of the main menu.
void openFromMenu(Courseware &c) { clickOn(c.screens.Form1.Button3); }

// Plays a script of "Next", "Exit", "Reopen" (from the main menu) and "wait".
void perform(Courseware &c, const QString &script)
{
    TForm6 &f = c.screens.Form6;
    play(c,
         {{"Next", clicking(f.Button1)},
          {"Exit", clicking(f.Button2)},
          {"Reopen", [&c] { openFromMenu(c); }}},
         script);
}

}  // namespace

class FallTest : public QObject {
    Q_OBJECT

private slots:
    // After opening the screen and playing the script: which pictures are
    // shown, which animations run, which screen is in front.
    void scenes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QString>("front");

        // Next, click by click; steps 4 and 5 start their timers crosswise.
        QTest::newRow("opened") << "" << QStringList{} << QStringList{"Timer1"} << "Form6";
        QTest::newRow("step 1") << steps(0) + " Next" << QStringList{"Image2", "Image3", "Image4"}
                                << QStringList{"Timer2"} << "Form6";
        QTest::newRow("step 2") << steps(1) + " Next" << QStringList{"Image5"}
                                << QStringList{"Timer3"} << "Form6";
        QTest::newRow("step 3") << steps(2) + " Next" << QStringList{"Image6"}
                                << QStringList{"Timer4"} << "Form6";
        QTest::newRow("step 4") << steps(3) + " Next" << QStringList{"Image7"}
                                << QStringList{"Timer6"} << "Form6";
        QTest::newRow("step 5") << steps(4) + " Next" << QStringList{"Image8", "Image9"}
                                << QStringList{"Timer5"} << "Form6";
        QTest::newRow("step 6") << steps(5) + " Next" << QStringList{"Image10", "Image11"}
                                << QStringList{"Timer7"} << "Form6";
        QTest::newRow("step 7 shows the menu") << steps(6) + " Next"
                                               << QStringList{"Image10", "Image11"}
                                               << QStringList{} << "Form1";
        QTest::newRow("later Next only shows the menu")
            << steps(7) + " Reopen wait Next" << QStringList{"Image10", "Image11"}
            << QStringList{} << "Form1";

        // Next while animations run.
        QTest::newRow("Next while the title comes down")
            << "Next" << QStringList{"Image2", "Image3", "Image4"}
            << QStringList{"Timer1", "Timer2"} << "Form6";
        QTest::newRow("Next during step 1's slide")
            << "wait Next Next" << QStringList{"Image5"} << QStringList{"Timer2", "Timer3"}
            << "Form6";

        // Leaving and coming back.
        QTest::newRow("exit leaves the screen on its step")
            << steps(2) + " Exit" << QStringList{"Image5"} << QStringList{} << "Form1";
        QTest::newRow("re-opened on the same step")
            << steps(2) + " Exit Reopen" << QStringList{"Image5"} << QStringList{"Timer1"}
            << "Form6";
        QTest::newRow("Next after re-opening goes on")
            << steps(2) + " Exit Reopen wait Next" << QStringList{"Image6"}
            << QStringList{"Timer4"} << "Form6";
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
        QCOMPARE(::shown(stageOf(c.screens.Form6)), sorted(shown));
        QCOMPARE(::running(c.screens.Form6), running);
        QCOMPARE(c.pile().last(), front);
        QVERIFY(c.errors.isEmpty());
    }

    // A step does not disturb what earlier timers are still doing: the
    // title comes down in full and the lines of step 1, hidden by step 2,
    // still slide to their places.
    void earlierSlidesFinishBehindTheNextStep()
    {
        Courseware c;
        TForm6 &f = c.screens.Form6;
        openFromMenu(c);
        perform(c, "Next");
        c.clock.advance(300);
        perform(c, "Next");
        c.clock.advance(10'000);
        QCOMPARE(f.Image1.y(), 6);
        QCOMPARE(f.Image2.x(), 16);
        QCOMPARE(f.Image3.x(), 24);
        QCOMPARE(f.Image4.x(), 26);
        QCOMPARE(f.Image5.y(), 8);
        QCOMPARE(running(f), QStringList{});
    }

    // The title timer is enabled on every opening; once the title rests,
    // a single tick writes its rest place again and stops it.
    void reopeningSnapsTheTitleOnce()
    {
        Courseware c;
        TForm6 &f = c.screens.Form6;
        openFromMenu(c);
        perform(c, "wait Exit");
        QCOMPARE(c.pile(), (QStringList{"Form6", "Form1"}));
        openFromMenu(c);
        QVERIFY(f.Timer1.enabled());
        c.clock.advance(99);
        QVERIFY(f.Timer1.enabled());
        c.clock.advance(1);
        QVERIFY(!f.Timer1.enabled());
        QCOMPARE(f.Image1.y(), 6);
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form6"}));
    }
};

COURSEWARE_TEST_MAIN(FallTest)
#include "tst_fall.moc"
