/*
 * Works out how likely each sequence of won and lost exchanges is, then folds the sequences into
 * chances of armies lost on both sides. The scoring mode gives the raw list chances, the
 * adjustments shift chance between lists of the same length, and the early stop is applied last,
 * when a list is fought out. OutcomeTables keeps the adjusted lists by scoring class and the
 * folded outcomes by class and capped armies. Its caches fill without a lock, so one object must
 * not be used by two threads at once; the dice lists are shared between threads and have their own
 * mutex.
 */
#include "rules/odds_lists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace orv::odds {

namespace {

ListChances noLists()
{
    // Ten rows of 512 masks, 5120 entries; a row for count exchanges uses only its first 1 <<
    // count masks.
    return ListChances(static_cast<size_t>((kMaxExchanges + 1) * kMasks), 0.0);
}

int maskOf(const ExchangeList& list)
{
    // The first exchange goes to the lowest bit: win, loss, win gives binary 101, that is 5.
    // listOf reads the bits back in the same order.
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
    listChance(lists, list.count, maskOf(list)) += chance;
}

// rolls independent rolls of the even-chance modes (the list keeps nine).
void addEvenRolls(ListChances& lists, int rolls, double chance)
{
    const int kept = std::min(rolls, kMaxExchanges);
    const double win = fairShare(kRollSides, rollIsAttackerWin);
    for (int mask = 0; mask < (1 << kept); ++mask) {
        const int wins = __builtin_popcount(static_cast<unsigned>(mask));
        // The chance is split over the masks without loss: with two rolls kept, mask 01 gets win *
        // (1 - win) of it, and the four shares add up to the whole.
        listChance(lists, kept, mask) += chance * std::pow(win, wins) * std::pow(1 - win, kept - wins);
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
                // Throws that the sort brings to the same order share one entry, so the comparison
                // loop in diceLists meets fewer pairs.
                throws[dice] += each;
            }
    return throws;
}

// The dice lists depend on a and d only through the dice counts; worked out
// once for each pair of counts.
const ListChances& diceLists(int a, int d)
{
    static std::mutex lock;
    // Entries are never erased or changed once stored, and a std::map does not move them, so the
    // returned reference stays valid after the lock is released.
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
            // Each of the a equally likely draws adds 1 / a to its number of rolls, with more than
            // nine counted as nine: with a = 4, two draws giving the same number make it 0.5.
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
                // Chance moves only to a mask whose bit i is already the other way, which this
                // test skips, so nothing is turned twice for the same i, whatever the order of
                // masks. Taking the exchanges one after another makes their draws independent:
                // were turn 0.25, mask 11 would keep 0.5625 of its chance, give 0.1875 to each of
                // 01 and 10, and 0.0625 to 00.
                const bool attackerWon = (mask >> i & 1) != 0;
                if (attackerWon != attackerWinsTurn) continue;
                double& here = listChance(lists, count, mask);
                if (here == 0) continue;
                const double moved = here * turn;
                here -= moved;
                listChance(lists, count, mask ^ (1 << i)) += moved;
            }
}

}  // namespace

double coinActsChance()
{
    return fairShare(kCoinSides, cheatCoinActs);
}

// The adjustments run in this order on each other's results, so an exchange lost to the first can
// be won back by the cheat and lost again to the last.
ListChances adjustedLists(const OddsRules& rules, int a, int d)
{
    ListChances lists = scoredLists(rules.attackScoring, a, d);
    if (rules.adjust.newContinentPenalty) turnSome(lists, true);
    if (rules.adjust.cheat) {
        const double acts = coinActsChance();
        ListChances turned = lists;
        turnSome(turned, false);
        // The coin is tossed once for the whole battle, so two complete tables are mixed instead
        // of scaling the turning chance. With acts and turn both 0.5, two lost exchanges are both
        // turned with 0.5 * 0.25 = 0.125, not 0.25 * 0.25 = 0.0625.
        for (size_t i = 0; i < lists.size(); ++i) lists[i] = (1 - acts) * lists[i] + acts * turned[i];
    }
    if (rules.adjust.weakComputer) turnSome(lists, true);
    return lists;
}

// Must keep the order of adjustedLists: weighting the two coin results by coinActsChance then
// gives the same lists for that number of rolls. Without the cheat rule coinActs changes nothing.
ListChances evenRollListsGivenCoin(const OddsRules& rules, int rolls, bool coinActs)
{
    ListChances lists = noLists();
    addEvenRolls(lists, rolls, 1.0);
    if (rules.adjust.newContinentPenalty) turnSome(lists, true);
    if (rules.adjust.cheat && coinActs) turnSome(lists, false);
    if (rules.adjust.weakComputer) turnSome(lists, true);
    return lists;
}

// listsAt stores lists under this pair alone, so whatever scoredLists takes from a and d must show
// in it.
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

int attackerKey(int32_t scoring, int a)
{
    switch (scoring) {
        case ScoringDice:
            return attackerDiceCount(a);
        case ScoringWildlyRandom:
            return a;
        case ScoringPureLogic:
            // Whether a > d tells which side's key is the one scoringClass takes from the smaller
            // army.
            return pureLogicPairs(a);
        default:
            return baseRolls(a);
    }
}

int defenderKey(int32_t scoring, int d)
{
    switch (scoring) {
        case ScoringDice:
            return defenderDiceCount(d);
        case ScoringPureLogic:
            return pureLogicPairs(d);
        default:
            return 0;
    }
}

bool sideMatters(int32_t scoring)
{
    return scoring == ScoringPureLogic;
}

std::vector<AttackOutcome> foughtOutcomes(const ListChances& lists, int a, int d)
{
    std::array<std::array<double, kMaxExchanges + 1>, kMaxExchanges + 1> losses{};
    for (int count = 0; count <= kMaxExchanges; ++count)
        for (int mask = 0; mask < (1 << count); ++mask) {
            const double chance = listChance(lists, count, mask);
            if (chance == 0) continue;
            const ExchangeList list = listOf(count, mask);
            // Exchanges after the stop are ignored, so lists that differ only there add to the
            // same cell. Mask 011 of three exchanges costs the armies (1, 2) if all are fought,
            // but (0, 2) if two are.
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

const ListChances& OutcomeTables::listsAt(int a, int d)
{
    const std::pair<int, int> cls = scoringClass(rules_.attackScoring, a, d);
    auto lists = lists_.find(cls);
    // The first a and d met stand for their whole class.
    if (lists == lists_.end()) lists = lists_.emplace(cls, adjustedLists(rules_, a, d)).first;
    return lists->second;
}

const std::vector<AttackOutcome>& OutcomeTables::at(int a, int d)
{
    const Key key = keyOf(a, d);
    // Most keys are small: a plain table finds them; the map holds the rest.
    const auto [first, second, cappedA, cappedD] = key;
    const bool small = first >= 0 && first <= kSmallClass && second >= 0 && second <= 2;
    // Mixed-radix index: class (2, 1) with capped armies 5 and 3 gives ((2 * 3 + 1) * 11 + 5) * 10
    // + 3 = 823.
    const size_t slot =
        small ? static_cast<size_t>(
                    ((first * 3 + second) * (kMaxExchanges + 2) + cappedA) * (kMaxExchanges + 1) + cappedD)
              : 0;
    if (small && known_[slot] != nullptr) return *known_[slot];
    auto found = outcomes_.find(key);
    // The lists need the real armies, since the class may depend on them beyond the caps; only the
    // early stop can use the capped ones.
    if (found == outcomes_.end())
        found = outcomes_.emplace(key, foughtOutcomes(listsAt(a, d), cappedA, cappedD)).first;
    // The pointer stays good because later insertions do not move a std::map's elements.
    if (small) known_[slot] = &found->second;
    return found->second;
}

}  // namespace orv::odds
