#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "shell/application_names.h"
#include "shell/font_warm_up.h"
#include "shell/image_format_warm_up.h"
#include "shell/main_window.h"
#include "startup/command_line.h"
#include "startup/open_at_start.h"
#include "startup/program_icon.h"

int main(int argc, char* argv[])
{
    // Read before QApplication: --help and --version need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const orv::CommandLine commandLine = orv::readCommandLine(arguments);
    if (!commandLine.start) {
        std::fputs(commandLine.out.toLocal8Bit().constData(), stdout);
        std::fputs(commandLine.err.toLocal8Bit().constData(), stderr);
        return commandLine.exitStatus;
    }

    orv::warmUpFonts();
    QApplication app(argc, argv);
    orv::warmUpImageFormats();
    orv::nameApplication();
    QApplication::setApplicationVersion(QStringLiteral(ORVANTIS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvantis.Orvantis"));

    orv::MainWindow window;
    // Without a window manager "maximised" means nothing: fill the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    // The icon is the desktop's, not the title's: it can wait for the title.
    QObject::connect(&window, &orv::MainWindow::titleShown, &app,
                     [] { QApplication::setWindowIcon(orv::programIcon()); });
    // After the welcome, from the loop, so that the file's messages and
    // dialogs have a shown window to sit on.
    window.finishStartUp([&window, request = commandLine.request] { orv::openAtStart(window, request); });
    const int status = QApplication::exec();
    // Long done; a thread is never left running at exit.
    orv::awaitImageFormats();
    orv::awaitFonts();
    return status;
}
