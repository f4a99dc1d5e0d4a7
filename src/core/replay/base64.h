#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Standard base64 (RFC 4648, with padding), for the binary blocks a replay
// file carries as text.
std::string toBase64(std::span<const uint8_t> bytes);
// Empty when the text is not well-formed base64.
std::optional<std::vector<uint8_t>> fromBase64(std::string_view text);

}  // namespace orv
