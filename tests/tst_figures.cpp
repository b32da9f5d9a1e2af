// SPDX-License-Identifier: GPL-3.0-or-later
// The five figure windows: each shows its figure beside a Back button, comes
// to the front when opened again, and closes to reveal what lies behind.

#include "Fixture.h"

#include <QObject>

namespace {

// Checks the five figure windows, Form10 to Form14, through one set of data-driven tests. Each
// test builds its own Courseware, and figure() turns a row's number into references to that
// window, its picture and its Back button, so the same body serves windows of unrelated types. The
// references point into the Courseware's screens, so a Figure must not outlive the Courseware it
// came from. Layout is measured without showing the window, while the other tests show screens in
// a chosen order and compare the resulting pile, listed bottom to top.
struct Figure {
    frame::Screen &screen;
    frame::Image &picture;
    frame::Button &back;
};

// Any number other than 10 to 13 falls through to Form14, so a mistyped row would test that window
// instead of failing.
Figure figure(ScreenRegistry &s, int number)
{
    switch (number) {
    case 10: return {s.Form10, s.Form10.Image1, s.Form10.Button1};
    case 11: return {s.Form11, s.Form11.Image1, s.Form11.Button1};
    case 12: return {s.Form12, s.Form12.Image1, s.Form12.Button1};
    case 13: return {s.Form13, s.Form13.Image1, s.Form13.Button1};
    default: return {s.Form14, s.Form14.Image1, s.Form14.Button1};
    }
}

}  // namespace

class FiguresTest : public QObject {
    Q_OBJECT

private slots:
    void figureAndBackButton_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QRect>("picture");  // in the window's client area
        QTest::addColumn<QRect>("back");
        QTest::addColumn<bool>("bmp");
        QTest::addColumn<bool>("rightToLeft");

        QTest::newRow("Form10") << 10 << QRect(37, 29, 347, 368) << QRect(403, 160, 75, 113)
                                << false << false;
        QTest::newRow("Form11") << 11 << QRect(8, 8, 393, 305) << QRect(416, 120, 49, 89)
                                << false << false;
        // The only row with its button under the picture: the picture ends at 11 + 261 = 272 and
        // the button starts at 280.
        QTest::newRow("Form12") << 12 << QRect(12, 11, 423, 261) << QRect(176, 280, 75, 25)
                                << false << true;
        QTest::newRow("Form13") << 13 << QRect(9, 8, 381, 380) << QRect(400, 168, 49, 89)
                                << true << false;
        QTest::newRow("Form14") << 14 << QRect(9, 8, 508, 487) << QRect(526, 208, 49, 137)
                                << true << false;
    }

    // The picture box takes the picture's own size; both the figure and the
    // Back button lie wholly inside the window.
    void figureAndBackButton()
    {
        QFETCH(int, number);
        QFETCH(QRect, picture);
        QFETCH(QRect, back);
        QFETCH(bool, bmp);
        QFETCH(bool, rightToLeft);

        Courseware c;
        const Figure f = figure(c.screens, number);
        using Format = frame::PictureAsset::Format;
        QCOMPARE(f.picture.picture().format(), bmp ? Format::Bmp : Format::Jpeg);
        QVERIFY(!f.picture.picture().image().isNull());
        // mapTo turns the control's own origin into window coordinates, so the expected rectangles
        // hold whatever panels lie between the control and its window.
        QCOMPARE(QRect(f.picture.mapTo(&f.screen, QPoint(0, 0)), f.picture.size()), picture);
        QCOMPARE(QRect(f.back.mapTo(&f.screen, QPoint(0, 0)), f.back.size()), back);
        // The expected rectangles can stand in for the real ones here, because a mismatch above
        // would already have ended the test.
        QVERIFY(f.screen.rect().contains(picture));
        QVERIFY(f.screen.rect().contains(back));
        QCOMPARE(f.back.text(), QStringLiteral("العودة"));
        QCOMPARE(f.back.layoutDirection() == Qt::RightToLeft, rightToLeft);
    }

    void openingTwiceOnlyBringsItToTheFront_data()
    {
        QTest::addColumn<int>("number");
        for (int number = 10; number <= 14; ++number)
            QTest::newRow(qPrintable(QString("Form%1").arg(number))) << number;
    }

    void openingTwiceOnlyBringsItToTheFront()
    {
        QFETCH(int, number);
        Courseware c;
        const Figure f = figure(c.screens, number);
        const QString name = f.screen.objectName();
        f.screen.showScreen();
        // Covers the figure, so that the next showScreen has to raise it; the last call then meets
        // a figure already in front.
        c.screens.Form5.showScreen();
        f.screen.showScreen();
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form5", name}));
        f.screen.showScreen();
        QCOMPARE(c.pile(), (QStringList{"Form1", "Form5", name}));
    }

    void closing_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("closeBox");

        for (int number = 10; number <= 14; ++number)
            QTest::newRow(qPrintable(QString("Form%1 Back").arg(number))) << number << false;
        QTest::newRow("Form10 close box") << 10 << true;
        QTest::newRow("Form14 close box") << 14 << true;
    }

    // The window behind is whichever was shown last, here the main menu,
    // not the lesson that first opened the figure.
    void closing()
    {
        QFETCH(int, number);
        QFETCH(bool, closeBox);

        Courseware c;
        const Figure f = figure(c.screens, number);
        // The pile goes from Form1, Form5, figure to Form5, figure, Form1 and then Form5, Form1,
        // figure. Closing must therefore leave Form1 on top, although Form5 was in front when the
        // figure first opened.
        c.screens.Form5.showScreen();
        f.screen.showScreen();
        c.screens.Form1.showScreen();
        f.screen.showScreen();
        if (closeBox)
            f.screen.close();  // what the window manager does for the close box
        else
            clickOn(f.back);
        QVERIFY(f.screen.isHidden());
        QCOMPARE(c.pile(), (QStringList{"Form5", "Form1"}));
        // Closing a figure by either route must not count as ending the program.
        QCOMPARE(c.programEnded, 0);
    }
};

COURSEWARE_TEST_MAIN(FiguresTest)
#include "tst_figures.moc"
