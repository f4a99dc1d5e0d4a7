#include <QApplication>
#include <QScreen>

#include "shell/application_names.h"
#include "shell/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    orv::nameApplication();

    orv::MainWindow window;
    // Without a window manager "maximised" means nothing: fill the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    window.finishStartUp();
    return QApplication::exec();
}
