// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program for real. A child process builds the whole courseware as
// the program does, on the real clock and with the real end of the program,
// leaves lessons open behind the main menu and then leaves the main menu one
// way or another: it must end by itself, with status 0.

#include "app/Startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

int runProgram(int argc, char **argv, const QString &way)
{
    app::Application application(argc, argv);
    app::Program program;  // the real clock and the real end
    ScreenRegistry &screens = program.screens;
    program.start();
    QTimer::singleShot(0, [&] {
        // Three topics opened and left with their Exit, which leaves them open
        // behind the menu: any of them may be the first window Qt asks to close.
        screens.Form1.Button2Click();
        screens.Form5.Button2Click();
        screens.Form1.Button3Click();
        screens.Form6.Button2Click();
        screens.Form1.Button4Click();
        screens.Form7.Button1Click();
        if (way == "Oui") {
            QTimer::singleShot(0, [] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                for (QAbstractButton *button : box->buttons())
                    if (button->text() == QLatin1String("&Oui"))
                        button->click();
            });
            screens.Form1.BitBtn1Click();
        } else if (way == "window manager") {
            screens.Form1.close();
        } else if (way == "session") {
            // What the session manager's end of the session delivers.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(&application, &quit);
        }
    });
    return application.exec();
}

}  // namespace

class ProgramEndTest : public QObject {
    Q_OBJECT

private slots:
    void leavingTheMainMenuEndsTheProgram_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("the quit question answered Oui") << "Oui";
        QTest::newRow("the window manager closes the main menu") << "window manager";
        QTest::newRow("the desktop session ends") << "session";
    }
    void leavingTheMainMenuEndsTheProgram()
    {
        QFETCH(QString, way);
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QCoreApplication::applicationFilePath(), {"--run", way});
        QVERIFY(program.waitForStarted());
        // The limit only stops a program that would never end.
        const bool ended = program.waitForFinished(20'000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, "the program is still running");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArrayView(argv[1]) == "--run")
        return runProgram(argc, argv, QString::fromUtf8(argv[2]));
    QCoreApplication application(argc, argv);
    ProgramEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_program_end.moc"
