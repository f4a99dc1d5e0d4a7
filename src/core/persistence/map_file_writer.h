#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "map/map_image.h"
#include "map/map_writer.h"
#include "model/game.h"

namespace orv {

// The map maker's writes, through the one atomic writer: on failure the
// previous file is untouched, nothing is left behind and error (when given)
// says why, with the system's reason.
bool writeFileOrSayWhy(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);

// The two map layouts of map/map_writer.h, encoded and written.
bool writeType6MapFile(const std::string& path, const Game& g, const MapImage& image,
                       std::string* error = nullptr);
bool writeInternalMapFile(const std::string& path, const Game& g, const MapImage& image,
                          std::string* error = nullptr);

}  // namespace orv
