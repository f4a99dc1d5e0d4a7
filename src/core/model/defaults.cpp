/*
 * Builds a fresh configuration by writing a complete default record into every slot from 0 to 8,
 * with kind and colour looked up in tables indexed by slot, and then resetting the settings.
 */
#include "defaults.h"

#include <string>

#include "text_field.h"

namespace orv {

Rgb defaultPlayerColour(int slot)
{
    static constexpr Rgb kColours[kPlayerSlots + 1] = {
        {127, 127, 127}, {20, 240, 20}, {255, 0, 0},   {0, 184, 184}, {127, 127, 64},
        {127, 0, 127},   {255, 128, 0}, {190, 30, 30}, {255, 255, 0},
    };
    return (slot >= 0 && slot <= kPlayerSlots) ? kColours[slot] : Rgb{};
}

Player defaultPlayer(int slot)
{
    static constexpr int32_t kKinds[kPlayerSlots + 1] = {0,        Human, Aggressive, Defensive, Balanced,
                                                         Balanced, Human, Human,      Human};
    Player p;
    setText(p.name, "Player " + std::to_string(slot));
    // Slots 1 to 4 start in play and 5 to 8 sit out; slot 0 comes out active too.
    p.status = slot <= 4 ? StatusActive : StatusInactive;
    p.kind = (slot >= 0 && slot <= kPlayerSlots) ? kKinds[slot] : Human;
    p.intelligence = 8;
    p.favorsAttacking = slot == 2   ? PrefersWeakPlayers
                        : slot == 3 ? PrefersStrongPlayers
                        : slot == 5 ? PrefersVengeance
                                    : NoPreference;
    p.strategy = StrategyStandard;
    p.team = slot;
    p.colour = defaultPlayerColour(slot);
    return p;
}

void applyDefaultPlayersAndSettings(Game& g)
{
    // Whole records are replaced, so army counts, exchange totals and attack tallies return to 0
    // as well.
    for (int p = 0; p <= kPlayerSlots; ++p) g.playerRecords[p] = defaultPlayer(p);
    g.settings = GameSettings{};
}

}  // namespace orv
