// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, navigation between screens, and the main menu.

#include "Fixture.h"
#include "frame/Dialogs.h"
#include "screens/Authors.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

using frame::Colour;

namespace {

// Acts on the modal dialog once the program has opened it.
template <class Action>
void whenDialogOpens(Action action)
{
    // A modal dialog holds its caller inside its own event loop, so this must be armed before the
    // call that opens the box. The zero timer cannot fire until that loop runs, and by then the
    // box is the active modal widget. A failed QVERIFY returns from the lambda alone, and the
    // action is then not run.
    QTimer::singleShot(0, [action] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        action(*box);
    });
}

// Matches the full button text, mnemonic ampersand included, so "&Oui" finds the button and "Oui"
// does not. Gives nullptr when no button carries that text.
QPushButton *buttonNamed(QMessageBox &box, const QString &text)
{
    for (QAbstractButton *button : box.buttons())
        if (button->text() == text)
            return qobject_cast<QPushButton *>(button);
    return nullptr;
}

}  // namespace

// Qt Test runs a slot once for each row that its _data partner adds. Every test but
// platformErrorBox builds its own Courseware, so positions, timers and the pile begin afresh for
// each row.
class MainMenuTest : public QObject {
    Q_OBJECT

private slots:
    void everyScreenHasItsWindowProperties_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<Colour>("colour");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("icon");  // what the window gives the window manager
        QTest::addColumn<bool>("rightToLeft");
        using enum Colour;
        // The order of the streamed values must follow the addColumn calls above, because Qt Test
        // pairs them by position and checks their types. Only Form12 passes the last argument; the
        // other rows take false.
        const auto row = [](const char *name, QRect outer, Colour colour, bool closeBox, bool icon,
                            bool rtl = false) {
            QTest::newRow(name) << QString(name) << outer << colour << closeBox << icon << rtl;
        };
        row("Form1", {192, 114, 544, 375}, clBtnFace, false, true);
        row("Form2", {194, 114, 557, 375}, clBtnFace, false, true);
        row("Form3", {192, 114, 544, 375}, clBtnFace, false, true);
        row("Form4", {192, 114, 544, 375}, clBtnFace, false, true);
        row("Form5", {192, 114, 540, 362}, clBtnFace, false, true);
        row("Form6", {192, 114, 544, 375}, clBtnFace, false, true);
        row("Form7", {192, 114, 544, 375}, clGreen, false, true);
        row("Form8", {192, 114, 544, 375}, clBtnFace, false, true);
        row("Form9", {192, 114, 544, 375}, clRed, false, true);
        row("Form10", {192, 114, 544, 468}, clActiveCaption, true, true);
        row("Form11", {249, 121, 487, 356}, clBlue, false, true);
        row("Form12", {192, 114, 458, 346}, clHighlight, false, false, true);
        row("Form13", {199, 100, 467, 430}, clBlue, false, false);
        row("Form14", {188, 19, 592, 534}, clTeal, true, true);  // the application's
    }
    void everyScreenHasItsWindowProperties()
    {
        QFETCH(QString, name);
        QFETCH(QRect, outer);
        QFETCH(Colour, colour);
        QFETCH(bool, closeBox);
        QFETCH(bool, icon);
        QFETCH(bool, rightToLeft);
        Courseware c;
        // The application's icon comes once the first window has been painted;
        // a window without an icon of its own would fall back to it.
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        const frame::Screen &screen = c.screen(name);
        QCOMPARE(screen.pos(), outer.topLeft());
        // The table holds outer sizes, while QWidget::size() leaves the window frame out. Form1's
        // 544 by 375 must therefore come out as 536 by 348.
        QCOMPARE(screen.size(), outer.size() - QSize(8, 27));  // less the classic frame
        QCOMPARE(screen.palette().color(QPalette::Window), frame::colourValue(colour));
        QCOMPARE(bool(screen.windowFlags() & Qt::WindowCloseButtonHint), closeBox);
        // The minimise and maximise boxes go with the close box, so one column serves both checks.
        QCOMPARE(bool(screen.windowFlags() & Qt::WindowMinMaxButtonsHint), closeBox);
        QCOMPARE(!screen.windowIcon().pixmap(32).isNull(), icon);
        QCOMPARE(screen.layoutDirection() == Qt::RightToLeft, rightToLeft);
        QCOMPARE(screen.windowTitle(),
                 QString(21, ' ') + QStringLiteral("ثانوية Corvane  Tilmor  -  Drennal  -  Quendra"));
        // Before anything is clicked only Form1 shows; the other thirteen screens exist but stay
        // hidden.
        QCOMPARE(screen.isVisible(), name == "Form1");
    }

    void topicsOpenInFrontAndLeaveTheMenuOpenBehind()
    {
        Courseware c;
        // The pile lists the open screens from back to front, so the last name is the one in
        // front.
        QCOMPARE(c.pile(), QStringList{"Form1"});
        clickOn(c.screens.Form1.Button1);
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form2"}));
        QVERIFY(c.screens.Form1.isVisible());
        // Showing a screen that is already open moves it to the end of the pile and adds no second
        // entry: Form1, Form2 becomes Form2, Form1.
        c.screens.Form1.showScreen();
        QCOMPARE(c.pile(), (QStringList{"Form2", "Form1"}));
        clickOn(c.screens.Form1.Button1);  // the same screen comes back, unchanged
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form2"}));
        c.screens.Form2.showScreen();  // already in front: nothing changes
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form2"}));
    }

    // A closed screen gives its drawing back; shown again, its window holds
    // the whole screen as a fresh drawing gives it.
    void aScreenShownAgainIsDrawnWhole()
    {
        Courseware c;
        frame::Screen &topic = c.screen("Form5");
        clickOn(c.screens.Form1.Button2);
        // Ten seconds of the test clock let the screen's timers change the picture before it is
        // closed, so the second showing does not start from an untouched drawing.
        c.clock.advance(10'000);
        QCoreApplication::processEvents();
        topic.closeScreen();
        QCoreApplication::processEvents();
        clickOn(c.screens.Form1.Button2);
        QCoreApplication::processEvents();
        // grabWindow reads what the window holds on the screen, while grab() below has the widget
        // paint itself anew. Both go to one pixel format first, because QImage's comparison also
        // depends on the format.
        const QImage held = topic.screen()->grabWindow(topic.winId()).toImage();
        QCOMPARE(held.convertToFormat(QImage::Format_RGB32),
                 topic.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    void topicButtonsStartTheirScreensTitleTimers_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("screen");
        QTest::newRow("second topic") << 2 << "Form5";
        QTest::newRow("third topic") << 3 << "Form6";
        QTest::newRow("fourth topic") << 4 << "Form7";
    }
    void topicButtonsStartTheirScreensTitleTimers()
    {
        QFETCH(int, topic);
        QFETCH(QString, screen);
        Courseware c;
        TForm1 &menu = c.screens.Form1;
        QPushButton *buttons[] = {&menu.Button1, &menu.Button2, &menu.Button3, &menu.Button4};
        // Indexed by topic - 1, like the buttons. The first entry may be null because the rows
        // begin at topic 2.
        frame::TTimer *titles[] = {nullptr, &c.screens.Form5.Timer1, &c.screens.Form6.Timer1,
                                   &c.screens.Form7.Timer1};
        // One click must do two things: switch on the title timer of the target screen and put
        // that screen in front of the menu.
        clickOn(*buttons[topic - 1]);
        QVERIFY(titles[topic - 1]->enabled());
        QCOMPARE(c.pile(), (QStringList{"Form1", screen}));
    }

    void showingBringsAMinimisedScreenBack_data()
    {
        QTest::addColumn<QString>("minimised");
        QTest::addColumn<QStringList>("pile");
        QTest::newRow("a topic chosen again") << "Form5" << QStringList{"Form1", "Form5"};
        QTest::newRow("the main menu shown by a lesson's Exit")
            << "Form1" << QStringList{"Form5", "Form1"};
    }
    void showingBringsAMinimisedScreenBack()
    {
        QFETCH(QString, minimised);
        QFETCH(QStringList, pile);
        Courseware c;
        clickOn(c.screens.Form1.Button2);
        // Brings the screen under test behind the other one before it is minimised. In the Form5
        // row the pile is now Form5, Form1; in the Form1 row it stays Form1, Form5.
        if (minimised == "Form5")
            clickOn(c.screens.Form5.Button2);  // its Exit leaves it open behind the menu
        frame::Screen &screen = c.screen(minimised);
        screen.showMinimized();  // what the window manager's minimise box does
        QVERIFY(screen.isMinimized());
        // Clicks the button, on the screen still in view, that shows the minimised one: the menu's
        // second topic for Form5, the lesson's Exit for Form1. The cast gives both arms of the
        // conditional one type.
        clickOn(minimised == "Form5" ? static_cast<QWidget &>(c.screens.Form1.Button2)
                                     : c.screens.Form5.Button2);
        QVERIFY(!screen.isMinimized());
        QVERIFY(screen.isVisible());
        // The window system grants activation through events, so this check waits for it, whereas
        // the state checks above hold at once.
        QTRY_VERIFY(screen.isActiveWindow());
        QCOMPARE(c.pile(), pile);
    }

    void noTimerLeftStopsTheHandlerBeforeTheScreenIsShown()
    {
        Courseware c;
        // With the capacity set to the number of timers already ticking, the next one to start
        // finds no place.
        c.clock.setCapacity(c.clock.ticking());
        clickOn(c.screens.Form1.Button2);
        QCOMPARE(c.errors, QStringList{"Pas assez de timers disponibles."});
        // The failure cuts the click's handler short: the error is recorded and Form5 never joins
        // the pile.
        QCOMPARE(c.pile(), QStringList{"Form1"});
        // The timer still reads as enabled although it got no place, so enabled() tells what was
        // asked for and not that the timer ticks.
        QVERIFY(c.screens.Form5.Timer1.enabled());
    }

    void platformErrorBox()
    {
        QString title, text;
        QMessageBox::Icon icon{};
        QMessageBox::StandardButtons buttons;
        // The values are copied out while the box exists and compared after showPlatformError
        // returns. Without accept() the call would keep waiting for an answer.
        whenDialogOpens([&](QMessageBox &box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = box.standardButtons();
            box.accept();
        });
        frame::showPlatformError(frame::kNoTimerLeft);
        QCOMPARE(title, frame::applicationTitle());
        QCOMPARE(text, QStringLiteral("Pas assez de timers disponibles."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::Ok);
    }

    void closingTheMainScreenEndsTheProgramEvenWithOthersOpen()
    {
        Courseware c;
        clickOn(c.screens.Form1.Button1);
        c.screens.Form1.closeScreen();
        // programEnded is a count, so this also fails if the end is signalled twice.
        QCOMPARE(c.programEnded, 1);
        QVERIFY(c.screens.Form1.isVisible());  // not hidden first
    }

    void windowManagerClose_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("closes");
        QTest::newRow("a lesson has no close box") << "Form5" << false;
        QTest::newRow("a figure without close box") << "Form11" << false;
        QTest::newRow("curve figure") << "Form10" << true;
        QTest::newRow("circular motion figure") << "Form14" << true;
    }
    void windowManagerClose()
    {
        QFETCH(QString, name);
        QFETCH(bool, closes);
        Courseware c;
        frame::Screen &screen = c.screen(name);
        screen.showScreen();
        // close() passes through the screen's close event, which may refuse it. A screen without a
        // close box stays visible and keeps its place in the pile; one with a close box leaves
        // both, and the program goes on in either case.
        screen.close();  // what the window manager asks
        QCOMPARE(screen.isVisible(), !closes);
        QCOMPARE(c.pile(), closes ? QStringList{"Form1"} : (QStringList{"Form1", name}));
        QCOMPARE(c.programEnded, 0);
    }

    void theWholeProgramsCloseEndsItWithoutAsking()
    {
        Courseware c;
        // Form1 has no close box either, yet a close request reaching it is not refused as it is
        // for Form5: it ends the program, and no dialog comes up to hold this call.
        c.screens.Form1.close();
        QCOMPARE(c.programEnded, 1);
    }

    void marquees_data()
    {
        QTest::addColumn<bool>("credits");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("wrapTick");
        QTest::addColumn<int>("reEntry");
        // Each tick moves the label 10 px to the right every 100 ms. From 130, tick 37 reaches
        // 500, and tick 38 puts the label at -450 instead of 510.
        QTest::newRow("institution name") << false << 130 << 38 << -450;
        // From -957, tick 129 reaches 333 and tick 130 jumps to -970. The re-entry place differs
        // from the start, so later rounds are not the same length as the first.
        QTest::newRow("credits") << true << -957 << 130 << -970;
    }
    void marquees()
    {
        QFETCH(bool, credits);
        QFETCH(int, start);
        QFETCH(int, wrapTick);
        QFETCH(int, reEntry);
        Courseware c;
        const frame::Label &label = credits ? c.screens.Form1.Label3 : c.screens.Form1.Label1;
        QCOMPARE(label.x(), start);
        // Stops one tick short of the wrap, so that the last ordinary place and the jump are
        // checked apart.
        c.clock.advance(100 * (wrapTick - 1));
        QCOMPARE(label.x(), start + 10 * (wrapTick - 1));
        c.clock.advance(100);
        QCOMPARE(label.x(), reEntry);
        c.clock.advance(100);
        QCOMPARE(label.x(), reEntry + 10);
    }

    void titleBlinks_data()
    {
        QTest::addColumn<bool>("timer3First");
        QTest::addColumn<QList<int>>("hiddenFrom");  // start of each dark second
        // Timer2 first at 2 s: the title is hidden and shown again at once,
        // so the first dark phase is skipped and the next hide comes at 4 s.
        QTest::newRow("Timer2 ticks first") << false << QList<int>{4000, 7000, 10000};
        // Timer3 first: it does nothing, Timer2 hides the title, and Timer3,
        // keeping its phase, shows it again at 3 s.
        QTest::newRow("Timer3 ticks first") << true << QList<int>{2000, 5000, 8000, 11000};
    }
    void titleBlinks()
    {
        QFETCH(bool, timer3First);
        QFETCH(QList<int>, hiddenFrom);
        Courseware c;
        // Settles which timer runs first when two fall due at the same moment, as Timer2 and
        // Timer3 can. It has to be set before the clock moves.
        c.clock.setTieOrder(timer3First ? frame::Scheduler::TieOrder::LastCreatedFirst
                                        : frame::Scheduler::TieOrder::FirstCreatedFirst);
        const frame::Label &title = c.screens.Form1.Label2;
        const QPoint place = title.pos();
        for (int t = 100; t <= 11000; t += 100) {
            c.clock.advance(100);
            // Dark phases include their first moment and exclude their last: with a start of 4000,
            // the title is hidden from 4000 to 4900 and back at 5000.
            const bool dark = std::any_of(hiddenFrom.begin(), hiddenFrom.end(),
                                          [t](int from) { return t >= from && t < from + 1000; });
            QVERIFY2(title.isHidden() == dark, qPrintable(QStringLiteral("at %1 ms").arg(t)));
            // Blinking only hides and shows the title; its place must not change.
            QCOMPARE(title.pos(), place);
        }
    }

    void quitConfirmation_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("ended");
        QTest::newRow("Oui") << "&Oui" << 1;
        QTest::newRow("Non") << "&Non" << 0;
        QTest::newRow("Escape") << "Escape" << 0;
        QTest::newRow("closed") << "close" << 0;
    }
    void quitConfirmation()
    {
        QFETCH(QString, answer);
        QFETCH(int, ended);
        Courseware c;
        // Opens Form2 and brings the menu back in front, so that the last check can tell whether
        // the dialog disturbed the order of the pile.
        clickOn(c.screens.Form1.Button1);
        c.screens.Form1.showScreen();
        // Look at the dialog, let time pass behind it, then answer; the checks
        // come after, so that a failure cannot leave the dialog open.
        QString title, text;
        QMessageBox::Icon icon{};
        bool ouiDefault = false, nonOnEscape = false, ouiFocused = false;
        QRect oui, non, message, frame, desktop;
        QString spoken;
        int marqueeBefore = 0, marqueeDuring = 0;
        whenDialogOpens([&](QMessageBox &box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            QPushButton *yes = buttonNamed(box, "&Oui");
            QPushButton *no = buttonNamed(box, "&Non");
            ouiDefault = yes && box.defaultButton() == yes;
            nonOnEscape = no && box.escapeButton() == no;
            ouiFocused = yes && box.focusWidget() == yes;
            // Maps a child's rectangle into the dialog's own coordinates. The buttons and the
            // label may have different parents, so their raw positions could not be compared.
            const auto inBox = [&box](const QWidget *w) { return QRect(w->mapTo(&box, QPoint()), w->size()); };
            oui = inBox(yes);
            non = inBox(no);
            // This is the object name Qt gives the text label inside a QMessageBox.
            message = inBox(box.findChild<QLabel *>("qt_msgbox_label"));
            spoken = box.findChild<QLabel *>("qt_msgbox_label")->accessibleName();
            frame = box.frameGeometry();
            desktop = box.screen()->availableGeometry();
            marqueeBefore = c.screens.Form1.Label1.x();
            // Moves the program's clock while the dialog waits. Three ticks of 100 ms must carry
            // the marquee 30 px, which shows that the modal box does not stop the timers.
            c.clock.advance(300);
            marqueeDuring = c.screens.Form1.Label1.x();
            if (answer == "Escape")
                QTest::keyClick(&box, Qt::Key_Escape);
            else if (answer == "close")
                box.close();
            else
                buttonNamed(box, answer)->click();
        });
        // This click returns only once the dialog has been answered; by then the lambda has filled
        // the locals it captured by reference.
        clickOn(c.screens.Form1.BitBtn1);
        QCOMPARE(title, QStringLiteral("Confirmation"));
        QCOMPARE(icon, QMessageBox::Question);
        // The message, laid out from a left-to-right base like the screens' labels.
        QCOMPARE(text, QChar(0x200E) + QStringLiteral("  هل أنت متاكد أنك تريد الخروج من برنامج ثانوية Drennal"));
        // Qt takes the direction from the first strong character. The left-to-right mark U+200E
        // comes first, so the text counts as left-to-right although the sentence is Arabic.
        QVERIFY(!text.isRightToLeft());
        // Readers say it with its slip mended and the name in Arabic letters.
        QCOMPARE(spoken, QStringLiteral("هل أنت متأكد أنك تريد الخروج من برنامج ثانوية درينال"));
        QVERIFY(ouiDefault);
        QVERIFY(nonOnEscape);
        QVERIFY(ouiFocused);
        // One row under the message, "&Oui" on the left, the pair centred.
        QCOMPARE(oui.top(), non.top());
        QVERIFY(oui.right() < non.left());
        QVERIFY(oui.top() > message.bottom());
        // QRect::right() is left + width - 1, hence the + 1. With a width of 400, a pair from 100
        // to 299 gives 0; moved 2 px to the right it gives 102 + 301 + 1 - 400 = 4. The sum thus
        // shows twice the offset, and 4 stands for 2 px.
        QVERIFY2(std::abs(oui.left() + non.right() + 1 - frame.width()) <= 4,  // centres 2 px apart at most
                 qPrintable(QStringLiteral("buttons from %1 to %2 in %3").arg(oui.left()).arg(non.right()).arg(frame.width())));
        // The whole dialog centred on the desktop.
        QVERIFY2((frame.center() - desktop.center()).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("frame centred at %1,%2").arg(frame.center().x()).arg(frame.center().y())));
        QCOMPARE(c.programEnded, ended);
        QCOMPARE(marqueeDuring, marqueeBefore + 30);
        // Whatever the answer, the dialog leaves the screens open and in the same order.
        QCOMPARE(c.pile(), (QStringList{"Form2", "Form1"}));
    }

    void creditsNameTheSevenAuthors()
    {
        Courseware c;
        const QString credits = c.screens.Form1.Label3.text();
        QVERIFY(credits.startsWith(QString(15, ' ') + QString::fromUtf8(kAuthors[0])));
        QStringList names;
        for (const char *author : kAuthors)
            names << QString::fromUtf8(author);
        QCOMPARE(names.size(), 7);
        // Runs of 7 to 15 spaces part the names, so single spaces within a name do not split it.
        // The 15 leading spaces are cut off first, or the list would begin with an empty entry.
        static const QRegularExpression gap(QStringLiteral(" {7,15}"));
        QCOMPARE(credits.mid(15).split(gap), names);
        // Text width depends on the fonts at hand, so a fifth either way is allowed: 968 / 5 is
        // 193 in whole numbers, and widths from 776 to 1160 pass.
        QVERIFY(std::abs(c.screens.Form1.Label3.width() - 968) < 968 / 5);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it.
COURSEWARE_TEST_MAIN(MainMenuTest)
#include "tst_main_menu.moc"
