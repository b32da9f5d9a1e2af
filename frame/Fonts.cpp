// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QFontDatabase>
#include <QResource>

#if COURSEWARE_OWN_FONT_CONFIGURATION
#include <fontconfig/fontconfig.h>
#endif

namespace frame {

void useOwnFontConfiguration()
{
#if COURSEWARE_OWN_FONT_CONFIGURATION
    // The desktop's usual rendering rules, and no font folders: the
    // embedded fonts, added once the application exists, are the only ones.
    // Start-up then neither reads the system's configuration nor lists its
    // fonts, and no installed font can take the place of an embedded one.
    static const char rules[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern">
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
</fontconfig>)";
    FcConfig *config = FcConfigCreate();
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(rules), FcTrue))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds its own reference
#endif
}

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
    // What Debian's configuration asks for (slight hinting), asked of every
    // font engine, so that FreeType on Windows draws the same glyphs.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

}  // namespace frame
