// SPDX-License-Identifier: GPL-3.0-or-later
// The applications menu and its two application screens: the choice panels
// that answer only on their margins, the steps of the projectile and of the
// limits of Newton's mechanics walked click by click, the limits screen's
// buttons that wait for its heading, and leaving and re-opening the screens.

#include "Fixture.h"

#include <QObject>

namespace {

// The controls the steps show and hide, by name: the display area's pictures
// and the Drawing button of the projectile, the pictures and the buttons of
// the limits screen.
NamedControls stageOf(TForm8 &f)
{
    return controls(f, {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7",
                        "Image8", "Image9", "Image10", "Button4"});
}

NamedControls stageOf(TForm9 &f)
{
    return controls(f, {"Button2", "Button3", "Image2", "Image3", "Image4", "Image5", "Image6",
                        "Image7", "Image8", "Button1"});
}

// A point of a choice panel, in its own coordinates, outside the picture in
// its middle.
const QPoint kChoiceMargin(10, 10);

// The action that clicks, of the screens named in `buttons`, the button of
// the one in front: the menu and both applications share the words "Next",
// "Back" and "Exit".
std::function<void()> clickingOnFront(Courseware &c, std::map<QString, QWidget *> buttons)
{
    return [&c, buttons] {
        const QString front = c.pile().last();
        if (!buttons.contains(front))
            QFAIL(qPrintable("no such button on " + front));
        clickOn(*buttons.at(front));
    };
}

// Plays a script of "Applications" (the main menu's fourth topic),
// "Projectile" and "Limits" (the margins of the applications menu's choice
// panels), "Next", "Back", "Exit" and "Drawing" on the screen in front,
// "tick" (150 ms) and "wait".
void perform(Courseware &c, const QString &script)
{
    ScreenRegistry &s = c.screens;
    play(c,
         {{"tick", [&c] { c.clock.advance(150); }},
          {"Applications", clicking(s.Form1.Button4)},
          {"Projectile", clicking(s.Form7.Panel3, kChoiceMargin)},
          {"Limits", clicking(s.Form7.Panel4, kChoiceMargin)},
          {"Next", clickingOnFront(c, {{"Form8", &s.Form8.Button1}, {"Form9", &s.Form9.Button2}})},
          {"Back", clickingOnFront(c, {{"Form8", &s.Form8.Button2}, {"Form9", &s.Form9.Button3}})},
          {"Exit", clickingOnFront(c, {{"Form7", &s.Form7.Button1},
                                       {"Form8", &s.Form8.Button3},
                                       {"Form9", &s.Form9.Button1}})},
          {"Drawing", clickingOnFront(c, {{"Form8", &s.Form8.Button4}})}},
         script);
}

const QStringList kLimitsButtons = {"Button1", "Button2", "Button3"};

}  // namespace

class ApplicationsTest : public QObject {
    Q_OBJECT

private slots:
    // The pictures in the middle of the choice panels take the presses and
    // do nothing; the panels answer on the margins around them.
    void menuClicks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("at");  // in the control's own coordinates
        QTest::addColumn<QStringList>("pile");

        const QStringList menu = {"Form1", "Form7"};
        QTest::newRow("first choice, left margin") << "Panel3" << QPoint(10, 32)
                                                   << menu + QStringList{"Form8"};
        QTest::newRow("first choice, margin below the picture")
            << "Panel3" << QPoint(148, 58) << menu + QStringList{"Form8"};
        QTest::newRow("first choice, picture") << "Image2" << QPoint(120, 20) << menu;
        QTest::newRow("first choice, picture box beside the centred picture")
            << "Image2" << QPoint(4, 20) << menu;
        QTest::newRow("second choice, right margin") << "Panel4" << QPoint(285, 28)
                                                     << menu + QStringList{"Form9"};
        QTest::newRow("second choice, picture") << "Image3" << QPoint(95, 15) << menu;
        QTest::newRow("exit") << "Button1" << QPoint(48, 16) << QStringList{"Form7", "Form1"};
    }

    void menuClicks()
    {
        QFETCH(QString, control);
        QFETCH(QPoint, at);
        QFETCH(QStringList, pile);

        Courseware c;
        TForm7 &m = c.screens.Form7;
        const QHash<QString, QWidget *> controls = {{"Panel3", &m.Panel3}, {"Image2", &m.Image2},
                                                    {"Panel4", &m.Panel4}, {"Image3", &m.Image3},
                                                    {"Button1", &m.Button1}};
        perform(c, "Applications wait");
        clickOn(*controls[control], at);
        QCOMPARE(c.pile(), pile);
        // Only the second application starts its heading; the first waits for Next.
        QCOMPARE(c.screens.Form9.Timer1.enabled(), pile.last() == "Form9");
        QCOMPARE(running(c.screens.Form8), QStringList{});
    }

    // The heading timer is enabled before the screen is shown: when the
    // platform has no timer left, the limits screen does not come up.
    void limitsStayClosedWithoutATimer()
    {
        Courseware c;
        perform(c, "Applications wait");
        c.clock.setCapacity(c.clock.ticking());
        perform(c, "Limits");
        QCOMPARE(c.errors, QStringList{"Pas assez de timers disponibles."});
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form7"}));
    }

    // After opening a screen from the applications menu and playing the
    // script: which of its controls are shown, which of its animations run,
    // which screen is in front.
    void scenes_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QString>("front");

        // The projectile, click by click.
        QTest::newRow("projectile opened empty") << "Form8" << steps(0) << QStringList{}
                                                 << QStringList{} << "Form8";
        QTest::newRow("projectile step 1") << "Form8" << steps(0) + " Next"
                                           << QStringList{"Image1", "Image2", "Button4"}
                                           << QStringList{"Timer1"} << "Form8";
        QTest::newRow("projectile step 2") << "Form8" << steps(1) + " Next"
                                           << QStringList{"Image3"} << QStringList{"Timer2"}
                                           << "Form8";
        QTest::newRow("projectile step 3") << "Form8" << steps(2) + " Next"
                                           << QStringList{"Image4", "Image5"}
                                           << QStringList{"Timer3"} << "Form8";
        QTest::newRow("projectile step 4") << "Form8" << steps(3) + " Next"
                                           << QStringList{"Image6", "Image7"}
                                           << QStringList{"Timer4"} << "Form8";
        QTest::newRow("projectile step 5") << "Form8" << steps(4) + " Next"
                                           << QStringList{"Image8"} << QStringList{"Timer5"}
                                           << "Form8";
        QTest::newRow("projectile step 6") << "Form8" << steps(5) + " Next"
                                           << QStringList{"Image9", "Image10"}
                                           << QStringList{"Timer6"} << "Form8";
        QTest::newRow("projectile step 7 shows the menu")
            << "Form8" << steps(6) + " Next" << QStringList{"Image9", "Image10"}
            << QStringList{} << "Form7";
        QTest::newRow("projectile: later Next only shows the menu")
            << "Form8" << steps(7) + " Projectile Next" << QStringList{"Image9", "Image10"}
            << QStringList{} << "Form7";

        // The limits screen, click by click.
        QTest::newRow("limits opened without buttons") << "Form9" << "" << QStringList{}
                                                       << QStringList{"Timer1"} << "Form9";
        QTest::newRow("limits heading arrived") << "Form9" << steps(0) << kLimitsButtons
                                                << QStringList{} << "Form9";
        QTest::newRow("limits step 1") << "Form9" << steps(0) + " Next"
                                       << kLimitsButtons + QStringList{"Image2"}
                                       << QStringList{"Timer2"} << "Form9";
        QTest::newRow("limits step 2") << "Form9" << steps(1) + " Next"
                                       << kLimitsButtons + QStringList{"Image3"}
                                       << QStringList{"Timer3"} << "Form9";
        QTest::newRow("limits step 3") << "Form9" << steps(2) + " Next"
                                       << kLimitsButtons + QStringList{"Image4", "Image5"}
                                       << QStringList{"Timer4"} << "Form9";
        QTest::newRow("limits step 4")
            << "Form9" << steps(3) + " Next"
            << kLimitsButtons + QStringList{"Image6", "Image7", "Image8"}
            << QStringList{"Timer5"} << "Form9";
        QTest::newRow("limits step 5 shows the menu")
            << "Form9" << steps(4) + " Next"
            << kLimitsButtons + QStringList{"Image6", "Image7", "Image8"} << QStringList{}
            << "Form7";
        QTest::newRow("limits: later Next only shows the menu")
            << "Form9" << steps(5) + " Limits wait Next"
            << kLimitsButtons + QStringList{"Image6", "Image7", "Image8"} << QStringList{}
            << "Form7";

        // Next while an animation runs: both run on to their own ends.
        QTest::newRow("projectile Next during step 3's slide")
            << "Form8" << steps(2) + " Next tick Next" << QStringList{"Image6", "Image7"}
            << QStringList{"Timer3", "Timer4"} << "Form8";
        QTest::newRow("limits Next during step 1's slide")
            << "Form9" << steps(0) + " Next tick Next" << kLimitsButtons + QStringList{"Image3"}
            << QStringList{"Timer2", "Timer3"} << "Form9";

        // Leaving and coming back keeps the step.
        QTest::newRow("projectile Back") << "Form8" << steps(2) + " Back"
                                         << QStringList{"Image3"} << QStringList{} << "Form7";
        QTest::newRow("projectile Back, re-opened, Next")
            << "Form8" << steps(2) + " Back Projectile Next" << QStringList{"Image4", "Image5"}
            << QStringList{"Timer3"} << "Form8";
        QTest::newRow("projectile Exit, re-opened, Next")
            << "Form8" << steps(2) + " Exit Applications Projectile Next"
            << QStringList{"Image4", "Image5"} << QStringList{"Timer3"} << "Form8";
        QTest::newRow("limits Back") << "Form9" << steps(2) + " Back"
                                     << kLimitsButtons + QStringList{"Image3"} << QStringList{}
                                     << "Form7";
        QTest::newRow("limits Back, re-opened, Next")
            << "Form9" << steps(2) + " Back Limits wait Next"
            << kLimitsButtons + QStringList{"Image4", "Image5"} << QStringList{"Timer4"}
            << "Form9";
        QTest::newRow("limits Exit, re-opened, Next")
            << "Form9" << steps(2) + " Exit Applications Limits wait Next"
            << kLimitsButtons + QStringList{"Image4", "Image5"} << QStringList{"Timer4"}
            << "Form9";

        // The Drawing button of step 1.
        QTest::newRow("projectile Drawing") << "Form8" << steps(0) + " Next Drawing"
                                            << QStringList{"Image1", "Image2", "Button4"}
                                            << QStringList{"Timer1"} << "Form13";
    }

    void scenes()
    {
        QFETCH(QString, screen);
        QFETCH(QString, script);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, running);
        QFETCH(QString, front);

        Courseware c;
        perform(c, screen == "Form8" ? "Applications Projectile" : "Applications Limits");
        perform(c, script);
        if (screen == "Form8") {
            QCOMPARE(::shown(stageOf(c.screens.Form8)), sorted(shown));
            QCOMPARE(::running(c.screens.Form8), running);
        } else {
            QCOMPARE(::shown(stageOf(c.screens.Form9)), sorted(shown));
            QCOMPARE(::running(c.screens.Form9), running);
        }
        QCOMPARE(c.pile().last(), front);
        QVERIFY(c.errors.isEmpty());
    }

    // The limits screen has no close box and shows no button until its
    // heading has arrived, 36 ticks after it was first opened.
    void limitsButtonsWaitForTheHeading()
    {
        Courseware c;
        TForm9 &f = c.screens.Form9;
        perform(c, "Applications Limits");
        QVERIFY(!(f.windowFlags() & Qt::WindowCloseButtonHint));
        for (int tick = 1; tick < 36; ++tick) {
            perform(c, "tick");
            QVERIFY2(shown(stageOf(f)).isEmpty(), qPrintable(QString("tick %1").arg(tick)));
        }
        perform(c, "tick");
        QCOMPARE(shown(stageOf(f)), kLimitsButtons);
        QCOMPARE(f.Image1.x(), 155);
    }

    // The heading timers are enabled on every opening; once a heading rests,
    // a single tick writes its rest place again and stops it.
    void reopeningSnapsTheHeadingOnce_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("rest");

        QTest::newRow("applications menu") << "Applications wait Exit Applications" << "Form7"
                                           << 181;
        QTest::newRow("limits") << "Applications Limits wait Back Limits" << "Form9" << 155;
    }

    void reopeningSnapsTheHeadingOnce()
    {
        QFETCH(QString, script);
        QFETCH(QString, screen);
        QFETCH(int, rest);

        Courseware c;
        perform(c, script);
        const bool menu = screen == "Form7";
        const frame::TTimer &timer = menu ? c.screens.Form7.Timer1 : c.screens.Form9.Timer1;
        const frame::Image &heading = menu ? c.screens.Form7.Image1 : c.screens.Form9.Image1;
        QCOMPARE(c.pile().last(), screen);
        QVERIFY(timer.enabled());
        c.clock.advance(149);
        QVERIFY(timer.enabled());
        c.clock.advance(1);
        QVERIFY(!timer.enabled());
        QCOMPARE(heading.x(), rest);
        QCOMPARE(shown(stageOf(c.screens.Form9)), menu ? QStringList{} : kLimitsButtons);
    }
};

COURSEWARE_TEST_MAIN(ApplicationsTest)
#include "tst_applications.moc"
