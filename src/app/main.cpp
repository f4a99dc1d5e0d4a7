#include <QApplication>

#include "shell/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvantis"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvantis"));

    orv::MainWindow window;
    window.showMaximized();
    window.finishStartUp();
    return QApplication::exec();
}
