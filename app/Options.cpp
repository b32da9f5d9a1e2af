// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace app {

// Turns the command line into either options to run with or a text to print and an exit status: 0
// for help, 2 for a mistake. The checks run in order and the first that applies decides: what the
// parser rejects, then help, stray arguments, empty values and modes that exclude each other.
// Nothing is printed and the process is not ended here; the caller does both from the result.
ParsedOptions parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Arabic physics courseware on Newton's mechanics. Without options it opens its main menu."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption projector(
        QStringLiteral("projector"),
        QStringLiteral("Start enlarged as far as every window fits the projector's screen, centred "
                       "on it. With several screens, that is the one beside the primary screen "
                       "(the largest, if there are more)."));
    // The last string names a value, which is what makes the option take one; options without it
    // are plain switches.
    const QCommandLineOption projectorScreen(
        QStringLiteral("projector-screen"),
        QStringLiteral("Start for a projector on <screen>, named or numbered from 1; a wrong "
                       "one lists the screens."),
        QStringLiteral("screen"));
    const QCommandLineOption handout(
        QStringLiteral("handout"),
        QStringLiteral("Write every lesson, step by step, to <file> as a printable PDF (A4) and end."),
        QStringLiteral("file"));
    const QCommandLineOption handoutToDocuments(
        QStringLiteral("handout-to-documents"),
        QStringLiteral("Write the handout to the documents folder and open it."));
    parser.addOptions({help, projector, projectorScreen, handout, handoutToDocuments});

    // Only the file name goes into messages, so /usr/bin/x shows as x.
    const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments.front()).fileName();
    const QString usage = QStringLiteral("Try '%1 --help'.\n").arg(program);
    if (!parser.parse(arguments))
        return {std::nullopt, parser.errorText() + QLatin1Char('\n') + usage, 2};
    // Help wins over the checks below, so --help with a stray argument still ends with 0; an
    // unknown option beside it has already ended with 2.
    if (parser.isSet(help)) {
        // The options are read before the application exists, where Qt's
        // usage line names no program.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), program);
        return {std::nullopt, text, 0};
    }
    if (!parser.positionalArguments().isEmpty())
        return {std::nullopt,
                QStringLiteral("Unexpected argument '%1'.\n").arg(parser.positionalArguments().front())
                    + usage,
                2};
    // Filled by position, in the order of the fields of Options; its two strings would swap
    // unnoticed if that order changed. Naming a screen alone already asks for the projector.
    Options options{parser.isSet(projector) || parser.isSet(projectorScreen), parser.value(handout),
                    parser.isSet(handoutToDocuments), parser.value(projectorScreen)};
    // An empty value can also mean an absent option, so isSet tells the two apart:
    // --projector-screen= gets through the parser and is caught here.
    if (parser.isSet(projectorScreen) && options.projectorScreen.isEmpty())
        return {std::nullopt,
                QStringLiteral("--projector-screen needs the name or number of a screen.\n") + usage, 2};
    if (parser.isSet(handout) && options.handout.isEmpty())
        return {std::nullopt, QStringLiteral("--handout needs the name of the PDF file to write.\n") + usage, 2};
    // The two projector options count as one mode: --projector --projector-screen 2 gives 1, while
    // --projector-screen 2 --handout a.pdf gives 2 and is refused.
    const int modes = int(options.projector) + int(parser.isSet(handout)) + int(options.handoutToDocuments);
    if (modes > 1)
        return {std::nullopt,
                QStringLiteral("--projector, --handout and --handout-to-documents exclude each other.\n")
                    + usage,
                2};
    return {options, {}, 0};
}

}  // namespace app
