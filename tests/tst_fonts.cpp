// SPDX-License-Identifier: GPL-3.0-or-later
// The program draws every text with its own embedded fonts, whatever the
// machine has installed.

#include "Fixture.h"
#include "frame/Errors.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QMessageBox>
#include <QPushButton>
#include <QTextLayout>
#include <QTimer>

namespace {

// Every text a screen draws, with the font it is drawn in.
using Texts = QList<std::pair<QString, QFont>>;

Texts textsOf(const frame::Screen &screen)
{
    Texts texts;
    for (const QWidget *control : screen.findChildren<QWidget *>()) {
        if (auto *label = dynamic_cast<const frame::Label *>(control))
            texts.append({label->text(), label->font()});
        else if (auto *button = qobject_cast<const QPushButton *>(control))
            texts.append({button->text(), button->font()});
    }
    return texts;
}

// The characters of `text` that `font` draws with no glyph.
QString missingGlyphs(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QString missing;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        if (std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end())
            missing += run.rawFont().familyName() + u' ';
    }
    return missing;
}

}  // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheEmbeddedFontsAreSeen()
    {
        QStringList families = QFontDatabase::families();
        families.removeIf([](const QString &family) {
            // Qt's own names for the generic families.
            return family == u"Serif" || family == u"Sans Serif" || family == u"Monospace";
        });
        families.sort();
        QCOMPARE(families, (QStringList{"Noto Naskh Arabic UI", "Noto Sans"}));
    }

    void everyTextHasItsGlyphs()
    {
        Courseware c;
        Texts texts;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *screen = dynamic_cast<frame::Screen *>(widget))
                texts += textsOf(*screen);
        // The leaving question and the platform's error, in the dialogs' font.
        QTimer::singleShot(0, [&texts] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            texts.append({box->text(), box->font()});
            for (QAbstractButton *button : box->buttons())
                texts.append({button->text(), button->font()});
            box->reject();
        });
        clickOn(c.screens.Form1.BitBtn1);
        texts.append({QString::fromUtf8(frame::kNoTimerLeft), QApplication::font("QMessageBox")});
        QVERIFY(!texts.isEmpty());

        for (const auto &[text, font] : texts)
            QVERIFY2(missingGlyphs(text, font).isEmpty(),
                     qPrintable(QStringLiteral("\"%1\" in %2 lacks glyphs: %3")
                                    .arg(text, font.toString(), missingGlyphs(text, font))));
    }
};

COURSEWARE_TEST_MAIN(FontsTest)
#include "tst_fonts.moc"
