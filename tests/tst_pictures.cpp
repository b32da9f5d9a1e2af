// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture of the courseware: embedded, of its format and exact pixel
// size, decodable, and held by the Image control named after it, with a 2x
// rendition that covers its box pixel for pixel on a screen at 200 %.

#include "Fixture.h"

#include <QIcon>
#include <QSet>
#include <QtEndian>

namespace {

// The kind picks both the file extension and the header checks: the two JPEG kinds share .jpg and
// differ only in the frame marker expected, while Bmp leads to the bitmap header instead.
enum Kind { Baseline, Progressive, Bmp };

// One picture as it must be embedded. The name has no extension, since the test adds it from the
// kind, and it also labels the test row.
struct Expected {
    const char *name;
    Kind kind;
    // Pixels of the 1x picture, compared exactly with what PictureAsset reports and with the
    // decoded image.
    int width, height;
};

// One row for each Image control, so a picture used on two screens has two rows.
// everyImageControlHoldsItsPicture compares the length of this table with the number of controls
// found, so adding or removing a control means changing the table too.
const Expected pictures[] = {
        {"Form2_Image1", Baseline, 220, 270},
        {"Form2_Image2", Baseline, 236, 280},
        {"Form2_Image3", Baseline, 371, 451},
        {"Form2_Image4", Progressive, 154, 230},
        {"Form2_Image5", Baseline, 180, 247},
        {"Form3_Image1", Baseline, 104, 34},
        {"Form3_Image2", Baseline, 97, 36},
        {"Form3_Image3", Baseline, 109, 32},
        {"Form3_Image4", Baseline, 194, 160},
        {"Form4_Image1", Baseline, 143, 126},
        {"Form4_Image2", Baseline, 248, 105},
        {"Form4_Image3", Baseline, 240, 91},
        {"Form4_Image4", Baseline, 252, 109},
        {"Form4_Image5", Baseline, 288, 71},
        {"Form5_Image1", Baseline, 265, 35},
        {"Form5_Image2", Baseline, 69, 27},
        {"Form5_Image3", Baseline, 65, 25},
        {"Form5_Image4", Baseline, 67, 22},
        {"Form5_Image5", Baseline, 379, 56},
        {"Form5_Image6", Baseline, 230, 54},
        {"Form5_Image7", Baseline, 346, 54},
        {"Form5_Image8", Baseline, 296, 145},
        {"Form5_Image9", Baseline, 61, 30},
        {"Form5_Image10", Baseline, 50, 33},
        {"Form5_Image11", Baseline, 245, 68},
        {"Form5_Image12", Baseline, 295, 69},
        {"Form5_Image13", Baseline, 327, 64},
        {"Form5_Image14", Baseline, 128, 70},
        {"Form5_Image15", Baseline, 231, 100},
        {"Form6_Image1", Baseline, 371, 36},
        {"Form6_Image2", Baseline, 377, 35},
        {"Form6_Image3", Baseline, 359, 37},
        {"Form6_Image4", Baseline, 355, 35},
        {"Form6_Image5", Bmp, 381, 380},
        {"Form6_Image6", Baseline, 254, 73},
        {"Form6_Image7", Baseline, 127, 218},
        {"Form6_Image8", Baseline, 87, 26},
        {"Form6_Image9", Baseline, 345, 90},
        {"Form6_Image10", Baseline, 109, 26},
        {"Form6_Image11", Baseline, 264, 210},
        {"Form7_Image1", Baseline, 149, 71},
        {"Form7_Image2", Baseline, 217, 37},
        {"Form7_Image3", Baseline, 191, 31},
        {"Form8_Image1", Baseline, 265, 36},
        {"Form8_Image2", Baseline, 424, 92},
        {"Form8_Image3", Baseline, 256, 192},
        {"Form8_Image4", Baseline, 114, 34},
        {"Form8_Image5", Baseline, 261, 74},
        {"Form8_Image6", Baseline, 85, 49},
        {"Form8_Image7", Baseline, 335, 75},
        {"Form8_Image8", Baseline, 251, 155},
        {"Form8_Image9", Baseline, 85, 49},
        {"Form8_Image10", Baseline, 355, 71},
        {"Form9_Image1", Baseline, 191, 31},
        {"Form9_Image2", Baseline, 486, 86},
        {"Form9_Image3", Baseline, 514, 80},
        {"Form9_Image4", Baseline, 365, 65},
        {"Form9_Image5", Baseline, 200, 72},
        {"Form9_Image6", Baseline, 183, 68},
        {"Form9_Image7", Baseline, 191, 99},
        {"Form9_Image8", Baseline, 135, 135},
        {"Form10_Image1", Baseline, 347, 368},
        {"Form11_Image1", Baseline, 393, 305},
        {"Form12_Image1", Baseline, 423, 261},
        {"Form13_Image1", Bmp, 381, 380},
        {"Form14_Image1", Bmp, 508, 487},
};

// The JPEG frame marker: SOF0 for baseline, SOF2 for progressive; and the
// number of colour components it declares.
struct JpegFrame {
    // Stays 0 when the walk meets no frame header, which matches neither expected marker and so
    // fails the test.
    int marker = 0;
    int components = 0;
    bool jfif = false;
};

// Walks the segments from the start of the file up to the first frame header, without decoding
// anything. A JFIF segment is noticed only if it comes before that header, because the walk ends
// there.
JpegFrame jpegFrame(const QByteArray &bytes)
{
    JpegFrame frame;
    // Skips the two-byte start-of-image marker, which has no length field.
    qsizetype at = 2;
    // Four bytes are needed for a marker and its length. The cast matters where char is signed: a
    // plain 0xFF byte would compare as -1 and end the walk at once.
    while (at + 4 <= bytes.size() && uchar(bytes[at]) == 0xFF) {
        const int marker = uchar(bytes[at + 1]);
        const int length = qFromBigEndian<quint16>(bytes.constData() + at + 2);
        // The explicit length 5 keeps the terminating zero in the comparison. On a truncated file
        // mid() returns fewer bytes, so the comparison is simply false.
        if (marker == 0xE0)
            frame.jfif = bytes.mid(at + 4, 5) == QByteArray("JFIF\0", 5);
        // The range stops at 0xC2 because 0xC4 marks Huffman tables, not a frame.
        if (marker >= 0xC0 && marker <= 0xC2) {
            frame.marker = marker;
            // The component count follows marker (2 bytes), length (2), precision (1), height (2)
            // and width (2), hence offset 9.
            frame.components = uchar(bytes[at + 9]);
            break;
        }
        // The length counts its own two bytes but not the marker's. A segment at 2 with length 16
        // therefore puts the next one at 2 + 2 + 16 = 20.
        at += 2 + length;
    }
    return frame;
}

// Every Image control of every screen, with where it is ("Form5: the Image
// at 10,20"). The frame's controls carry no meta-object of their own.
std::vector<std::pair<QString, frame::Image *>> everyImage()
{
    // The pointers belong to the screens, so a caller needs a Courseware that outlives the list.
    std::vector<std::pair<QString, frame::Image *>> images;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *screen = dynamic_cast<frame::Screen *>(widget);
        if (!screen)
            continue;
        // The search goes through all depths, so pictures inside panels are found too; their x and
        // y are then relative to the panel, not to the screen.
        for (QWidget *control : screen->findChildren<QWidget *>())
            if (auto *image = dynamic_cast<frame::Image *>(control))
                images.emplace_back(QStringLiteral("%1: the Image at %2,%3").arg(screen->objectName()).arg(image->x()).arg(image->y()), image);
    }
    return images;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void embeddedWithItsFormatAndSize_data()
    {
        QTest::addColumn<int>("index");
        // Rows carry an index into the table, which spares registering Expected as a meta-type.
        for (int i = 0; i < int(std::size(pictures)); ++i)
            QTest::newRow(pictures[i].name) << i;
    }
    void embeddedWithItsFormatAndSize()
    {
        QFETCH(int, index);
        const Expected &expected = pictures[index];
        const QString file = QString::fromLatin1(expected.name)
                             + (expected.kind == Bmp ? QLatin1String(".bmp") : QLatin1String(".jpg"));
        const QByteArray bytes = frame::embeddedPicture(file);
        QVERIFY2(!bytes.isEmpty(), qPrintable(file + " is not embedded"));
        if (expected.kind == Bmp) {
            QVERIFY(bytes.startsWith("BM"));
            // The file header takes 14 bytes and the bit count lies 14 bytes into the info header
            // after it: 14 + 14 = 28. The compression field follows at 30. Both are little-endian,
            // unlike the JPEG lengths.
            QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));  // bits
            QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 30), quint32(0));   // BI_RGB
        } else {
            const JpegFrame frame = jpegFrame(bytes);
            QVERIFY(frame.jfif);
            QCOMPARE(frame.components, 3);
            QCOMPARE(frame.marker, expected.kind == Progressive ? 0xC2 : 0xC0);
        }
        const frame::PictureAsset picture(bytes);
        QCOMPARE(picture.size(), QSize(expected.width, expected.height));
        QCOMPARE(picture.image().size(), picture.size());
    }

    void everyImageControlHoldsItsPicture()
    {
        Courseware c;
        const auto images = everyImage();
        for (const auto &[where, image] : images)
            QVERIFY2(!image->picture().isNull(), qPrintable(where + QStringLiteral(" is without its picture")));
        // Without this count the loop above would also pass if no control were found at all.
        QCOMPARE(int(images.size()), int(std::size(pictures)));
    }

    // The screens' icon is drawn for 16 colours: the ground all round its
    // edge, the feed pure red, no colour beyond the sixteen; displays of twice
    // the density get the same drawing at 64 × 64 instead of a blurred 32.
    void windowIconIsDrawnForSixteenColours()
    {
        const QIcon icon = app::windowIcon();
        // The ratio is given as 1.0 so that the result does not depend on the screen the test runs
        // on.
        const QImage image = icon.pixmap(QSize(32, 32), 1.0).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        // The corner stands for the ground, and every other edge pixel must equal it exactly,
        // alpha included.
        const QRgb ground = image.pixel(0, 0);
        QVERIFY(qBlue(ground) > 2 * qRed(ground));
        QSet<QRgb> colours;
        bool red = false;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = image.pixel(x, y);
                colours.insert(pixel);
                // The limits leave room for slightly different reds; one such pixel is enough.
                red = red || (qRed(pixel) > 200 && qGreen(pixel) < 64 && qBlue(pixel) < 64);
                if (x == 0 || y == 0 || x == 31 || y == 31)
                    QVERIFY2(pixel == ground, qPrintable(QStringLiteral("drawing touches the edge at %1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(colours.size() <= 16);
        QVERIFY(red);
        // A pixmap's size is in device pixels, so 32 at ratio 2.0 gives 64.
        QCOMPARE(icon.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
    }

    // Equal cache keys mean that pixels() returned the very 2x image and not a scaled copy, which
    // a comparison of sizes could not tell.
    void everyPictureIsSharpAt200Percent()
    {
        Courseware c;
        for (const auto &[where, image] : everyImage()) {
            const frame::PictureAsset &picture = image->picture();
            // The rectangle is in logical pixels: a box of 104×34 needs a rendition of exactly
            // 208×68.
            const QSize device = image->pictureRect().size() * 2;
            QVERIFY2(picture.image2x().size() == device,
                     qPrintable(where + QStringLiteral(" has no 2x picture of %1×%2").arg(device.width()).arg(device.height())));
            // Drawn as it is, neither sampled nor smoothed.
            QCOMPARE(picture.pixels(device, 2).cacheKey(), picture.image2x().cacheKey());
        }
    }

    // Compares whole files byte for byte. Two empty results would be equal as well, but the
    // embedding test already rejects an empty file for each of these names.
    void twinPicturesAreTwoCopiesOfOneFile()
    {
        QCOMPARE(frame::embeddedPicture("Form7_Image3.jpg"), frame::embeddedPicture("Form9_Image1.jpg"));
        QCOMPARE(frame::embeddedPicture("Form8_Image6.jpg"), frame::embeddedPicture("Form8_Image9.jpg"));
    }
};

COURSEWARE_TEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
