// Pictures: header read at build, pixels decoded once on first draw, damaged
// data drawn as an empty box; the three drawing modes of an Image.

#include "frame/Controls.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>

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

// Four quadrants of pure colours, so sampling can be told from smoothing.
QImage quadrants(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::white);
    return image;
}

// The image drawn on a black ground, as the screen would show it.
QImage drawn(Image &image)
{
    QImage canvas(image.size(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    image.render(&canvas, {}, {}, QWidget::DrawChildren);
    return canvas;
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
};

QTEST_MAIN(PicturesTest)
#include "tst_frame_pictures.moc"
