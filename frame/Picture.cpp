#include "Picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QResource>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace frame {

namespace {

// libjpeg reports errors by calling error_exit, which must not return: jump
// back to the caller instead of letting the library end the process.
// Warnings (such as a premature end of data) count as damage too.
struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->jump, 1);
}

void onJpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
        onJpegError(info);  // a warning: the data is damaged
}

void silence(j_common_ptr) {}

// Runs `body` on a decompressor reading `bytes`; false if libjpeg gave up.
template <class Body>
bool withDecompressor(const QByteArray &bytes, Body &&body)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = onJpegError;
    errors.mgr.emit_message = onJpegMessage;
    errors.mgr.output_message = silence;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    body(info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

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
        info.out_color_space = JCS_EXT_BGRX;  // QImage::Format_RGB32 byte order
        jpeg_start_decompress(&info);
        pixels = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.scanLine(int(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    });
    return ok ? pixels : QImage();
}

PictureAsset::PictureAsset(QByteArray bytes, QByteArray bytes2x)
    : bytes_(std::move(bytes)), bytes2x_(std::move(bytes2x))
{
    if (bytes_.startsWith("\xFF\xD8")) {
        format_ = Format::Jpeg;
        size_ = readJpegSize(bytes_);
    } else if (bytes_.startsWith("BM")) {
        format_ = Format::Bmp;
        QBuffer buffer(&bytes_);
        QImageReader reader(&buffer, "bmp");
        size_ = reader.size();
    }
    if (!size_.isValid())
        size_ = QSize();
}

const QImage &PictureAsset::image() const
{
    if (!decoded_) {
        decoded_ = true;
        if (format_ == Format::Jpeg)
            image_ = decodeJpeg(bytes_);
        else if (format_ == Format::Bmp)
            image_ = QImage::fromData(bytes_, "BMP").convertToFormat(QImage::Format_RGB32);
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

const QImage &PictureAsset::pixels(QSize deviceSize, qreal ratio) const
{
    const QImage &source = ratio > 1 ? image2x() : image();
    if (source.isNull() || source.size() == deviceSize)
        return source;
    if (scaledRatio_ != ratio) {
        scaledRatio_ = ratio;
        scaled_ = {};
    }
    if (scaled_[0].size() != deviceSize) {
        std::swap(scaled_[0], scaled_[1]);
        if (scaled_[0].size() != deviceSize) {
            if (ratio == 1 || ratio == 2) {
                scaled_[0] = QImage(deviceSize, QImage::Format_RGB32);
                QPainter(&scaled_[0]).drawImage(scaled_[0].rect(), source);
            } else {
                scaled_[0] = source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
        }
    }
    return scaled_[0];
}

QByteArray embeddedPicture(const QString &name)
{
    const QResource resource(QStringLiteral(":/pictures/") + name);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                   qsizetype(resource.size()));
}

QString name2x(const QString &name)
{
    return name.left(name.lastIndexOf(u'.')) + QStringLiteral("@2x.jpg");
}

}  // namespace frame
