#include "rules/battle_odds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "model/model_ops.h"

namespace orv {

namespace {

// Rng::rand gives 0..32767.
inline constexpr int kRandValues = 0x8000;

// The chance that a fair draw rand() % sides makes the predicate true.
template <class Predicate>
double fairShare(int sides, Predicate predicate)
{
    int hits = 0;
    for (int r = 0; r < sides; ++r)
        if (predicate(r)) ++hits;
    return static_cast<double>(hits) / sides;
}

// A chance for every exchange list: entry count * kMasks + mask, where bit i
// of mask says exchange i is an attacker win.
inline constexpr int kMasks = 1 << kMaxExchanges;
using ListChances = std::vector<double>;

ListChances noLists()
{
    return ListChances(static_cast<size_t>((kMaxExchanges + 1) * kMasks), 0.0);
}

int maskOf(const ExchangeList& list)
{
    int mask = 0;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i] == Exchange::AttackerWins) mask |= 1 << i;
    return mask;
}

ExchangeList listOf(int count, int mask)
{
    ExchangeList list;
    for (int i = 0; i < count; ++i)
        addExchange(list, (mask >> i & 1) != 0 ? Exchange::AttackerWins : Exchange::DefenderWins);
    return list;
}

void addList(ListChances& lists, const ExchangeList& list, double chance)
{
    lists[static_cast<size_t>(list.count * kMasks + maskOf(list))] += chance;
}

// rolls independent rolls of the even-chance modes (the list keeps nine).
void addEvenRolls(ListChances& lists, int rolls, double chance)
{
    const int kept = std::min(rolls, kMaxExchanges);
    const double win = fairShare(kRollSides, rollIsAttackerWin);
    for (int mask = 0; mask < (1 << kept); ++mask) {
        const int wins = __builtin_popcount(static_cast<unsigned>(mask));
        lists[static_cast<size_t>(kept * kMasks + mask)] +=
            chance * std::pow(win, wins) * std::pow(1 - win, kept - wins);
    }
}

// The sorted dice of one side with their chances: every throw of three dice.
template <class Sort>
std::map<std::array<int, 3>, double> sortedThrows(Sort sort)
{
    std::map<std::array<int, 3>, double> throws;
    const double each = 1.0 / (kDieSides * kDieSides * kDieSides);
    for (int x = 0; x < kDieSides; ++x)
        for (int y = 0; y < kDieSides; ++y)
            for (int z = 0; z < kDieSides; ++z) {
                std::array<int, 3> dice{dieFace(x), dieFace(y), dieFace(z)};
                sort(dice);
                throws[dice] += each;
            }
    return throws;
}

// The dice lists depend on a and d only through the dice counts; worked out
// once for each pair of counts.
const ListChances& diceLists(int a, int d)
{
    static std::mutex lock;
    static std::map<std::pair<int, int>, ListChances> known;
    const std::lock_guard<std::mutex> guard(lock);
    const auto key = std::make_pair(attackerDiceCount(a), defenderDiceCount(d));
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    static const auto attackerThrows = sortedThrows(sortAttackerDice);
    static const auto defenderThrows = sortedThrows(sortDefenderDice);
    ListChances lists = noLists();
    for (const auto& [att, pa] : attackerThrows)
        for (const auto& [def, pd] : defenderThrows) {
            ExchangeList list;
            compareDice(list, att, def, a, d);
            addList(lists, list, pa * pd);
        }
    return known.emplace(key, std::move(lists)).first->second;
}

ListChances scoredLists(int32_t scoring, int a, int d)
{
    ListChances lists = noLists();
    switch (scoring) {
        case ScoringDice:
            return diceLists(a, d);
        case ScoringWildlyRandom: {
            std::array<double, kMaxExchanges + 1> rolls{};
            for (int r = 0; r < a; ++r)
                rolls[static_cast<size_t>(std::min(wildRolls(r), kMaxExchanges))] += 1.0 / a;
            for (int k = 1; k <= kMaxExchanges; ++k)
                if (rolls[static_cast<size_t>(k)] > 0) addEvenRolls(lists, k, rolls[static_cast<size_t>(k)]);
            break;
        }
        case ScoringPureLogic: {
            ExchangeList list;
            pureLogic(list, a, d);
            addList(lists, list, 1.0);
            break;
        }
        default:
            addEvenRolls(lists, baseRolls(a), 1.0);
            break;
    }
    return lists;
}

// Each exchange won by `from` becomes won by the other side on a turning draw.
void turnSome(ListChances& lists, bool attackerWinsTurn)
{
    const double turn = fairShare(kTurnSides, adjustmentTurns);
    for (int count = 1; count <= kMaxExchanges; ++count)
        for (int i = 0; i < count; ++i)
            for (int mask = 0; mask < (1 << count); ++mask) {
                const bool attackerWon = (mask >> i & 1) != 0;
                if (attackerWon != attackerWinsTurn) continue;
                double& here = lists[static_cast<size_t>(count * kMasks + mask)];
                if (here == 0) continue;
                const double moved = here * turn;
                here -= moved;
                lists[static_cast<size_t>(count * kMasks + (mask ^ (1 << i)))] += moved;
            }
}

ListChances adjustedLists(const OddsRules& rules, int a, int d)
{
    ListChances lists = scoredLists(rules.attackScoring, a, d);
    if (rules.adjust.newContinentPenalty) turnSome(lists, true);
    if (rules.adjust.cheat) {
        const double acts = fairShare(kCoinSides, cheatCoinActs);
        ListChances turned = lists;
        turnSome(turned, false);
        for (size_t i = 0; i < lists.size(); ++i) lists[i] = (1 - acts) * lists[i] + acts * turned[i];
    }
    if (rules.adjust.weakComputer) turnSome(lists, true);
    return lists;
}

// What the scoring of an attack depends on besides the armies that can stop it early.
std::pair<int, int> scoringClass(int32_t scoring, int a, int d)
{
    switch (scoring) {
        case ScoringDice:
            return {attackerDiceCount(a), defenderDiceCount(d)};
        case ScoringWildlyRandom:
            return {a, 0};
        case ScoringPureLogic:
            return {pureLogicPairs(std::min(a, d)), a > d ? 1 : 0};
        default:
            return {baseRolls(a), 0};
    }
}

// Nine exchanges at most: more armies than these never stop an attack early.
int cappedAttacker(int a)
{
    return std::min(a, kMaxExchanges + 1);
}
int cappedDefender(int d)
{
    return std::min(d, kMaxExchanges);
}

std::vector<AttackOutcome> foughtOutcomes(const ListChances& lists, int a, int d)
{
    std::array<std::array<double, kMaxExchanges + 1>, kMaxExchanges + 1> losses{};
    for (int count = 0; count <= kMaxExchanges; ++count)
        for (int mask = 0; mask < (1 << count); ++mask) {
            const double chance = lists[static_cast<size_t>(count * kMasks + mask)];
            if (chance == 0) continue;
            const ExchangeList list = listOf(count, mask);
            const int fought = exchangesFought(list, a, d);
            int attackerLoss = 0;
            for (int i = 0; i < fought; ++i)
                if (list.items[i] == Exchange::DefenderWins) ++attackerLoss;
            losses[static_cast<size_t>(attackerLoss)][static_cast<size_t>(fought - attackerLoss)] += chance;
        }
    std::vector<AttackOutcome> outcomes;
    for (int i = 0; i <= kMaxExchanges; ++i)
        for (int j = 0; j <= kMaxExchanges; ++j)
            if (losses[static_cast<size_t>(i)][static_cast<size_t>(j)] > 0)
                outcomes.push_back({i, j, losses[static_cast<size_t>(i)][static_cast<size_t>(j)]});
    return outcomes;
}

// The outcomes of every attack met while pressing on, worked out once per
// scoring class and early-stop armies.
class OutcomeTables {
public:
    explicit OutcomeTables(const OddsRules& rules) : rules_(rules) {}

    using Key = std::tuple<int, int, int, int>;

    // Attacks with the same key end alike.
    Key keyOf(int a, int d) const
    {
        const auto cls = scoringClass(rules_.attackScoring, a, d);
        return {cls.first, cls.second, cappedAttacker(a), cappedDefender(d)};
    }

    const std::vector<AttackOutcome>& at(int a, int d)
    {
        const Key key = keyOf(a, d);
        // Most keys are small: a plain table finds them; the map holds the rest.
        const auto [first, second, cappedA, cappedD] = key;
        const bool small = first >= 0 && first <= kSmallClass && second >= 0 && second <= 2;
        const size_t slot =
            small
                ? static_cast<size_t>(
                      ((first * 3 + second) * (kMaxExchanges + 2) + cappedA) * (kMaxExchanges + 1) + cappedD)
                : 0;
        if (small && known_[slot] != nullptr) return *known_[slot];
        auto found = outcomes_.find(key);
        if (found == outcomes_.end()) {
            const std::pair<int, int> cls{first, second};
            auto lists = lists_.find(cls);
            if (lists == lists_.end()) lists = lists_.emplace(cls, adjustedLists(rules_, a, d)).first;
            found =
                outcomes_.emplace(key, foughtOutcomes(lists->second, cappedAttacker(a), cappedDefender(d)))
                    .first;
        }
        if (small) known_[slot] = &found->second;
        return found->second;
    }

private:
    OddsRules rules_;
    std::map<std::pair<int, int>, ListChances> lists_;
    std::map<std::tuple<int, int, int, int>, std::vector<AttackOutcome>> outcomes_;
    static constexpr int kSmallClass = 10;
    std::vector<const std::vector<AttackOutcome>*> known_ = std::vector<const std::vector<AttackOutcome>*>(
        static_cast<size_t>((kSmallClass + 1) * 3 * (kMaxExchanges + 2) * (kMaxExchanges + 1)), nullptr);
};

// out[i] += chance * below[i] for i in [begin, end): the table's inner loop,
// vectorised with the cost model that allows a remainder loop.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void addScaled(double* __restrict out, const double* __restrict below, double chance, int begin, int end)
{
    for (int i = begin; i < end; ++i) out[i] += chance * below[i];
}

// Where along a row of the table the outcomes may change: below ten the
// early stop, then the scoring's own thresholds (the "Pure Logic" pairs at
// 10 and 20, and where the defender outnumbers the attacker).
std::vector<int> rowBreaks(int a, int maxD)
{
    std::vector<int> breaks;
    for (int d = 1; d <= kMaxExchanges + 1; ++d) breaks.push_back(d);
    for (int d : {20, a, a + 1}) breaks.push_back(d);
    breaks.push_back(maxD + 1);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    breaks.erase(std::remove_if(breaks.begin(), breaks.end(), [&](int d) { return d > maxD + 1; }),
                 breaks.end());
    return breaks;
}

// The chance of taking d armies with a by attacking until the territory
// falls or one army is left: row by row of attacker armies, each row from
// the nine below it.
double pressingOnByTable(OutcomeTables& tables, int maxA, int maxD)
{
    constexpr int kRows = kMaxExchanges + 1;
    std::vector<std::vector<double>> rows(kRows, std::vector<double>(static_cast<size_t>(maxD + 1), 0.0));
    rows[1][0] = 1.0;  // one army left: only an already fallen territory counts
    std::vector<OutcomeTables::Key> keys, lastKeys;
    std::vector<int> starts, lastStarts;
    std::vector<const std::vector<AttackOutcome>*> found;
    for (int a = 2; a <= maxA; ++a) {
        std::vector<double>& row = rows[static_cast<size_t>(a % kRows)];
        std::fill(row.begin(), row.end(), 0.0);
        row[0] = 1.0;
        // The stretches of the row whose attacks end alike; most rows have
        // the stretches of the row below, and their outcomes.
        const std::vector<int> breaks = rowBreaks(a, maxD);
        keys.clear();
        starts.clear();
        for (size_t b = 0; b + 1 < breaks.size(); ++b) {
            const OutcomeTables::Key key = tables.keyOf(a, breaks[b]);
            if (!keys.empty() && keys.back() == key) continue;
            keys.push_back(key);
            starts.push_back(breaks[b]);
        }
        starts.push_back(maxD + 1);
        if (keys != lastKeys || starts != lastStarts) {
            found.clear();
            for (size_t k = 0; k < keys.size(); ++k) found.push_back(&tables.at(a, starts[k]));
            lastKeys = keys;
            lastStarts = starts;
        }
        for (size_t b = 0; b < keys.size(); ++b) {
            const int first = starts[b];
            const int end = starts[b + 1];
            const std::vector<AttackOutcome>& outcomes = *found[b];
            std::array<AttackOutcome, kMaxExchanges + 1> sameRow{};
            int sameRowCount = 0;
            double* __restrict out = row.data();
            for (const AttackOutcome& o : outcomes) {
                if (o.attackerLoss == 0) {
                    sameRow[static_cast<size_t>(sameRowCount++)] = o;
                    continue;
                }
                const double* __restrict below =
                    rows[static_cast<size_t>((a - o.attackerLoss) % kRows)].data() - o.defenderLoss;
                addScaled(out, below, o.chance, first, end);
            }
            // An attack the attacker loses nothing in leads along the same row.
            if (sameRowCount == 1) {
                const double chance = sameRow[0].chance;
                const int step = sameRow[0].defenderLoss;
                for (int d = first; d < end; ++d) out[d] += chance * out[d - step];
            } else if (sameRowCount > 1) {
                for (int d = first; d < end; ++d)
                    for (int k = 0; k < sameRowCount; ++k)
                        out[d] += sameRow[static_cast<size_t>(k)].chance *
                                  out[d - sameRow[static_cast<size_t>(k)].defenderLoss];
            }
        }
    }
    return rows[static_cast<size_t>(maxA % kRows)][static_cast<size_t>(maxD)];
}

// Where along a diagonal of the table (a + d fixed) the outcomes may change:
// near either end the early stop and the small armies, then the scoring's
// thresholds in the attacker's armies (the roll counts, the dice counts, the
// "Pure Logic" pairs) and in the defender's, and where the two sides are even.
std::vector<int> diagonalBreaks(int t, int low, int high)
{
    std::vector<int> breaks{low, high + 1};
    for (int k = 0; k <= kMaxExchanges + 2; ++k) {
        breaks.push_back(low + k);
        breaks.push_back(high + 1 - k);
        breaks.push_back(k);
        breaks.push_back(t - k);
    }
    for (int threshold : {16, 20, 31, 51}) breaks.push_back(threshold);
    for (int threshold : {10, 20}) breaks.push_back(t - threshold);
    for (int k = -1; k <= 2; ++k) breaks.push_back(t / 2 + k);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    breaks.erase(std::remove_if(breaks.begin(), breaks.end(), [&](int a) { return a < low || a > high + 1; }),
                 breaks.end());
    return breaks;
}

// The same table by diagonals of equal a + d: every attack lowers a + d, so
// a diagonal depends only on the nine before it and each pass over it is a
// plain sum the compiler can vectorise. For scoring whose outcomes change
// with every attacker count ("Wildly Random") the rows serve better.
double pressingOnByDiagonals(OutcomeTables& tables, int maxA, int maxD)
{
    constexpr int kDiagonals = kMaxExchanges + 1;
    std::vector<std::vector<double>> diagonals(kDiagonals,
                                               std::vector<double>(static_cast<size_t>(maxA + 1), 0.0));
    for (int t = 1; t <= maxA + maxD; ++t) {
        double* __restrict out = diagonals[static_cast<size_t>(t % kDiagonals)].data();
        const int low = std::max(1, t - maxD);
        const int high = std::min(maxA, t);
        if (high == t) out[t] = 1.0;          // the defender has no army left
        if (low == 1 && t > 1) out[1] = 0.0;  // one army left
        const int first = std::max(2, low);
        const int last = std::min(high, t - 1);
        if (first > last) continue;
        std::fill(out + first, out + last + 1, 0.0);
        const std::vector<int> breaks = diagonalBreaks(t, first, last);
        for (size_t b = 0; b + 1 < breaks.size(); ++b) {
            const int begin = breaks[b];
            // Neighbouring stretches whose attacks end alike are summed as one.
            const OutcomeTables::Key key = tables.keyOf(begin, t - begin);
            while (b + 2 < breaks.size() && tables.keyOf(breaks[b + 1], t - breaks[b + 1]) == key) ++b;
            const int end = breaks[b + 1];
            for (const AttackOutcome& o : tables.at(begin, t - begin)) {
                const int lost = o.attackerLoss + o.defenderLoss;
                const double* __restrict below =
                    diagonals[static_cast<size_t>((t - lost) % kDiagonals)].data() - o.attackerLoss;
                addScaled(out, below, o.chance, begin, end);
            }
        }
    }
    return diagonals[static_cast<size_t>((maxA + maxD) % kDiagonals)][static_cast<size_t>(maxA)];
}

// Exchanges that are all won by the attacker with the same chance, one
// independent of another: the battles only group them, and the territory
// falls when d wins come before a - 1 losses.
double pressingOnIndependent(double win, int a, int d)
{
    if (win >= 1) return 1;
    if (win <= 0) return 0;
    // The chance of exactly l losses before the d-th win, summed over l < a - 1, in logarithms.
    std::vector<double> logTerms;
    double logTerm = d * std::log(win);
    for (int l = 0; l <= a - 2; ++l) {
        logTerms.push_back(logTerm);
        logTerm += std::log(static_cast<double>(d + l) / (l + 1)) + std::log(1 - win);
    }
    if (logTerms.empty()) return 0;
    const double top = *std::max_element(logTerms.begin(), logTerms.end());
    double sum = 0;
    for (double t : logTerms) sum += std::exp(t - top);
    return std::min(1.0, std::exp(top) * sum);
}

// The attacker's chance to win one exchange when every exchange is alike, or -1.
double independentWinChance(const OddsRules& rules)
{
    if (rules.attackScoring == ScoringDice || rules.attackScoring == ScoringPureLogic || rules.adjust.cheat)
        return -1;
    const double keep = 1 - fairShare(kTurnSides, adjustmentTurns);
    double win = fairShare(kRollSides, rollIsAttackerWin);
    if (rules.adjust.newContinentPenalty) win *= keep;
    if (rules.adjust.weakComputer) win *= keep;
    return win;
}

// Follows the attacks while each has one certain end; false at the first that has not.
bool pressingOnCertainly(OutcomeTables& tables, int a, int d, bool& captured)
{
    while (a >= 2 && d >= 1) {
        const std::vector<AttackOutcome>& outcomes = tables.at(a, d);
        if (outcomes.size() != 1) return false;
        a -= outcomes[0].attackerLoss;
        d -= outcomes[0].defenderLoss;
    }
    captured = d < 1;
    return true;
}

}  // namespace

OddsRules oddsRulesFor(const Game& g)
{
    OddsRules rules;
    rules.attackScoring = g.settings.rules.attackScoring;
    const int from = g.state.fromTerritory;
    const int to = g.state.toTerritory;
    if (isTerritory(g, from) && isTerritory(g, to) && isPlayerSlot(g.state.currentPlayer) &&
        isPlayerSlot(g.territories[to].owner))
        rules.adjust = battleAdjustments(g, from, to, g.territories[to].owner);
    return rules;
}

std::vector<AttackOutcome> attackOutcomes(const OddsRules& rules, int a, int d)
{
    if (a < 2 || d < 1) return {};
    return foughtOutcomes(adjustedLists(rules, a, d), a, d);
}

BattleOdds battleOdds(const OddsRules& rules, int a, int d, OddsMethod method)
{
    BattleOdds odds;
    if (a < 2 || d < 1) {
        odds.certain = true;
        odds.captureNext = odds.captureByPressing = d < 1 ? 1 : 0;
        return odds;
    }
    OutcomeTables tables(rules);
    for (const AttackOutcome& o : tables.at(a, d)) {
        if (o.defenderLoss >= d) odds.captureNext += o.chance;
        odds.attackerLossNext += o.chance * o.attackerLoss;
        odds.defenderLossNext += o.chance * o.defenderLoss;
    }
    bool captured = false;
    if (method == OddsMethod::Fastest && pressingOnCertainly(tables, a, d, captured)) {
        odds.certain = true;
        odds.captureByPressing = captured ? 1 : 0;
        return odds;
    }
    const double win = independentWinChance(rules);
    if (method == OddsMethod::Fastest && win >= 0)
        odds.captureByPressing = pressingOnIndependent(win, a, d);
    else
        odds.captureByPressing = rules.attackScoring == ScoringWildlyRandom
                                     ? pressingOnByTable(tables, a, d)
                                     : pressingOnByDiagonals(tables, a, d);
    return odds;
}

double moduloBias(const OddsRules& rules, int a)
{
    auto bias = [](int sides) {
        if (sides < 1 || kRandValues % sides == 0) return 0.0;
        return 1.0 / (kRandValues / sides);
    };
    double worst = 0;
    switch (rules.attackScoring) {
        case ScoringDice:
            worst = bias(kDieSides);
            break;
        case ScoringWildlyRandom:
            worst = std::max(bias(a), bias(kRollSides));
            break;
        case ScoringPureLogic:
            break;
        default:
            worst = bias(kRollSides);
            break;
    }
    if (rules.adjust.cheat) worst = std::max(worst, bias(kCoinSides));
    if (rules.adjust.newContinentPenalty || rules.adjust.cheat || rules.adjust.weakComputer)
        worst = std::max(worst, bias(kTurnSides));
    return worst;
}

}  // namespace orv
