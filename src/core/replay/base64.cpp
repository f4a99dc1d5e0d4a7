/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time through
 * a 24-bit word. Decoding is strict: a character outside the alphabet, a length that is not a
 * multiple of four or misplaced padding yields nothing instead of partial output.
 */
#include "base64.h"

namespace orv {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c)
{
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string toBase64(std::span<const uint8_t> bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        const uint32_t word = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                              (left > 2 ? uint32_t{bytes[i + 2]} : 0);
        out += kAlphabet[(word >> 18) & 63];
        out += kAlphabet[(word >> 12) & 63];
        out += left > 1 ? kAlphabet[(word >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[word & 63] : '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> fromBase64(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only in the last group; elsewhere '=' reaches valueOf and is refused as
        // an unknown character.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // Refuses a group such as "QQ=A", where a character follows the '='.
        if (padding == 1 && text[i + 2] == '=') return std::nullopt;
        uint32_t word = 0;
        for (int k = 0; k < 4 - padding; ++k) {
            const int v = valueOf(text[i + k]);
            if (v < 0) return std::nullopt;
            word |= static_cast<uint32_t>(v) << (18 - 6 * k);
        }
        // For "TQ==" the word is 19 << 18 | 16 << 12 = 0x4D0000, and only its top byte, 77, is
        // kept.
        out.push_back(static_cast<uint8_t>(word >> 16));
        if (padding < 2) out.push_back(static_cast<uint8_t>(word >> 8));
        if (padding < 1) out.push_back(static_cast<uint8_t>(word));
    }
    return out;
}

}  // namespace orv
