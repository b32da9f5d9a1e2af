// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the learner's start without options, the teacher's two
// options, and a clear message with a non-zero status for anything else; and
// every spelling of an option that a document gives (the manual page, the
// help, the README and the desktop entry, from whose Exec lines the Windows
// installer makes its Start-menu entries), which the program must take as
// that document says.

#include "app/Options.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The documents, built into this test (tests/CMakeLists.txt) so that it reads
// them wherever it runs.
QString document(const QString &name)
{
    QFile file(QStringLiteral(":/documents/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no document %s in the test", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

QString helpText() { return app::parseOptions({"/usr/bin/mechanics-courseware", "--help"}).message; }

// The options a text names ("--projector", "-h").
QSet<QString> optionsIn(const QString &text)
{
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--[a-z][a-z-]*[a-z]|-[a-z])(?![\\w-])"));
    QSet<QString> found;
    for (const auto &match : option.globalMatch(text))
        found.insert(match.captured(1));
    return found;
}

// The options each document gives the program. The manual page: its
// synopsis and the tags of its OPTIONS (roff writes a dash as \-, and fonts
// as \fB … \fR; the descriptions may name other programs' options). The README: its code
// spans that are an option or that start the program. The desktop entry: its
// Exec lines.
QSet<QString> optionsOf(const QString &name)
{
    QString options;
    if (name == "manual page") {
        QString section;
        bool tag = false;
        for (const QString &line : document("packaging/mechanics-courseware.1.in").split('\n')) {
            if (line.startsWith(".SH "))
                section = line.mid(4);
            else if (section == "SYNOPSIS" || (section == "OPTIONS" && tag))
                options += line + '\n';
            tag = line == ".TP";
        }
        options.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        options.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    } else if (name == "help") {
        options = helpText();
    } else if (name == "README") {
        static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
        static const QRegularExpression start(QStringLiteral("(?:^|\\s)mechanics-courseware(\\s.*)$"));
        for (const auto &match : span.globalMatch(document("README.md"))) {
            const QString code = match.captured(1).simplified();
            if (code.startsWith('-'))
                options += code + ' ';
            else if (const auto started = start.match(code); started.hasMatch())
                options += started.captured(1) + ' ';
        }
    } else if (name == "desktop entry") {
        static const QRegularExpression exec(QStringLiteral("(?m)^Exec=\\S+(.*)$"));
        for (const auto &match : exec.globalMatch(document("packaging/courseware.desktop.in")))
            options += match.captured(1) + ' ';
    }
    return optionsIn(options);
}

const QStringList documents{"manual page", "help", "README", "desktop entry"};

// The groups of the desktop entry: its keys and their values.
QHash<QString, QHash<QString, QString>> desktopEntry()
{
    QHash<QString, QHash<QString, QString>> groups;
    QString group;
    for (const QString &line : document("packaging/courseware.desktop.in").split('\n')) {
        if (line.startsWith('['))
            group = line.mid(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf('='); equals > 0)
            groups[group][line.left(equals)] = line.mid(equals + 1);
    }
    return groups;
}

// The languages the entry names the program in ("" for the default).
QStringList entryLanguages()
{
    QStringList languages{""};
    static const QRegularExpression localised(QStringLiteral("^Name\\[(.+)\\]$"));
    for (const QString &key : desktopEntry().value("Desktop Entry").keys())
        if (const auto match = localised.match(key); match.hasMatch())
            languages << match.captured(1);
    languages.sort();
    return languages;
}

// The desktop's menu: each action, in each language, and the option it runs.
struct MenuName {
    const char *action, *language, *name, *option;
};
const MenuName menuEntries[] = {
    {"projector", "", "For a projector", "--projector"},
    {"projector", "ar", "للعرض على جهاز العرض", "--projector"},
    {"handout", "", "Every lesson as a printable handout", "--handout-to-documents"},
    {"handout", "ar", "كل الدروس في كتيب للطباعة", "--handout-to-documents"},
};

}  // namespace

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    // Every command line worth trying: the learner's start, each spelling a
    // document gives (and which documents give it), and what is refused.
    void commandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");  // -1: the program runs; 0: the help
        QTest::addColumn<bool>("projector");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("handout");
        QTest::addColumn<bool>("toDocuments");
        QTest::addColumn<QString>("message");         // a part of what a refusal prints
        QTest::addColumn<QStringList>("givenBy");     // the documents that give its first word

        const QStringList all{"manual page", "help", "README"};
        const QStringList none;
        const auto runs = [](const char *name, const QStringList &arguments, bool projector,
                             const QString &screen, const QString &handout, bool toDocuments,
                             const QStringList &givenBy) {
            QTest::newRow(name) << arguments << -1 << projector << screen << handout << toDocuments << ""
                                << givenBy;
        };
        const auto refused = [](const char *name, const QStringList &arguments, const QString &message) {
            QTest::newRow(name) << arguments << 2 << false << "" << "" << false << message << QStringList{};
        };

        runs("none", {}, false, "", "", false, none);
        runs("--projector", {"--projector"}, true, "", "", false, all + QStringList{"desktop entry"});
        runs("--projector-screen NAME", {"--projector-screen", "HDMI-1"}, true, "HDMI-1", "", false, all);
        runs("--projector-screen=NUMBER", {"--projector-screen=2"}, true, "2", "", false, none);
        runs("--projector-screen beside --projector", {"--projector", "--projector-screen", "DP-1"}, true,
             "DP-1", "", false, none);
        runs("--handout FILE", {"--handout", "h.pdf"}, false, "", "h.pdf", false, all);
        runs("--handout=FILE", {"--handout=دروس.pdf"}, false, "", "دروس.pdf", false, none);
        runs("--handout-to-documents", {"--handout-to-documents"}, false, "", "", true,
             all + QStringList{"desktop entry"});
        QTest::newRow("-h") << QStringList{"-h"} << 0 << false << "" << "" << false << ""
                            << QStringList{"manual page", "help"};
        QTest::newRow("--help") << QStringList{"--help"} << 0 << false << "" << "" << false << "" << all;
        refused("unknown", {"--projecter"}, "Unknown option 'projecter'");
        refused("Qt's own", {"-platform", "xcb"}, "Unknown option");
        refused("no file", {"--handout"}, "Missing value after '--handout'");
        refused("empty file", {"--handout="}, "--handout needs the name");
        refused("stray", {"lesson.pdf"}, "Unexpected argument 'lesson.pdf'");
        refused("both", {"--projector", "--handout", "a.pdf"}, "exclude each other");
        refused("no screen", {"--projector-screen"}, "Missing value after '--projector-screen'");
        refused("empty screen", {"--projector-screen="}, "--projector-screen needs the name or number");
        refused("screen with the handout", {"--projector-screen", "2", "--handout", "a.pdf"},
                "exclude each other");
    }

    void commandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(bool, projector);
        QFETCH(QString, screen);
        QFETCH(QString, handout);
        QFETCH(bool, toDocuments);
        QFETCH(QString, message);
        QFETCH(QStringList, givenBy);
        const app::ParsedOptions parsed =
            app::parseOptions(QStringList{"/usr/bin/mechanics-courseware"} + arguments);
        if (status < 0) {
            QVERIFY2(parsed.options, qPrintable(parsed.message));
            QCOMPARE(parsed.options->projector, projector);
            QCOMPARE(parsed.options->projectorScreen, screen);
            QCOMPARE(parsed.options->handout, handout);
            QCOMPARE(parsed.options->handoutToDocuments, toDocuments);
        } else {
            QVERIFY(!parsed.options);
            QCOMPARE(parsed.status, status);
            if (status == 0) {
                QCOMPARE(parsed.message, helpText());
                QVERIFY(parsed.message.contains("--projector"));
            } else {
                QVERIFY2(parsed.message.contains(message), qPrintable(parsed.message));
                QVERIFY(parsed.message.contains("Try 'mechanics-courseware --help'"));
            }
        }
        for (const QString &name : givenBy)
            QVERIFY2(optionsOf(name).contains(arguments.front()),
                     qPrintable(QStringLiteral("the %1 does not give %2").arg(name, arguments.front())));
    }

    // What a document gives is in the table above: nothing documented is
    // left out of it, so nothing documented goes untried.
    void everyDocumentedOptionIsTried_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : documents)
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyDocumentedOptionIsTried()
    {
        QFETCH(QString, name);
        const QSet<QString> tried{"-h", "--help", "--projector", "--projector-screen", "--handout",
                                  "--handout-to-documents"};
        const QSet<QString> given = optionsOf(name);
        QVERIFY2(!given.isEmpty(), qPrintable("no option found in the " + name));
        for (const QString &option : given)
            QVERIFY2(tried.contains(option),
                     qPrintable(QStringLiteral("the %1 gives %2, which no row tries").arg(name, option)));
    }

    void helpNamesTheProgram()
    {
        QCOMPARE(helpText().section('\n', 0, 0), QStringLiteral("Usage: mechanics-courseware [options]"));
    }

    // Each action of the desktop entry, in each language the entry carries:
    // the name a teacher reads in the menu, the option it runs, and the
    // README's name for that option.
    void menuNames_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("option");
        for (const MenuName &entry : menuEntries)
            QTest::addRow("%s %s", entry.action, *entry.language ? entry.language : "default")
                << entry.action << entry.language << entry.name << entry.option;
    }

    void menuNames()
    {
        QFETCH(QString, action);
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, option);
        const auto group = desktopEntry().value("Desktop Action " + action);
        QCOMPARE(group.value(language.isEmpty() ? "Name" : "Name[" + language + "]"), name);
        QVERIFY2(group.value("Exec").endsWith(" " + option), qPrintable(group.value("Exec")));
        if (language == "ar")
            QVERIFY2(document("README.md").contains("**" + name + "** (`" + option + "`"),
                     qPrintable("the README does not name " + option + " " + name));
    }

    // Every action has a row above in every language of the entry, so none
    // goes unread in a language the menu shows.
    void everyActionInEveryLanguage()
    {
        const auto entry = desktopEntry();
        QSet<QString> expected, tabled;
        for (const QString &action : entry.value("Desktop Entry").value("Actions").split(';', Qt::SkipEmptyParts))
            for (const QString &language : entryLanguages())
                expected.insert(action + ' ' + language);
        for (const MenuName &row : menuEntries)
            tabled.insert(QString::fromUtf8(row.action) + ' ' + QString::fromUtf8(row.language));
        QCOMPARE(tabled, expected);
    }
};

QTEST_APPLESS_MAIN(OptionsTest)
#include "tst_options.moc"
