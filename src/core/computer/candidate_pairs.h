#pragma once

#include <cstdint>

#include "model/game.h"

namespace orv {

// The computer player's ranked list of (own territory, enemy neighbour) pairs
// lives in game.computer.candidatePairs, positions 1..state.candidatePairCount,
// position 1 the most preferred. All of these work for state.currentPlayer.

// Recount, continent scores, pairs, then the orderings that the player's
// intelligence, strategy and attack preference call for. Draws from game.rng
// only in the preference step.
void rankCandidatePairs(Game& g);

// Every own territory with each neighbour it may attack, in territory and
// neighbour-list order, into both candidatePairs and pairScratch (at most 1000).
void buildCandidatePairs(Game& g);

// Stable reorder by enemy neighbours of the source: most first while placing
// (phase below 30), fewest first from the attack phase on. Both lists.
void orderPairsByExposure(Game& g);

// aiScore and aiOrder of every continent; nothing on a one-continent map.
void scoreContinents(Game& g);

// Looks for an active opponent with at most 3 territories that can be wiped
// out from here. Returns the number of pairs attacking it, moved to the front,
// and leaves it in weakestPlayer (0 there when nobody qualifies). With no
// elimination bonus it returns 0 and leaves weakestPlayer alone.
int32_t findEliminationTarget(Game& g);

// Keeps only the pairs whose target is surrounded by own territories; returns
// the new count.
int32_t keepIsolatedTargets(Game& g);

// 1 when every neighbour of t belongs to the current player.
int32_t allNeighboursOwn(const Game& g, int t);

}  // namespace orv
