/*
 * Edits one player record in a modal form. The constructor fills the controls from the record
 * through showPlayer, and OK copies them back through storePlayer before it accepts. Nothing is
 * written to the record before that. Because the dialog holds a reference to the game, the game
 * must outlive it, and the player number must be a valid index into playerRecords.
 */
#include "settings/individual_player_dialog.h"

#include "model/game.h"
#include "model/text_field.h"
#include "settings/dialog_fields.h"
#include "settings/game_text.h"
#include "shell/dialog_placement.h"
#include "shell/qt_file_dialogs.h"
#include "ui_individual_player_dialog.h"

namespace orv {
namespace {

constexpr int kNameCharacters = 21;
enum TypeEntry { TypeHuman = 0, TypeComputer = 1, TypeInactive = 2 };

// An index the box has no entry for clears the selection, so a stored value outside the list isn't
// shown as some other choice.
void select(QComboBox* box, int32_t index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// The counterpart of select: with no selection the old value is returned, so an unknown stored
// value survives OK unless the user picks an entry.
int32_t chosen(const QComboBox* box, int32_t old)
{
    return box->currentIndex() >= 0 ? box->currentIndex() : old;
}

}  // namespace

IndividualPlayerDialog::IndividualPlayerDialog(Game& g, int player, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::IndividualPlayerDialog>()), game_(g), player_(player)
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    ignoreEscapeAndClose(this);
    nameControlsByCaption(this);
    ui_->nameEdit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
    showPlayer();
    connect(ui_->okButton, &QPushButton::clicked, this, [this] {
        storePlayer();
        accept();
    });
    keepPlaced(this, parent);
}

IndividualPlayerDialog::~IndividualPlayerDialog() = default;

std::string IndividualPlayerDialog::storedName(const QString& typed)
{
    // Count characters, not UTF-16 units, so no pair is split.
    QString name;
    int characters = 0;
    // A surrogate pair advances i by two units but counts as one character. Twenty-one emoji
    // therefore pass this loop as 42 units and 84 bytes; toGameText then cuts them to six, 24
    // bytes, since a seventh would exceed 27.
    for (qsizetype i = 0; i < typed.size() && characters < kNameCharacters; ++characters) {
        const qsizetype width = typed.at(i).isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        name += typed.mid(i, width);
        i += width;
    }
    return toGameText(name, kNameSize - 1);
}

void IndividualPlayerDialog::showPlayer()
{
    const Player& p = game_.playerRecords[player_];
    ui_->nameEdit->setText(fromGameText(textOf(p.name)));
    if (p.status == StatusInactive)
        ui_->typeBox->setCurrentIndex(TypeInactive);
    else
        ui_->typeBox->setCurrentIndex(isHuman(p) ? TypeHuman : TypeComputer);
    // The list starts at Aggressive, so that kind is entry 0. A lower kind gives a negative index
    // and leaves the box without a selection.
    select(ui_->personalityBox, p.kind - Aggressive);
    select(ui_->strategyBox, p.strategy);
    select(ui_->favorsBox, p.favorsAttacking);
    ui_->intelligenceSlider->setValue(p.intelligence);
    ui_->dislikesHumansCheck->setChecked(p.dislikesHumans != 0);
    ui_->cheatsCheck->setChecked(p.cheats != 0);
}

void IndividualPlayerDialog::storePlayer()
{
    Player& p = game_.playerRecords[player_];
    // Kept before the switch overwrites it. Human and computer both mean StatusActive, so swapping
    // those two passes the check at the end even during a game.
    const int32_t oldStatus = p.status;
    setText(p.name, storedName(ui_->nameEdit->text()));
    p.favorsAttacking = chosen(ui_->favorsBox, p.favorsAttacking);
    p.strategy = chosen(ui_->strategyBox, p.strategy);
    // The personality goes in first because the switch on the type reads and may override it: a
    // human or inactive player ends up as Human whatever the box shows.
    const int personality = ui_->personalityBox->currentIndex();
    p.kind = personality >= 0 ? personality + Aggressive : Human;
    p.intelligence = ui_->intelligenceSlider->value();
    p.dislikesHumans = ui_->dislikesHumansCheck->isChecked() ? 1 : 0;
    p.cheats = ui_->cheatsCheck->isChecked() ? 1 : 0;
    switch (ui_->typeBox->currentIndex()) {
        case TypeHuman:
            p.status = StatusActive;
            p.kind = Human;
            break;
        case TypeComputer:
            p.status = StatusActive;
            // A computer player needs a personality: balanced unless chosen.
            if (p.kind < Aggressive) p.kind = Balanced;
            break;
        default:
            p.status = StatusInactive;
            p.kind = Human;
            break;
    }
    if (p.status != oldStatus && game_.flags.noGame == 0) {
        QtMessages(this).showMessage("Can not add or subtract players during a game", "Input Error",
                                     MessageIcon::Warning);
        p.status = oldStatus;
    }
}

}  // namespace orv
