// A saved game whose armies could not have come from play is refused: two
// territories of one player with 2^31 - 1 armies each overflowed the
// player's army total when the loaded game was recounted.

#include <gtest/gtest.h>

#include <memory>

#include "model/model_ops.h"
#include "persistence/defaults.h"
#include "persistence/file_checks.h"
#include "persistence/saved_game.h"

namespace orv {
namespace {

struct ArmiesCase {
    int32_t armies;
    bool accepted;
};

class SavedGameArmies : public ::testing::TestWithParam<ArmiesCase> {};

TEST_P(SavedGameArmies, OnlyCountsThatAddUpSafelyAreRead)
{
    auto g = std::make_unique<Game>();
    applyDefaults(*g);
    g->territoryCount = 200;
    for (int p = 2; p <= kPlayerSlots; ++p) g->playerRecords[p].status = StatusInactive;
    for (int t = 1; t <= g->territoryCount; ++t) {
        g->territories[t].owner = 1;
        g->territories[t].armies = 1;
    }
    g->territories[7].armies = GetParam().armies;
    const auto bytes = encodeSavedGame(*g, g->palette);

    auto loaded = std::make_unique<Game>();
    applyDefaults(*loaded);
    ASSERT_EQ(decodeSavedGame(bytes, *loaded), GetParam().accepted);
    if (!GetParam().accepted) return;
    EXPECT_EQ(loaded->territories[7].armies, GetParam().armies);
    recountPlayers(*loaded);
    EXPECT_EQ(loaded->playerRecords[1].ownedArmies, 199 + GetParam().armies);
}

INSTANTIATE_TEST_SUITE_P(Edges, SavedGameArmies,
                         // An owned territory without armies is no position of a game.
                         ::testing::Values(ArmiesCase{0, false}, ArmiesCase{1, true},
                                           ArmiesCase{kMaxTerritoryArmies, true},
                                           ArmiesCase{kMaxTerritoryArmies + 1, false},
                                           ArmiesCase{INT32_MAX, false}, ArmiesCase{-1, false},
                                           ArmiesCase{INT32_MIN, false}));

}  // namespace
}  // namespace orv
