#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace frame {

// One encoded picture (JFIF JPEG or 24-bit BMP) held by one Image control.
// Its pixel size is read from the header when the screen is built; its pixels
// are decoded the first time it is drawn and kept from then on. Damaged data
// gives an empty picture, never a crash.
class PictureAsset {
public:
    enum class Format { None, Jpeg, Bmp };

    PictureAsset() = default;
    // `bytes` must outlive the picture (embedded resource data).
    explicit PictureAsset(QByteArray bytes);

    Format format() const { return format_; }
    QSize size() const { return size_; }
    bool isNull() const { return size_.isEmpty(); }

    // The decoded pixels; a null image if they cannot be decoded.
    const QImage &image() const;

private:
    QByteArray bytes_;
    Format format_ = Format::None;
    QSize size_;
    mutable QImage image_;
    mutable bool decoded_ = false;
};

// libjpeg's classic decompression: header only, or the whole picture.
// Both return an empty result on damaged data.
QSize readJpegSize(const QByteArray &bytes);
QImage decodeJpeg(const QByteArray &bytes);

// The embedded picture file `name` (e.g. "Form5_Image8.jpg").
QByteArray embeddedPicture(const QString &name);

}  // namespace frame
