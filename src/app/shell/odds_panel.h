#pragma once

#include <QFrame>
#include <memory>

#include "model/game.h"

namespace Ui {
class OddsPanel;
}

namespace orv {

// The battle odds beside the status panel while a human has chosen an
// attacker and a defender: the chance that the next attack takes the
// territory, the losses each side can expect in it, and the chance of taking
// it by attacking until it falls; "Attack until it falls" asks the window to
// repeat the attack.
class OddsPanel : public QFrame {
    Q_OBJECT

public:
    // anchor: the status panel it keeps beside; both live in client.
    OddsPanel(const Game& game, QWidget* anchor, QWidget* client);
    ~OddsPanel() override;

    // Reads the game afresh: shown with the figures of the chosen attack, or hidden.
    void refresh();
    // The panel's switch in the menu.
    void setEnabledByPlayer(bool on);
    // The attacker's armies at which "Attack until it falls" stops (at least 1).
    int stopAt() const;

    QString captureNextText() const;
    QString capturePressingText() const;

signals:
    void pressOnRequested();

private:
    bool attackChosen() const;
    void placeBesideAnchor();

    std::unique_ptr<Ui::OddsPanel> ui_;
    const Game& game_;
    QWidget* anchor_;
    bool switchedOn_ = true;
};

}  // namespace orv
