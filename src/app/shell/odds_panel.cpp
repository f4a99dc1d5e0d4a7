/*
 * Keeps a small frame of battle odds next to its anchor widget, for as long as the game's state
 * holds a human's attack to work out. The menu switch and the anchor's watcher lead to refresh(),
 * which tests the conditions, recomputes the figures from the two territories' army counts and
 * then sizes, places and shows the frame, or hides it. The game is only read here: the button's
 * click leaves as a signal, and the attacks are made elsewhere.
 */
#include "shell/odds_panel.h"

#include "model/model_ops.h"
#include "rules/battle_odds.h"
#include "rules/selection.h"
#include "settings/dialog_fields.h"
#include "shell/anchor_watch.h"
#include "ui_odds_panel.h"

namespace orv {

namespace {

// The words depend on the flag and not on the number: a chance of 0.9996 that is not certain shows
// as "100.0%", never as "certain".
QString percent(double chance, bool certain)
{
    if (certain) return chance >= 1 ? QStringLiteral("certain") : QStringLiteral("never");
    return QString::number(100 * chance, 'f', 1) + QLatin1Char('%');
}

// The bias comes in as a fraction, so 0.0012 is shown as 0.12%.
QString fairDrawNote(double bias, bool certain)
{
    if (certain) return QStringLiteral("No draw decides this attack: its end is certain.");
    return QStringLiteral(
               "Worked out exactly from the battle rules, each draw rand() % n taken as fair.\n"
               "The generator gives 32768 values, so one value of a draw can be up to %1% more "
               "likely than another.")
        .arg(100 * bias, 0, 'f', 2);
}

}  // namespace

OddsPanel::OddsPanel(const Game& game, QWidget* anchor, QWidget* client)
    : QFrame(client), ui_(std::make_unique<Ui::OddsPanel>()), game_(game), anchor_(anchor)
{
    ui_->setupUi(this);
    setAutoFillBackground(true);
    nameControlsByCaption(this);
    connect(ui_->pressOnButton, &QPushButton::clicked, this, &OddsPanel::pressOnRequested);
    // The first callback works the odds out again, the second only moves the frame.
    new AnchorWatch(
        this, anchor_, [this] { refresh(); }, [this] { placeBesideAnchor(); });
    // A child that is not hidden explicitly would appear together with its parent, before an
    // attack is chosen.
    hide();
}

OddsPanel::~OddsPanel() = default;

int OddsPanel::stopAt() const
{
    return ui_->stopAt->value();
}

QString OddsPanel::captureNextText() const
{
    return ui_->captureNext->text();
}

QString OddsPanel::capturePressingText() const
{
    return ui_->capturePressing->text();
}

void OddsPanel::setEnabledByPlayer(bool on)
{
    switchedOn_ = on;
    refresh();
}

// The order of the tests matters: the player slot and the target territory are checked before they
// are used as indices. A defender must be another player's, so an owner outside the player slots
// gives no odds.
bool OddsPanel::attackChosen() const
{
    const GameStateBlock& s = game_.state;
    if (game_.flags.noGame != 0 || !isPlayerSlot(s.currentPlayer) ||
        !isHuman(game_.playerRecords[s.currentPlayer]))
        return false;
    if (s.gamePhase != GamePhase::Attack && s.gamePhase != GamePhase::ContinueAttack) return false;
    if (!ownedBy(game_, s.fromTerritory, s.currentPlayer) || !isTerritory(game_, s.toTerritory)) return false;
    const int defender = game_.territories[s.toTerritory].owner;
    return isPlayerSlot(defender) && defender != s.currentPlayer;
}

void OddsPanel::refresh()
{
    if (!switchedOn_ || !anchor_->isVisible() || !attackChosen()) {
        hide();
        return;
    }
    const int a = game_.territories[game_.state.fromTerritory].armies;
    const int d = game_.territories[game_.state.toTerritory].armies;
    const OddsRules rules = oddsRulesFor(game_);
    const BattleOdds odds = battleOdds(rules, a, d);
    ui_->captureNext->setText(percent(odds.captureNext, odds.certain));
    ui_->losses->setText(QStringLiteral("%1 / %2")
                             .arg(odds.attackerLossNext, 0, 'f', 2)
                             .arg(odds.defenderLossNext, 0, 'f', 2));
    ui_->capturePressing->setText(percent(odds.captureByPressing, odds.certain));
    ui_->title->setText(QStringLiteral("Battle odds, %1 against %2").arg(a).arg(d));
    setToolTip(fairDrawNote(moduloBias(rules, a), odds.certain));
    // With the limit at 3, an attacker with 4 armies can press on and one with 3 cannot. The
    // second test keeps a single army from attacking whatever the limit is.
    ui_->pressOnButton->setEnabled(a > stopAt() && a >= 2);
    // The new texts can change the size, and the placement below uses width() and height(), so
    // this comes first.
    adjustSize();
    placeBesideAnchor();
    show();
    raise();
}

// Below the status panel in the upper corners, above it in the lower ones.
void OddsPanel::placeBesideAnchor()
{
    const QWidget* client = parentWidget();
    const QRect box = anchor_->geometry();
    const bool top = box.center().y() < client->height() / 2;
    const bool left = box.center().x() < client->width() / 2;
    // QRect::right() is the last column inside the box, hence the + 1. A box from x = 600, 190
    // wide, ends at 789; a frame 150 wide then starts at 640 and ends at 789 too.
    const int x = left ? box.left() : box.right() + 1 - width();
    const int y = top ? box.bottom() + 1 : box.top() - height();
    move(std::max(0, x), std::max(0, y));
}

}  // namespace orv
