// SPDX-License-Identifier: GPL-3.0-or-later
#include "References.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

namespace filmstrip {

namespace {

// A frame taken mid-animation is stored as its difference from its base
// frame: every pixel equal to the base is transparent, so the file holds
// little more than the moving controls and the references stay small.

QString framePath(const QString &dir, const QString &screen, const QString &name)
{
    // For example, dir "refs", screen "Form2" and name "open" give "refs/Form2/open.png". Reading,
    // writing and removing references share this one layout.
    return QStringLiteral("%1/%2/%3.png").arg(dir, screen, name);
}

// Both sides of a comparison pass through here, so they have the same format and alpha plays no
// part. A null image stays null, which callers read as "no such picture".
QImage opaque(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

// Both images must come from opaque(): their pixels then have alpha 255, so a stored pixel cannot
// be mistaken for an unchanged, transparent one.
QImage deltaFrom(const QImage &base, const QImage &frame)
{
    QImage delta(frame.size(), QImage::Format_ARGB32);
    delta.fill(Qt::transparent);
    // A frame may be larger than its base. Pixels outside the base are stored as they are, since
    // there is nothing to compare them with.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (!base.valid(x, y) || base.pixel(x, y) != frame.pixel(x, y))
                delta.setPixel(x, y, frame.pixel(x, y));
    return delta;
}

// The inverse of deltaFrom(), given the same base; the result takes the size of the delta, not of
// the base.
QImage applyDelta(const QImage &base, const QImage &delta)
{
    QImage frame(delta.size(), QImage::Format_RGB32);
    for (int y = 0; y < delta.height(); ++y)
        for (int x = 0; x < delta.width(); ++x) {
            const QRgb changed = delta.pixel(x, y);
            // Alpha 0 means "same as the base", so a black pixel that changed, alpha 255, is still
            // kept.
            frame.setPixel(x, y, qAlpha(changed) || !base.valid(x, y) ? changed : base.pixel(x, y));
        }
    return frame;
}

// The stored files of one screen as full frames (null where there is none).
class Stored {
public:
    Stored(const QString &refs, const QString &screen) : refs_(refs), screen_(screen) {}

    // Rebuilds a reference from disk at each call, without caching, so the result depends on
    // whether updateReferences() has already rewritten the files.
    QImage frame(const Frame &wanted)
    {
        const QImage file = QImage(framePath(refs_, screen_, wanted.name))
                                .convertToFormat(QImage::Format_ARGB32);
        if (file.isNull() || wanted.base.isEmpty())
            return opaque(file);
        // The base file is taken as a whole picture and not rebuilt from a further base, so a base
        // must be a frame whose own base is empty.
        const QImage base = opaque(QImage(framePath(refs_, screen_, wanted.base)));
        // A delta alone cannot be shown as a frame, so a missing base makes the reference count as
        // missing too.
        return base.isNull() ? QImage() : applyDelta(base, file);
    }

    QStringList names() const
    {
        QStringList names;
        // Cuts off ".png", so that "Next1.png" becomes "Next1" and can be matched with frame
        // names.
        for (const QString &file : QDir(refs_ + u'/' + screen_).entryList({"*.png"}, QDir::Files))
            names << file.chopped(4);
        return names;
    }

private:
    QString refs_, screen_;
};

// The reference faded to grey, with every differing pixel in red.
QImage differencePicture(const QImage &expected, const QImage &actual)
{
    // Covers both pictures: 100x50 against 80x60 gives 100x60.
    const QSize size = expected.size().expandedTo(actual.size());
    QImage picture(size, QImage::Format_RGB32);
    // Red is the starting state and only equal pixels are painted over, so areas that just one
    // picture covers stay red.
    picture.fill(Qt::red);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            if (!expected.valid(x, y) || !actual.valid(x, y))
                continue;
            const QRgb e = expected.pixel(x, y);
            if (e == actual.pixel(x, y)) {
                // Maps grey 0 to 192 and 255 to 192 + 63 = 255, light enough for the red to stand
                // out.
                const int grey = 192 + qGray(e) / 4;
                picture.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    return picture;
}

constexpr int kSmallestFile = 0;  // PNG quality 0: the strongest compression

}  // namespace

void writeFrames(const QString &dir, const QString &screen, const QList<Frame> &frames)
{
    // QImage::save() does not create directories, so this must come first.
    QDir(dir).mkpath(screen);
    for (const Frame &frame : frames)
        frame.image.save(framePath(dir, screen, frame.name));
}

int compare(const QString &refs, const QString &screen, const QList<Frame> &frames,
            const QString &out, QTextStream &report)
{
    Stored stored(refs, screen);
    // Pictures from an earlier run would otherwise mix with this run's. The directory is made
    // again only at the first difference.
    QDir(QStringLiteral("%1/%2/differences").arg(out, screen)).removeRecursively();
    int differences = 0;
    QSet<QString> filmed;
    for (const Frame &frame : frames) {
        filmed << frame.name;
        const QImage expected = stored.frame(frame);
        const QImage actual = opaque(frame.image);
        // Full frames are compared, not files, so how a reference is stored makes no difference. A
        // null expected image differs from any real frame.
        if (expected == actual)
            continue;
        ++differences;
        QDir(out).mkpath(screen + QStringLiteral("/differences"));
        const QString base = QStringLiteral("%1/%2/differences/%3").arg(out, screen, frame.name);
        actual.save(base + QStringLiteral(".actual.png"));
        if (expected.isNull()) {
            report << "NEW   " << screen << '/' << frame.name << ": no reference; actual " << base
                   << ".actual.png\n";
            continue;
        }
        expected.save(base + QStringLiteral(".expected.png"));
        differencePicture(expected, actual).save(base + QStringLiteral(".difference.png"));
        report << "DIFF  " << screen << '/' << frame.name << ": " << base
               << ".difference.png (also .actual.png, .expected.png)\n";
    }
    // With frames a, b, c and references a, b, d, the loop above reports c as NEW and this one d
    // as GONE.
    for (const QString &name : stored.names())
        if (!filmed.contains(name)) {
            ++differences;
            report << "GONE  " << screen << '/' << name << ": a reference no frame matches\n";
        }
    return differences;
}

void updateReferences(const QString &refs, const QString &screen, const QList<Frame> &frames,
                      QTextStream &report)
{
    QDir(refs).mkpath(screen);
    Stored stored(refs, screen);
    QHash<QString, QImage> before;
    for (const Frame &frame : frames)
        before[frame.name] = stored.frame(frame);  // read all first: bases are rewritten
    // Converted before anything is saved, because a delta needs its base's pixels wherever the
    // base stands in the list. Each base must therefore name one of the given frames.
    QHash<QString, QImage> actual;
    for (const Frame &frame : frames)
        actual[frame.name] = opaque(frame.image);
    QSet<QString> filmed;
    for (const Frame &frame : frames) {
        filmed << frame.name;
        const QImage &image = actual[frame.name];
        const QString path = framePath(refs, screen, frame.name);
        if (frame.base.isEmpty())
            image.save(path, "PNG", kSmallestFile);
        else
            deltaFrom(actual[frame.base], image).save(path, "PNG", kSmallestFile);
        // Every file is written, but only a frame whose rebuilt picture changed is reported. A
        // delta rewritten because its base changed stays unmentioned if the full frame is the
        // same.
        if (before[frame.name] != image)
            report << (before[frame.name].isNull() ? "added   " : "changed ") << screen << '/'
                   << frame.name << "\n";
    }
    // The directory is listed after the writing, so new files appear too; their names are in
    // `filmed`, which keeps them.
    for (const QString &name : stored.names())
        if (!filmed.contains(name)) {
            QFile::remove(framePath(refs, screen, name));
            report << "removed " << screen << '/' << name << "\n";
        }
}

}  // namespace filmstrip
