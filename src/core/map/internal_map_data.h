#pragma once

#include <cstddef>
#include <cstdint>

namespace orv {

// One built-in map as compiled into the library from resources/maps: its blob
// in the internal-map layout and its description text.
struct EmbeddedMap {
    const uint8_t* blob;
    size_t blobSize;
    const uint8_t* description;
    size_t descriptionSize;
};

// Entry 0 is the map "Orvantis", entry 1 "Australia"; defined in the source
// generated at build time.
extern const EmbeddedMap kEmbeddedMaps[2];

}  // namespace orv
