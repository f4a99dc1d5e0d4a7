#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class PlayerTableDialog;
}

class QLineEdit;

namespace orv {

struct Game;
class PlayerSwatch;

// The three views that give every player a row of three figures: Estimated
// New Armies, Player Statistics (armies and territories) and Won/Loss
// Statistics. Filled once when it opens; players without a row (inactive
// slots) are left out.
class PlayerTableDialog : public QDialog {
    Q_OBJECT

public:
    enum class Table { EstimatedNewArmies, PlayerStatistics, WonLoss };

    PlayerTableDialog(const Game& g, Table table, QWidget* parent = nullptr);
    ~PlayerTableDialog() override;

    // Column 0..2 of player slot p (1..8).
    QLineEdit* field(int p, int column) const;
    PlayerSwatch* swatch(int p) const;

private:
    void fillRow(const Game& g, Table table, int p);

    std::unique_ptr<Ui::PlayerTableDialog> ui_;
};

}  // namespace orv
