// SPDX-License-Identifier: GPL-3.0-or-later
#include "Layout.h"

#include "Accessibility.h"
#include "Fonts.h"

namespace frame {

// build() reaches these overloads through the control's static type, after it has set the
// geometry. A row's null name or caption becomes an empty string, as QString::fromUtf8 accepts
// null.
void applyLook(Panel &panel, const Look &look)
{
    panel.setColour(colourValue(look.colour));
    panel.setBevelWidth(look.bevel);
    panel.setAccessibleName(QString::fromUtf8(look.name));
}

void applyLook(Label &label, const Look &look)
{
    label.setFont(screenFont(look.font.px, look.font.bold));
    QPalette text = label.palette();
    text.setColor(QPalette::WindowText, colourValue(look.font.colour));
    label.setPalette(text);
    label.setText(QString::fromUtf8(look.caption));
    label.setAccessibleName(QString::fromUtf8(look.name));
}

void applyLook(Image &image, const Look &look)
{
    // A row without a picture leaves the control's picture as it was; the flags below are set
    // either way.
    if (look.picture) {
        const QString file = QString::fromLatin1(look.picture);
        image.setPicture(file, embeddedPicture(file), embeddedPicture(name2x(file)));
    }
    image.setAutoSize(look.autoSize);
    image.setStretch(look.stretch);
    image.setCenter(look.center);
    image.applyAutoSize();
}

void applyLook(QPushButton &button, const Look &look)
{
    button.setText(QString::fromUtf8(look.caption));
    // A null name falls back on the caption, so setText must come first.
    button.setAccessibleName(spokenText(look.name ? QString::fromUtf8(look.name) : button.text()));
}

}  // namespace frame
