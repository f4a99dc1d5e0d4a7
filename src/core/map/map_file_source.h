#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "map/map_image.h"
#include "model/regular_file.h"

namespace orv {

// The most any map file is read: a type-6 file (or one in the internal-map
// layout) of the largest picture a map image takes, every pixel a run of its
// own, with every record at its longest. Type-3 polylines and sub-version-0 passes have no length of their
// own; a file that goes on beyond this is cut here and fails as a short one.
inline constexpr size_t kMaxMapFileBytes = 2 * kMaxMapPixels + 64 * 1024;

// A map file read byte by byte through a buffer. Only a regular file opens
// (RegularFile). Every read is empty once the file runs out, a read fails or
// kMaxMapFileBytes have been read; the file is closed when this goes away.
class MapFileSource {
public:
    bool open(const std::string& path);
    void close();

    std::optional<uint8_t> uint8()
    {
        if (at_ == end_ && !refill()) return std::nullopt;
        return buffer_[at_++];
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

    bool raw(std::span<uint8_t> out);
    bool skip(size_t n);

private:
    bool refill();

    RegularFile file_;
    std::vector<uint8_t> buffer_;
    size_t at_ = 0, end_ = 0;
    size_t readSoFar_ = 0;
};

}  // namespace orv
