/*
 * Stands in for the message port and records what would have been shown, so tests can check the
 * wording or that nothing appeared.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "port/message_port.h"

namespace orv::testing {

struct RecordedMessage {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;

    // Lets a whole list of messages be compared in one EXPECT_EQ.
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

// Keeps every message box the core asks for, in order.
class RecordingMessages : public MessagePort {
public:
    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override
    {
        // Copies the views, whose text may be gone after the call.
        shown.push_back({std::string(text), std::string(caption), icon});
    }

    std::vector<RecordedMessage> shown;
};

}  // namespace orv::testing
