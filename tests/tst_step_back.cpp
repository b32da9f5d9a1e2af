// SPDX-License-Identifier: GPL-3.0-or-later
// A step back and a restart land on exactly what Next showed: for every step
// of every screen with steps, the screen after PageUp or Home is compared
// pixel for pixel with the same screen reached forward, click by click, each
// animation finished; and Next goes on from there as it did the first time.

#include "Fixture.h"

#include <QAccessible>
#include <QImage>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <map>

namespace {

using Reach = std::function<void(ScreenRegistry &)>;

struct Lesson {
    const char *screen;
    Reach reach;       // opens the screen as the program does
    const char *next;  // its Next button
    int steps;         // the clicks of Next that bring something
};

const Reach toForm3 = [](ScreenRegistry &s) {
    s.Form1.Button1Click();
    for (int i = 0; i < 7; ++i)  // the history screen's last step hands over
        s.Form2.Button2Click();
};

const Lesson lessons[] = {
    {"Form2", [](ScreenRegistry &s) { s.Form1.Button1Click(); }, "Button2", 6},
    {"Form3", toForm3, "Button5", 0},
    {"Form4", [](ScreenRegistry &s) { toForm3(s); s.Form3.Button5Click(); }, "Button1", 5},
    {"Form5", [](ScreenRegistry &s) { s.Form1.Button2Click(); }, "Button1", 3},
    {"Form6", [](ScreenRegistry &s) { s.Form1.Button3Click(); }, "Button1", 6},
    {"Form8", [](ScreenRegistry &s) { s.Form1.Button4Click(); s.Form7.Panel3Click(); }, "Button1", 6},
    {"Form9", [](ScreenRegistry &s) { s.Form1.Button4Click(); s.Form7.Panel4Click(); }, "Button2", 4},
};

const Lesson &lessonNamed(const QString &name)
{
    for (const Lesson &lesson : lessons)
        if (name == lesson.screen)
            return lesson;
    qFatal("no lesson %s", qPrintable(name));
}

// The screen of `lesson` opened, its opening animation finished, in front.
frame::Screen &open(Courseware &c, const Lesson &lesson)
{
    lesson.reach(c.screens);
    c.clock.advance(10'000);
    frame::Screen &screen = c.screen(lesson.screen);
    screen.showScreen();
    if (!QTest::qWaitForWindowActive(&screen))
        qWarning("%s did not become active", lesson.screen);
    return screen;
}

// What a person sends from the keyboard or a clicker: to the screen in front.
std::function<void()> pressing(Courseware &c, Qt::Key key)
{
    return [&c, key] { QTest::keyClick(c.screens.navigator.front()->windowHandle(), key); };
}

// Every word a script may hold on any screen: the keys, the screen's Next,
// the side actions of the planets and principles screens and the figure window.
Actions actionsFor(Courseware &c, frame::Screen &screen, const Lesson &lesson)
{
    Actions actions = {
        {"Next", clicking(controlOf(screen, lesson.next))},
        {"PageDown", pressing(c, Qt::Key_PageDown)},
        {"PageUp", pressing(c, Qt::Key_PageUp)},
        {"Home", pressing(c, Qt::Key_Home)},
        {"N", pressing(c, Qt::Key_N)},
        {"P", pressing(c, Qt::Key_P)},
        {"Lesson", [&screen] { screen.showScreen(); }},
        // The focus back on Next, where a click on a side button took it.
        {"FocusNext", [&screen, &lesson] { controlOf(screen, lesson.next).setFocus(); }},
    };
    if (&screen == &c.screens.Form5) {
        actions["Law1"] = clicking(c.screens.Form5.Panel4, {4, 4});
        actions["Law2"] = clicking(c.screens.Form5.Panel5, {4, 4});
        actions["Law3"] = clicking(c.screens.Form5.Panel6, {4, 4});
        actions["Drawing"] = clicking(c.screens.Form5.Button3);
    }
    if (&screen == &c.screens.Form3) {
        actions["Principle1"] = clicking(c.screens.Form3.Button1);
        actions["Principle2"] = clicking(c.screens.Form3.Button2);
        actions["Remark"] = clicking(c.screens.Form3.Button7);
    }
    return actions;
}

// The screen's picture with the pointer resting in a corner, on no button,
// so that no button shows the pointer over it.
QImage pictureOf(frame::Screen &screen)
{
    QTest::mouseMove(screen.windowHandle(), QPoint(1, screen.height() - 2));
    return screen.grab().toImage();
}

// The screen after each forward step, from its opening (0) to its last step,
// each reached by clicking Next and letting the animation finish.
const QList<QImage> &forward(const Lesson &lesson)
{
    static std::map<QString, QList<QImage>> taken;
    QList<QImage> &pictures = taken[lesson.screen];
    if (pictures.isEmpty()) {
        Courseware c;
        frame::Screen &screen = open(c, lesson);
        pictures << pictureOf(screen);
        for (int step = 1; step <= lesson.steps; ++step) {
            clickOn(controlOf(screen, lesson.next));
            c.clock.advance(10'000);
            pictures << pictureOf(screen);
        }
    }
    return pictures;
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// "Next wait" `n` times: the first `n` steps, each at rest.
QString forwardSteps(int n) { return repeated("Next wait", n); }

}  // namespace

class StepBackTest : public QObject {
    Q_OBJECT

private slots:
    // Each row: a script played on a freshly opened screen, the forward step
    // whose picture the screen must then show at once (no animation left to
    // run), and the pile of open screens.
    void theScreenLandsOnAForwardStep_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("front");
        for (const Lesson &lesson : lessons) {
            const QString name = lesson.screen;
            auto row = [&](const QString &what, const QString &script, int step) {
                QTest::addRow("%s %s", lesson.screen, qPrintable(what)) << name << script << step << name;
            };
            for (int k = 0; k <= lesson.steps; ++k) {
                row(QStringLiteral("back from %1").arg(k), forwardSteps(k) + " PageUp", std::max(k - 1, 0));
                row(QStringLiteral("restart from %1").arg(k), forwardSteps(k) + " Home", 0);
                // (The principles screen's Next leaves it for the next screen.)
                if (lesson.steps > 0)
                    row(QStringLiteral("back from %1 then Next").arg(k),
                        forwardSteps(k) + " PageUp Next wait", std::max(k - 1, 0) + 1);
                row(QStringLiteral("restart from %1 then Next again").arg(k),
                    forwardSteps(k) + " Home " + forwardSteps(k), k);
            }
            row("back all the way", forwardSteps(lesson.steps) + " " + repeated("PageUp", lesson.steps + 1), 0);
            if (lesson.steps < 2)
                continue;
            row("P and N", forwardSteps(lesson.steps) + " P P N wait", lesson.steps - 1);
            row("PageDown", forwardSteps(lesson.steps - 1) + " PageDown wait", lesson.steps);
            // Back in the middle of an animation: it is stopped, the screen at rest.
            row("back while the step slides in", forwardSteps(1) + " Next PageUp", 1);
        }
        auto side = [](const char *what, const char *screen, const QString &script, int step,
                       const char *front) {
            QTest::addRow("%s", what) << QString(screen) << script << step << QString(front);
        };
        // The law panels are no steps: a step back or a restart drops what they showed.
        side("law panel on Kepler's step, back", "Form5", forwardSteps(3) + " Law2 wait PageUp", 2, "Form5");
        side("law panel on Kepler's step, restart", "Form5", forwardSteps(3) + " Law3 wait Home", 0, "Form5");
        side("law panel before Kepler's step, back", "Form5", forwardSteps(1) + " Law1 wait PageUp", 0, "Form5");
        side("law panel, back, Next", "Form5", forwardSteps(3) + " Law1 wait PageUp Next wait", 3, "Form5");
        // A principle shown is gone with a step back: the display area is empty again.
        side("principle, back", "Form3", "Principle2 PageUp FocusNext", 0, "Form3");
        side("remark, restart", "Form3", "Principle1 Remark Home FocusNext", 0, "Form3");
        // A figure window is a screen of its own: the keys change nothing on
        // it, and the lesson's own step back leaves it open.
        side("figure window, keys on it", "Form5", forwardSteps(3) + " Law1 wait Drawing PageUp Home Lesson PageUp",
             2, "Form5");
    }
    void theScreenLandsOnAForwardStep()
    {
        QFETCH(QString, screen);
        QFETCH(QString, script);
        QFETCH(int, step);
        QFETCH(QString, front);
        const Lesson &lesson = lessonNamed(screen);
        const QImage expected = forward(lesson).value(step);

        Courseware c;
        frame::Screen &form = open(c, lesson);
        play(c, actionsFor(c, form, lesson), script);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(c.pile().last(), front);
        QCOMPARE(running(form), QStringList());
        const QImage landed = pictureOf(form);
        if (landed != expected && qEnvironmentVariableIsSet("STEP_BACK_PICTURES")) {
            landed.save(qEnvironmentVariable("STEP_BACK_PICTURES") + "/landed.png");
            expected.save(qEnvironmentVariable("STEP_BACK_PICTURES") + "/expected.png");
        }
        QVERIFY2(landed == expected,
                 qPrintable(QStringLiteral("%1 pixels differ from forward step %2 (focus on %3)")
                                .arg(differingPixels(landed, expected)).arg(step)
                                .arg(form.focusWidget() ? form.focusWidget()->objectName() : "none")));
    }

    // The figure window the law panel's drawing opened stays open behind.
    void aStepBackLeavesAFigureWindowOpen()
    {
        Courseware c;
        const Lesson &planets = lessonNamed("Form5");
        frame::Screen &form = open(c, planets);
        play(c, actionsFor(c, form, planets), forwardSteps(3) + " Law1 wait Drawing PageUp Lesson PageUp");
        QCOMPARE(c.pile(), QStringList({"Form1", "Form11", "Form5"}));
        QVERIFY(c.screens.Form11.isVisible());
        QCOMPARE(c.screens.Form5.currentStep(), 3);
    }
};

// The reader hears the step a step back lands on, once, and nothing of the
// steps replayed on the way.
class StepBackSpeechTest : public QObject {
    Q_OBJECT

    static inline QStringList notices;

    static void listen(QAccessibleEvent *event)
    {
        if (event->type() != QAccessible::ObjectShow)
            return;
        QAccessibleInterface *object = event->accessibleInterface();
        if (object && object->role() == QAccessible::Notification)
            notices << object->text(QAccessible::Name);
    }

private slots:
    void initTestCase()
    {
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(&listen);
    }

    void theStepLandedOnIsSaidAlone_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("from");
        for (const Lesson &lesson : lessons)
            for (int k = 1; k <= lesson.steps; ++k)
                QTest::addRow("%s back from %d", lesson.screen, k) << QString(lesson.screen) << k;
    }
    void theStepLandedOnIsSaidAlone()
    {
        QFETCH(QString, screen);
        QFETCH(int, from);
        const Lesson &lesson = lessonNamed(screen);
        Courseware c;
        frame::Screen &form = open(c, lesson);
        const Actions actions = actionsFor(c, form, lesson);
        QStringList said;  // what the screen says at rest after each forward step
        said << form.announcer().lastWords();
        for (int k = 1; k <= from; ++k) {
            play(c, actions, "Next wait");
            said << form.announcer().lastWords();
        }
        notices.clear();
        play(c, actions, "PageUp");
        const QString landedOn = said[from - 1];
        QCOMPARE(form.announcer().lastWords(), landedOn);
        QCOMPARE(notices, landedOn.isEmpty() ? QStringList() : QStringList{landedOn});
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    StepBackTest pictures;
    int failed = QTest::qExec(&pictures, argc, argv);
    StepBackSpeechTest speech;
    failed += QTest::qExec(&speech, argc, argv);
    return failed;
}

#include "tst_step_back.moc"
