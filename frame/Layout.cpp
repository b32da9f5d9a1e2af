#include "Layout.h"

namespace frame {

void applyLook(Panel &panel, const Look &look)
{
    panel.setColour(colourValue(look.colour));
    panel.setBevelWidth(look.bevel);
}

void applyLook(Label &label, const Look &look)
{
    label.setFont(screenFont(look.font.px, look.font.bold));
    QPalette text = label.palette();
    text.setColor(QPalette::WindowText, colourValue(look.font.colour));
    label.setPalette(text);
    label.setText(QString::fromUtf8(look.caption));
}

void applyLook(Image &image, const Look &look)
{
    if (look.picture)
        image.setPicture(embeddedPicture(QString::fromLatin1(look.picture)));
    image.setAutoSize(look.autoSize);
    image.setStretch(look.stretch);
    image.setCenter(look.center);
    image.applyAutoSize();
}

void applyLook(QPushButton &button, const Look &look)
{
    button.setText(QString::fromUtf8(look.caption));
}

}  // namespace frame
