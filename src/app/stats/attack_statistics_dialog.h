#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AttackStatisticsDialog;
}

namespace orv {

struct Game;

// "Attack Statistics": the most aggressive and the most attacked player with
// their favourite victim and primary foe, and the luckiest and unluckiest
// player. Filled once when it opens.
class AttackStatisticsDialog : public QDialog {
    Q_OBJECT

public:
    explicit AttackStatisticsDialog(const Game& g, QWidget* parent = nullptr);
    ~AttackStatisticsDialog() override;

private:
    std::unique_ptr<Ui::AttackStatisticsDialog> ui_;
};

}  // namespace orv
