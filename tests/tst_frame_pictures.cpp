// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: header read at build, pixels decoded once on first draw, damaged
// data drawn as an empty box; the three drawing modes of an Image; the 1x or
// 2x rendition drawn on screens at each scale.

#include "frame/Controls.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QtEndian>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

#include <algorithm>
#include <array>

using frame::Image;
using frame::PictureAsset;

namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

using Colours = std::array<QColor, 4>;
const Colours colours1x = {Qt::red, Qt::green, Qt::blue, Qt::white};
// The 2x fixtures use other colours, so that a drawing tells which one it shows.
const Colours colours2x = {Qt::cyan, Qt::magenta, Qt::yellow, Qt::darkGray};

// Four quadrants of pure colours, so sampling can be told from smoothing.
QImage quadrants(QSize size, const Colours &colours = colours1x)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, colours[0]);
    painter.fillRect(w, 0, size.width() - w, h, colours[1]);
    painter.fillRect(0, h, w, size.height() - h, colours[2]);
    painter.fillRect(w, h, size.width() - w, size.height() - h, colours[3]);
    return image;
}

// An uncompressed 24-bit BMP of black pixels.
QByteArray blackBmp(int width, int height)
{
    const qint64 pixels = qint64((width * 3 + 3) / 4 * 4) * height;
    QByteArray bytes(54 + pixels, '\0');
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    data[0] = 'B';
    data[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size()), data + 2);
    qToLittleEndian<quint32>(54, data + 10);
    qToLittleEndian<quint32>(40, data + 14);
    qToLittleEndian<qint32>(width, data + 18);
    qToLittleEndian<qint32>(height, data + 22);
    qToLittleEndian<quint16>(1, data + 26);
    qToLittleEndian<quint16>(24, data + 28);
    return bytes;
}

// `jpeg` with the size in its frame header replaced.
QByteArray declaringSize(QByteArray jpeg, int width, int height)
{
    auto *data = reinterpret_cast<uchar *>(jpeg.data());
    for (qsizetype at = 2; at + 9 < jpeg.size(); at += 2 + qFromBigEndian<quint16>(data + at + 2)) {
        if (data[at + 1] >= 0xC0 && data[at + 1] <= 0xC2) {  // start of frame
            qToBigEndian<quint16>(quint16(height), data + at + 5);
            qToBigEndian<quint16>(quint16(width), data + at + 7);
            return jpeg;
        }
    }
    qFatal("no frame header");
}

// A 9×7 picture with its 18×14 rendition.
void setTwoRenditions(Image &image)
{
    image.setPicture(encoded(quadrants({9, 7}), "BMP"), encoded(quadrants({18, 14}, colours2x), "JPG"));
}

// The image drawn on a black ground, as a screen of `ratio` device pixels per
// layout pixel would show it.
QImage drawn(QWidget &widget, qreal ratio = 1)
{
    QImage canvas(widget.size() * ratio, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::black);
    widget.render(&canvas, {}, {}, QWidget::DrawChildren);
    canvas.setDevicePixelRatio(1);
    return canvas;
}

// `source` stretched to `size` by plain pixel sampling.
QImage sampled(const QImage &source, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter(&image).drawImage(image.rect(), source);
    return image;
}

// Where a widget's area lies on a device of `ratio`: each edge on the device
// pixel boundary nearest to it, so that neighbours meet without a seam.
QRect deviceRect(const QRect &logical, qreal ratio)
{
    const QRectF exact = QTransform::fromScale(ratio, ratio).mapRect(QRectF(logical));
    return QRect(QPoint(qRound(exact.left()), qRound(exact.top())),
                 QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
}

bool near(QColor a, QColor b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

bool nearAny(QColor colour, const Colours &colours)
{
    return std::any_of(colours.begin(), colours.end(), [&](QColor c) { return near(colour, c); });
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void headerGivesTheSizeBeforeAnyDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PictureAsset::Format>("format");
        QTest::newRow("jpeg") << encoded(quadrants({37, 21}), "JPG") << PictureAsset::Format::Jpeg;
        QTest::newRow("bmp") << encoded(quadrants({37, 21}), "BMP") << PictureAsset::Format::Bmp;
    }
    void headerGivesTheSizeBeforeAnyDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(PictureAsset::Format, format);
        const PictureAsset picture(bytes);
        QCOMPARE(picture.format(), format);
        QCOMPARE(picture.size(), QSize(37, 21));
        const QColor corner = picture.image().pixelColor(1, 1);
        QVERIFY(corner.red() > 240 && corner.green() < 16 && corner.blue() < 16);
    }

    void decodedOnceAndKept()
    {
        const PictureAsset picture(encoded(quadrants({40, 30}), "JPG"));
        const QImage &first = picture.image();
        const qint64 key = first.cacheKey();
        const uchar *pixels = first.constBits();
        QCOMPARE(picture.image().cacheKey(), key);
        QCOMPARE(picture.image().constBits(), pixels);
    }

    // A picture that let go of its pixels decodes the same ones when drawn again.
    void forgottenPixelsComeBackTheSame()
    {
        PictureAsset picture(encoded(quadrants({40, 30}), "JPG"),
                             encoded(quadrants({80, 60}, colours2x), "JPG"));
        const QImage first = picture.pixels({40, 30}, 1), first2x = picture.pixels({80, 60}, 2);
        const QImage scaled = picture.pixels({50, 30}, 1.25);
        picture.forgetPixels();
        QVERIFY(!picture.holdsPixels());
        QCOMPARE(picture.pixels({40, 30}, 1), first);
        QCOMPARE(picture.pixels({80, 60}, 2), first2x);
        QCOMPARE(picture.pixels({50, 30}, 1.25), scaled);
    }

    void damagedDataDrawsAnEmptyBox_data()
    {
        const QByteArray good = encoded(quadrants({64, 48}), "JPG");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray(500, '\x5a');
        QTest::newRow("jpeg signature only") << QByteArray("\xFF\xD8\xFF", 3);
        QTest::newRow("truncated to the header") << good.left(good.size() / 4);
        QTest::newRow("truncated halfway") << good.left(good.size() / 2);
        QByteArray scrambled = good;
        for (qsizetype i = scrambled.size() / 3; i < scrambled.size() - 2; i += 7)
            scrambled[i] = char(0xFF);
        QTest::newRow("scrambled scan") << scrambled;
        QTest::newRow("bmp header only") << encoded(quadrants({8, 8}), "BMP").left(40);
        const QByteArray bmp = encoded(quadrants({8, 8}), "BMP");
        QTest::newRow("bmp one byte short") << bmp.chopped(1);
        QByteArray longer = bmp;
        qToLittleEndian<quint32>(quint32(bmp.size() + 4), longer.data() + 2);
        QTest::newRow("bmp declaring more bytes than it has") << longer;
        QByteArray indexed = bmp;
        indexed[28] = 8;
        QTest::newRow("bmp of 8 bits per pixel") << indexed;
        // Files that once cost gigabytes or seconds, or drew a truncated file whole.
        const QDir corpus(QStringLiteral(PICTURE_CORPUS));
        for (const QString &name : corpus.entryList({QStringLiteral("hostile-*")})) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
    }
    void damagedDataDrawsAnEmptyBox()
    {
        QFETCH(QByteArray, bytes);
        Image image;
        image.setGeometry(0, 0, 64, 48);
        image.setPicture(bytes);
        QVERIFY(image.picture().image().isNull());
        const QImage canvas = drawn(image);
        QCOMPARE(canvas.pixelColor(32, 24), QColor(Qt::black));
    }

    // A header beyond the limits is damage before anything is allocated;
    // up to them, a picture is read whatever its proportions.
    void sizeLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        const QByteArray jpeg = encoded(quadrants({16, 16}), "JPG");
        const int side = frame::kMaxPictureSide;
        const QList<std::pair<QSize, bool>> sizes = {
            {{side, 1}, true}, {{side + 1, 1}, false}, {{1, side}, true}, {{1, side + 1}, false},
            {{2048, 2048}, true}, {{2049, 2048}, false}, {{65500, 65500}, false},
        };
        for (const auto &[size, accepted] : sizes) {
            const QSize expected = accepted ? size : QSize();
            const QByteArray name = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow("jpeg " + name) << declaringSize(jpeg, size.width(), size.height()) << expected;
            if (qint64(size.width()) * size.height() < 2 * frame::kMaxPicturePixels)  // files of a few MB
                QTest::newRow("bmp " + name) << blackBmp(size.width(), size.height()) << expected;
        }
    }
    void sizeLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const PictureAsset picture(bytes);
        QCOMPARE(picture.size(), size);
        if (size.isValid() && picture.format() == PictureAsset::Format::Bmp)
            QCOMPARE(picture.image().size(), size);
    }

    // Memory running out while decoding ends the decode as damage.
    void outOfMemoryIsDamage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("jpeg") << encoded(quadrants({2048, 2048}), "JPG");
        QTest::newRow("bmp") << blackBmp(2048, 2048);
    }
    void outOfMemoryIsDamage()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves far more address space than any limit would allow");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        QSKIP("AddressSanitizer reserves far more address space than any limit would allow");
#endif
#endif
#ifdef Q_OS_WIN
        QSKIP("The process's address space is limited with setrlimit, which Windows lacks");
#else
        QFETCH(QByteArray, bytes);
        const PictureAsset picture(bytes);
        QCOMPARE(picture.size(), QSize(2048, 2048));
        // Leave the process a few megabytes of address space: less than the
        // 16 MB of decoded pixels.
        QFile statm(QStringLiteral("/proc/self/statm"));
        QVERIFY(statm.open(QIODevice::ReadOnly));
        const qint64 pages = statm.readAll().split(' ').first().toLongLong();
        rlimit saved{};
        getrlimit(RLIMIT_AS, &saved);
        rlimit tight = saved;
        tight.rlim_cur = rlim_t(pages * getpagesize() + 4 * 1024 * 1024);
        QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
        const bool empty = picture.image().isNull();
        setrlimit(RLIMIT_AS, &saved);
        QVERIFY(empty);
#endif
    }

    void stretchSamplesWithoutSmoothing()
    {
        Image image;
        image.setPicture(encoded(quadrants({10, 10}), "BMP"));
        image.setStretch(true);
        image.setGeometry(0, 0, 33, 17);
        const QImage canvas = drawn(image);
        const QList<QColor> sources = {Qt::red, Qt::green, Qt::blue, Qt::white};
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                QVERIFY2(sources.contains(canvas.pixelColor(x, y)),
                         qPrintable(QStringLiteral("blended pixel at %1,%2").arg(x).arg(y)));
        QCOMPARE(canvas.pixelColor(32, 16), QColor(Qt::white));
    }

    void placement_data()
    {
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<bool>("center");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QRect>("expected");
        // A 9×7 picture.
        QTest::newRow("1:1 from the top-left, clipped") << false << false << QSize(5, 5) << QRect(0, 0, 9, 7);
        QTest::newRow("centred in a larger box") << false << true << QSize(20, 10) << QRect(5, 1, 9, 7);
        // (4 - 9) / 2 = -2 and (4 - 7) / 2 = -1, rounded toward zero.
        QTest::newRow("centred in a smaller box") << false << true << QSize(4, 4) << QRect(-2, -1, 9, 7);
        QTest::newRow("autosize takes the picture's size") << true << false << QSize(30, 30) << QRect(0, 0, 9, 7);
    }
    void placement()
    {
        QFETCH(bool, autoSize);
        QFETCH(bool, center);
        QFETCH(QSize, box);
        QFETCH(QRect, expected);
        Image image;
        image.setPicture(encoded(quadrants({9, 7}), "BMP"));
        image.setGeometry(QRect(QPoint(0, 0), box));
        image.setAutoSize(autoSize);
        image.setCenter(center);
        image.applyAutoSize();
        QCOMPARE(image.pictureRect(), expected);
        if (autoSize)
            QCOMPARE(image.size(), QSize(9, 7));
    }

    // At whole ratios a picture keeps plain pixel sampling: at 100 % exactly
    // as it has always been drawn, from the 1x picture; at 200 % the same
    // from the 2x picture, pixel for pixel when it fits its box.
    void wholeRatiosSample_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<QSize>("box");
        for (const qreal ratio : {1.0, 2.0}) {
            const QByteArray scale = QByteArray::number(int(ratio * 100)) + " %, ";
            QTest::newRow(scale + "1:1") << ratio << false << QSize(9, 7);
            QTest::newRow(scale + "1:1 centred in a larger box") << ratio << false << QSize(14, 10);
            QTest::newRow(scale + "stretched larger") << ratio << true << QSize(33, 17);
            QTest::newRow(scale + "stretched smaller") << ratio << true << QSize(5, 4);
        }
    }
    void wholeRatiosSample()
    {
        QFETCH(qreal, ratio);
        QFETCH(bool, stretch);
        QFETCH(QSize, box);
        Image image;
        setTwoRenditions(image);
        image.setStretch(stretch);
        image.setCenter(true);
        image.setGeometry(QRect(QPoint(0, 0), box));
        const QImage &source = ratio == 1 ? image.picture().image() : image.picture().image2x();
        QCOMPARE(source.size(), QSize(9, 7) * ratio);
        const QRect target(image.pictureRect().topLeft() * ratio, image.pictureRect().size() * ratio);
        QImage expected(box * ratio, QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter(&expected).drawImage(target.topLeft(), sampled(source, target.size()));
        QCOMPARE(drawn(image, ratio), expected);
    }

    // Between and above whole ratios, the 2x picture resampled smoothly to
    // the box's device pixels, covering all of them.
    void otherRatiosResampleTheSharpPicture_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("stretch");
        for (const qreal ratio : {1.25, 1.5, 1.75, 3.0}) {
            const QByteArray scale = QByteArray::number(int(ratio * 100)) + " %";
            QTest::newRow(scale + ", 1:1") << ratio << false;
            QTest::newRow(scale + ", stretched") << ratio << true;
        }
    }
    void otherRatiosResampleTheSharpPicture()
    {
        QFETCH(qreal, ratio);
        QFETCH(bool, stretch);
        QWidget ground;  // at an odd place, so the box starts inside a device pixel
        ground.resize(40, 30);
        Image image;
        image.setParent(&ground);
        setTwoRenditions(image);
        image.setStretch(stretch);
        image.setGeometry(3, 5, stretch ? 29 : 9, stretch ? 21 : 7);
        const QImage canvas = drawn(ground, ratio);
        const QRect box = deviceRect(image.geometry(), ratio);
        bool smoothed = false;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor colour = canvas.pixelColor(x, y);
                QVERIFY2(colour != QColor(Qt::black), qPrintable(QStringLiteral("uncovered device pixel %1,%2").arg(x).arg(y)));
                QVERIFY2(!nearAny(colour, colours1x), qPrintable(QStringLiteral("1x colour at %1,%2").arg(x).arg(y)));
                smoothed = smoothed || !nearAny(colour, colours2x);
            }
        }
        QVERIFY(smoothed);
        QVERIFY(near(canvas.pixelColor(box.topLeft() + QPoint(1, 1)), colours2x[0]));
        QVERIFY(near(canvas.pixelColor(box.bottomRight() - QPoint(1, 1)), colours2x[3]));
    }

    // A screen at 100 % leaves the 2x picture undecoded: its bytes are read
    // only when a scaled screen first draws it.
    void sharpPictureDecodedOnlyWhenDrawnScaled()
    {
        QByteArray bytes2x = encoded(quadrants({18, 14}, colours2x), "JPG");
        Image image;
        image.setPicture(encoded(quadrants({9, 7}), "BMP"), QByteArray::fromRawData(bytes2x.constData(), bytes2x.size()));
        image.setGeometry(0, 0, 9, 7);
        QVERIFY(near(drawn(image, 1).pixelColor(1, 1), colours1x[0]));
        bytes2x.fill('\x5a');  // unreadable from now on: scaled screens fall back to the 1x picture
        QVERIFY(near(drawn(image, 2).pixelColor(1, 1), colours1x[0]));
    }

    // Scaled once per box size, and kept for two sizes: a box moving on a
    // screen at 125 % covers one of two device sizes by turns.
    void scaledOncePerBoxSize()
    {
        PictureAsset picture(encoded(quadrants({9, 7}), "BMP"), encoded(quadrants({18, 14}, colours2x), "JPG"));
        for (const qreal ratio : {1.0, 1.25, 2.0}) {
            const qint64 wide = picture.pixels({31, 17}, ratio).cacheKey();
            const qint64 narrow = picture.pixels({30, 17}, ratio).cacheKey();
            QCOMPARE(picture.pixels({30, 17}, ratio).size(), QSize(30, 17));
            QCOMPARE(picture.pixels({31, 17}, ratio).cacheKey(), wide);
            QCOMPARE(picture.pixels({30, 17}, ratio).cacheKey(), narrow);
        }
    }

    // On a real screen (this test also runs on one scaled to 200 %), the
    // drawing matches the one made off screen at the screen's ratio.
    void shownOnTheScreen()
    {
        QWidget window;
        window.resize(60, 40);
        Image image;
        image.setParent(&window);
        setTwoRenditions(image);
        image.setGeometry(7, 5, 9, 7);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // What the window system holds, not a fresh rendering. (The offscreen
        // screen hands over only the first width × height device pixels; the
        // picture lies within them.)
        const QPixmap shot = window.screen()->grabWindow(window.winId());
        const qreal ratio = window.devicePixelRatio();
        const QImage &source = ratio > 1 ? image.picture().image2x() : image.picture().image();
        const QRect box(image.pos() * ratio, image.size() * ratio);
        QImage pixels = shot.toImage().convertToFormat(QImage::Format_RGB32).copy(box);
        pixels.setDevicePixelRatio(1);
        QCOMPARE(pixels, sampled(source, box.size()));
    }

    // A picture slides one pixel per step across another on a panel; after
    // every step, what the window holds is what a fresh drawing gives,
    // whether the moving picture covers its box or lets the ground show.
    void movingPictureLeavesTheWindowAsDrawnAfresh_data()
    {
        const QByteArray good = encoded(quadrants({24, 16}), "JPG");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("center");
        QTest::newRow("stretched over its box") << good << true << false;
        QTest::newRow("centred in a larger box") << good << false << true;
        QTest::newRow("damaged") << good.left(good.size() / 2) << true << false;
    }
    void movingPictureLeavesTheWindowAsDrawnAfresh()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, stretch);
        QFETCH(bool, center);
        QWidget window;
        window.setGeometry(50, 50, 120, 90);
        frame::Panel panel;
        panel.setParent(&window);
        panel.setColour(Qt::yellow);
        panel.setGeometry(10, 10, 100, 70);
        Image beneath;
        beneath.setParent(&panel);
        beneath.setPicture(encoded(quadrants({10, 10}), "BMP"));
        beneath.setStretch(true);
        beneath.setGeometry(30, 20, 40, 30);
        Image moving;
        moving.setParent(&panel);
        moving.setPicture(bytes);
        moving.setStretch(stretch);
        moving.setCenter(center);
        moving.setGeometry(-20, -10, 36, 28);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int step = 0; step < 60; ++step) {
            frame::setLeft(moving, moving.x() + 1);
            frame::setTop(moving, moving.y() + (step < 40 ? 1 : -1));
            QCoreApplication::processEvents();
            // On a scaled screen the offscreen platform hands over only the
            // first width × height device pixels of the window: compare those.
            QImage held = window.screen()->grabWindow(window.winId()).toImage();
            held.setDevicePixelRatio(1);
            QImage fresh = window.grab().toImage().copy(held.rect());
            fresh.setDevicePixelRatio(1);
            QVERIFY2(held.convertToFormat(QImage::Format_RGB32) == fresh.convertToFormat(QImage::Format_RGB32),
                     qPrintable(QStringLiteral("step %1").arg(step)));
        }
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_frame_pictures.moc"
