#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct FileDialogFilter {
    std::string label;    // "Saved Games (*.SAV)"
    std::string pattern;  // "*.SAV"
};

struct FileDialogRequest {
    std::string title;
    std::vector<FileDialogFilter> filters;
    std::string defaultExtension;  // without the dot; empty for none
};

enum class FileDialogOutcome {
    Chosen,
    Cancelled,
    Failed,  // the dialog could not complete although a name was entered
};

struct FileChoice {
    FileDialogOutcome outcome = FileDialogOutcome::Cancelled;
    std::string path;  // the chosen or entered name; empty when cancelled
};

// The three uses of the "Enter Title and Description" box.
enum class TitleBoxMode {
    Campaign,  // "Enter Campaign Title:" / "Enter Campaign Description:"
    Scenario,  // "Enter Scenario Title:" / "Enter Scenario Description:"
    Winner,    // "Enter your name:" / "Enter Message for the Winner:"
};

// What the "Campaign Information" view shows, all read-only.
struct CampaignInformation {
    int scenarioNumber = 0;  // 1-based
    int scenarioCount = 0;
    std::string creator;
    std::string campaignTitle;
    std::string campaignDescription;
    std::string scenarioTitle;
    std::string scenarioDescription;
};

// The dialogs and questions that saving, loading and campaigns need. Every
// call returns when the person has answered. The program shows its own
// dialogs for them; tests answer them.
class FileDialogPort {
public:
    virtual ~FileDialogPort() = default;

    // Asks before overwriting an existing file.
    virtual FileChoice chooseSaveFile(const FileDialogRequest& request) = 0;
    // Only an existing file can be chosen.
    virtual FileChoice chooseOpenFile(const FileDialogRequest& request) = 0;

    // A Yes/No box with the question icon; true for Yes.
    virtual bool askYesNo(std::string_view text, std::string_view caption) = 0;

    // The title (at most 39 characters) and description (at most 255) box,
    // opened with the current texts. False when cancelled; the texts are
    // then left as they were.
    virtual bool enterTitleAndDescription(TitleBoxMode mode, std::string& title,
                                          std::string& description) = 0;

    virtual void showCampaignInformation(const CampaignInformation& info) = 0;
};

}  // namespace orv
