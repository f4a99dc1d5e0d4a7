/*
 * Composes a sentence about the player to move and shows it in a label that sits beside another
 * widget. turnLineText works from the game state alone; refresh turns its result into text, size,
 * position and visibility. The constructor hands refresh and placeBesideAnchor to an AnchorWatch
 * as callbacks. The label keeps the game by reference and the anchor by pointer, so both must
 * outlive it.
 */
#include "shell/turn_line.h"

#include <cstring>

#include "model/model_ops.h"
#include "shell/anchor_watch.h"

namespace orv {

namespace {

QString personality(int32_t kind)
{
    switch (kind) {
        case Aggressive:
            return QStringLiteral("Aggressive");
        case Defensive:
            return QStringLiteral("Defensive");
        case Balanced:
            return QStringLiteral("Balanced");
        default:
            return QString();
    }
}

bool placing(GamePhase phase)
{
    return phase == GamePhase::ArmiesComputed || phase == GamePhase::PlaceSelect ||
           phase == GamePhase::PlaceAmount;
}

}  // namespace

QString turnLineText(const Game& g)
{
    const int p = g.state.currentPlayer;
    // The slot check has to come before the lookup below, which uses p as an index into
    // playerRecords.
    if (g.flags.noGame != 0 || g.state.roundNumber < 1 || !isPlayerSlot(p)) return QString();
    const Player& player = g.playerRecords[p];
    // strnlen stops at the array's size, so a name that fills it without a terminating zero is
    // still read within bounds.
    QString name = QString::fromLatin1(player.name.data(),
                                       static_cast<int>(strnlen(player.name.data(), player.name.size())));
    if (name.isEmpty()) name = QStringLiteral("Player %1").arg(p);
    if (g.state.gamePhase == GamePhase::GameWon)
        return QStringLiteral("%1 has won in round %2").arg(name).arg(g.state.roundNumber);
    QString text = isHuman(player)
                       ? QStringLiteral("To move: %1 (human)").arg(name)
                       : QStringLiteral("To move: %1 (computer, %2)").arg(name, personality(player.kind));
    const int32_t toPlace = g.state.armiesToPlace;
    if (placing(g.state.gamePhase) && toPlace > 0)
        text += toPlace == 1 ? QStringLiteral(", 1 army to place")
                             : QStringLiteral(", %1 armies to place").arg(toPlace);
    return text;
}

TurnLine::TurnLine(const Game& game, QWidget* anchor, QWidget* client)
    : QLabel(client), game_(game), anchor_(anchor)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setMargin(3);
    setAccessibleName(QStringLiteral("Player to move"));
    new AnchorWatch(
        this, anchor_, [this] { refresh(); }, [this] { placeBesideAnchor(); });
    hide();
}

void TurnLine::refresh()
{
    const QString text = turnLineText(game_);
    if (text.isEmpty() || !anchor_->isVisible()) {
        hide();
        return;
    }
    // The size must be adjusted before placeBesideAnchor runs, since that works from the label's
    // width and height.
    if (text != this->text()) {
        setText(text);
        adjustSize();
    }
    placeBesideAnchor();
    show();
}

// Level with the status panel's bottom line, on the side towards the map's middle.
void TurnLine::placeBesideAnchor()
{
    // QRect::right() is left + width - 1, hence the + 1: an anchor at x 10, 200 wide, in a parent
    // 1000 wide has its centre at 109, in the left half, so the label starts at 210.
    const QRect box = anchor_->geometry();
    const bool left = box.center().x() < parentWidget()->width() / 2;
    const int x = left ? box.right() + 1 : box.left() - width();
    const int y = box.bottom() + 1 - height();
    move(std::max(0, x), std::max(0, y));
}

}  // namespace orv
