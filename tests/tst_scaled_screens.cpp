// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen at every step, as a projector at 200 % shows it, against the
// same screen at 100 %: the 200 % frame, brought down to 100 % by averaging
// each 2 × 2 block of device pixels, must look like the 100 % frame, and every
// label's text must cover the same box. Text drawn at the wrong size, a
// picture drawn at the wrong scale or in the wrong place, shows here.
//
// Run plain and on a screen scaled to 200 % (QT_SCALE_FACTOR=2): the frames
// are rendered at both ratios either way.

#include "Fixture.h"

#include "app/Handout.h"

namespace {

QImage render(QWidget &screen, qreal ratio)
{
    QImage image(screen.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    screen.render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

// Each 2 × 2 block of device pixels as one pixel of their mean colour.
QImage halved(const QImage &image)
{
    QImage half(image.size() / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb p = image.pixel(2 * x + d.x(), 2 * y + d.y());
                r += qRed(p), g += qGreen(p), b += qBlue(p);
            }
            half.setPixel(x, y, qRgb(r / 4, g / 4, b / 4));
        }
    return half;
}

int distance(QRgb a, QRgb b)
{
    return std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
}

// The box of the pixels of `area` that stand out from `ground`: the text's ink.
QRect inkBox(const QImage &image, const QRect &area, QRgb ground)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (distance(image.pixel(x, y), ground) > 96)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The mean difference of the channels of `a` over `area` and of `b` over
// `area` moved by `shift`, 0 … 255.
double meanDifference(const QImage &a, const QImage &b, const QRect &area, QPoint shift = {})
{
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y + shift.y()));
        for (int x = area.left(); x <= area.right(); ++x)
            sum += distance(rowA[x], rowB[x + shift.x()]);
    }
    return double(sum) / (area.width() * area.height());
}

// Where `area` of `a` is found in `b`, within a few pixels: the move that
// matches best. Edges drawn at two scales differ a little; a picture drawn
// elsewhere or at another size matches best somewhere else.
QPoint bestMatch(const QImage &a, const QImage &b, const QRect &area)
{
    constexpr int kReach = 3;
    const QRect inside = area & b.rect().adjusted(kReach, kReach, -kReach, -kReach);
    QPoint best;
    double least = meanDifference(a, b, inside);
    for (int dy = -kReach; dy <= kReach; ++dy)
        for (int dx = -kReach; dx <= kReach; ++dx)
            if (const double d = meanDifference(a, b, inside, {dx, dy}); d < least - 0.5)
                least = d, best = {dx, dy};
    return best;
}

}  // namespace

class ScaledScreensTest : public QObject {
    Q_OBJECT

private slots:
    void everyStepAt200LooksLikeAt100()
    {
        Courseware c;
        int labelsSeen = 0;
        int picturesSeen = 0;
        app::walkLessons(c.screens, c.clock, [&](const app::Moment &moment) {
            if (QTest::currentTestFailed())
                return;  // the first difference says it
            frame::Screen &screen = moment.screen;
            const QString where = QStringLiteral("%1 at step %2 of topic %3")
                                      .arg(screen.objectName()).arg(moment.step).arg(moment.topic + 1);
            const QImage at100 = render(screen, 1);
            const QImage at200 = halved(render(screen, 2));
            // Text and pictures are drawn afresh at each scale: edges differ a
            // little, sizes and places not at all.
            const double mean = meanDifference(at100, at200, at100.rect());
            QVERIFY2(mean < 6, qPrintable(QStringLiteral("%1: mean difference %2").arg(where).arg(mean)));

            for (QWidget *control : screen.findChildren<QWidget *>()) {
                auto *picture = dynamic_cast<frame::Image *>(control);
                const QRect shown = control->visibleRegion().boundingRect();
                if (!picture || !control->isVisibleTo(&screen) || shown.width() < 16 || shown.height() < 16)
                    continue;
                const QRect area(control->mapTo(&screen, shown.topLeft()), shown.size());
                const QPoint match = bestMatch(at100, at200, area);
                QVERIFY2(match.isNull(),
                         qPrintable(QStringLiteral("%1: %2 at 200 % matches best %3, %4 px away")
                                        .arg(where, picture->pictureFile()).arg(match.x()).arg(match.y())));
                ++picturesSeen;
            }

            for (QWidget *control : screen.findChildren<QWidget *>()) {
                auto *label = dynamic_cast<frame::Label *>(control);  // no meta-object of its own
                if (!label)
                    continue;
                const QRect shown = label->visibleRegion().boundingRect();
                if (!label->isVisibleTo(&screen) || shown.isEmpty() || label->text().trimmed().isEmpty())
                    continue;
                const QRect area(label->mapTo(&screen, shown.topLeft()), shown.size());
                const QRgb ground = at100.pixel(area.topLeft());
                const QRect ink100 = inkBox(at100, area, ground);
                const QRect ink200 = inkBox(at200, area, ground);
                const auto off = [](int a, int b) { return qAbs(a - b) > 1; };
                QVERIFY2(!ink100.isEmpty() && !ink200.isEmpty() && !off(ink100.left(), ink200.left())
                             && !off(ink100.right(), ink200.right()) && !off(ink100.top(), ink200.top())
                             && !off(ink100.bottom(), ink200.bottom()),
                         qPrintable(QStringLiteral("%1: the label \"%2\" covers (%3,%4 %5×%6) at 100 % "
                                                   "but (%7,%8 %9×%10) at 200 %")
                                        .arg(where, label->text().trimmed())
                                        .arg(ink100.x()).arg(ink100.y()).arg(ink100.width()).arg(ink100.height())
                                        .arg(ink200.x()).arg(ink200.y()).arg(ink200.width()).arg(ink200.height())));
                ++labelsSeen;
            }
        });
        // The walk meets every picture and the labels of the three screens that have them.
        if (!QTest::currentTestFailed())
            QVERIFY2(labelsSeen > 50 && picturesSeen > 50,
                     qPrintable(QStringLiteral("%1 labels, %2 pictures").arg(labelsSeen).arg(picturesSeen)));
    }
};

COURSEWARE_TEST_MAIN(ScaledScreensTest)
#include "tst_scaled_screens.moc"
