// SPDX-License-Identifier: GPL-3.0-or-later
// The handout: every lesson walked through as a learner goes, each screen
// taken once its animations have ended, and the PDF made of it, whose text a
// reader can search.

#include "Fixture.h"

#include "app/Handout.h"
#include "screens/Authors.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// A scratch folder beside the test: the program's start-up keeps Qt out of
// the temporary folder where the session names no runtime folder.
QString scratch() { return QDir::current().filePath(QStringLiteral("tst_handout-XXXXXX")); }

// The text as a reader searches it, letters as they are (no folding of
// shaped forms): without the marks of direction pdftotext adds, blanks and
// line breaks run together.
QString words(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[\u200e\u200f\u202a-\u202e]")));
    return text.simplified();
}

// What a poppler tool prints of `pdf`; empty where the tool is missing.
QString readBack(const QString &tool, QStringList arguments, const QString &pdf)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess reader;
    reader.start(program, arguments << pdf);
    reader.waitForFinished(120'000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The outline as a reader lists it: "level page title", one bookmark a line.
QStringList outlineOf(const QString &xml)
{
    QStringList marks;
    QXmlStreamReader reader(xml);
    int depth = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"outline")
            ++depth;
        else if (reader.isEndElement() && reader.name() == u"outline")
            --depth;
        else if (reader.isStartElement() && reader.name() == u"item") {
            const QString page = reader.attributes().value("page").toString();
            marks << QStringLiteral("%1 %2 %3").arg(depth).arg(page, reader.readElementText());
        }
    }
    return marks;
}

}  // namespace

class HandoutTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_{scratch()};
    std::optional<QString> failure_;

    // The handout the tests read, written once.
    QString handout()
    {
        const QString path = folder_.filePath("handout.pdf");
        if (!failure_ && !QFile::exists(path))
            failure_ = app::writeHandout(path);
        return failure_ ? QString() : path;
    }

private slots:
    // Each topic in the learner's order: every step that brings lesson
    // content, and each figure window right after the first such step that
    // offers its button.
    void theWalkTakesEveryChangedScreenInOrder()
    {
        Courseware c;
        QStringList taken[4];
        int lastStep[4] = {};
        app::walkLessons(c.screens, c.clock, [&](const app::Moment &moment) {
            taken[moment.topic] << moment.screen.objectName();
            QCOMPARE(moment.step, ++lastStep[moment.topic]);
            QCOMPARE(c.screens.navigator.front(), &moment.screen);
        });
        // The history screen's introduction and five scientists (the title
        // sliding in alone is no page), the principles one by one, then the
        // study of motion, whose figure buttons are there from its title on.
        QCOMPARE(taken[0].join(' '),
                 "Form2 Form2 Form2 Form2 Form2 Form2 "
                 "Form3 Form3 Form3 Form3 Form3 "
                 "Form4 Form10 Form14 Form4 Form4 Form4 Form4");
        // Two steps, then the law names, then each law of Kepler, a law's
        // drawing after it.
        QCOMPARE(taken[1].join(' '), "Form5 Form5 Form5 Form5 Form11 Form5 Form12 Form5");
        QCOMPARE(taken[2].join(' '), "Form6 Form6 Form6 Form6 Form6 Form6");
        // The applications menu, the projectile with its trajectory drawing
        // offered on its first step only, back on the menu (unchanged, not
        // taken again), then the limits of Newton's mechanics.
        QCOMPARE(taken[3].join(' '),
                 "Form7 Form8 Form13 Form8 Form8 Form8 Form8 Form8 Form9 Form9 Form9 Form9");
    }

    // Every screen taken is at rest: no animation of it is left to run.
    void everyScreenIsTakenAtRest()
    {
        Courseware c;
        app::walkLessons(c.screens, c.clock, [&](const app::Moment &moment) {
            const QImage now = moment.screen.grab().toImage();
            c.clock.advance(60'000);
            QVERIFY2(moment.screen.grab().toImage() == now,
                     qPrintable(QStringLiteral("%1 moved after step %2")
                                    .arg(moment.screen.objectName()).arg(moment.step)));
        });
    }

    void theTopicsAreTheMainMenus()
    {
        Courseware c;
        QCOMPARE(app::lessonTitle(c.screens), QStringLiteral("تطور جملة ميكانيكية"));
        QCOMPARE(app::topicName(c.screens, 2),
                 QStringLiteral("دراسة حركة السقوط الشاقولي لجسم صلب في الهواء"));
    }

    // The text stays text, in reading order and in plain letters, lam-alef
    // included: the principle of inertia as the screen's labels say it, the
    // captions, the title page and its credits.
    void theHandoutsTextCanBeSearched()
    {
        const QString path = handout();
        QVERIFY2(!path.isEmpty(), qPrintable(failure_.value_or(QString())));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");

        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is missing (poppler-utils)");
        QProcess reader;
        reader.start(pdftotext, {"-enc", "UTF-8", path, "-"});
        QVERIFY(reader.waitForFinished(120'000));
        QCOMPARE(reader.exitCode(), 0);
        const QString text = words(QString::fromUtf8(reader.readAllStandardOutput()));
        const QStringList expected = {
            // The title page.
            "تطور جملة ميكانيكية",
            "دراسة حركة السقوط الشاقولي لجسم صلب في الهواء",
            // The principle of inertia, three labels in a row.
            "مبدأ العطالة",
            "في معلم عطالي يحافظ كل جسم على سكونه أو حركته المستقيمة",
            "المنتظمة إدا لم تتدخل قوة لتغير حالته الحركية",
            // Words whose lam-alef the font draws in two pieces, and the name
            // of Newton, whose letters the PDF names by their shaped forms.
            "مبادئ نيوتن الثلاثة",
            "من بين هؤلاء الدين خلدهم التاريخ",
            "تساؤلاتها",
            "رسم القانون الأول لكيبلر",
            // A caption: topic, screen, step.
            "شرح حركة كوكب أو قمر أسطناعي — حركة كوكب أو قمر اصطناعي — الخطوة 2",
        };
        for (const QString &sentence : expected)
            QVERIFY2(text.contains(sentence), qPrintable("not found: " + sentence));
        // The credits whole, in their order, which the main menu only scrolls past.
        qsizetype at = text.indexOf(QStringLiteral("من إنجاز الاساتدة"));
        for (const char *author : kAuthors) {
            at = text.indexOf(QString::fromUtf8(author), at + 1);
            QVERIFY2(at >= 0, author);
        }
        QVERIFY(text.indexOf(expected[3]) < text.indexOf(expected[4]));
    }

    // Every page A4 as the manual page says, and an outline that leads to
    // each topic and to each of its screens where it first shows.
    void thePagesAreA4AndTheOutlineLeadsToEveryScreen()
    {
        const QString path = handout();
        QVERIFY2(!path.isEmpty(), qPrintable(failure_.value_or(QString())));
        const QString info = readBack("pdfinfo", {"-f", "1", "-l", "1000"}, path);
        if (info.isEmpty())
            QSKIP("pdfinfo is missing (poppler-utils)");
        const QRegularExpression pagesLine(QStringLiteral("^Pages: +(\\d+)$"),
                                           QRegularExpression::MultilineOption);
        const int pages = pagesLine.match(info).captured(1).toInt();
        QCOMPARE(pages, 24);
        QCOMPARE(info.count(QRegularExpression(QStringLiteral("^Page +\\d+ size: +595 x 842 pts \\(A4\\)$"),
                                               QRegularExpression::MultilineOption)),
                 pages);

        const QStringList outline = outlineOf(readBack("pdftohtml", {"-xml", "-i", "-q", "-stdout"}, path));
        const QStringList expected = {
            "0 2 مقاربة تاريخية لميكانيك نيوتن",
            "1 2 مقاربة تاريخية لميكانيك نيوتن",
            "1 5 مبادئ نيوتن الثلاثة",
            "1 7 الدراسة العامة للحركة",
            "1 8 رسم مركبات التسارع",
            "1 9 رسم الحركة الدائرية المنتظمة",
            "0 12 شرح حركة كوكب أو قمر أسطناعي",
            "1 12 حركة كوكب أو قمر اصطناعي",
            "1 14 رسم القانون الأول لكيبلر",
            "1 15 رسم القانون الثاني لكيبلر",
            "0 16 دراسة حركة السقوط الشاقولي لجسم صلب في الهواء",
            "1 16 السقوط الشاقولي لجسم صلب في الهواء",
            "0 19 تطبيقات",
            "1 19 التطبيقات",
            "1 19 حركة قذيفة",
            "1 20 رسم مسار القذيفة",
            "1 23 حدود ميكانيك نيوتن",
        };
        QCOMPARE(outline, expected);
    }

    // Buttons and bevels are shapes, sharp in print: the only pictures are
    // the lessons' own, at their second rendition (two device pixels a
    // layout pixel, 176 per inch).
    void onlyTheLessonsPicturesArePictures()
    {
        const QString path = handout();
        QVERIFY2(!path.isEmpty(), qPrintable(failure_.value_or(QString())));
        const QStringList list = readBack("pdfimages", {"-list"}, path).split(u'\n', Qt::SkipEmptyParts);
        if (list.isEmpty())
            QSKIP("pdfimages is missing (poppler-utils)");
        QVERIFY(list.size() > 2);
        for (const QString &line : list.mid(2)) {
            const QStringList columns = line.simplified().split(u' ');
            QVERIFY2(columns.value(12).toInt() >= 176, qPrintable(line));  // x-ppi
        }
    }

    void anUnwritablePlaceIsReported_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("no such folder") << "missing/handout.pdf";
        QTest::newRow("a folder") << ".";
    }

    void anUnwritablePlaceIsReported()
    {
        QFETCH(QString, path);
        QTemporaryDir folder(scratch());
        const auto failure = app::writeHandout(folder.filePath(path));
        QVERIFY(failure);
        QVERIFY2(failure->startsWith("cannot write " + folder.filePath(path)), qPrintable(*failure));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }
};

COURSEWARE_TEST_MAIN(HandoutTest)
#include "tst_handout.moc"
