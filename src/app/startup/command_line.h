#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// What the program was asked to do on its command line.
struct StartRequest {
    enum class Open { Nothing, SavedGame, Campaign, Replay };
    Open open = Open::Nothing;
    QString file;  // the saved game, campaign or replay to open, as given
};

// The command line read, or the answer to give instead of starting: the text
// for stdout or stderr and the exit status (0 for --help and --version, 2 for
// a bad command line).
struct CommandLine {
    bool start = false;
    StartRequest request;
    int exitStatus = 0;
    QString out;
    QString err;
};

// Reads the arguments (argv[0] first) before any window exists, so that
// --help and --version answer without a display. Qt's own options
// (-platform, -style, ...) are accepted and left for QApplication. A file is
// a saved game when it ends in .SAV, a campaign when it ends in .CMP and a
// replay when it ends in .replay (in any case), as the file manager hands
// them over.
CommandLine readCommandLine(const QStringList& arguments);

}  // namespace orv
