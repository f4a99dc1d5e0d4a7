#pragma once

#include <QPushButton>

#include "model/game.h"

namespace orv {

// A player's button: the player's colour with a black outline and the name
// centred in the army-numbers colour. Nothing is drawn for a slot outside 1..8.
class PlayerButton : public QPushButton {
    Q_OBJECT

public:
    explicit PlayerButton(QWidget* parent = nullptr);
    void setPlayer(const Game* game, int slot);
    int slot() const { return slot_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Game* game_ = nullptr;
    int slot_ = 0;
};

// Dialog units of a layout designed for an 8-point system font, in pixels of the given widget's font.
QSize dialogUnits(const QWidget& w, int x, int y);

}  // namespace orv
