#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "port/file_dialog_port.h"

namespace Ui {
class CampaignTextDialog;
}

namespace orv {

inline constexpr size_t kCampaignTitleBytes = 39;
inline constexpr size_t kCampaignDescriptionBytes = 255;

// "Enter Title and Description" in one of its three modes, opened with the
// current texts. The fields take no more than the campaign file holds
// (39 and 255 bytes; a line break of the description counts as two).
class CampaignTextDialog : public QDialog {
    Q_OBJECT

public:
    CampaignTextDialog(TitleBoxMode mode, const std::string& title, const std::string& description,
                       QWidget* parent = nullptr);
    ~CampaignTextDialog() override;

    // The typed texts as the campaign file stores them.
    std::string title() const;
    std::string description() const;

private:
    void limitTitle();
    void limitDescription();

    std::unique_ptr<Ui::CampaignTextDialog> ui_;
    QString acceptedTitle_;  // the last texts that fitted
    QString acceptedDescription_;
};

}  // namespace orv
