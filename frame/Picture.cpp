// SPDX-License-Identifier: GPL-3.0-or-later
#include "Picture.h"

#include <QPainter>
#include <QResource>
#include <QtEndian>

#include <csetjmp>
#include <cstdio>
#include <optional>

#include <jpeglib.h>

namespace frame {

namespace {

// libjpeg reports errors by calling error_exit, which must not return: jump
// back to the caller instead of letting the library end the process.
// Warnings (such as a premature end of data) count as damage too.
struct JpegErrors {
    // Must stay the first member: onJpegError casts libjpeg's pointer to mgr back to the whole
    // JpegErrors.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// The jump runs no destructors, so a `body` must not hold an object that needs one across a
// libjpeg call; decodeJpeg keeps its QImage outside the lambda for this.
void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->jump, 1);
}

// libjpeg passes -1 for a warning and 0 or more for trace messages, which are dropped here.
void onJpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
        onJpegError(info);  // a warning: the data is damaged
}

void silence(j_common_ptr) {}

// The 64-bit parameters keep the product from overflowing. 4096 x 1024 is exactly
// kMaxPicturePixels and passes; 4096 x 1025 does not.
bool withinLimits(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
        && width * height <= kMaxPicturePixels;
}

// Runs `body` on a decompressor reading `bytes`; false if libjpeg gave up or
// the header declares a picture beyond the limits.
template <class Body>
bool withDecompressor(const QByteArray &bytes, Body &&body)
{
    // Zeroed so that jpeg_destroy_decompress finds no memory manager to free if
    // jpeg_create_decompress itself fails.
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    // Fills in every default handler, so the replacements below must follow it.
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = onJpegError;
    errors.mgr.emit_message = onJpegMessage;
    errors.mgr.output_message = silence;
    // Returns 0 when first called and 1 after a jump from onJpegError. It must precede every
    // libjpeg call that can fail.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads from `bytes` in place, so the array must outlive the decompressor.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!withinLimits(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    body(info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

// The result of withDecompressor can be ignored: `size` is assigned only once the header has
// passed, and a default QSize counts as empty.
QSize readJpegSize(const QByteArray &bytes)
{
    QSize size;
    if (bytes.isEmpty())
        return size;
    withDecompressor(bytes, [&](jpeg_decompress_struct &info) {
        size = QSize(int(info.image_width), int(info.image_height));
    });
    return size;
}

QImage decodeJpeg(const QByteArray &bytes)
{
    QImage pixels;
    if (bytes.isEmpty())
        return pixels;
    const bool ok = withDecompressor(bytes, [&](jpeg_decompress_struct &info) {
        // Must be set between jpeg_read_header, which picks a default, and jpeg_start_decompress,
        // which acts on it.
        info.out_color_space = JCS_EXT_BGRX;  // QImage::Format_RGB32 byte order
        jpeg_start_decompress(&info);
        pixels = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
        // Takes libjpeg's own error path, so withDecompressor cleans up and returns false.
        if (pixels.isNull())  // out of memory
            onJpegError(reinterpret_cast<j_common_ptr>(&info));
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.scanLine(int(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    });
    // Damage found halfway leaves `pixels` partly filled, so `ok` decides and not the image.
    return ok ? pixels : QImage();
}

namespace {

// The layout of an uncompressed 24-bit BMP: a 14-byte file header, a
// BITMAPINFOHEADER (or one of its longer successors), then rows of blue,
// green, red bytes, each padded to 4 bytes, bottom row first unless the
// height is negative.
struct BmpLayout {
    QSize size;
    qint64 pixelsAt;
    qint64 rowBytes;
    bool bottomUp;
};

// A returned layout guarantees that every row, padding included, lies inside `bytes`; decodeBmp
// relies on that and checks no offsets itself.
std::optional<BmpLayout> readBmpLayout(const QByteArray &bytes)
{
    constexpr qint64 kFileHeader = 14, kInfoHeader = 40;
    const qint64 length = bytes.size();
    // At least 54 bytes, so the fixed offsets read below, up to byte 33, are within the data.
    if (length < kFileHeader + kInfoHeader || !bytes.startsWith("BM"))
        return {};
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const auto u16 = [data](int at) { return qFromLittleEndian<quint16>(data + at); };
    const auto u32 = [data](int at) { return qFromLittleEndian<quint32>(data + at); };
    const auto s32 = [data](int at) { return qFromLittleEndian<qint32>(data + at); };

    // Widened to 64 bits so that the sums and the negated height below cannot overflow.
    const qint64 fileSize = u32(2), pixelsAt = u32(10), infoSize = u32(14);
    const qint64 width = s32(18), height = s32(22);
    const bool knownHeader = infoSize == 40 || infoSize == 108 || infoSize == 124;
    if (fileSize != length || !knownHeader || pixelsAt < kFileHeader + infoSize
        || u16(26) != 1 /* planes */ || u16(28) != 24 /* bits per pixel */
        || u32(30) != 0 /* uncompressed */)
        return {};
    const qint64 rows = height < 0 ? -height : height;
    if (!withinLimits(width, rows))
        return {};
    // Rounds up to a multiple of 4: 5 pixels take 15 bytes, and (15 + 3) / 4 * 4 gives 16.
    const qint64 rowBytes = (width * 3 + 3) / 4 * 4;
    if (pixelsAt + rowBytes * rows > length)  // truncated
        return {};
    return BmpLayout{QSize(int(width), int(rows)), pixelsAt, rowBytes, height > 0};
}

}  // namespace

QSize readBmpSize(const QByteArray &bytes)
{
    const auto layout = readBmpLayout(bytes);
    return layout ? layout->size : QSize();
}

QImage decodeBmp(const QByteArray &bytes)
{
    const auto layout = readBmpLayout(bytes);
    if (!layout)
        return {};
    QImage pixels(layout->size, QImage::Format_RGB32);
    if (pixels.isNull())  // out of memory
        return {};
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const int width = layout->size.width(), height = layout->size.height();
    for (int y = 0; y < height; ++y) {
        // Recomputed for each row, which skips the padding. With 3 rows stored bottom up, y = 0
        // reads stored row 2.
        const uchar *in = data + layout->pixelsAt
            + layout->rowBytes * (layout->bottomUp ? height - 1 - y : y);
        auto *out = reinterpret_cast<QRgb *>(pixels.scanLine(y));
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return pixels;
}

// The leading bytes choose the format, whatever the file name says. Anything else keeps an empty
// size, so isNull() holds. The 2x bytes are not looked at until image2x().
PictureAsset::PictureAsset(QByteArray bytes, QByteArray bytes2x)
    : bytes_(std::move(bytes)), bytes2x_(std::move(bytes2x))
{
    if (bytes_.startsWith("\xFF\xD8")) {
        format_ = Format::Jpeg;
        size_ = readJpegSize(bytes_);
    } else if (bytes_.startsWith("BM")) {
        format_ = Format::Bmp;
        size_ = readBmpSize(bytes_);
    }
}

const QImage &PictureAsset::image() const
{
    if (!decoded_) {
        // Set before decoding, so a failure is remembered and not retried until forgetPixels().
        decoded_ = true;
        if (isNull())
            return image_;  // a rejected header: nothing to decode
        image_ = format_ == Format::Jpeg ? decodeJpeg(bytes_) : decodeBmp(bytes_);
        // Also turns away pixels that disagree with the size already reported by size().
        if (image_.size() != size_)
            image_ = QImage();
    }
    return image_;
}

const QImage &PictureAsset::image2x() const
{
    if (!decoded2x_) {
        decoded2x_ = true;
        image2x_ = decodeJpeg(bytes2x_);
    }
    return image2x_.isNull() ? image() : image2x_;
}

// The reference may point into the cache, so a later call with another size or ratio, or
// forgetPixels(), can change what it shows.
const QImage &PictureAsset::pixels(QSize deviceSize, qreal ratio) const
{
    const QImage &source = ratio > 1 ? image2x() : image();
    if (source.isNull() || source.size() == deviceSize)
        return source;
    // The cache compares sizes only, yet the ratio decides the source and the scaling method, so a
    // new ratio empties it.
    if (scaledRatio_ != ratio) {
        scaledRatio_ = ratio;
        scaled_ = {};
    }
    if (scaled_[0].size() != deviceSize) {
        // For sizes A, B, A the third call finds B in front, and the swap brings A back without
        // scaling. A third size C overwrites the older entry, as the swap has moved the newer one
        // to the back.
        std::swap(scaled_[0], scaled_[1]);
        if (scaled_[0].size() != deviceSize) {
            if (ratio == 1 || ratio == 2) {
                scaled_[0] = QImage(deviceSize, QImage::Format_RGB32);
                // Without the SmoothPixmapTransform hint QPainter picks nearest pixels and blends
                // nothing.
                QPainter(&scaled_[0]).drawImage(scaled_[0].rect(), source);
            } else {
                scaled_[0] = source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
        }
    }
    return scaled_[0];
}

void PictureAsset::forgetPixels()
{
    // The encoded bytes, format and size stay, so size() still answers and image() can decode
    // again.
    image_ = {};
    decoded_ = false;
    image2x_ = {};
    decoded2x_ = false;
    scaled_ = {};
    scaledRatio_ = 0;
}

QByteArray embeddedPicture(const QString &name)
{
    const QResource resource(QStringLiteral(":/pictures/") + name);
    // A compressed resource is refused because data() would return its compressed bytes.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    // Wraps the resource's memory without copying it.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                   qsizetype(resource.size()));
}

QString name2x(const QString &name)
{
    return name.left(name.lastIndexOf(u'.')) + QStringLiteral("@2x.jpg");
}

}  // namespace frame
