#pragma once

#include <array>
#include <cstdint>

#include "model/game.h"

namespace orv {

// The computer player's ranked list of (own territory, enemy neighbour) pairs
// lives in game.computer.candidatePairs, positions 1..state.candidatePairCount,
// position 1 the most preferred. All of these work for state.currentPlayer.

// The part of a ranking that follows from the board alone (continent scores,
// pairs, exposure, grouping and strategy), kept so that a later ranking of
// the same attack step can take it over while the board is as it was. Lives
// for one step only; empty until a ranking fills it.
struct BoardRanking {
    bool filled = false;
    int32_t player = 0;
    GamePhase phase = GamePhase::RoundStart;
    std::array<int32_t, kMaxTerritories + 1> owners{};
    std::array<int32_t, kMaxTerritories + 1> armies{};
    // Positions 1..written of both lists as the board part left them.
    int32_t written = 0;
    int32_t count = 0;
    std::array<CandidatePair, kMaxCandidatePairs + 1> pairs{};
    std::array<CandidatePair, kMaxCandidatePairs + 1> scratch{};
};

// Recount, continent scores, pairs, then the orderings that the player's
// intelligence, strategy and attack preference call for. Draws from game.rng
// only in the preference step. With `board`, the board part is taken from it
// when the current player, the phase and every owner and army count are
// those it was filled with, and it is filled afresh otherwise; the result is
// the same either way.
void rankCandidatePairs(Game& g, BoardRanking* board = nullptr);

// Every own territory with each neighbour it may attack, in territory and
// neighbour-list order, into both candidatePairs and pairScratch (at most 1000).
void buildCandidatePairs(Game& g);

// Stable reorder by enemy neighbours of the source: most first while placing
// (before the attacks), fewest first from the attack phase on. Both lists.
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

// Whether every neighbour of t belongs to the current player.
bool allNeighboursOwn(const Game& g, int t);

}  // namespace orv
