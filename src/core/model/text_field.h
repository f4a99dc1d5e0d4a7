#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace orv {

// Fixed-size NUL-terminated 8-bit text fields, as the files store them.

template <size_t N>
std::string textOf(const std::array<char, N>& field)
{
    const auto* end = std::find(field.begin(), field.end(), '\0');
    return std::string(field.begin(), end);
}

// Copies at most N - 1 characters and clears the rest of the field.
template <size_t N>
void setText(std::array<char, N>& field, std::string_view text)
{
    field.fill('\0');
    std::memcpy(field.data(), text.data(), std::min(text.size(), N - 1));
}

}  // namespace orv
