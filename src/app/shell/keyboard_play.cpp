// Playing with the keyboard: Tab and Shift+Tab walk a focus ring over the
// territories the phase takes (then the status panel's buttons), Enter or
// Space clicks the territory under the ring.
#include <QAbstractButton>
#include <QApplication>
#include <algorithm>

#include "map/map_widget.h"
#include "map/palette.h"
#include "model/model_ops.h"
#include "rules/keyboard_targets.h"
#include "shell/main_window.h"
#include "shell/status_panel.h"

namespace orv {

bool MainWindow::focusNextPrevChild(bool next)
{
    if (game_.flags.noGame == 1 || game_.display.screenMode != ScreenMode::Map)
        return QMainWindow::focusNextPrevChild(next);
    // The stops: the territories in number order, then the panel's buttons.
    const std::vector<int> territories = acceptedTerritories(game_);
    QList<QAbstractButton*> buttons;
    if (panel_ && panel_->isVisible()) buttons = panel_->keyboardButtons();
    const int stops = static_cast<int>(territories.size() + buttons.size());
    if (stops == 0) return true;
    // Where the walk stands: on a button, on a territory of the ring, or
    // between two territories (the ring's territory no longer taken).
    int at = -1;
    QWidget* focused = QApplication::focusWidget();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i] == focused) at = static_cast<int>(territories.size()) + i;
    const int ring = map_->focusTerritory();
    if (at < 0 && ring > 0) {
        const auto it = std::lower_bound(territories.begin(), territories.end(), ring);
        const int index = static_cast<int>(it - territories.begin());
        if (it != territories.end() && *it == ring)
            at = index;
        else
            at = next ? index - 1 : index;  // the neighbour in the direction of travel comes next
    }
    int to;
    if (at < 0 && ring == 0)
        to = next ? 0 : stops - 1;
    else
        to = ((next ? at + 1 : at - 1) % stops + stops) % stops;
    if (to < static_cast<int>(territories.size())) {
        setFocus();
        map_->setFocusTerritory(territories[static_cast<size_t>(to)]);
        showTerritory(territories[static_cast<size_t>(to)]);
    } else {
        buttons[to - static_cast<int>(territories.size())]->setFocus(next ? Qt::TabFocusReason
                                                                          : Qt::BacktabFocusReason);
    }
    return true;
}

void MainWindow::showTerritory(int t)
{
    if (!isTerritory(game_, t)) return;
    const Territory& terr = game_.territories[t];
    const MapView view = map_->view();
    const QRect client(QPoint(0, 0), map_->clientSize());
    const QPoint label(view.toWindowX(terr.labelX), view.toWindowY(terr.labelY));
    if (client.adjusted(40, 40, -40, -40).contains(label)) return;
    map_->scrollMap(ScrollAxis::HorizontalTo, std::max(0, label.x() + view.scrollX - client.width() / 2));
    map_->scrollMap(ScrollAxis::VerticalTo, std::max(0, label.y() + view.scrollY - client.height() / 2));
}

QPoint MainWindow::windowPointOf(int t) const
{
    if (!isTerritory(game_, t) || image_.empty()) return {-1, -1};
    const MapView view = map_->view();
    const int slot = territorySlot(t);
    auto pixelOf = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image_.mapWidth && y < image_.mapHeight && image_.pixel(x, y) == slot;
    };
    // The first window pixel (rounding up) of a map pixel, which maps back onto it.
    auto windowOf = [&](int x, int y) {
        return QPoint((x * view.zoomPercent + 99) / 100 - view.scrollX,
                      (y * view.zoomPercent + 99) / 100 - view.scrollY);
    };
    auto hits = [&](QPoint w) { return pixelOf(view.toMapX(w.x()), view.toMapY(w.y())); };
    const Territory& terr = game_.territories[t];
    if (pixelOf(terr.labelX, terr.labelY) && hits(windowOf(terr.labelX, terr.labelY)))
        return windowOf(terr.labelX, terr.labelY);
    for (int y = terr.boxTop; y <= terr.boxBottom; ++y)
        for (int x = terr.boxLeft; x <= terr.boxRight; ++x)
            if (pixelOf(x, y) && hits(windowOf(x, y))) return windowOf(x, y);
    return {-1, -1};
}

bool MainWindow::clickFocusTerritory()
{
    // Enter on a panel button presses it, as Space does.
    if (panel_)
        for (QAbstractButton* b : panel_->keyboardButtons())
            if (b == QApplication::focusWidget()) {
                b->click();
                return true;
            }
    const int t = map_->focusTerritory();
    if (game_.flags.noGame == 1 || !isTerritory(game_, t)) return false;
    showTerritory(t);
    const QPoint at = windowPointOf(t);
    if (at.x() < 0) return false;
    onMapClicked(at);
    return true;
}

}  // namespace orv
