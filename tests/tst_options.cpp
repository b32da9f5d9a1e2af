// The command line: the learner's start without options, the teacher's two
// options, and a clear message with a non-zero status for anything else.

#include "app/Options.h"

#include <QTest>

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void commandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");  // -1: the program runs
        QTest::addColumn<bool>("projector");
        QTest::addColumn<QString>("handout");
        QTest::addColumn<bool>("toDocuments");
        QTest::addColumn<QString>("message");  // a part of what is printed

        QTest::newRow("none") << QStringList{} << -1 << false << "" << false << "";
        QTest::newRow("projector") << QStringList{"--projector"} << -1 << true << "" << false << "";
        QTest::newRow("handout") << QStringList{"--handout", "out.pdf"} << -1 << false << "out.pdf"
                                 << false << "";
        QTest::newRow("handout=") << QStringList{"--handout=دروس.pdf"} << -1 << false << "دروس.pdf"
                                  << false << "";
        QTest::newRow("to documents") << QStringList{"--handout-to-documents"} << -1 << false << ""
                                      << true << "";
        QTest::newRow("help") << QStringList{"--help"} << 0 << false << "" << false << "--projector";
        QTest::newRow("unknown") << QStringList{"--projecter"} << 2 << false << "" << false
                                 << "Unknown option 'projecter'";
        QTest::newRow("Qt's own") << QStringList{"-platform", "xcb"} << 2 << false << "" << false
                                  << "Unknown option";
        QTest::newRow("no file") << QStringList{"--handout"} << 2 << false << "" << false
                                 << "Missing value after '--handout'";
        QTest::newRow("empty file") << QStringList{"--handout="} << 2 << false << "" << false
                                    << "--handout needs the name";
        QTest::newRow("stray") << QStringList{"lesson.pdf"} << 2 << false << "" << false
                               << "Unexpected argument 'lesson.pdf'";
        QTest::newRow("both") << QStringList{"--projector", "--handout", "a.pdf"} << 2 << false << ""
                              << false << "exclude each other";
    }

    void commandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(bool, projector);
        QFETCH(QString, handout);
        QFETCH(bool, toDocuments);
        QFETCH(QString, message);
        const app::ParsedOptions parsed =
            app::parseOptions(QStringList{"/usr/bin/mechanics-courseware"} + arguments);
        if (status < 0) {
            QVERIFY2(parsed.options, qPrintable(parsed.message));
            QCOMPARE(parsed.options->projector, projector);
            QCOMPARE(parsed.options->handout, handout);
            QCOMPARE(parsed.options->handoutToDocuments, toDocuments);
            return;
        }
        QVERIFY(!parsed.options);
        QCOMPARE(parsed.status, status);
        QVERIFY2(parsed.message.contains(message), qPrintable(parsed.message));
        if (status != 0)
            QVERIFY(parsed.message.contains("Try 'mechanics-courseware --help'"));
    }

    // The projector's screen, named or numbered; the option alone is a
    // projector start.
    void projectorScreen_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("screen");   // empty: refused
        QTest::addColumn<QString>("message");  // what the refusal says
        QTest::newRow("named") << QStringList{"--projector-screen", "HDMI-1"} << "HDMI-1" << "";
        QTest::newRow("numbered, =") << QStringList{"--projector-screen=2"} << "2" << "";
        QTest::newRow("beside --projector") << QStringList{"--projector", "--projector-screen", "DP-1"}
                                            << "DP-1" << "";
        QTest::newRow("no screen") << QStringList{"--projector-screen"} << ""
                                   << "Missing value after '--projector-screen'";
        QTest::newRow("empty") << QStringList{"--projector-screen="} << ""
                               << "--projector-screen needs the name or number";
        QTest::newRow("with the handout") << QStringList{"--projector-screen", "2", "--handout", "a.pdf"}
                                          << "" << "exclude each other";
    }

    void projectorScreen()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, screen);
        QFETCH(QString, message);
        const app::ParsedOptions parsed =
            app::parseOptions(QStringList{"/usr/bin/mechanics-courseware"} + arguments);
        if (screen.isEmpty()) {
            QVERIFY(!parsed.options);
            QCOMPARE(parsed.status, 2);
            QVERIFY2(parsed.message.contains(message), qPrintable(parsed.message));
            return;
        }
        QVERIFY2(parsed.options, qPrintable(parsed.message));
        QVERIFY(parsed.options->projector);
        QCOMPARE(parsed.options->projectorScreen, screen);
    }
};

QTEST_APPLESS_MAIN(OptionsTest)
#include "tst_options.moc"
