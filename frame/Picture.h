// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>

namespace frame {

// The largest picture accepted: far above the courseware's own (the widest
// is 514 px, the tallest 451 px; twice that for the 2x renditions), far below
// what could exhaust memory. A header declaring more is damage, rejected
// before anything is allocated.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr qint64 kMaxPicturePixels = 2048 * 2048;  // 16 MB decoded

// One encoded picture (JFIF JPEG or uncompressed 24-bit BMP) held by one
// Image control, with an optional JPEG of the same page drawn at twice its
// display size for screens scaled above 100 %. The pixel size is read from
// the header when the screen is built; each rendition's pixels are decoded
// the first time they are drawn and kept from then on. Damaged data (a bad or
// oversized header, truncated or inconsistent data, memory running out) gives
// an empty picture, never a crash; nothing is decoded for a rejected header.
class PictureAsset {
public:
    enum class Format { None, Jpeg, Bmp };

    PictureAsset() = default;
    // `bytes` and `bytes2x` must outlive the picture (embedded resource data).
    explicit PictureAsset(QByteArray bytes, QByteArray bytes2x = {});

    Format format() const { return format_; }
    QSize size() const { return size_; }
    bool isNull() const { return size_.isEmpty(); }

    // The decoded pixels; a null image if they cannot be decoded.
    const QImage &image() const;
    // The decoded 2x pixels; the 1x ones where there is no usable 2x picture.
    const QImage &image2x() const;

    // The picture as it covers `deviceSize` device pixels on a device of
    // `ratio` device pixels per layout pixel. At ratio 1 the 1x picture, and at
    // ratio 2 the 2x one, pixel for pixel or by plain pixel sampling (rows and
    // columns dropped or repeated); at any other ratio the 2x picture (the 1x
    // one below 1) resampled smoothly. Kept for the last two sizes asked: an
    // animation draws the same box on every tick, and a box moving on a
    // screen at 125 % or 150 % covers one of two device sizes by turns.
    const QImage &pixels(QSize deviceSize, qreal ratio) const;

    // Lets go of every decoded and scaled pixel; the next drawing decodes
    // again. For a picture that may not be drawn for a long while.
    void forgetPixels();
    bool holdsPixels() const { return decoded_ || decoded2x_; }

private:
    QByteArray bytes_;
    QByteArray bytes2x_;
    Format format_ = Format::None;
    QSize size_;
    mutable QImage image_;
    mutable bool decoded_ = false;
    mutable QImage image2x_;
    mutable bool decoded2x_ = false;
    mutable std::array<QImage, 2> scaled_;  // the most recently used first
    mutable qreal scaledRatio_ = 0;
};

// libjpeg's classic decompression: header only, or the whole picture.
// Both return an empty result on damaged data.
QSize readJpegSize(const QByteArray &bytes);
QImage decodeJpeg(const QByteArray &bytes);

// The same for a 24-bit uncompressed BMP, read by the program itself so that
// every length and offset is checked against the data.
QSize readBmpSize(const QByteArray &bytes);
QImage decodeBmp(const QByteArray &bytes);

// The embedded picture file `name` (e.g. "Form5_Image8.jpg").
QByteArray embeddedPicture(const QString &name);
// The file name of the 2x rendition of picture file `name` ("Form5_Image8@2x.jpg").
QString name2x(const QString &name);

}  // namespace frame
