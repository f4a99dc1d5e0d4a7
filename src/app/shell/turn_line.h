#pragma once

#include <QLabel>
#include <QString>

#include "model/game.h"

namespace orv {

// Who is to move, human or computer (with its personality), and the armies
// still to place, e.g. "To move: Player 2 (computer, Aggressive), 7 armies
// to place". Empty when no game is under way.
QString turnLineText(const Game& g);

// That line in a small frame beside the status panel, read afresh after every step.
class TurnLine : public QLabel {
    Q_OBJECT

public:
    // anchor: the status panel it keeps beside; both live in client.
    TurnLine(const Game& game, QWidget* anchor, QWidget* client);

    void refresh();

private:
    void placeBesideAnchor();

    const Game& game_;
    QWidget* anchor_;
};

}  // namespace orv
