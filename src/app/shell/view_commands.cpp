// Commands that change only how the map is shown: zoom steps, fitting the
// map to the window, owner marks.
#include <QMenu>

#include "map/map_widget.h"
#include "shell/main_window.h"
#include "shell/program_settings.h"

namespace orv {

void MainWindow::addViewCommands(QMenu* options)
{
    options->addSeparator();
    QAction* in = options->addAction(QStringLiteral("Zoom In"), this, [this] { map_->zoomBy(1); });
    in->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* out = options->addAction(QStringLiteral("Zoom Out"), this, [this] { map_->zoomBy(-1); });
    out->setShortcut(QKeySequence::ZoomOut);
    options->addAction(QStringLiteral("Fit Map to Window"), this, [this] { map_->fitToWindow(); });
    QAction* marks = options->addAction(QStringLiteral("Owner Marks"));
    marks->setCheckable(true);
    const ProgramSettings settings(configPath_);
    marks->setChecked(settings.ownerMarks());
    map_->setOwnerMarks(settings.ownerMarks());
    connect(marks, &QAction::toggled, this, [this](bool on) {
        map_->setOwnerMarks(on);
        ProgramSettings(configPath_).setOwnerMarks(on);
    });
}

}  // namespace orv
