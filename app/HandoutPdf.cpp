// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandoutPdf.h"

#include <QGlyphRun>
#include <QMap>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <tuple>

namespace app {

// ---- Recording the runs of text ---------------------------------------------

class TextRecorder::Engine final : public QPaintEngine {
public:
    explicit Engine(PaintEngineFeatures features) : QPaintEngine(features) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // The controls ask for the engine's type: a PDF's gets text, not pixels.
    Type type() const override { return QPaintEngine::Pdf; }
    void updateState(const QPaintEngineState &) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        runs.append({item.text(), item.font(), bool(item.renderFlags() & QTextItem::RightToLeft)});
    }
    // Nothing else is kept.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}

    QList<TextRun> runs;
};

namespace {

QPaintEngine::PaintEngineFeatures featuresOf(const QPaintEngine &engine)
{
    QPaintEngine::PaintEngineFeatures features;
    for (unsigned bit = 1; bit != 0; bit <<= 1)
        if (engine.hasFeature(QPaintEngine::PaintEngineFeature(bit)))
            features |= QPaintEngine::PaintEngineFeature(bit);
    return features;
}

}  // namespace

TextRecorder::TextRecorder(QPaintDevice &like)
    : like_(like), engine_(std::make_unique<Engine>(featuresOf(*like.paintEngine())))
{
}

TextRecorder::~TextRecorder() = default;

QPaintEngine *TextRecorder::paintEngine() const { return engine_.get(); }

const QList<TextRun> &TextRecorder::runs() const { return engine_->runs; }

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return like_.width();
    case PdmHeight: return like_.height();
    case PdmWidthMM: return like_.widthMM();
    case PdmHeightMM: return like_.heightMM();
    case PdmNumColors: return like_.colorCount();
    case PdmDepth: return like_.depth();
    case PdmDpiX: return like_.logicalDpiX();
    case PdmDpiY: return like_.logicalDpiY();
    case PdmPhysicalDpiX: return like_.physicalDpiX();
    case PdmPhysicalDpiY: return like_.physicalDpiY();
    case PdmDevicePixelRatio: return int(like_.devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        return int(like_.devicePixelRatio() * devicePixelRatioFScale());
    }
    return 0;
}

namespace {

// ---- Shaping a run again: the letters of each glyph ------------------------

// The letters each glyph of `run` stands for, in the order of its glyphs; the
// letters of a cluster go to its first glyph, its other glyphs get none.
QStringList lettersOfGlyphs(const TextRun &run)
{
    QTextLayout layout(run.text, run.font);
    QTextOption option;
    option.setTextDirection(run.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // A glyph is known by its index and its place on the line.
    using Key = std::tuple<quint32, qint64, qint64>;
    const auto keyOf = [](const QGlyphRun &glyphs, qsizetype i) {
        const QPointF at = glyphs.positions()[i];
        return Key{glyphs.glyphIndexes()[i], qRound64(at.x() * 64), qRound64(at.y() * 64)};
    };
    QMap<Key, QString> letters;
    for (int i = 0; i < run.text.size(); ++i) {
        bool first = true;
        for (const QGlyphRun &cluster : layout.glyphRuns(i, 1))
            for (qsizetype g = 0; g < cluster.glyphIndexes().size(); ++g) {
                if (first)
                    letters[keyOf(cluster, g)] += run.text[i];
                else if (!letters.contains(keyOf(cluster, g)))
                    letters.insert(keyOf(cluster, g), QString());
                first = false;
            }
    }
    QStringList named;
    for (const QGlyphRun &glyphs : layout.glyphRuns())
        for (qsizetype g = 0; g < glyphs.glyphIndexes().size(); ++g)
            named << letters.value(keyOf(glyphs, g));
    return named;
}

// The plain letters of Arabic presentation forms and of Latin ligatures (what
// Qt's writer names the shaped glyphs by); other characters as they are.
QString plainLetters(const QString &text)
{
    QString plain;
    for (QChar c : text) {
        const ushort u = c.unicode();
        const bool shaped = (u >= 0xFB00 && u <= 0xFB06) || (u >= 0xFB50 && u <= 0xFDFF)
                            || (u >= 0xFE70 && u <= 0xFEFF);
        plain += shaped ? QString(c).normalized(QString::NormalizationForm_KC) : QString(c);
    }
    return plain;
}

// ---- Reading the file Qt wrote ------------------------------------------------

QByteArray hex16(uint value) { return QByteArray::number(value, 16).toUpper().rightJustified(4, '0'); }

QByteArray utf16Hex(const QString &text)
{
    QByteArray hex;
    for (QChar c : text)
        hex += hex16(c.unicode());
    return hex;
}

QString fromUtf16Hex(QByteArrayView hex)
{
    QString text;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
        text += QChar(ushort(hex.sliced(i, 4).toUInt(nullptr, 16)));
    return text;
}

// The objects of a PDF written in one piece with a classic cross-reference
// table, as QPdfWriter writes them.
class PdfFile {
public:
    explicit PdfFile(const QByteArray &bytes) : bytes_(bytes)
    {
        static const QRegularExpression tail(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
        const auto end = tail.match(QLatin1String(bytes.right(64)));
        if (!end.hasMatch())
            return;
        startXref_ = end.captured(1).toLongLong();
        static const QRegularExpression table(QStringLiteral("^xref\\s+0 (\\d+)\\s+"));
        const QByteArray from = bytes.mid(startXref_);
        const auto head = table.match(QLatin1String(from.left(32)));
        if (!head.hasMatch())
            return;
        const int count = head.captured(1).toInt();
        const qsizetype entries = head.capturedLength();
        for (int n = 0; n < count; ++n) {
            const QByteArray entry = from.mid(entries + 20 * qsizetype(n), 20);
            offsets_.append(entry.endsWith("n \n") || entry.endsWith("n\r\n") ? entry.left(10).toLongLong() : -1);
        }
        const QByteArray trailer = from.mid(entries + 20 * qsizetype(count), 200);
        root_ = reference(trailer, "Root").value_or(0);
        info_ = reference(trailer, "Info").value_or(0);
    }

    bool valid() const { return root_ > 0 && root_ < size(); }
    int size() const { return int(offsets_.size()); }
    qint64 startXref() const { return startXref_; }
    int root() const { return root_; }
    int info() const { return info_; }

    // The object's text up to its stream or its end.
    QByteArray object(int number) const
    {
        if (number <= 0 || number >= size() || offsets_[number] < 0)
            return {};
        const QByteArray head = QByteArray::number(number) + " 0 obj";
        const qsizetype at = offsets_[number];
        if (bytes_.mid(at, head.size()) != head)
            return {};
        const qsizetype begin = at + head.size();
        qsizetype end = bytes_.indexOf("endobj", begin);
        const qsizetype stream = bytes_.indexOf("stream", begin);
        if (stream >= 0 && stream < end)
            end = stream;
        return end < 0 ? QByteArray() : bytes_.mid(begin, end - begin).trimmed();
    }

    // The data of a stream object, inflated where it is compressed.
    QByteArray stream(int number) const
    {
        const QByteArray dictionary = object(number);
        const qsizetype at = bytes_.indexOf("stream", offsets_.value(number, 0) + 1);
        std::optional<qint64> length = integer(dictionary, "Length");
        if (const auto indirect = reference(dictionary, "Length"))
            length = object(*indirect).trimmed().toLongLong();
        if (dictionary.isEmpty() || at < 0 || !length)
            return {};
        qsizetype begin = at + 6;
        if (bytes_.mid(begin, 2) == "\r\n")
            begin += 2;
        else if (bytes_.at(begin) == '\n')
            begin += 1;
        const QByteArray data = bytes_.mid(begin, *length);
        if (!dictionary.contains("/FlateDecode"))
            return data;
        // qUncompress wants the inflated size ahead; a guess grows as needed.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(quint32(qMin<qsizetype>(data.size() * 8, 1 << 26)), sized.data());
        return qUncompress(sized + data);
    }

    static std::optional<int> reference(QByteArrayView dictionary, const char *key)
    {
        const QRegularExpression pattern(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
        const auto match = pattern.match(QLatin1String(dictionary));
        return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
    }

    static std::optional<qint64> integer(QByteArrayView dictionary, const char *key)
    {
        const QRegularExpression pattern(QStringLiteral("/%1\\s+(\\d+)(?!\\s+\\d+\\s+R)").arg(QLatin1String(key)));
        const auto match = pattern.match(QLatin1String(dictionary));
        return match.hasMatch() ? std::optional(match.captured(1).toLongLong()) : std::nullopt;
    }

    // The pages in order, from the page tree's one level of kids.
    QList<int> pages() const
    {
        QList<int> pages;
        const QByteArray tree = object(reference(object(root_), "Pages").value_or(0));
        const qsizetype kids = tree.indexOf("/Kids");
        static const QRegularExpression kid(QStringLiteral("(\\d+)\\s+0\\s+R"));
        const qsizetype close = tree.indexOf(']', kids);
        if (kids < 0 || close < 0)
            return {};
        for (const auto &match : kid.globalMatch(QLatin1String(tree.mid(kids, close - kids))))
            pages << match.captured(1).toInt();
        return pages;
    }

private:
    const QByteArray &bytes_;
    QList<qint64> offsets_;
    qint64 startXref_ = 0;
    int root_ = 0;
    int info_ = 0;
};

// A run of glyphs as the file shows it: its font and its glyph numbers.
struct ShownRun {
    int font;  // the font object
    QList<uint> glyphs;
    // Whether each glyph is drawn where the one before it was: the second
    // part of a ligature that the font draws in two pieces (lam-alef), or a mark.
    QList<bool> stacked;
};

// Every text object of every page, in the order they were painted.
QList<ShownRun> shownRuns(const PdfFile &pdf)
{
    static const QRegularExpression textObject(QStringLiteral("\\bBT\\s(.*?)\\sET\\b"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression fontUse(QStringLiteral("/(\\S+)\\s+[-.\\d]+\\s+Tf"));
    static const QRegularExpression shown(
        QStringLiteral("(?:(-?[.\\d]+)\\s+(-?[.\\d]+)\\s+Td\\s+)?<([0-9A-Fa-f]*)>\\s*Tj"));
    QList<ShownRun> runs;
    for (int page : pdf.pages()) {
        const QByteArray dictionary = pdf.object(page);
        QByteArray resources = pdf.object(PdfFile::reference(dictionary, "Resources").value_or(0));
        const QString content = QString::fromLatin1(pdf.stream(PdfFile::reference(dictionary, "Contents").value_or(0)));
        for (const auto &object : textObject.globalMatch(content)) {
            QString body = object.captured(1);
            // A bold Qt makes up is the same glyphs again, marked as no text.
            if (const qsizetype twin = body.indexOf(QLatin1String("/ActualText <>")); twin >= 0)
                body.truncate(twin);
            const auto font = fontUse.match(body);
            if (!font.hasMatch())
                continue;
            ShownRun run{PdfFile::reference(resources, font.captured(1).toLatin1().constData()).value_or(0), {}, {}};
            for (const auto &glyphs : shown.globalMatch(body)) {
                const bool inPlace = !run.glyphs.isEmpty() && glyphs.captured(1).toDouble() == 0
                                     && glyphs.captured(2).toDouble() == 0;
                for (qsizetype i = 0; i + 4 <= glyphs.capturedLength(3); i += 4) {
                    run.glyphs << glyphs.captured(3).mid(i, 4).toUInt(nullptr, 16);
                    run.stacked << (i == 0 && inPlace);
                }
            }
            runs << run;
        }
    }
    return runs;
}

// A font's glyph names as its ToUnicode map gives them.
QMap<uint, QString> readToUnicode(const QByteArray &cmap)
{
    QMap<uint, QString> names;
    static const QRegularExpression section(QStringLiteral("begin(bfrange|bfchar)(.*?)end\\1"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]*>)"));
    static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]*)>"));
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]*)>"));
    for (const auto &part : section.globalMatch(QString::fromLatin1(cmap))) {
        const QString body = part.captured(2);
        if (part.captured(1) == QLatin1String("bfchar")) {
            for (const auto &entry : single.globalMatch(body))
                names[entry.captured(1).toUInt(nullptr, 16)] = fromUtf16Hex(entry.captured(2).toLatin1());
            continue;
        }
        for (const auto &entry : range.globalMatch(body)) {
            const uint first = entry.captured(1).toUInt(nullptr, 16);
            const uint last = entry.captured(2).toUInt(nullptr, 16);
            const QString target = entry.captured(3);
            if (target.startsWith(u'[')) {
                uint code = first;
                for (const auto &name : hex.globalMatch(target))
                    if (code <= last)
                        names[code++] = fromUtf16Hex(name.captured(1).toLatin1());
                continue;
            }
            const QString base = fromUtf16Hex(target.mid(1, target.size() - 2).toLatin1());
            for (uint code = first; code <= last && !base.isEmpty(); ++code) {
                QString name = base;
                name.back() = QChar(ushort(base.back().unicode() + (code - first)));
                names[code] = name;
            }
        }
    }
    return names;
}

QByteArray writeToUnicode(const QMap<uint, QString> &names)
{
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QList<uint> glyphs;
    for (auto [glyph, name] : names.asKeyValueRange())
        if (!name.isEmpty())
            glyphs << glyph;
    // At most 100 entries a section.
    for (qsizetype from = 0; from < glyphs.size(); from += 100) {
        const QList<uint> part = glyphs.mid(from, 100);
        cmap += QByteArray::number(part.size()) + " beginbfchar\n";
        for (uint glyph : part)
            cmap += '<' + hex16(glyph) + "> <" + utf16Hex(names[glyph]) + ">\n";
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

// Whether `letters`, the letters of the glyphs in order, agree with what Qt
// named the same glyphs by, wherever it named them (a blank by the first
// character of the font's that it draws: a tab).
bool agrees(const QList<uint> &glyphs, const QStringList &letters, const QMap<uint, QString> &qtNames)
{
    const auto blank = [](const QString &text) { return text.size() == 1 && text[0].isSpace(); };
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QString qtName = plainLetters(qtNames.value(glyphs[i]));
        if (!qtName.isEmpty() && !letters[i].isEmpty() && qtName != letters[i]
            && !(blank(qtName) && blank(letters[i])))
            return false;
    }
    return true;
}

// ---- Writing the update -------------------------------------------------------

QByteArray textString(const QString &text) { return "<FEFF" + utf16Hex(text) + '>'; }

QByteArray ref(int number) { return QByteArray::number(number) + " 0 R"; }

// The outline's objects from number `first` on; the first is its root.
QMap<int, QByteArray> outlineObjects(const PdfFile &pdf, const QList<Bookmark> &outline, int first)
{
    QMap<int, QByteArray> objects;
    const QList<int> pages = pdf.pages();
    struct Item {
        int number;
        int parent;
        QList<int> children;
    };
    QList<Item> items;
    QList<int> topLevel;
    for (const Bookmark &mark : outline) {
        const int number = first + 1 + int(items.size());
        const bool child = mark.level > 0 && !topLevel.isEmpty();
        const int parent = child ? items[topLevel.back() - first - 1].number : first;
        items.append({number, parent, {}});
        if (child)
            items[topLevel.back() - first - 1].children << number;
        else
            topLevel << number;
    }
    const auto siblingsOf = [&](const Item &item) {
        return item.parent == first ? topLevel : items[item.parent - first - 1].children;
    };
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        const Bookmark &mark = outline[i];
        const int page = pages.value(mark.page - 1);
        static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*[-.\\d]+\\s+[-.\\d]+\\s+[-.\\d]+\\s+([-.\\d]+)"));
        const qreal height = box.match(QLatin1String(pdf.object(page))).captured(1).toDouble();
        QByteArray body = "<<\n/Title " + textString(mark.title) + "\n/Parent " + ref(item.parent)
                          + "\n/Dest [" + ref(page) + " /XYZ 0 "
                          + QByteArray::number(height - mark.top, 'f', 2) + " null]\n";
        const QList<int> siblings = siblingsOf(item);
        const qsizetype at = siblings.indexOf(item.number);
        if (at > 0)
            body += "/Prev " + ref(siblings[at - 1]) + '\n';
        if (at + 1 < siblings.size())
            body += "/Next " + ref(siblings[at + 1]) + '\n';
        if (!item.children.isEmpty())
            body += "/First " + ref(item.children.front()) + "\n/Last " + ref(item.children.back())
                    + "\n/Count " + QByteArray::number(item.children.size()) + '\n';
        objects[item.number] = body + ">>";
    }
    if (!topLevel.isEmpty())
        objects[first] = "<<\n/Type /Outlines\n/First " + ref(topLevel.front()) + "\n/Last "
                         + ref(topLevel.back()) + "\n/Count " + QByteArray::number(items.size()) + "\n>>";
    return objects;
}

QByteArray incrementalUpdate(const QByteArray &pdf, const PdfFile &file, const QMap<int, QByteArray> &objects,
                             int size)
{
    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    QMap<int, qint64> offsets;
    for (auto [number, body] : objects.asKeyValueRange()) {
        offsets[number] = pdf.size() + update.size();
        update += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qint64 xref = pdf.size() + update.size();
    update += "xref\n";
    for (auto [number, offset] : offsets.asKeyValueRange())
        update += QByteArray::number(number) + " 1\n"
                  + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " + ref(file.root());
    if (file.info() > 0)
        update += "\n/Info " + ref(file.info());
    update += "\n/Prev " + QByteArray::number(file.startXref()) + "\n>>\nstartxref\n"
              + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf + update;
}

QByteArray streamObject(const QByteArray &data)
{
    return "<< /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

}  // namespace

QByteArray finishPdf(const QByteArray &pdf, const QList<TextRun> &runs, const QList<Bookmark> &outline)
{
    const PdfFile file(pdf);
    if (!file.valid())
        return pdf;

    // Each font's names as Qt wrote them, and its ToUnicode object.
    QMap<int, int> toUnicodeOf;
    QMap<int, QMap<uint, QString>> qtNames;
    const QList<ShownRun> shown = shownRuns(file);
    for (const ShownRun &run : shown)
        if (!toUnicodeOf.contains(run.font)) {
            const int cmap = PdfFile::reference(file.object(run.font), "ToUnicode").value_or(0);
            toUnicodeOf[run.font] = cmap;
            qtNames[run.font] = readToUnicode(file.stream(cmap));
        }
    // Qt's names made plain, then each glyph named by the letters it was shaped from.
    QMap<int, QMap<uint, QString>> names;
    for (auto [font, fontNames] : qtNames.asKeyValueRange())
        for (auto [glyph, name] : fontNames.asKeyValueRange())
            names[font][glyph] = plainLetters(name);
    // The painter hands the engine the same runs, in the same order, as the
    // recorder; a run whose glyphs do not match is left as Qt named it.
    const bool paired = shown.size() == runs.size();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QList<uint> &glyphs = shown[i].glyphs;
        QStringList letters = paired ? lettersOfGlyphs(runs[i]) : QStringList();
        const bool reversed =
            letters.size() == glyphs.size() && !agrees(glyphs, letters, qtNames[shown[i].font]);
        if (reversed)
            std::reverse(letters.begin(), letters.end());
        if (letters.size() != glyphs.size() || !agrees(glyphs, letters, qtNames[shown[i].font]))
            continue;
        // Two glyphs in one place, each read as one letter, would be taken for
        // text printed twice: where the first is a piece no character stands
        // for (the font draws lam-alef as lam, which takes the width, and an
        // alef drawn over its end), the letters of both go to the first.
        for (qsizetype g = 1; g < glyphs.size(); ++g)
            if (shown[i].stacked[g] && qtNames[shown[i].font].value(glyphs[g - 1]).isEmpty()) {
                letters[g - 1] = reversed ? letters[g] + letters[g - 1] : letters[g - 1] + letters[g];
                letters[g].clear();
            }
        for (qsizetype g = 0; g < glyphs.size(); ++g)
            if (!letters[g].isEmpty())
                names[shown[i].font][glyphs[g]] = letters[g];
    }

    // Qt writes the glyphs of a line in reading order. Poppler, which
    // Debian's PDF readers are built on, lays the letters of one glyph out
    // from left to right and turns those of a right-to-left glyph round, as
    // for a file written from left to right; so they are stored the other
    // way round, and it reads لا, not ال.
    for (QMap<uint, QString> &fontNames : names)
        for (QString &name : fontNames)
            if (name.size() > 1 && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
                    return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
                }))
                std::reverse(name.begin(), name.end());

    QMap<int, QByteArray> objects;
    for (auto [font, cmap] : toUnicodeOf.asKeyValueRange())
        if (cmap > 0)
            objects[cmap] = streamObject(writeToUnicode(names[font]));
    int size = file.size();
    if (!outline.isEmpty()) {
        const int root = size;
        objects.insert(outlineObjects(file, outline, root));
        size = objects.lastKey() + 1;
        QByteArray catalog = file.object(file.root());
        catalog.insert(catalog.lastIndexOf(">>"), "/Outlines " + ref(root) + "\n/PageMode /UseOutlines\n");
        objects[file.root()] = catalog;
    }
    return incrementalUpdate(pdf, file, objects, size);
}

}  // namespace app
