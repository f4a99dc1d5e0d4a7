#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AttackMatrixDialog;
}

namespace orv {

struct Game;
class AttackCell;

// "Attacks Initiated by Each Player": a row per attacker, a column per
// defender, each cell the exchanges the one fought against the other, in the
// defender's colour. Slots without a statistics row are left out.
class AttackMatrixDialog : public QDialog {
    Q_OBJECT

public:
    explicit AttackMatrixDialog(const Game& g, QWidget* parent = nullptr);
    ~AttackMatrixDialog() override;

    AttackCell* cell(int attacker, int defender) const;

private:
    std::unique_ptr<Ui::AttackMatrixDialog> ui_;
};

}  // namespace orv
