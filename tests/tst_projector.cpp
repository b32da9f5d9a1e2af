// SPDX-License-Identifier: GPL-3.0-or-later
// Starting for a projector: the screen chosen among several, the scale chosen
// for it, and where the windows then lie. Every window of the courseware, at
// that scale and with the classic frame around it, must lie inside the
// screen's available area, the whole layout centred on it.

#include "Fixture.h"

#include "app/Projector.h"

class ProjectorTest : public QObject {
    Q_OBJECT

private slots:
    // Displays as "NAME WIDTHxHEIGHT" and ", primary" for the primary one.
    void theProjectorsScreen_data()
    {
        QTest::addColumn<QStringList>("displays");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("chosen");  // -1: none
        const QString laptop = "eDP-1 1366x768, primary";
        QTest::newRow("one screen") << QStringList{laptop} << "" << 0;
        QTest::newRow("laptop, then a smaller projector") << QStringList{laptop, "HDMI-1 1024x768"} << "" << 1;
        QTest::newRow("projector, then the laptop") << QStringList{"HDMI-1 1920x1080", laptop} << "" << 0;
        QTest::newRow("the projector primary") << QStringList{"HDMI-1 1920x1080, primary", "eDP-1 1366x768"}
                                               << "" << 1;
        QTest::newRow("two beside the primary: the larger")
            << QStringList{laptop, "DP-1 1280x1024", "HDMI-1 1920x1080"} << "" << 2;
        QTest::newRow("two equal beside the primary: the first")
            << QStringList{laptop, "DP-1 1920x1080", "HDMI-1 1920x1080"} << "" << 1;
        QTest::newRow("named") << QStringList{laptop, "HDMI-1 1920x1080"} << "HDMI-1" << 1;
        QTest::newRow("the primary named") << QStringList{laptop, "HDMI-1 1920x1080"} << "eDP-1" << 0;
        QTest::newRow("numbered") << QStringList{laptop, "HDMI-1 1920x1080"} << "1" << 0;
        QTest::newRow("a number past the last") << QStringList{laptop, "HDMI-1 1920x1080"} << "3" << -1;
        QTest::newRow("a name that is not there") << QStringList{laptop, "HDMI-1 1920x1080"} << "VGA-1" << -1;
        QTest::newRow("names are whole") << QStringList{laptop, "HDMI-1 1920x1080"} << "HDMI" << -1;
    }

    void theProjectorsScreen()
    {
        QFETCH(QStringList, displays);
        QFETCH(QString, wanted);
        QFETCH(int, chosen);
        QList<app::Display> given;
        for (const QString &display : displays) {
            const QStringList words = QString(display).remove(',').split(' ');
            const QStringList size = words[1].split('x');
            given.push_back({words[0], QRect(0, 0, size[0].toInt(), size[1].toInt()),
                             words.contains("primary")});
        }
        QCOMPARE(app::projectorDisplay(given, wanted).value_or(-1), chosen);
    }

    // The layouts' own places: from Form14's top-left corner to the far
    // edges of Form14's and Form10's client areas.
    void theLayoutSpansTheFigureWindows()
    {
        Courseware c;
        QCOMPARE(app::layoutBounds(c.screens), QRect(188, 19, 584, 536));
    }

    void everyWindowFitsCentred_data()
    {
        QTest::addColumn<QRect>("available");  // device pixels
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPoint>("origin");  // the screen's corner
        // The layouts need 592 × 563 px with the classic frame.
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << 1.0 << QPoint();
        QTest::newRow("800x600 with a task bar") << QRect(0, 0, 800, 570) << 1.0 << QPoint();
        QTest::newRow("smaller than the layouts") << QRect(0, 0, 640, 480) << 1.0 << QPoint();
        QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << 1.25 << QPoint();
        QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << 1.25 << QPoint();
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << 1.25 << QPoint();
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << 1.75 << QPoint();
        QTest::newRow("1920x1080, panel at the top") << QRect(0, 32, 1920, 1048) << 1.75 << QPoint();
        QTest::newRow("1920x1200") << QRect(0, 0, 1920, 1200) << 2.0 << QPoint();
        QTest::newRow("2560x1440") << QRect(0, 0, 2560, 1440) << 2.5 << QPoint();
        QTest::newRow("3840x2160") << QRect(0, 0, 3840, 2160) << 3.75 << QPoint();
        QTest::newRow("second screen to the right") << QRect(1920, 0, 1366, 768) << 1.25 << QPoint(1920, 0);
        QTest::newRow("second screen, panel at its top")
            << QRect(1366, 27, 1920, 1053) << 1.75 << QPoint(1366, 0);
        // The width decides on a portrait screen.
        QTest::newRow("1080x1920") << QRect(0, 0, 1080, 1920) << 1.75 << QPoint();
    }

    void everyWindowFitsCentred()
    {
        QFETCH(QRect, available);
        QFETCH(qreal, scale);
        QFETCH(QPoint, origin);
        Courseware c;
        const QRect bounds = app::layoutBounds(c.screens);
        QCOMPARE(app::fittingScale(bounds.size(), available.size()), scale);

        // As Qt gives the free area to a program scaled by `scale`: measured
        // from the screen's corner in layout pixels.
        const QRect scaled((QPointF(available.topLeft() - origin) / scale).toPoint() + origin,
                           (QSizeF(available.size()) / scale).toSize());
        const QPoint shift = app::centringShift(bounds, scaled, scale);
        app::shiftWindows(c.screens, shift);
        const QSize frame(frame::kFrameWidth, frame::kFrameHeight);
        const bool room = QSize(bounds.size() + frame).boundedTo(available.size())
                          == bounds.size() + frame;
        QRectF all;
        for (frame::Screen *screen : c.screens.all()) {
            // As the window system places it: the frame's corner at the scaled
            // place, the client area scaled, the frame around it not.
            const QRectF onScreen(QPointF(screen->pos() - origin) * scale + QPointF(origin),
                                  QSizeF(screen->size()) * scale + QSizeF(frame));
            all |= onScreen;
            if (room)
                QVERIFY2(QRectF(available).contains(onScreen),
                         qPrintable(screen->objectName() + " lies outside the screen"));
        }
        if (!room) {
            // Too small even at 100 %: no title bar out of reach.
            QVERIFY(all.left() >= available.left() && all.top() >= available.top());
            return;
        }
        const qreal left = all.left() - available.left(), right = available.right() + 1 - all.right();
        const qreal top = all.top() - available.top(), bottom = available.bottom() + 1 - all.bottom();
        QVERIFY2(qAbs(left - right) <= 2 * scale && qAbs(top - bottom) <= 2 * scale,
                 qPrintable(QStringLiteral("margins %1, %2, %3, %4").arg(left).arg(top).arg(right).arg(bottom)));
    }

    // One more step would not fit: the scale is the largest.
    void theNextStepWouldNotFit_data() { everyWindowFitsCentred_data(); }
    void theNextStepWouldNotFit()
    {
        QFETCH(QRect, available);
        QFETCH(qreal, scale);
        Courseware c;
        const QRect bounds = app::layoutBounds(c.screens);
        const QSizeF larger = QSizeF(bounds.size()) * (scale + 0.25)
                              + QSizeF(frame::kFrameWidth, frame::kFrameHeight);
        QVERIFY(larger.width() > available.width() || larger.height() > available.height());
    }
};

COURSEWARE_TEST_MAIN(ProjectorTest)
#include "tst_projector.moc"
