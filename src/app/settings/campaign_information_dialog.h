#pragma once

#include <QDialog>

#include <memory>

#include "port/file_dialog_port.h"

namespace Ui {
class CampaignInformationDialog;
}

namespace orv {

// "Campaign Information": where the campaign stands, who made it, and the
// campaign's and the scenario's titles and descriptions, all read-only.
class CampaignInformationDialog : public QDialog {
    Q_OBJECT

public:
    explicit CampaignInformationDialog(const CampaignInformation& info, QWidget* parent = nullptr);
    ~CampaignInformationDialog() override;

private:
    std::unique_ptr<Ui::CampaignInformationDialog> ui_;
};

}  // namespace orv
