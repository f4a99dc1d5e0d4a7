/*
 * Runs the statistics commands against the main window's game. Each command first asks mayShow,
 * which either explains a refusal or, where wanted, recounts the players so that the figures are
 * current. The table, attack and graph commands then open their dialog through runDialog. The two
 * map views instead borrow the map's labels, recolour it, and leave it to showMapView to show the
 * box and put everything back.
 */
#include "stats/statistics_commands.h"

#include "map/map_highlighter.h"
#include "map/map_widget.h"
#include "model/model_ops.h"
#include "shell/main_window.h"
#include "shell/qt_game_ui.h"
#include "stats/attack_matrix_dialog.h"
#include "stats/attack_statistics_dialog.h"
#include "stats/graph_dialog.h"
#include "stats/map_description_dialog.h"
#include "stats/map_view_dialogs.h"
#include "stats/map_views.h"
#include "stats/player_table_dialog.h"
#include "stats/statistics.h"

namespace orv {

// The window becomes the QObject parent and so deletes this object; no one else has to own it.
StatisticsCommands::StatisticsCommands(MainWindow& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("statisticsCommands"));
}

// The refusal is tested before the recount, so a refused command shows its message and leaves the
// players' counts alone.
bool StatisticsCommands::mayShow(bool needsFinishedRound, bool recount)
{
    if (const auto refusal = statisticsRefusal(window_.game(), needsFinishedRound)) {
        window_.ui().showMessage(refusal->text, refusal->caption, MessageIcon::None);
        return false;
    }
    if (recount) recountPlayers(window_.game());
    return true;
}

void StatisticsCommands::showMapInformation()
{
    if (!mayShow(false, false)) return;
    const MapImage& image = window_.image();
    const std::string text = mapInformationText(window_.game(), image.mapWidth, image.mapHeight);
    window_.ui().showMessage(text, "Map Information", MessageIcon::None);
}

void StatisticsCommands::showMapDescription()
{
    if (!mayShow(false, false)) return;
    window_.runModal([this] {
        MapDescriptionDialog dialog(window_.game(), &window_);
        dialog.exec();
    });
}

namespace {

// Callers name the Dialog type; the extra arguments are deduced and go between the game and the
// parent. The callback captures them by reference, so it has to run before this function returns.
// The dialog is a local of the callback and is destroyed before that ends.
template <typename Dialog, typename... Args>
void runDialog(MainWindow& window, Args... args)
{
    window.runModal([&] {
        Dialog dialog(window.game(), args..., &window);
        dialog.exec();
    });
}

}  // namespace

void StatisticsCommands::showEstimatedNewArmies()
{
    if (mayShow(false, true))
        runDialog<PlayerTableDialog>(window_, PlayerTableDialog::Table::EstimatedNewArmies);
}

void StatisticsCommands::showPlayerStatistics()
{
    if (mayShow(false, true))
        runDialog<PlayerTableDialog>(window_, PlayerTableDialog::Table::PlayerStatistics);
}

void StatisticsCommands::showWonLoss()
{
    if (mayShow(true, true)) runDialog<PlayerTableDialog>(window_, PlayerTableDialog::Table::WonLoss);
}

void StatisticsCommands::showAttackStatistics()
{
    if (mayShow(true, true)) runDialog<AttackStatisticsDialog>(window_);
}

void StatisticsCommands::showAttackMatrix()
{
    if (mayShow(true, true)) runDialog<AttackMatrixDialog>(window_);
}

void StatisticsCommands::showPlayerStandings()
{
    if (mayShow(true, true)) runDialog<GraphDialog>(window_, GraphDialog::Graph::PlayerStandings);
}

void StatisticsCommands::showTerritoryOwnership()
{
    if (mayShow(true, true)) runDialog<GraphDialog>(window_, GraphDialog::Graph::TerritoryOwnership);
}

namespace {

// Shows the map as the view has coloured it with its box beside it, then
// gives the labels and colours back and repaints the map as it was.
template <typename Dialog>
void showMapView(MainWindow& window, const BorrowedMapState& borrowed)
{
    // The caller has already changed the labels and colours, so the map is repainted before exec()
    // to have the view visible behind the box.
    window.mapWidget().imageReplaced();
    window.mapWidget().repaintNow();
    {
        // The inner block destroys the dialog before the map is restored, so the box is gone by
        // the final repaint.
        Dialog dialog(window.game(), window.shell().panelCorner, &window);
        dialog.exec();
    }
    // The borrowed state goes back first, then the territory colours are refreshed, and the
    // repaint comes last; painting earlier could show the view's labels or colours again.
    restoreBorrowedMapState(window.game(), borrowed);
    window.highlighter().refreshTerritoryColors(-1);
    window.mapWidget().imageReplaced();
    window.mapWidget().repaintNow();
}

}  // namespace

void StatisticsCommands::showContinentGrouping()
{
    if (!mayShow(false, false)) return;
    window_.runModal([this] {
        // Keep the returned state until showMapView has finished: it is what the labels and
        // colours are restored from. Running all three steps in one callback keeps borrowing and
        // restoring within the same modal run.
        const BorrowedMapState borrowed = lendLabelsToContinentBonuses(window_.game());
        colourByContinent(window_.game(), window_.image());
        showMapView<ContinentGroupingDialog>(window_, borrowed);
    });
}

void StatisticsCommands::showOwnershipMap()
{
    if (!mayShow(false, false)) return;
    window_.runModal([this] {
        // Follows the same order as the continent view, with labels and shading taken from the
        // ownership changes.
        const BorrowedMapState borrowed = lendLabelsToOwnershipChanges(window_.game());
        shadeByOwnershipChanges(window_.game(), window_.image());
        showMapView<OwnershipChangesDialog>(window_, borrowed);
    });
}

}  // namespace orv
