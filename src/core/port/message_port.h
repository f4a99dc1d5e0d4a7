#pragma once

#include <string_view>

namespace orv {

enum class MessageIcon { None, Stop, Warning, Information, Question };

// How the core reports a failure of a file, a map or a resource: a modal
// message box with this text and caption. Returns when the user closed it.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
};

}  // namespace orv
