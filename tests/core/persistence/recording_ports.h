#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "port/file_dialog_port.h"
#include "port/message_port.h"

namespace orv::testing {

// Records every message box, file dialog and question, and answers the
// dialogs from queues a test fills in advance. An empty queue answers
// Cancel, No, or a cancelled title box.
class RecordingPorts : public MessagePort, public FileDialogPort {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
    };
    struct TitleAnswer {
        std::string title;
        std::string description;
    };

    std::vector<Message> messages;
    std::vector<FileDialogRequest> dialogs;
    std::vector<std::string> questions;  // "caption: text"
    std::vector<TitleBoxMode> titleBoxes;
    std::vector<CampaignInformation> informationShown;

    std::deque<FileChoice> fileAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<TitleAnswer> titleAnswers;

    void choose(const std::string& path) { fileAnswers.push_back({FileDialogOutcome::Chosen, path}); }

    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override
    {
        messages.push_back({std::string(text), std::string(caption), icon});
    }

    FileChoice chooseSaveFile(const FileDialogRequest& request) override { return nextFile(request); }
    FileChoice chooseOpenFile(const FileDialogRequest& request) override { return nextFile(request); }

    bool askYesNo(std::string_view text, std::string_view caption) override
    {
        questions.push_back(std::string(caption) + ": " + std::string(text));
        if (yesNoAnswers.empty()) return false;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }

    bool enterTitleAndDescription(TitleBoxMode mode, std::string& title, std::string& description) override
    {
        titleBoxes.push_back(mode);
        if (titleAnswers.empty()) return false;
        title = titleAnswers.front().title;
        description = titleAnswers.front().description;
        titleAnswers.pop_front();
        return true;
    }

    void showCampaignInformation(const CampaignInformation& info) override
    {
        informationShown.push_back(info);
    }

    std::string lastText() const { return messages.empty() ? std::string() : messages.back().text; }
    std::string lastCaption() const { return messages.empty() ? std::string() : messages.back().caption; }

private:
    FileChoice nextFile(const FileDialogRequest& request)
    {
        dialogs.push_back(request);
        if (fileAnswers.empty()) return {};
        FileChoice c = fileAnswers.front();
        fileAnswers.pop_front();
        return c;
    }
};

// A fresh folder under the temporary directory, unique to the running test
// (CTest runs the tests of this program in parallel) and to this process, so
// two runs of the suite in one build tree keep apart.
inline std::filesystem::path freshFolder(std::string_view name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = std::string(info->test_suite_name()) + "." + info->name() + "." + std::string(name) +
                         "." + std::to_string(::getpid());
    for (char& c : unique)
        if (c == '/') c = '_';
    const auto folder = std::filesystem::temp_directory_path() / "orvantis-persistence" / unique;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A write call that stops with ENOSPC after `budget` bytes.
struct DiskFullAfter {
    size_t budget;
    long operator()(int fd, const uint8_t* data, size_t n);
};

std::vector<uint8_t> fileBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

int32_t int32At(const std::vector<uint8_t>& bytes, size_t offset);
void putInt32At(std::vector<uint8_t>& bytes, size_t offset, int32_t v);

}  // namespace orv::testing
