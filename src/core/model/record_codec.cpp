#include "record_codec.h"

#include <type_traits>

namespace orv {
namespace {

// One list of fields per record serves both directions, so the encoder and
// the decoder cannot drift apart.
struct Encoder {
    ByteWriter& out;
    void i32(int32_t v) { out.int32(v); }
    template <class E>
    requires std::is_enum_v<E>
    void i32(E v) { out.int32(static_cast<int32_t>(v)); }
    void u8(uint8_t v) { out.uint8(v); }
    template <size_t N>
    void text(const std::array<char, N>& s)
    {
        out.raw(std::span<const char>(s));
    }
    void writtenAsZero(int32_t) { out.int32(0); }
};

struct Decoder {
    ByteReader& in;
    bool ok = true;
    void i32(int32_t& v)
    {
        auto r = in.int32();
        ok = ok && r.has_value();
        if (r) v = *r;
    }
    // A named state takes any stored value: the type's underlying int32_t holds it.
    template <class E>
    requires std::is_enum_v<E>
    void i32(E& v)
    {
        int32_t raw = static_cast<int32_t>(v);
        i32(raw);
        v = static_cast<E>(raw);
    }
    void u8(uint8_t& v)
    {
        auto r = in.uint8();
        ok = ok && r.has_value();
        if (r) v = *r;
    }
    template <size_t N>
    void text(std::array<char, N>& s)
    {
        ok = ok && in.raw(std::span<char>(s));
        s[N - 1] = '\0';
    }
    void writtenAsZero(int32_t&) { ok = ok && in.int32().has_value(); }
};

template <class P, class F>
void playerFields(P& p, F& f)
{
    f.text(p.name);
    f.i32(p.status);
    f.i32(p.kind);
    f.i32(p.intelligence);
    f.i32(p.favorsAttacking);
    f.i32(p.strategy);
    f.i32(p.reserved48);
    f.i32(p.team);
    f.i32(p.dislikesHumans);
    f.i32(p.cheats);
    f.i32(p.ownedTerritories);
    f.i32(p.ownedArmies);
    f.i32(p.exchangesWon);
    f.i32(p.exchangesLost);
    f.i32(p.reserved80);
    f.i32(p.hadTurnThisRound);
    for (auto& a : p.attacksReceived) f.i32(a);
    f.u8(p.colour.red);
    f.u8(p.colour.green);
    f.u8(p.colour.blue);
    f.u8(p.reserved127);
}

template <class B, class F>
void flagsFields(B& b, F& f)
{
    f.i32(b.noGame);
    f.i32(b.busy);
    f.i32(b.allHumansDead);
    f.i32(b.eliminationBonusPending);
    f.i32(b.startingPlayer);
    f.i32(b.capturedThisTurn);
    for (auto& r : b.reserved) f.i32(r);
}

template <class B, class F>
void stateFields(B& b, F& f)
{
    f.i32(b.currentPlayer);
    f.i32(b.gamePhase);
    f.i32(b.reserved8);
    f.i32(b.armiesToPlace);
    f.i32(b.candidatePairCount);
    f.i32(b.armyBoxMinimum);
    f.i32(b.fromTerritory);
    f.i32(b.toTerritory);
    f.i32(b.markedTerritory);
    f.i32(b.roundNumber);
    f.i32(b.bonusMultiplier);
    f.i32(b.freeMovesLeft);
    f.i32(b.blockadeActive);
    f.i32(b.lastDefender);
    f.i32(b.weakestPlayer);
    f.i32(b.mapType);
    f.i32(b.reserved64);
    f.i32(b.mapSource);
    f.i32(b.campaignActive);
    f.i32(b.reserved76);
    f.text(b.savedGamePath);
    f.text(b.mapPath);
}

template <class B, class F>
void ruleFields(B& b, F& f)
{
    f.writtenAsZero(b.reserved0);
    f.i32(b.randomPlagues);
    f.i32(b.minNewArmies);
    f.i32(b.maxNewArmies);
    f.i32(b.maxArmiesPerTerritory);
    f.i32(b.territoriesPerArmy);
    f.i32(b.bonusArmiesMode);
    f.i32(b.attackScoring);
    f.i32(b.reserved32);
    f.i32(b.randomRebellions);
    f.i32(b.freeMoveMode);
    f.i32(b.reserved44);
    f.i32(b.hideNonAdjacent);
    f.i32(b.blockadeMode);
    f.i32(b.teamPlay);
    f.i32(b.randomPlayerOrder);
    f.i32(b.newContinentPenalty);
    for (auto& r : b.reserved68) f.i32(r);
}

template <class B, class F>
void startFields(B& b, F& f)
{
    f.i32(b.minStartingArmies);
    f.i32(b.maxStartingArmies);
    f.i32(b.settingsLocked);
    f.i32(b.reserved12);
    f.i32(b.territorySelection);
    f.i32(b.reserved20);
    f.writtenAsZero(b.reserved24);
    f.i32(b.selectStartingPlayer);
    for (auto& r : b.reserved32) f.i32(r);
}

template <class R>
void encodeWith(ByteWriter& out, const R& r, void (*fields)(const R&, Encoder&))
{
    Encoder e{out};
    fields(r, e);
}

template <class R>
bool decodeWith(ByteReader& in, R& r, void (*fields)(R&, Decoder&))
{
    Decoder d{in};
    fields(r, d);
    return d.ok;
}

}  // namespace

void encodePlayer(ByteWriter& out, const Player& p)
{
    encodeWith(out, p, playerFields<const Player, Encoder>);
}
bool decodePlayer(ByteReader& in, Player& p)
{
    return decodeWith(in, p, playerFields<Player, Decoder>);
}

void encodeGameFlags(ByteWriter& out, const GameFlagsBlock& b)
{
    encodeWith(out, b, flagsFields<const GameFlagsBlock, Encoder>);
}
bool decodeGameFlags(ByteReader& in, GameFlagsBlock& b)
{
    return decodeWith(in, b, flagsFields<GameFlagsBlock, Decoder>);
}

void encodeGameState(ByteWriter& out, const GameStateBlock& b)
{
    encodeWith(out, b, stateFields<const GameStateBlock, Encoder>);
}
bool decodeGameState(ByteReader& in, GameStateBlock& b)
{
    return decodeWith(in, b, stateFields<GameStateBlock, Decoder>);
}

void encodeRuleSettings(ByteWriter& out, const RuleSettingsBlock& b)
{
    encodeWith(out, b, ruleFields<const RuleSettingsBlock, Encoder>);
}
bool decodeRuleSettings(ByteReader& in, RuleSettingsBlock& b)
{
    return decodeWith(in, b, ruleFields<RuleSettingsBlock, Decoder>);
}

void encodeStartSettings(ByteWriter& out, const StartSettingsBlock& b)
{
    encodeWith(out, b, startFields<const StartSettingsBlock, Encoder>);
}
bool decodeStartSettings(ByteReader& in, StartSettingsBlock& b)
{
    return decodeWith(in, b, startFields<StartSettingsBlock, Decoder>);
}

}  // namespace orv
