// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What Qt's PDF writer leaves out of the handout, added to the file it wrote:
// a text layer that gives the letters that were typed, and an outline.
//
// Qt names each glyph in the file's text layer by the first character the
// font maps to it, so shaped Arabic comes out as presentation forms and the
// glyphs that no character maps to (the two halves of lam-alef, alef with
// hamza after lam) as nothing. The texts drawn are recorded on a second,
// glyph-less painter, shaped again, and each glyph is named by the letters
// of its cluster.

#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QString>

#include <memory>

namespace app {

// One run of text as the painter hands it to the paint engine: one font,
// one direction.
struct TextRun {
    QString text;
    QFont font;
    bool rightToLeft = false;
};

// A paint device that draws nothing and keeps the runs of text painted on
// it. It reports the sizes, resolution and features of `like` and calls
// itself a PDF engine, so that what is painted on it is laid out and split
// into runs exactly as on `like`.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QPaintDevice &like);
    ~TextRecorder() override;

    QPaintEngine *paintEngine() const override;
    const QList<TextRun> &runs() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QPaintDevice &like_;
    std::unique_ptr<Engine> engine_;
};

// A bookmark of the outline: a topic (level 0) or a screen in it (level 1),
// at `top` points from the top of page `page` (1, 2, …).
struct Bookmark {
    QString title;
    int level;
    int page;
    qreal top;
};

// Names the glyphs of `pdf`, as written by QPdfWriter while the same `runs`
// were recorded, by their letters, and adds `outline`: an incremental
// update appended to the file, which leaves Qt's bytes as they were.
// Returns the file unchanged where it is not one Qt wrote.
QByteArray finishPdf(const QByteArray &pdf, const QList<TextRun> &runs,
                     const QList<Bookmark> &outline);

}  // namespace app
