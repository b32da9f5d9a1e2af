// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on every real screen: where the focus lands when the screen
// becomes active, the whole round of Tab and of Shift+Tab from there, and
// where the arrow keys lead (buttons and clickable panels; bands that react
// to nothing are passed over); Enter and Space on a focused panel; the focus
// never left on nothing while a button is shown.

#include "Fixture.h"

#include <QImage>
#include <QKeyEvent>

#include <algorithm>
#include <functional>
#include <map>

namespace {

using Reach = std::function<void(ScreenRegistry &)>;

// These steps call the click handlers directly, following the way a user would take. Longer routes
// build on shorter ones, so each has to be defined after the route it calls.
const Reach toForm2 = [](ScreenRegistry &s) { s.Form1.Button1Click(); };
const Reach toForm3 = [](ScreenRegistry &s) {
    toForm2(s);
    for (int i = 0; i < 7; ++i)  // the history screen's last step hands over
        s.Form2.Button2Click();
};
const Reach toForm4 = [](ScreenRegistry &s) { toForm3(s); s.Form3.Button5Click(); };
const Reach toForm7 = [](ScreenRegistry &s) { s.Form1.Button4Click(); };

struct KeyboardCase {
    const char *screen;
    Reach reach;
    const char *tab;       // the focus at activation, then after each Tab, back to the start
    const char *backtab;   // the same with Shift+Tab
    // Differs from the Tab order: on Form1 the arrows also pass through four panels that Tab
    // skips.
    const char *right;     // from the focus at activation, after each Right (or Down)
    const char *left;      // the same with Left (or Up)
};

const KeyboardCase cases[] = {
    {"Form1", [](ScreenRegistry &) {},
     "Button1 Button2 Button3 Button4 BitBtn1 Button1", "Button1 BitBtn1 Button4 Button3 Button2 Button1",
     "Button1 Button2 Button3 Button4 BitBtn1 Button1",
     "Button1 BitBtn1 Button4 Button3 Button2 Button1"},
    {"Form2", toForm2,
     "Button1 Button2 Button3 Button1",
     "Button1 Button3 Button2 Button1",
     "Button1 Button2 Button3 Button1",
     "Button1 Button3 Button2 Button1"},
    {"Form3", toForm3,
     "Button1 Button2 Button3 Button7 Button4 Button5 Button6 Button1",
     "Button1 Button6 Button5 Button4 Button7 Button3 Button2 Button1",
     "Button1 Button2 Button3 Button7 Button1",
     "Button1 Button7 Button3 Button2 Button1"},
    {"Form4", toForm4,
     "Button1 Button3 Button4 Button2 Button5 Button1",
     "Button1 Button5 Button2 Button4 Button3 Button1",
     "Button1 Button3 Button4 Button2 Button5 Button1",
     "Button1 Button5 Button2 Button4 Button3 Button1"},
    {"Form5", [](ScreenRegistry &s) { s.Form1.Button2Click(); },
     "Button1 Button2 Button1",
     "Button1 Button2 Button1",
     // The law column is entered at its first law (its last, going back);
     // the arrows then go round the three laws, and Tab leaves them.
     "Button1 Panel4 Panel5 Panel6 Panel4",
     "Button1 Button2 Panel6 Panel5 Panel4 Panel6"},
    {"Form6", [](ScreenRegistry &s) { s.Form1.Button3Click(); },
     "Button1 Button2 Button1",
     "Button1 Button2 Button1",
     "Button1 Button2 Button1",
     "Button1 Button2 Button1"},
    {"Form7", toForm7,
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Panel3 Panel4 Button1",
     "Button1 Panel4 Panel3 Button1"},
    {"Form8", [](ScreenRegistry &s) { toForm7(s); s.Form7.Panel3Click(); },
     "Button1 Button2 Button3 Button1",
     "Button1 Button3 Button2 Button1",
     "Button1 Button2 Button3 Button1",
     "Button1 Button3 Button2 Button1"},
    {"Form9", [](ScreenRegistry &s) { toForm7(s); s.Form7.Panel4Click(); },
     "Button2 Button3 Button1 Button2",
     "Button2 Button1 Button3 Button2",
     "Button2 Button3 Button2",
     "Button2 Button3 Button2"},
    {"Form10", [](ScreenRegistry &s) { s.Form4.Button4Click(); },
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Button1"},
    {"Form11", [](ScreenRegistry &s) { s.Form5.Button3Click(); },
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Button1"},
    {"Form12", [](ScreenRegistry &s) { s.Form5.Button4Click(); },
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Button1"},
    {"Form13", [](ScreenRegistry &s) { s.Form8.Button4Click(); },
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Button1"},
    {"Form14", [](ScreenRegistry &s) { s.Form4.Button5Click(); },
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Button1",
     "Button1 Button1"},
};

// The names of the focused control, then after each of `presses` presses of `key`.
QStringList focusRound(QWindow *window, Qt::Key key, int presses)
{
    auto nameOf = [](QWidget *widget) { return widget ? widget->objectName() : QStringLiteral("(none)"); };
    QStringList round{nameOf(QApplication::focusWidget())};
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(window, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        round << nameOf(QApplication::focusWidget());
    }
    return round;
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void everyScreenHasItsFocusRounds_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(cases)); ++i)
            QTest::newRow(cases[i].screen) << i;
    }
    void everyScreenHasItsFocusRounds()
    {
        QFETCH(int, index);
        const KeyboardCase &row = cases[index];
        const struct {
            Qt::Key key;
            const char *expected;
        } rounds[] = {{Qt::Key_Tab, row.tab},     {Qt::Key_Backtab, row.backtab},
                      {Qt::Key_Right, row.right}, {Qt::Key_Down, row.right},
                      {Qt::Key_Left, row.left},   {Qt::Key_Up, row.left}};
        for (const auto &round : rounds) {
            Courseware c;
            row.reach(c.screens);
            c.clock.advance(10'000);  // the opening animations end
            frame::Screen &screen = c.screen(row.screen);
            screen.showScreen();
            QVERIFY(QTest::qWaitForWindowActive(&screen));
            const QStringList expected = QString(round.expected).split(u' ');
            QCOMPARE(focusRound(screen.windowHandle(), round.key, int(expected.size()) - 1).join(u' '),
                     expected.join(u' '));
        }
    }

    // The planets topic opened from the main menu, its title at rest and the
    // keyboard on its Next.
    static void openPlanetsWithNextFocused(Courseware &c)
    {
        c.screens.Form1.Button2Click();
        c.clock.advance(10'000);
        QVERIFY(QTest::qWaitForWindowActive(&c.screens.Form5));
        QCOMPARE(QApplication::focusWidget(), &c.screens.Form5.Button1);
    }

    // Return, the keypad's Enter and Space each press the focused Next.
    void theKeysThatPressAButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void theKeysThatPressAButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Courseware c;
        TForm5 &planets = c.screens.Form5;
        openPlanetsWithNextFocused(c);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(planets.currentStep(), 1);
        QTest::keyClick(planets.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(planets.currentStep(), 2);
        QVERIFY(planets.Timer2.enabled());
    }

    // A clickable panel reached by the arrows is pressed by Return, the
    // keypad's Enter and Space, and shows where the focus is.
    void theKeysThatPressAPanel_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("rights");  // Right presses from the focus at activation
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("front");  // the screen in front afterwards
        QTest::addColumn<QString>("shown");  // a control the press shows there
        QTest::newRow("first application, Return") << "Form7" << 1 << int(Qt::Key_Return) << "Form8" << "";
        QTest::newRow("second application, Space") << "Form7" << 2 << int(Qt::Key_Space) << "Form9" << "";
        QTest::newRow("first law, Enter") << "Form5" << 1 << int(Qt::Key_Enter) << "Form5" << "Image11";
        QTest::newRow("second law, Space") << "Form5" << 2 << int(Qt::Key_Space) << "Form5" << "Image12";
        QTest::newRow("third law, Return") << "Form5" << 3 << int(Qt::Key_Return) << "Form5" << "Image13";
    }
    void theKeysThatPressAPanel()
    {
        QFETCH(QString, screen);
        QFETCH(int, rights);
        QFETCH(int, key);
        QFETCH(QString, front);
        QFETCH(QString, shown);
        Courseware c;
        if (screen == "Form7")
            toForm7(c.screens);
        else
            c.screens.Form1.Button2Click();
        c.clock.advance(10'000);
        frame::Screen &form = c.screen(screen);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        for (int i = 0; i < rights; ++i)
            QTest::keyClick(form.windowHandle(), Qt::Key_Right);
        auto *panel = dynamic_cast<frame::Panel *>(QApplication::focusWidget());
        QVERIFY(panel && panel->clickable());
        const QImage unfocused = panel->grab().toImage();
        panel->clearFocus();
        QVERIFY2(panel->grab().toImage() != unfocused, "a focused panel looks like any other");
        panel->setFocus();

        const QStringList pile = c.pile();
        QTest::keyClick(form.windowHandle(), Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(c.pile().last(), front);
        if (!shown.isEmpty())
            QVERIFY(controlOf(form, shown).isVisibleTo(&form));
        else
            QCOMPARE(c.pile().size(), pile.size() + 1);
    }

    // Where the keys move the focus, the focused button shows it, on a screen
    // the keys opened too; a screen the mouse opened looks as the mouse left
    // it, without a focus frame.
    void theFocusShowsWhereTheKeysMovedIt_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a topic opened by Return") << "Return" << true;
        QTest::newRow("a topic opened by a click") << "click" << false;
        QTest::newRow("the focus moved by an arrow") << "Right" << true;
        QTest::newRow("Tab on a figure's one button") << "Tab" << true;
    }
    void theFocusShowsWhereTheKeysMovedIt()
    {
        QFETCH(QString, way);
        QFETCH(bool, shown);
        Courseware c;
        TForm1 &menu = c.screens.Form1;
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        frame::Screen *front = &c.screens.Form2;
        if (way == "Return") {
            QCOMPARE(QApplication::focusWidget(), &menu.Button1);
            QTest::keyClick(menu.windowHandle(), Qt::Key_Return);
        } else if (way == "Tab") {
            toForm4(c.screens);
            c.screens.Form4.Button4Click();
            front = &c.screens.Form10;
        } else {
            QTest::mouseClick(&menu.Button1, Qt::LeftButton);
        }
        c.clock.advance(10'000);
        QVERIFY(QTest::qWaitForWindowActive(front));
        if (way == "Right" || way == "Tab")
            QTest::keyClick(front->windowHandle(), way == "Tab" ? Qt::Key_Tab : Qt::Key_Right);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused && focused->window() == front);
        const QImage seen = focused->grab().toImage();
        focused->clearFocus();
        const bool framed = focused->grab().toImage() != seen;
        QVERIFY2(framed == shown, shown ? "the focused button looks like any other" : "a focus frame after a click");
    }

    // The second application opens with its buttons still to come: the
    // first to come takes the focus.
    void theFirstButtonToComeTakesTheFocus()
    {
        Courseware c;
        toForm7(c.screens);
        c.screens.Form7.Panel4Click();
        TForm9 &limits = c.screens.Form9;
        QVERIFY(QTest::qWaitForWindowActive(&limits));
        QVERIFY(!limits.Button2.isVisible());
        c.clock.advance(20'000);
        QTRY_COMPARE(QApplication::focusWidget(), &limits.Button2);
    }

    // A click that hides the focused button leaves the focus where the
    // screen's activation puts it.
    void hidingTheFocusedButtonMovesTheFocusToTheFirst()
    {
        Courseware c;
        TForm5 &planets = c.screens.Form5;
        openPlanetsWithNextFocused(c);
        if (QTest::currentTestFailed())
            return;
        planets.Panel4Click();
        c.clock.advance(10'000);
        planets.Button3.setFocus();
        planets.Button1Click();  // as the mouse would: step 1 hides the drawing's button
        QVERIFY(!planets.Button3.isVisible());
        QCOMPARE(QApplication::focusWidget(), &planets.Button1);
    }

    // The lesson keys act whatever has the focus (Next, Exit, the first law
    // panel reached with an arrow, nothing), on the planets screen at its
    // third step.
    void theLessonKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("effect");
        const struct {
            const char *name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char *effect;
        } keys[] = {
            {"PageDown", Qt::Key_PageDown, {}, "next"},
            {"N", Qt::Key_N, {}, "next"},
            {"PageUp", Qt::Key_PageUp, {}, "back"},
            {"P", Qt::Key_P, {}, "back"},
            {"Home", Qt::Key_Home, {}, "restart"},
            {"B", Qt::Key_B, {}, "black"},
            {"full stop", Qt::Key_Period, {}, "black"},
            {"keypad full stop", Qt::Key_Period, Qt::KeypadModifier, "black"},
            {"W", Qt::Key_W, {}, "white"},
            {"comma", Qt::Key_Comma, {}, "white"},
            {"F1", Qt::Key_F1, {}, "help"},
            {"F5", Qt::Key_F5, {}, "nothing"},
            {"Escape", Qt::Key_Escape, {}, "nothing"},
            {"End", Qt::Key_End, {}, "nothing"},
            {"digit 1", Qt::Key_1, {}, "nothing"},
            {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, "nothing"},
            {"Alt+P", Qt::Key_P, Qt::AltModifier, "nothing"},
        };
        for (const char *focus : {"Button1", "Button2", "Panel4", "(none)"})
            for (const auto &k : keys)
                QTest::addRow("%s, focus on %s", k.name, focus)
                    << int(k.key) << int(k.modifiers) << QString(focus) << QString(k.effect);
    }
    void theLessonKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(QString, effect);
        checkLessonKey(key, Qt::KeyboardModifiers(modifiers), 0, {}, focus, effect);
    }

    // Under another keyboard layout the letter keys go by what the layout
    // gives, then by their place: where a US keyboard has them (as a
    // presenter's clicker sends them). A case names the character the
    // layout gives and the key's place on a US keyboard.
    void theLessonKeysUnderOtherLayouts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("place");
        QTest::addColumn<QString>("effect");
        const struct {
            const char *name;
            char32_t character;  // what the layout gives
            Qt::KeyboardModifiers modifiers;
            Qt::Key usKey;       // the place, named by the US key there
            const char *effect;
        } keys[] = {
            {"Arabic lam-alef at B", U'\uFEFB', {}, Qt::Key_B, "black"},
            {"Arabic zain at full stop", U'\u0632', {}, Qt::Key_Period, "black"},
            {"Arabic waw at comma", U'\u0648', {}, Qt::Key_Comma, "white"},
            {"Arabic sad at W", U'\u0635', {}, Qt::Key_W, "white"},
            {"Arabic alef maksura at N", U'\u0649', {}, Qt::Key_N, "next"},
            {"Arabic hah at P", U'\u062D', {}, Qt::Key_P, "back"},
            {"Arabic teh at F", U'\u062A', {}, Qt::Key_F, "nothing"},
            {"Ctrl+Arabic lam-alef at B", U'\uFEFB', Qt::ControlModifier, Qt::Key_B, "nothing"},
            {"French colon at full stop", U':', {}, Qt::Key_Period, "black"},
            {"French semicolon at comma", U';', {}, Qt::Key_Comma, "white"},
            // What the layout gives comes first: Shift+; is the French "."
            {"French full stop at comma", U'.', Qt::ShiftModifier, Qt::Key_Comma, "black"},
            {"French comma at M", U',', {}, Qt::Key_M, "white"},
            {"French W at Z", U'w', {}, Qt::Key_Z, "white"},
            {"French Z at W", U'z', {}, Qt::Key_W, "white"},
            {"French A at Q", U'a', {}, Qt::Key_Q, "nothing"},
        };
        for (const auto &k : keys) {
            const QString text = QString::fromUcs4(&k.character, 1);
            QTest::addRow("%s", k.name) << int(QChar::toUpper(k.character)) << int(k.modifiers) << text
                                        << usPlace(k.usKey) << QString(k.effect);
        }
    }
    void theLessonKeysUnderOtherLayouts()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(quint32, place);
        QFETCH(QString, effect);
        checkLessonKey(key, Qt::KeyboardModifiers(modifiers), place, text, "Button1", effect);
    }

private:
    // The platform's scan code of the key where a US keyboard has `key`.
    static quint32 usPlace(Qt::Key key)
    {
        // The letters of the bottom rows, then the top row's Q, W and P.
#if defined(Q_OS_WIN)
        const quint32 places[] = {0x2C, 0x30, 0x31, 0x32, 0x33, 0x34, 0x21, 0x10, 0x11, 0x19};
#else
        const quint32 places[] = {52, 56, 57, 58, 59, 60, 41, 24, 25, 33};
#endif
        const Qt::Key keys[] = {Qt::Key_Z, Qt::Key_B,     Qt::Key_N,      Qt::Key_M, Qt::Key_Comma,
                                Qt::Key_Period, Qt::Key_F, Qt::Key_Q, Qt::Key_W, Qt::Key_P};
        return places[std::find(std::begin(keys), std::end(keys), key) - std::begin(keys)];
    }

    // The planets screen at its third step, the focus on FOCUS, takes the
    // key (at the platform's scan code PLACE, where that is not 0): EFFECT
    // is what it does.
    void checkLessonKey(int key, Qt::KeyboardModifiers modifiers, quint32 place, const QString &text,
                        const QString &focus, const QString &effect)
    {
        Courseware c;
        TForm5 &planets = c.screens.Form5;
        openPlanetsWithNextFocused(c);
        if (QTest::currentTestFailed())
            return;
        for (int i = 0; i < 2; ++i) {
            planets.Button1Click();
            c.clock.advance(10'000);
        }
        QCOMPARE(planets.currentStep(), 3);
        if (focus == "Panel4")
            QTest::keyClick(planets.windowHandle(), Qt::Key_Right);  // from Next to the first law
        else if (focus == "Button2")
            planets.Button2.setFocus();
        else if (focus == "(none)")
            planets.focusWidget()->clearFocus();
        QWidget *focused = QApplication::focusWidget();
        QCOMPARE(focused ? focused->objectName() : QStringLiteral("(none)"), focus);
        const QImage before = planets.grab().toImage();

        if (place) {
            // As the window hands a key on: to the focus, which passes it up.
            QWidget *to = focused ? focused : &planets;
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, key, modifiers, place, 0, 0, text);
                QApplication::sendEvent(to, &event);
            }
        } else {
            QTest::keyClick(planets.windowHandle(), Qt::Key(key), modifiers);
        }
        const int expectedStep = effect == "next" ? 4 : effect == "back" ? 2 : effect == "restart" ? 1 : 3;
        QCOMPARE(planets.currentStep(), expectedStep);
        QCOMPARE(c.pile(), QStringList({"Form1", "Form5"}));
        if (effect == "black" || effect == "white" || effect == "help") {
            // A window of its own covers the whole screen, above every window
            // of the lesson, and takes the keyboard.
            QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != &planets);
            QWidget &cover = *QApplication::activeWindow();
            QVERIFY(cover.windowFlags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(cover.geometry(), planets.screen()->geometry());
            const QColor colour = effect == "black" ? QColor(Qt::black)
                                  : effect == "white" ? QColor(Qt::white) : QColor(0xFF, 0xFF, 0xE1);
            QCOMPARE(cover.grab().toImage().pixelColor(cover.rect().center()), colour);
            // The key held down keeps it; any other key ends it, and does nothing else.
            QKeyEvent repeat(QEvent::KeyPress, key, modifiers, place, 0, 0, text, true);
            QApplication::sendEvent(QApplication::focusWidget(), &repeat);
            QVERIFY(cover.isVisible());
            QTest::keyClick(cover.windowHandle(), Qt::Key_PageDown);
            QVERIFY(!cover.isVisible());
            QTRY_COMPARE(QApplication::activeWindow(), &planets);
            QCOMPARE(planets.currentStep(), 3);
            QCOMPARE(planets.grab().toImage(), before);
            // The focus where it was, or where the lesson's activation puts it.
            QCOMPARE(QApplication::focusWidget(), focused ? focused : &planets.Button1);
        }
        if (effect == "nothing") {
            QCOMPARE(planets.grab().toImage(), before);
            QCOMPARE(QApplication::focusWidget(), focused);
        }
        if (effect == "next")
            QCOMPARE(running(planets), QStringList{"Timer4"});
    }

private slots:
    void theFocusStandsOutOnEveryGround_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("keys");  // from the focus at activation
        QTest::addColumn<QString>("focused");
        QTest::newRow("Exit on aqua") << "Form7" << "Tab" << "Button1";
        QTest::newRow("blue choice on aqua") << "Form7" << "Right" << "Panel3";
        QTest::newRow("yellow choice on aqua") << "Form7" << "Right Right" << "Panel4";
        QTest::newRow("red law on lime") << "Form5" << "Right" << "Panel4";
        QTest::newRow("Next on the red window") << "Form9" << "Right Right" << "Button2";
        QTest::newRow("Exit on the red window") << "Form9" << "Tab Tab" << "Button1";
    }
    // Moved by the keys, the focus shows as a ring all round the control, at
    // least two pixels thick, every pixel of it three times lighter or darker
    // than the control without the focus (the contrast asked of a focus
    // indicator for learners who see poorly), whatever the colours around.
    void theFocusStandsOutOnEveryGround()
    {
        QFETCH(QString, screen);
        QFETCH(QString, keys);
        QFETCH(QString, focused);
        Courseware c;
        const std::map<QString, Reach> reach = {
            {"Form5", [](ScreenRegistry &s) { s.Form1.Button2Click(); }},
            {"Form7", toForm7},
            {"Form9", [](ScreenRegistry &s) { toForm7(s); s.Form7.Panel4Click(); }}};
        reach.at(screen)(c.screens);
        c.clock.advance(20'000);
        frame::Screen &form = c.screen(screen);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        for (const QString &key : keys.split(u' '))
            QTest::keyClick(form.windowHandle(), key == "Tab" ? Qt::Key_Tab : Qt::Key_Right);
        QWidget &control = controlOf(form, focused);
        QCOMPARE(QApplication::focusWidget(), &control);
        const QImage shown = control.grab().toImage();
        control.clearFocus();
        const QImage plain = control.grab().toImage();
        const auto standsOut = [&](int x, int y) {
            const double a = frame::luminance(shown.pixelColor(x, y)), b = frame::luminance(plain.pixelColor(x, y));
            return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 3;
        };
        // Along the middle three fifths of each side (a panel's ring lies
        // inside its bevel), within a third of the control from that side.
        const int w = shown.width(), h = shown.height();
        for (int x = w / 5; x < w - w / 5; ++x) {
            int top = 0, bottom = 0;
            for (int y = 0; y < h / 3; ++y)
                top += standsOut(x, y), bottom += standsOut(x, h - 1 - y);
            QVERIFY2(top >= 2 && bottom >= 2, qPrintable(QString("at x %1: %2 above, %3 below").arg(x).arg(top).arg(bottom)));
        }
        for (int y = h / 5; y < h - h / 5; ++y) {
            int left = 0, right = 0;
            for (int x = 0; x < w / 3; ++x)
                left += standsOut(x, y), right += standsOut(w - 1 - x, y);
            QVERIFY2(left >= 2 && right >= 2, qPrintable(QString("at y %1: %2 left, %3 right").arg(y).arg(left).arg(right)));
        }
    }

    // The help on F1 lists every lesson key, in Arabic.
    void theKeyboardHelpListsTheKeys()
    {
        Courseware c;
        openPlanetsWithNextFocused(c);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(c.screens.Form5.windowHandle(), Qt::Key_F1);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() != &c.screens.Form5);
        QWidget *help = QApplication::focusWidget();
        QCOMPARE(help->accessibleName(), QStringLiteral("مفاتيح الدرس"));
        const QString text = help->accessibleDescription();
        for (const char *word : {"PageDown", "PageUp", "Home", "N", "P", "B", ".", "W", ",", "F1",
                                 "التالي", "الخطوة السابقة", "بداية الشاشة", "شاشة سوداء", "شاشة بيضاء"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        // A mouse press ends it too.
        clickAt(*help, {5, 5});
        QVERIFY(!help->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), &c.screens.Form5.Button1);
    }

    // Until the cover is in front (a window manager may hand it the keyboard
    // late, or never), a key or a press that still reaches a screen, the
    // lesson or one behind it, only ends the cover: the focused button is not
    // pressed.
    void whatReachesACoveredScreenOnlyEndsTheCover_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("input");
        QTest::newRow("B at the lesson") << "Form5" << "B";
        QTest::newRow("Space at the lesson") << "Form5" << "Space";
        QTest::newRow("a press at the lesson") << "Form5" << "press";
        QTest::newRow("Space at the main menu behind") << "Form1" << "Space";
        QTest::newRow("a press at the main menu behind") << "Form1" << "press";
    }
    void whatReachesACoveredScreenOnlyEndsTheCover()
    {
        QFETCH(QString, screen);
        QFETCH(QString, input);
        Courseware c;
        openPlanetsWithNextFocused(c);
        if (QTest::currentTestFailed())
            return;
        QWidget *focused = c.screen(screen).focusWidget();
        QVERIFY(qobject_cast<QPushButton *>(focused));
        QTest::keyClick(c.screens.Form5.windowHandle(), Qt::Key_B);
        QTRY_VERIFY(QApplication::activeWindow() != &c.screens.Form5);
        QWidget *cover = QApplication::activeWindow();
        QVERIFY(cover && cover->isVisible());
        if (input == "press")
            QTest::mouseClick(focused, Qt::LeftButton);
        else
            QTest::keyClick(focused, input == "B" ? Qt::Key_B : Qt::Key_Space);
        QVERIFY2(!cover->isVisible(), "what reached the screen did not end the cover");
        QCOMPARE(c.screens.Form5.currentStep(), 1);
        QCOMPARE(c.pile(), QStringList({"Form1", "Form5"}));
    }

    // Screens without a Next take PageDown for nothing: the main menu, a
    // figure window.
    void pageDownWhereThereIsNoNext()
    {
        Courseware c;
        QVERIFY(QTest::qWaitForWindowActive(&c.screens.Form1));
        QTest::keyClick(c.screens.Form1.windowHandle(), Qt::Key_PageDown);
        QTest::keyClick(c.screens.Form1.windowHandle(), Qt::Key_Home);
        QCOMPARE(c.pile(), QStringList{"Form1"});
        c.screens.Form4.Button4Click();
        QVERIFY(QTest::qWaitForWindowActive(&c.screens.Form10));
        QTest::keyClick(c.screens.Form10.windowHandle(), Qt::Key_PageDown);
        QTest::keyClick(c.screens.Form10.windowHandle(), Qt::Key_PageUp);
        QCOMPARE(c.pile(), QStringList({"Form1", "Form10"}));
    }

    void theLastFocusedButtonComesBackWhenTheScreenIsActivatedAgain()
    {
        Courseware c;
        TForm5 &planets = c.screens.Form5;
        openPlanetsWithNextFocused(c);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(planets.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &planets.Button2);

        c.screens.Form1.showScreen();
        QVERIFY(QTest::qWaitForWindowActive(&c.screens.Form1));
        QCOMPARE(QApplication::focusWidget(), &c.screens.Form1.Button1);
        planets.showScreen();
        QVERIFY(QTest::qWaitForWindowActive(&planets));
        QCOMPARE(QApplication::focusWidget(), &planets.Button2);
    }
};

COURSEWARE_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
