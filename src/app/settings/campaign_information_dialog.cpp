/*
 * Copies a CampaignInformation into the widgets of the generated form once, during construction;
 * no reference to it is kept, so the caller may drop it while the dialog is open.
 */
#include "settings/campaign_information_dialog.h"

#include "settings/game_text.h"
#include "shell/dialog_placement.h"
#include "ui_campaign_information_dialog.h"

namespace orv {

CampaignInformationDialog::CampaignInformationDialog(const CampaignInformation& info, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::CampaignInformationDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui_->progressLabel->setText(QString::asprintf("Scenario #%i. Campaign has %i scenarios.",
                                                  info.scenarioNumber, info.scenarioCount));
    ui_->creatorValue->setText(fromGameText(info.creator));
    for (QLabel* title : {ui_->campaignTitle, ui_->scenarioTitle}) {
        // Starts from each label's own font, so the family and size set in the form stay.
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    ui_->campaignTitle->setText(fromGameText(info.campaignTitle));
    // Set as plain text, so anything in a description that looks like markup is shown literally.
    ui_->campaignDescription->setPlainText(fromGameText(info.campaignDescription));
    ui_->scenarioTitle->setText(fromGameText(info.scenarioTitle));
    ui_->scenarioDescription->setPlainText(fromGameText(info.scenarioDescription));
    ui_->okButton->setFocus();
    keepPlaced(this, parent);
}

// Defined here because unique_ptr's deleter needs the complete Ui class, which the header only
// declares.
CampaignInformationDialog::~CampaignInformationDialog() = default;

}  // namespace orv
