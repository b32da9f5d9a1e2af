// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the picture loader: any bytes give a picture of the
// header's size or an empty one, within the loader's limits, without a crash
// or a sanitizer report.

#include "frame/Picture.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const frame::PictureAsset picture(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QImage &image = picture.image();
    const QSize declared = picture.size();
    if (qint64(declared.width()) * declared.height() > frame::kMaxPicturePixels)
        std::abort();
    if (!image.isNull() && image.size() != declared)
        std::abort();
    return 0;
}
