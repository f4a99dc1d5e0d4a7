#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>

namespace orv {

// A map file read byte by byte through the stream's buffer. Every read is
// empty once the file runs out; the file is closed when this goes away.
class MapFileSource {
public:
    bool open(const std::string& path) { return buf_.open(path, std::ios::in | std::ios::binary) != nullptr; }
    void close() { buf_.close(); }

    std::optional<uint8_t> uint8()
    {
        const auto c = buf_.sbumpc();
        if (c == std::filebuf::traits_type::eof()) return std::nullopt;
        return static_cast<uint8_t>(c);
    }

    std::optional<uint16_t> bigEndian16()
    {
        const auto high = uint8(), low = high ? uint8() : std::nullopt;
        if (!low) return std::nullopt;
        return static_cast<uint16_t>(*high << 8 | *low);
    }

    std::optional<uint16_t> littleEndian16()
    {
        const auto low = uint8(), high = low ? uint8() : std::nullopt;
        if (!high) return std::nullopt;
        return static_cast<uint16_t>(*high << 8 | *low);
    }

    bool raw(std::span<uint8_t> out)
    {
        const auto n = static_cast<std::streamsize>(out.size());
        return buf_.sgetn(reinterpret_cast<char*>(out.data()), n) == n;
    }

    bool skip(size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            if (!uint8()) return false;
        return true;
    }

private:
    std::filebuf buf_;
};

}  // namespace orv
