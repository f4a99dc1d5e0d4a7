#include "shell/main_window.h"

namespace orv {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Orvantis"));
    resize(800, 600);
}

}  // namespace orv
