#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class GameSetupDialog;
}

namespace orv {

struct Game;

// "Game Set-up": how territories are dealt, the starting and new armies, how
// attacks are scored, free moves, blockades, bonus armies and six on/off
// rules. OK stores everything (clamped) and closes; Cancel and Esc store
// nothing. The lock is the caller's business.
class GameSetupDialog : public QDialog {
    Q_OBJECT

public:
    explicit GameSetupDialog(Game& g, QWidget* parent = nullptr);
    ~GameSetupDialog() override;

private:
    void showSettings();
    void storeSettings();

    std::unique_ptr<Ui::GameSetupDialog> ui_;
    Game& game_;
};

}  // namespace orv
