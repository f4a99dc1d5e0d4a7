#pragma once

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class IndividualPlayerDialog;
}

namespace orv {

struct Game;

// "Individual Player Setup" for one player: name, type (human, computer or
// not playing) and the computer player's personality, strategy, preference,
// intelligence and two habits. Only OK closes it; OK stores everything.
// During a game the type may not bring a player in or take one out: the
// old status is kept, with a message, while the other changes stay.
class IndividualPlayerDialog : public QDialog {
    Q_OBJECT

public:
    IndividualPlayerDialog(Game& g, int player, QWidget* parent = nullptr);
    ~IndividualPlayerDialog() override;

    // The name a player's 28-byte field keeps of `typed`: its first 21
    // characters, cut further at a character boundary to fit 27 bytes.
    static std::string storedName(const QString& typed);

private:
    void showPlayer();
    void storePlayer();

    std::unique_ptr<Ui::IndividualPlayerDialog> ui_;
    Game& game_;
    int player_;
};

}  // namespace orv
