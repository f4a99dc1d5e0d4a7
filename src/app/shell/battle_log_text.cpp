/*
 * Turns one log entry into an English sentence. battleLogLine picks the wording by the entry's
 * kind and puts the round in front; for a battle it also counts the exchanges won, and has
 * drawsText describe the random draws and resultText the outcome. Nothing is stored between calls:
 * names are looked up in the game record and mapNames() while formatting, so an old entry is
 * worded with the names held now.
 */
#include "shell/battle_log_text.h"

#include <QStringList>
#include <cstring>

#include "map/map_names.h"
#include "model/model_ops.h"

namespace orv {

namespace {

QString playerName(const Game& g, int p)
{
    // The slot check comes before the index, so a number that is no player slot reads "nobody" and
    // never reaches playerRecords.
    if (!isPlayerSlot(p)) return QStringLiteral("nobody");
    const auto& name = g.playerRecords[p].name;
    // The name field has a fixed size and may be full with no terminating zero, so strnlen stops
    // at its end.
    const QString text =
        QString::fromLatin1(name.data(), static_cast<int>(strnlen(name.data(), name.size())));
    return text.isEmpty() ? QStringLiteral("Player %1").arg(p) : text;
}

// The map's own name for t where it ships one, "Territory 12" otherwise.
QString territoryName(int t)
{
    return mapNames().territory(t);
}

QString armies(int n)
{
    return n == 1 ? QStringLiteral("1 army") : QStringLiteral("%1 armies").arg(n);
}

// Sorts the draws by use first and joins them afterwards, so the parts come out in a fixed order
// whatever order they were drawn in. A use with no draws leaves no part and no stray separator.
QString drawsText(const GameLogEntry& e)
{
    using Use = LoggedDraw::Use;
    QStringList dice, rolls, turns;
    QString rollCount, coin;
    for (const LoggedDraw& d : e.draws) {
        switch (d.use) {
            case Use::Die:
                // Draws count from zero: a value of 5 is a six on the die.
                dice << QString::number(d.value + 1);
                break;
            case Use::Roll:
                rolls << QString::number(d.value);
                break;
            case Use::RollCount:
                // The count is also drawn from zero, so a draw of 2 from 6 reads "3 rolls (drew 2
                // of 6)". The rolls themselves are shown as drawn.
                rollCount =
                    QStringLiteral("%1 rolls (drew %2 of %3)").arg(d.value + 1).arg(d.value).arg(d.sides);
                break;
            case Use::CheatCoin:
                coin = QStringLiteral("cheat coin %1").arg(d.value);
                break;
            case Use::Penalty:
                turns << QStringLiteral("penalty %1").arg(d.value);
                break;
            case Use::Cheat:
                turns << QStringLiteral("cheat %1").arg(d.value);
                break;
            case Use::WeakComputer:
                turns << QStringLiteral("handicap %1").arg(d.value);
                break;
        }
    }
    QStringList parts;
    if (!dice.isEmpty()) {
        // Drawn attacker, defender, attacker, ...
        QStringList attacker, defender;
        // Even positions are the attacker's and odd ones the defender's: dice 6 5 4 3 2 become "6
        // 4 2 against 5 3".
        for (int i = 0; i < dice.size(); ++i) (i % 2 == 0 ? attacker : defender) << dice[i];
        parts << QStringLiteral("dice %1 against %2")
                     .arg(attacker.join(QLatin1Char(' ')), defender.join(QLatin1Char(' ')));
    }
    if (!rollCount.isEmpty()) parts << rollCount;
    if (!rolls.isEmpty()) parts << QStringLiteral("rolls %1").arg(rolls.join(QLatin1Char(' ')));
    // This depends on the scoring and not on the draws, so a battle without dice still says why
    // none are listed.
    if (e.attackScoring == ScoringPureLogic) parts << QStringLiteral("no dice (Pure Logic)");
    if (!turns.isEmpty()) parts << turns.join(QStringLiteral(", "));
    if (!coin.isEmpty()) parts << coin;
    return parts.join(QStringLiteral("; "));
}

QString resultText(const Game& g, const GameLogEntry& e)
{
    switch (e.result) {
        case LogResult::Captured:
            return QStringLiteral("%1 captured").arg(territoryName(e.target));
        case LogResult::Eliminated:
            return QStringLiteral("%1 captured, %2 eliminated")
                .arg(territoryName(e.target), playerName(g, e.opponent));
        case LogResult::Won:
            return QStringLiteral("%1 captured, the game is won").arg(territoryName(e.target));
        case LogResult::Fought:
            break;
    }
    // A battle that took nothing gives the armies both sides have left, such as "4 against 2
    // left".
    return QStringLiteral("%1 against %2 left").arg(e.attackerAfter).arg(e.defenderAfter);
}

}  // namespace

QString battleLogLine(const Game& g, const GameLogEntry& e)
{
    const QString round = QStringLiteral("Round %1: ").arg(e.round);
    switch (e.kind) {
        case LogKind::Battle: {
            int won = 0;
            // A true exchange is one the attacker won and the rest count as lost: 5 exchanges with
            // 3 true give "3 won, 2 lost".
            for (bool w : e.exchanges) won += w ? 1 : 0;
            return round + QStringLiteral("%1 (%2, %3) attacks %4 (%5, %6): %7; %8 won, %9 lost; %10.")
                               .arg(playerName(g, e.player))
                               .arg(territoryName(e.territory))
                               .arg(armies(e.attackerBefore))
                               .arg(playerName(g, e.opponent))
                               .arg(territoryName(e.target))
                               .arg(armies(e.defenderBefore))
                               .arg(drawsText(e))
                               .arg(won)
                               .arg(static_cast<int>(e.exchanges.size()) - won)
                               .arg(resultText(g, e));
        }
        case LogKind::Bonus:
            return round + QStringLiteral("%1 receives %2 for eliminating %3.")
                               .arg(playerName(g, e.player), armies(e.amount), playerName(g, e.opponent));
        case LogKind::BlockadeBegins:
            return round + QStringLiteral("A continent blockade begins.");
        case LogKind::BlockadeGoesOn:
            return round + QStringLiteral("The continent blockade goes on.");
        case LogKind::BlockadeLifted:
            return round + QStringLiteral("The continent blockade is lifted.");
        case LogKind::Rebellion:
            // Here opponent is the side that loses the territory and player the side that gains
            // it.
            return round + QStringLiteral("Rebellion: %1 (%2) goes from %3 to %4.")
                               .arg(territoryName(e.territory), armies(e.amount), playerName(g, e.opponent),
                                    playerName(g, e.player));
        case LogKind::Plague:
            // The amount is the army count before the plague; the 1 that remains is part of the
            // wording.
            return round + QStringLiteral("Plague: %1 of %2 falls from %3 to 1.")
                               .arg(territoryName(e.territory), playerName(g, e.player), armies(e.amount));
    }
    // Reached only by a kind that matches no case, which leaves just the round prefix.
    return round;
}

}  // namespace orv
