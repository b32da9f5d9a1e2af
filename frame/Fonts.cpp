#include "Screen.h"

#include <QFontDatabase>
#include <QIcon>
#include <QResource>

namespace frame {

// The fonts travel inside the program, so every machine draws the same.
// Noto Naskh Arabic UI keeps Arabic close to the design widths; Noto Sans
// draws the Latin letters.
void installFonts()
{
    for (const char *file : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf",
                             "NotoNaskhArabicUI-Regular.ttf", "NotoNaskhArabicUI-Bold.ttf"}) {
        const QResource resource(QStringLiteral(":/fonts/") + QLatin1String(file));
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    }
}

QFont screenFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Naskh Arabic UI")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QIcon windowIcon()
{
    // The 32×32 picture only: decoding the large one for the desktop's
    // menus would cost start-up time for no window's benefit.
    static const QIcon icon(QStringLiteral(":/pictures/icon.ico"));
    return icon;
}

}  // namespace frame
