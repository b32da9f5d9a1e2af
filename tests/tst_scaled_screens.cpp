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

// The mean difference of the two pictures' channels, 0 … 255.
double meanDifference(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += distance(a.pixel(x, y), b.pixel(x, y));
    return double(sum) / (a.width() * a.height());
}

}  // namespace

class ScaledScreensTest : public QObject {
    Q_OBJECT

private slots:
    void everyStepAt200LooksLikeAt100()
    {
        Courseware c;
        int labelsSeen = 0;
        app::walkLessons(c.screens, c.clock, [&](const app::Moment &moment) {
            frame::Screen &screen = moment.screen;
            const QString where = QStringLiteral("%1 at step %2 of topic %3")
                                      .arg(screen.objectName()).arg(moment.step).arg(moment.topic + 1);
            const QImage at100 = render(screen, 1);
            const QImage at200 = halved(render(screen, 2));
            // Text and pictures are drawn afresh at each scale: edges differ a
            // little, sizes and places not at all.
            const double mean = meanDifference(at100, at200);
            QVERIFY2(mean < 6, qPrintable(QStringLiteral("%1: mean difference %2").arg(where).arg(mean)));

            for (frame::Label *label : screen.findChildren<frame::Label *>()) {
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
        // The walk meets the labels of the three screens that have them.
        QVERIFY2(labelsSeen > 50, qPrintable(QString::number(labelsSeen)));
    }
};

COURSEWARE_TEST_MAIN(ScaledScreensTest)
#include "tst_scaled_screens.moc"
