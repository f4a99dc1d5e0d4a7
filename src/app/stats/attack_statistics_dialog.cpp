/*
 * Takes one set of attack records from the game and spreads it over the form in the constructor.
 * Six swatches get a caption and a player, and the six number fields get the matching figures.
 * After that the fields and captions are evened out in width and the fields get fuller accessible
 * names. The steps rely on the form's object names and on its group boxes.
 */
#include "stats/attack_statistics_dialog.h"

#include <QRegularExpression>

#include <algorithm>

#include "model/game.h"
#include "shell/dialog_placement.h"
#include "stats/attack_records.h"
#include "stats/player_swatch.h"
#include "ui_attack_statistics_dialog.h"

namespace orv {
namespace {

// A figure beside a player who is none stays empty, like the swatch.
QString figure(int player, int32_t value)
{
    return player ? QString::number(value) : QString();
}

}  // namespace

AttackStatisticsDialog::AttackStatisticsDialog(const Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AttackStatisticsDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const AttackRecords r = attackRecords(g);
    const std::pair<PlayerSwatch*, int> swatches[] = {
        {ui_->aggressivePlayer, r.mostAggressive}, {ui_->favoriteVictim, r.favoriteVictim},
        {ui_->attackedPlayer, r.mostAttacked},     {ui_->primaryFoe, r.primaryFoe},
        {ui_->luckiestPlayer, r.luckiest},         {ui_->unluckiestPlayer, r.unluckiest},
    };
    for (const auto& [swatch, player] : swatches) {
        // The caption is the label beside the swatch, named after its group.
        const auto* label = findChild<QLabel*>(swatch->objectName() + QStringLiteral("Label"));
        const auto* group = qobject_cast<const QGroupBox*>(swatch->parentWidget());
        // The group's title is put in front so that a caption makes sense without its
        // surroundings. A swatch whose parent is no group box gets the label's text alone. The
        // label itself must exist, as it is used unchecked.
        swatch->setCaption(group ? group->title() + QStringLiteral(", ") + label->text() : label->text());
        swatch->setPlayer(g, player);
    }
    // Each figure is paired with the player it belongs to, so a record nobody holds (player 0)
    // shows an empty field and not a 0.
    ui_->attacksMade->setText(figure(r.mostAggressive, r.attacksMade));
    ui_->attacksOnVictim->setText(figure(r.favoriteVictim, r.attacksOnVictim));
    ui_->attacksReceived->setText(figure(r.mostAttacked, r.attacksReceived));
    ui_->attacksFromFoe->setText(figure(r.primaryFoe, r.attacksFromFoe));
    ui_->luckiestPercent->setText(figure(r.luckiest, r.luckiestPercent));
    ui_->unluckiestPercent->setText(figure(r.unluckiest, r.unluckiestPercent));
    const QFontMetrics metrics(font());
    for (QLineEdit* f : findChildren<QLineEdit*>())
        f->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("000000")) + 16);
    // One width for every caption, so the four groups line up in columns.
    int captionWidth = 0;
    // The pattern picks up labels by the same "Label" ending that the swatch loop relies on; a
    // caption named otherwise would miss the common width.
    const QList<QLabel*> captions = findChildren<QLabel*>(QRegularExpression(QStringLiteral("Label$")));
    for (const QLabel* caption : captions) captionWidth = std::max(captionWidth, caption->sizeHint().width());
    for (QLabel* caption : captions) caption->setMinimumWidth(captionWidth);
    // Prepends to the name the form gave the field, so running this a second time would repeat the
    // title.
    for (QGroupBox* group : findChildren<QGroupBox*>())
        for (QLineEdit* f : group->findChildren<QLineEdit*>())
            f->setAccessibleName(group->title() + QStringLiteral(", ") + f->accessibleName());
    ui_->okButton->setFocus();
    keepPlaced(this, parent);
}

AttackStatisticsDialog::~AttackStatisticsDialog() = default;

}  // namespace orv
