/*
 * Loads one row per player slot from the game's records and writes the edits back when a button
 * closes the dialog. The constructor gathers the form's controls into arrays indexed by slot,
 * showPlayers fills them and remembers the two rule settings as they stood, and storeAndClose
 * compares against those before it stores. A close through Esc does not pass through
 * storeAndClose, so typed teams and check boxes are dropped. closedBy_ then still reads Ok, so a
 * caller has to look at the dialog's result first.
 */
#include "settings/player_list_dialog.h"

#include "model/game.h"
#include "settings/colour_presets.h"
#include "settings/dialog_fields.h"
#include "settings/player_button.h"
#include "shell/dialog_placement.h"
#include "shell/qt_file_dialogs.h"
#include "ui_player_list_dialog.h"

namespace orv {

PlayerListDialog::PlayerListDialog(Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PlayerListDialog>()), game_(g)
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Index 0 is a null filler, so a slot number 1..8 indexes the arrays directly; loops over them
    // have to begin at 1.
    names_ = {nullptr,
              ui_->player1Button,
              ui_->player2Button,
              ui_->player3Button,
              ui_->player4Button,
              ui_->player5Button,
              ui_->player6Button,
              ui_->player7Button,
              ui_->player8Button};
    types_ = {nullptr,          ui_->player1Type, ui_->player2Type, ui_->player3Type, ui_->player4Type,
              ui_->player5Type, ui_->player6Type, ui_->player7Type, ui_->player8Type};
    teams_ = {nullptr,          ui_->player1Team, ui_->player2Team, ui_->player3Team, ui_->player4Team,
              ui_->player5Team, ui_->player6Team, ui_->player7Team, ui_->player8Team};
    edits_ = {nullptr,          ui_->player1Edit, ui_->player2Edit, ui_->player3Edit, ui_->player4Edit,
              ui_->player5Edit, ui_->player6Edit, ui_->player7Edit, ui_->player8Edit};
    // Measured in the dialog's own font, so the columns grow with it; the added pixels leave room
    // around the text.
    const int typeWidth = fontMetrics().horizontalAdvance(QStringLiteral("Computer")) + 20;
    const int teamWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        // Eight rows of the same captions: each control also says whose it is.
        types_[p]->setAccessibleName(QStringLiteral("Type of player %1").arg(p));
        teams_[p]->setAccessibleName(QStringLiteral("Team of player %1").arg(p));
        edits_[p]->setAccessibleName(QStringLiteral("Edit player %1").arg(p));
        types_[p]->setFixedWidth(typeWidth);
        teams_[p]->setFixedWidth(teamWidth);
        // p is captured by value: each button keeps its own slot after the loop variable is gone.
        connect(names_[p], &QAbstractButton::clicked, this, [this, p] { storeAndClose(Closed::Colour, p); });
        connect(edits_[p], &QPushButton::clicked, this, [this, p] { storeAndClose(Closed::Edit, p); });
    }
    nameControlsByCaption(this);
    showPlayers();
    connect(ui_->okButton, &QPushButton::clicked, this, [this] { storeAndClose(Closed::Ok, 0); });
    // A preset for all players at once; the list stays open on the new colours.
    connect(ui_->colourBlindButton, &QPushButton::clicked, this, [this] {
        applyColourBlindSafeColours(game_);
        // Only the name buttons are refreshed. Calling showPlayers here would overwrite teams and
        // check boxes that are edited but not yet stored.
        for (int p = 1; p <= kPlayerSlots; ++p) names_[p]->setPlayer(game_, p);
    });
    keepPlaced(this, parent);
}

// Defined here because the unique_ptr needs the complete Ui class, which the header only declares.
PlayerListDialog::~PlayerListDialog() = default;

// The status is tested before the kind of player, so a dead human reads "Dead", not "Human". p is
// used as an index unchecked and must be a valid slot.
QString PlayerListDialog::typeText(const Game& g, int p)
{
    const Player& player = g.playerRecords[p];
    if (player.status == StatusInactive) return QStringLiteral("Inactive");
    if (player.status == StatusDead) return QStringLiteral("Dead");
    return isHuman(player) ? QStringLiteral("Human") : QStringLiteral("Computer");
}

void PlayerListDialog::showPlayers()
{
    for (int p = 1; p <= kPlayerSlots; ++p) {
        // Has to come first: the accessible name below is taken from the text this call leaves on
        // the button.
        names_[p]->setPlayer(game_, p);
        // The button reads as the name it shows; a nameless player by its slot.
        const QString colourOf = QStringLiteral("Colour of player %1").arg(p);
        names_[p]->setAccessibleName(names_[p]->text().isEmpty() ? colourOf : names_[p]->text());
        names_[p]->setAccessibleDescription(colourOf);
        types_[p]->setText(typeText(game_, p));
        teams_[p]->setText(QString::number(game_.playerRecords[p].team));
    }
    const RuleSettingsBlock& r = game_.settings.rules;
    teamPlayAtOpening_ = r.teamPlay;
    randomOrderAtOpening_ = r.randomPlayerOrder;
    ui_->teamPlayCheck->setChecked(r.teamPlay == 1);
    ui_->randomOrderCheck->setChecked(r.randomPlayerOrder == 1);
}

// Teams are stored on every path, even during a game; only the two rule settings are guarded.
void PlayerListDialog::storeAndClose(Closed how, int p)
{
    for (int q = 1; q <= kPlayerSlots; ++q) {
        // A team that is not 0..32 leaves the old one.
        const std::optional<uint32_t> team = unsignedNumberIn(teams_[q]->text());
        // The number is unsigned, so only the upper bound needs a test: 32 is stored, 33 leaves
        // the record as it was.
        if (team && *team <= 32) game_.playerRecords[q].team = static_cast<int32_t>(*team);
    }
    RuleSettingsBlock& r = game_.settings.rules;
    const int teamPlay = ui_->teamPlayCheck->isChecked() ? 1 : 0;
    const int randomOrder = ui_->randomOrderCheck->isChecked() ? 1 : 0;
    // Both sides are reduced to on or off, as the check boxes were when filled. A stored 2 showed
    // as unchecked, so leaving that box alone counts as unchanged.
    const bool unchanged =
        (teamPlay == 1) == (teamPlayAtOpening_ == 1) && (randomOrder == 1) == (randomOrderAtOpening_ == 1);
    // During a game one changed box is enough to keep both settings as they were; the message
    // appears and the dialog still closes.
    if (game_.flags.noGame == 1 || unchanged) {
        r.teamPlay = teamPlay;
        r.randomPlayerOrder = randomOrder;
    } else {
        QtMessages(this).showMessage("The team and player order settings\n can not be changed during a game",
                                     "Error", MessageIcon::Warning);
    }
    // Set before accept(), which ends exec(), so whoever reacts to the close already reads the
    // right button and slot.
    closedBy_ = how;
    player_ = p;
    accept();
}

}  // namespace orv
