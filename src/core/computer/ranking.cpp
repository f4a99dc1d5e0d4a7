#include "candidate_pairs.h"
#include "computer_context.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

namespace orv {

namespace {

// Every pair joins the group of its target's continent, in aiOrder; inside a
// group the pairs fought from within the same continent come first. A pair is
// taken once; pairs whose target continent never comes up are dropped.
// One stable counting pass: a pair's place is decided by the first rank at
// which its target's continent comes up and by whether it is fought from
// inside, so the order is that of a pass per rank and kind, at a fraction of
// the work on maps of many continents.
void groupByContinent(Game& g)
{
    ComputerMemory& mem = g.computer;
    const int32_t count = g.state.candidatePairCount;
    const int32_t continents = std::min(g.continentCount, kMaxContinents);

    std::array<int32_t, kMaxContinents + 1> firstRank{};
    for (int rank = 1; rank <= continents; ++rank) {
        const int32_t c = g.continents[rank].aiOrder;
        if (isContinent(g, c) && firstRank[c] == 0) firstRank[c] = rank;
    }

    // Key 2 * rank for a pair fought from inside its target's continent,
    // one more for one fought from outside, 0 for a pair that is dropped.
    std::array<int32_t, 2 * kMaxContinents + 3> next{};
    std::array<int16_t, kMaxCandidatePairs + 1> key{};
    for (int i = 1; i <= count; ++i) {
        CandidatePair& p = mem.pairScratch[i];
        p = mem.candidatePairs[i];
        const int32_t c = continentOf(g, p.to);
        if (p.from == 0 || c == 0 || firstRank[c] == 0) continue;
        key[i] = static_cast<int16_t>(2 * firstRank[c] + (continentOf(g, p.from) == c ? 0 : 1));
        ++next[key[i] + 1];
    }
    int32_t out = 0;
    for (size_t k = 0; k + 1 < next.size(); ++k) {
        next[k + 1] += next[k];
        out = next[k + 1];
    }
    for (int i = 1; i <= count; ++i) {
        if (key[i] == 0) continue;
        CandidatePair& p = mem.pairScratch[i];
        mem.candidatePairs[1 + next[key[i]]++] = p;
        p.from = 0;
    }
    g.state.candidatePairCount = out;
}

bool inSameGroup(const Game& g, const CandidatePair& a, const CandidatePair& b)
{
    return sameContinent(g, a.from, b.from) && sameContinent(g, a.to, b.to);
}

// Passes firstPass..lastPass of adjacent exchanges inside groups; exchange(a, b)
// says whether the pair at i (a) and the one at i+1 (b) trade places.
// Only two pairs of one group trade places, so which neighbours share a group
// stays the same through all passes and is looked up once.
template <typename Exchange>
void exchangePasses(Game& g, int firstPass, int lastPass, Exchange exchange)
{
    if (firstPass > lastPass) return;
    CandidatePair* pairs = g.computer.candidatePairs.data();
    const int32_t count = g.state.candidatePairCount;
    std::array<bool, kMaxCandidatePairs + 1> groupedWithNext{};
    for (int i = 1; i <= count - 1; ++i) groupedWithNext[i] = inSameGroup(g, pairs[i], pairs[i + 1]);
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (int i = 1; i <= count - 1; ++i) {
            if (groupedWithNext[i] && exchange(pairs[i], pairs[i + 1])) std::swap(pairs[i], pairs[i + 1]);
        }
    }
}

void applyStrategy(Game& g)
{
    const int32_t strategy = me(g).strategy;
    if (strategy == StrategyBlitzkrieg) {
        exchangePasses(g, 1, 4, [&g](const CandidatePair& a, const CandidatePair& b) {
            return armiesOf(g, b.to) < armiesOf(g, a.to);
        });
    } else if (strategy == StrategyMaginotLine) {
        exchangePasses(g, 1, 4, [&g](const CandidatePair& a, const CandidatePair& b) {
            return armiesOf(g, b.to) > armiesOf(g, a.to);
        });
    }
}

// Passes firstPass..intelligence that move the targets owned by `favoured` forward.
void favourTargetsOf(Game& g, int32_t favoured, int firstPass)
{
    exchangePasses(g, firstPass, me(g).intelligence,
                   [&g, favoured](const CandidatePair& a, const CandidatePair& b) {
                       return ownerOf(g, b.to) == favoured && ownerOf(g, a.to) != favoured;
                   });
}

void favourVengeance(Game& g)
{
    Player& self = g.playerRecords[g.state.currentPlayer];
    // Element 0 is the running maximum while the foe is sought and keeps the
    // foe's number afterwards.
    self.attacksReceived[0] = 0;
    int32_t foe = 0;
    for (int k = 1; k <= kPlayerSlots; ++k) {
        if (g.playerRecords[k].kind == 0) continue;
        if (self.attacksReceived[k] > self.attacksReceived[0]) {
            self.attacksReceived[0] = self.attacksReceived[k];
            foe = k;
        }
    }
    self.attacksReceived[0] = foe;
    if (foe == 0) return;
    if (!isHumanPlayer(g, foe) && self.intelligence > 6 && g.rng.rand() % 2 == 0) return;
    favourTargetsOf(g, foe, 4);
}

void applyPreference(Game& g)
{
    const Player& self = me(g);
    int32_t preference = self.favorsAttacking;
    if (self.intelligence >= 6 && self.intelligence <= 8) {
        const int r = g.rng.rand() % 7;
        if (r <= 1)
            preference = PrefersVengeance;
        else if (r <= 3)
            preference = NoPreference;
    } else if (self.intelligence == 9 || self.intelligence == 10) {
        const int r = g.rng.rand() % 5;
        if (r <= 1)
            preference = PrefersVengeance;
        else if (r <= 3)
            preference = NoPreference;
    }

    switch (preference) {
        case NoPreference:
            if (g.rng.rand() % 3 == 2) favourVengeance(g);
            break;
        case PrefersHumanPlayers:
            // Every human target moves forward, also past another human target.
            exchangePasses(g, 3, self.intelligence, [&g](const CandidatePair&, const CandidatePair& b) {
                return ownedByHuman(g, b.to);
            });
            break;
        case PrefersComputerPlayers:
            exchangePasses(g, 4, self.intelligence, [&g](const CandidatePair& a, const CandidatePair& b) {
                return isComputerPlayer(g, ownerOf(g, b.to)) && !isComputerPlayer(g, ownerOf(g, a.to));
            });
            break;
        case PrefersStrongPlayers: {
            const int32_t strongest = strongestOpponent(g);
            exchangePasses(g, 3, self.intelligence,
                           [&g, strongest](const CandidatePair& a, const CandidatePair& b) {
                               return ownerOf(g, a.to) == strongest && ownerOf(g, b.to) != strongest;
                           });
            break;
        }
        case PrefersWeakPlayers:
            favourTargetsOf(g, g.state.weakestPlayer, 4);
            break;
        case PrefersVengeance:
            favourVengeance(g);
            break;
        default:
            break;
    }
}

}  // namespace

namespace {

bool boardUnchanged(const Game& g, const BoardRanking& board)
{
    if (!board.filled || board.player != g.state.currentPlayer || board.phase != g.state.gamePhase)
        return false;
    for (int t = 1; t <= g.territoryCount; ++t) {
        if (board.owners[t] != g.territories[t].owner || board.armies[t] != g.territories[t].armies)
            return false;
    }
    return true;
}

// Everything before the preference step. Nothing in it draws, and it reads
// only the board, the map, the rules and the players' settings. Returns how
// many positions of the two lists it wrote: the later steps only shorten the
// list the pair building made.
int32_t rankByBoard(Game& g)
{
    scoreContinents(g);
    buildCandidatePairs(g);
    const int32_t written = g.state.candidatePairCount;
    const int32_t intelligence = me(g).intelligence;
    if (intelligence > 3) orderPairsByExposure(g);
    if (g.continentCount < 2) return written;
    groupByContinent(g);
    if (intelligence < 3) return written;
    applyStrategy(g);
    return written;
}

}  // namespace

void rankCandidatePairs(Game& g, BoardRanking* board)
{
    assert(isPlayerSlot(g.state.currentPlayer));
    recountPlayers(g);
    ComputerMemory& mem = g.computer;
    if (board != nullptr && boardUnchanged(g, *board)) {
        // The continent scores are still those of the ranking that filled it:
        // only scoreContinents writes them.
        const auto written = static_cast<size_t>(board->written);
        std::copy_n(board->pairs.begin() + 1, written, mem.candidatePairs.begin() + 1);
        std::copy_n(board->scratch.begin() + 1, written, mem.pairScratch.begin() + 1);
        g.state.candidatePairCount = board->count;
    } else {
        const int32_t written = rankByBoard(g);
        if (board != nullptr) {
            board->filled = true;
            board->player = g.state.currentPlayer;
            board->phase = g.state.gamePhase;
            for (int t = 1; t <= g.territoryCount; ++t) {
                board->owners[t] = g.territories[t].owner;
                board->armies[t] = g.territories[t].armies;
            }
            board->written = written;
            board->count = g.state.candidatePairCount;
            const auto n = static_cast<size_t>(written);
            std::copy_n(mem.candidatePairs.begin() + 1, n, board->pairs.begin() + 1);
            std::copy_n(mem.pairScratch.begin() + 1, n, board->scratch.begin() + 1);
        }
    }
    if (me(g).intelligence < 3 || g.continentCount < 2) return;
    applyPreference(g);
}

}  // namespace orv
