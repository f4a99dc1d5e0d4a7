#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "map/map_image.h"
#include "model/game.h"

namespace orv {

// The two statistic views of the map. Both borrow the territories' colour
// table entries and army labels while their box is open; the caller gives
// every territory its owner's colour again afterwards.

// The colour of continent c (1..): fifteen colours, then round again.
Rgb continentColour(int c);

// Gives every territory the colour of its continent in the colour table.
void colourByContinent(const Game& g, MapImage& image);

// The grey of a territory that changed hands `changes` times when the most
// changes of any territory is `most`: 64 for none, up to 255.
int ownershipShade(int32_t changes, int32_t most);

// Gives every territory its grey in the colour table.
void shadeByOwnershipChanges(const Game& g, MapImage& image);

// The largest ownershipChanges of any territory.
int32_t mostOwnershipChanges(const Game& g);

struct ContinentFigures {
    int32_t territories = 0;
    int32_t continents = 0;
    std::string averagePerContinent;  // one decimal; "0.0" without continents
};
ContinentFigures continentFigures(const Game& g);

struct OwnershipFigures {
    int32_t unchanged = 0;  // territories that never changed hands
    int32_t mostChanges = 0;
    std::string averagePerRound;  // captures of the finished rounds per round, one decimal
};
OwnershipFigures ownershipFigures(const Game& g);

// What a map view lends out while its box is open: the army labels and the
// two display settings the ownership view switches off.
struct BorrowedMapState {
    std::array<int32_t, kMaxTerritories + 1> armies{};
    int32_t hideNonAdjacent = 0;
    int32_t showContinentValues = 0;
};

// Shows each continent's bonus in its territories' labels.
BorrowedMapState lendLabelsToContinentBonuses(Game& g);
// Shows each territory's ownership changes in its label, hides nothing and
// shows no continent values.
BorrowedMapState lendLabelsToOwnershipChanges(Game& g);
// Puts back what either of the two lent out.
void restoreBorrowedMapState(Game& g, const BorrowedMapState& borrowed);

}  // namespace orv
