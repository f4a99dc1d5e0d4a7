/*
 * Turns the argument list into either a request to start, perhaps with a file to open, or a text
 * and exit status to give instead. The parser is first taught the program's own options and Qt's,
 * then the outcomes are tried in order: a parse error, help, version, and last the file argument.
 * Nothing is printed or opened here; the caller acts on the result.
 */
#include "startup/command_line.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace orv {

namespace {

// The options QGuiApplication and QApplication take themselves; they reach
// QApplication untouched.
void addQtOptions(QCommandLineParser& parser)
{
    // These must be declared as taking a value, or the value would be counted as a file: in
    // "-style fusion MyGame.SAV" the parser takes "fusion" with the option and leaves one file.
    const QStringList withValue = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                   "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                   "display",         "geometry",           "style",         "stylesheet",
                                   "qmljsdebugger"};
    // Declared without a value, so that "-reverse MyGame.SAV" still leaves the file name as a
    // positional argument.
    const QStringList flags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const QString& name : withValue) {
        QCommandLineOption option(name, QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString& name : flags) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

const char* const kExamples =
    "\nWithout a file the program starts on its title screen.\n"
    "\nExamples:\n"
    "  orvantis\n"
    "  orvantis ~/.local/share/orvantis/MyGame.SAV\n"
    "  orvantis ~/.local/share/orvantis/Conquest.CMP\n"
    "  orvantis ~/.local/share/orvantis/LastGame.replay\n";

}  // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Makes "-style" one long option; by default the parser would read it as the single letters s,
    // t, y, l and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Orvantis, a turn-based strategy board game for up to eight human and computer players."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("A saved game (.SAV), a campaign (.CMP) or a replay (.replay) to open at start."),
        QStringLiteral("[file]"));
    addQtOptions(parser);

    CommandLine result;
    // Qt names the program after the running executable, or not at all
    // before the application object exists. Written only when asked for or
    // refused: a start goes without the regular expression.
    auto usage = [&parser] {
        return parser.helpText().replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                                         QStringLiteral("Usage: orvantis"));
    };
    // Resets start because the refusal of an unknown file ending comes after start has been set to
    // true. It returns a copy of result, so a caller can return it directly.
    auto refuse = [&](const QString& why) {
        result.start = false;
        result.exitStatus = 2;
        result.err = QStringLiteral("orvantis: %1\n\n%2").arg(why, usage());
        return result;
    };
    // parse() only reports an error, whereas process() would print the message and end the program
    // itself.
    if (!parser.parse(arguments)) return refuse(parser.errorText());
    // addHelpOption also registers "help-all" but returns only the help option, so the other is
    // asked for by name. Both give the same text. Help comes before the file checks, so it answers
    // even when two files are named; start stays false and the exit status 0.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.out = usage() + QString::fromLatin1(kExamples);
        return result;
    }
    if (parser.isSet(version)) {
        result.out = QStringLiteral("orvantis %1\n").arg(QStringLiteral(ORVANTIS_VERSION));
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return refuse(QStringLiteral("one file at a time, please"));
    result.start = true;
    if (files.isEmpty()) return result;
    const QString& file = files.front();
    // Only the ending is looked at, in any case: "mygame.sav" is a saved game. Whether the file
    // exists is not checked, and the path is passed on as typed.
    if (file.endsWith(QStringLiteral(".SAV"), Qt::CaseInsensitive))
        result.request = {StartRequest::Open::SavedGame, file};
    else if (file.endsWith(QStringLiteral(".CMP"), Qt::CaseInsensitive))
        result.request = {StartRequest::Open::Campaign, file};
    else if (file.endsWith(QStringLiteral(".replay"), Qt::CaseInsensitive))
        result.request = {StartRequest::Open::Replay, file};
    else
        return refuse(
            QStringLiteral("'%1' is neither a saved game (.SAV), a campaign (.CMP) nor a replay (.replay)")
                .arg(file));
    return result;
}

}  // namespace orv
