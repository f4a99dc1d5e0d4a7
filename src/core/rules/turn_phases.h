#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv::phases {

// What a phase's work tells the step: stop here, or go on at once with the
// phase now set, with the same click.
enum class Next { Stop, Continue };

Next restart(Game& g, GameUi& ui);
Next setUp(Game& g, GameUi& ui);
Next claiming(Game& g, GameUi& ui, int clicked);
Next roundStart(Game& g, GameUi& ui, int clicked);
Next turnStart(Game& g, GameUi& ui, int clicked);
Next armiesComputed(Game& g, GameUi& ui, int clicked);
Next placeSelect(Game& g, GameUi& ui, int clicked);
Next placeAmount(Game& g, GameUi& ui, int clicked);
Next selectAttacker(Game& g, GameUi& ui, int clicked);
Next selectDefender(Game& g, GameUi& ui, int clicked);
Next attack(Game& g, GameUi& ui);
Next continueAttack(Game& g, GameUi& ui, int clicked);
Next selectDonor(Game& g, GameUi& ui, int clicked);
Next selectReceiver(Game& g, GameUi& ui, int clicked);
Next freeMove(Game& g, GameUi& ui);
Next endTurn(Game& g, GameUi& ui);
Next gameWon(Game& g, GameUi& ui);

}  // namespace orv::phases
