#pragma once

#include <QObject>

class QMenu;

namespace orv {

class MainWindow;

// The commands of the Statistics and Graphs menus: read-only views of the
// running game. Each runs with the game held and the status panel hidden,
// and leaves the game as it found it.
class StatisticsCommands : public QObject {
    Q_OBJECT

public:
    explicit StatisticsCommands(MainWindow& window);

    void showMapInformation();
    void showMapDescription();
    void showEstimatedNewArmies();
    void showPlayerStatistics();
    void showAttackMatrix();
    void showAttackStatistics();
    void showWonLoss();

    void showPlayerStandings();
    void showTerritoryOwnership();
    void showContinentGrouping();
    void showOwnershipMap();

private:
    // False (after its box) when the view may not open; otherwise the owned
    // armies and territories are recounted when `recount`.
    bool mayShow(bool needsFinishedRound, bool recount);

    MainWindow& window_;
};

}  // namespace orv
