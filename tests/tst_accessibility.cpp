// What a screen reader finds, through Qt's own accessibility interfaces: every
// control of every screen with a role and an Arabic name, every picture
// described, the screens named after their topics, the clickable panels and
// pictures pressed without the mouse, and a picture that slides in announced
// once, when it comes to rest.

#include "Fixture.h"
#include "frame/Accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QObject>
#include <QRegularExpression>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

bool isArabic(const QString &text)
{
    static const QRegularExpression arabicLetter(QStringLiteral("[\\x{0621}-\\x{064A}]"));
    return text.contains(arabicLetter);
}

QAccessibleInterface *accessible(QObject &object)
{
    return QAccessible::queryAccessibleInterface(&object);
}

// What is wrong with one control as a screen reader finds it, or nothing.
QString fault(QAccessibleInterface &control)
{
    const QString name = control.text(QAccessible::Name);
    const QString what = QStringLiteral("%1 \"%2\"").arg(int(control.role())).arg(name);
    switch (control.role()) {
    case QAccessible::Client:  // a decorative band: nothing to say, nothing to press
        return control.actionInterface()->actionNames().isEmpty() ? QString()
                                                                  : what + " can be pressed but has no name";
    case QAccessible::StaticText:  // a label: its words, some Latin ("m", "(A)")
    case QAccessible::Button:
        return name.isEmpty() ? what + " has no name" : QString();
    case QAccessible::Grouping:
        return isArabic(name) ? QString() : what + " has no Arabic name";
    case QAccessible::Graphic:
        if (!isArabic(name))
            return what + " has no Arabic name";
        return isArabic(control.text(QAccessible::Description)) ? QString()
                                                                 : what + " has no Arabic description";
    default:
        return what + " has an unexpected role";
    }
}

// Every control under `parent`, found by walking the accessibility tree.
void collectFaults(QAccessibleInterface &parent, const QString &path, QStringList &faults,
                   int &visited)
{
    for (int i = 0; i < parent.childCount(); ++i) {
        QAccessibleInterface *child = parent.child(i);
        if (!child) {
            faults << path + "/" + QString::number(i) + " is missing";
            continue;
        }
        ++visited;
        const QString here = path + "/" + QString::number(i);
        if (const QString wrong = fault(*child); !wrong.isEmpty())
            faults << here + ": " + wrong;
        collectFaults(*child, here, faults, visited);
    }
}

// Which of `watched` were announced as shown (the main menu blinks behind).
QList<QObject *> watched;
QList<QObject *> shownEvents;

void recordShown(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::ObjectShow && watched.contains(event->object()))
        shownEvents << event->object();
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlHasARoleAndAName_data();
    void everyControlHasARoleAndAName();
    void labelsAreNamedByTheirWords_data();
    void labelsAreNamedByTheirWords();
    void pressingAClickableControlRunsItsHandler_data();
    void pressingAClickableControlRunsItsHandler();
    void onlyClickableControlsOfferPress();
    void aPictureIsAnnouncedOnceAtRest();
    void aParkedControlIsNotShowing_data();
    void aParkedControlIsNotShowing();
};

// As when a screen reader listens: Qt passes on its events only then.
void TestAccessibility::initTestCase()
{
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    // Screens install it when built; some tests use bare controls.
    frame::installAccessibility();
}

void TestAccessibility::everyControlHasARoleAndAName_data()
{
    QTest::addColumn<QString>("screen");
    for (int i = 1; i <= 14; ++i)
        QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(i))) << QStringLiteral("Form%1").arg(i);
}

// Hidden controls are checked too: each of them is shown by some step.
void TestAccessibility::everyControlHasARoleAndAName()
{
    QFETCH(QString, screen);
    Courseware c;
    frame::Screen &form = c.screen(screen);
    form.show();

    QAccessibleInterface *window = accessible(form);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QVERIFY2(isArabic(window->text(QAccessible::Name)), qPrintable(window->text(QAccessible::Name)));
    QVERIFY(isArabic(window->text(QAccessible::Description)));
    // The title bar still shows the institution line.
    QVERIFY(form.windowTitle().contains(QStringLiteral("ثانوية Corvane")));

    QStringList faults;
    int visited = 0;
    collectFaults(*window, screen, faults, visited);
    QCOMPARE(faults, QStringList());
    QCOMPARE(visited, int(form.findChildren<QWidget *>().size()));
}

void TestAccessibility::labelsAreNamedByTheirWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("padded") << " تطور جملة ميكانيكية " << "تطور جملة ميكانيكية";
    QTest::newRow("spaced for the labels between")
        << " إدا أثرت جملة ميكانيكية        على جملة ميكانيكية         بقوة  "
        << "إدا أثرت جملة ميكانيكية على جملة ميكانيكية بقوة";
    QTest::newRow("Latin") << "F A/B" << "F A/B";
}

void TestAccessibility::labelsAreNamedByTheirWords()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    frame::Label label;
    label.setText(text);
    QAccessibleInterface *iface = accessible(label);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void TestAccessibility::pressingAClickableControlRunsItsHandler_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("front");
    QTest::addColumn<QStringList>("shown");  // on the screen in front
    QTest::addColumn<QString>("timer");      // started on the screen in front

    QTest::newRow("projectile choice") << "Form7.Panel3" << "Form8" << QStringList{} << "";
    QTest::newRow("limits choice") << "Form7.Panel4" << "Form9" << QStringList{} << "Timer1";
    QTest::newRow("first law") << "Form5.Panel4" << "Form5" << QStringList{"Image11"} << "Timer5";
    QTest::newRow("second law") << "Form5.Panel5" << "Form5" << QStringList{"Image12"} << "Timer6";
    QTest::newRow("third law") << "Form5.Panel6" << "Form5" << QStringList{"Image13"} << "Timer7";
    // The first law's name acts as Next: the first step brings its two pictures.
    QTest::newRow("law name as Next") << "Form5.Image2" << "Form5" << QStringList{"Image5", "Image6"}
                                      << "Timer2";
}

void TestAccessibility::pressingAClickableControlRunsItsHandler()
{
    QFETCH(QString, control);
    QFETCH(QString, front);
    QFETCH(QStringList, shown);
    QFETCH(QString, timer);

    Courseware c;
    ScreenRegistry &s = c.screens;
    const std::map<QString, QWidget *> controls = {
        {"Form7.Panel3", &s.Form7.Panel3}, {"Form7.Panel4", &s.Form7.Panel4},
        {"Form5.Panel4", &s.Form5.Panel4}, {"Form5.Panel5", &s.Form5.Panel5},
        {"Form5.Panel6", &s.Form5.Panel6}, {"Form5.Image2", &s.Form5.Image2}};
    const std::map<QString, std::pair<NamedControls, NamedTimers>> stages = {
        {"Form5",
         {{{"Image5", &s.Form5.Image5}, {"Image6", &s.Form5.Image6}, {"Image11", &s.Form5.Image11},
           {"Image12", &s.Form5.Image12}, {"Image13", &s.Form5.Image13}},
          {{"Timer2", &s.Form5.Timer2}, {"Timer5", &s.Form5.Timer5}, {"Timer6", &s.Form5.Timer6},
           {"Timer7", &s.Form5.Timer7}}}},
        {"Form8", {{}, {}}},
        {"Form9", {{}, {{"Timer1", &s.Form9.Timer1}}}}};
    const QString screen = control.section('.', 0, 0);
    c.screen(screen).showScreen();

    QAccessibleActionInterface *actions = accessible(*controls.at(control))->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // No key binding comes with it: the keyboard works as before.
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList());
    actions->doAction(QAccessibleActionInterface::pressAction());

    QCOMPARE(c.pile().last(), front);
    const auto &[pictures, timers] = stages.at(front);
    QCOMPARE(::shown(pictures), shown);
    QCOMPARE(running(timers), timer.isEmpty() ? QStringList() : QStringList{timer});
}

// Pictures, labels and decorative bands answer no press; neither do the
// applications menu's pictures, which take the mouse's presses without a handler.
void TestAccessibility::onlyClickableControlsOfferPress()
{
    Courseware c;
    ScreenRegistry &s = c.screens;
    for (QWidget *control : std::initializer_list<QWidget *>{
             &s.Form7.Image2, &s.Form7.Panel2, &s.Form5.Image3, &s.Form5.Panel3, &s.Form1.Label2}) {
        QAccessibleActionInterface *actions = accessible(*control)->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList());
    }
}

// The first step of the planets screen slides two pictures in from both
// sides of the display: they are announced once each, on the tick that puts
// them at rest, and never on the way.
void TestAccessibility::aPictureIsAnnouncedOnceAtRest()
{
    Courseware c;
    TForm5 &f = c.screens.Form5;
    f.showScreen();
    c.clock.advance(10'000);  // the title has arrived
    clickOn(f.Button1);
    QVERIFY(f.Timer2.enabled());

    watched = {&f.Image5, &f.Image6};
    shownEvents.clear();
    QAccessible::installUpdateHandler(recordShown);
    int ticks = 0;
    while (f.Timer2.enabled() && ticks < 100) {
        QVERIFY2(shownEvents.isEmpty(), qPrintable(QString("announced on tick %1").arg(ticks)));
        c.clock.advance(100);
        ++ticks;
    }
    QAccessible::installUpdateHandler(nullptr);

    QCOMPARE(ticks, 37);
    QCOMPARE(shownEvents, (QList<QObject *>{&f.Image5, &f.Image6}));
}

void TestAccessibility::aParkedControlIsNotShowing_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("offscreen");
    QTest::newRow("on stage") << 10 << false;
    QTest::newRow("inner edge showing") << -35 << false;
    QTest::newRow("parked before the panel") << -40 << true;
    QTest::newRow("parked beyond the panel") << 100 << true;
}

// A label 40 px wide in a panel 100 px wide.
void TestAccessibility::aParkedControlIsNotShowing()
{
    QFETCH(int, left);
    QFETCH(bool, offscreen);
    frame::Panel panel;
    panel.resize(100, 30);
    frame::Label label;
    label.setParent(&panel);
    label.setGeometry(left, 5, 40, 20);
    panel.show();
    QCOMPARE(accessible(label)->state().offscreen, offscreen);
    QVERIFY(!accessible(label)->state().invisible);
}

COURSEWARE_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
