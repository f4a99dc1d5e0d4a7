#include "map_file_writer.h"

#include <cerrno>
#include <cstring>

#include "atomic_file.h"

namespace orv {
namespace {

bool writeEncoded(const std::string& path, const EncodedMap& map, std::string* error)
{
    if (!map.ok()) {
        if (error) *error = map.error;
        return false;
    }
    return writeFileOrSayWhy(path, map.bytes, error);
}

}  // namespace

bool writeFileOrSayWhy(const std::string& path, std::span<const uint8_t> bytes, std::string* error)
{
    const WriteOutcome outcome = writeFileAtomically(path, bytes);
    if (outcome == WriteOutcome::Written) return true;
    if (error) {
        const char* reason = std::strerror(errno);
        *error = outcome == WriteOutcome::CannotCreate
                     ? "cannot create a file next to '" + path + "': " + reason
                     : "cannot write '" + path + "': " + reason;
    }
    return false;
}

bool writeType6MapFile(const std::string& path, const Game& g, const MapImage& image, std::string* error)
{
    return writeEncoded(path, encodeType6Map(g, image), error);
}

bool writeInternalMapFile(const std::string& path, const Game& g, const MapImage& image, std::string* error)
{
    return writeEncoded(path, encodeInternalMap(g, image), error);
}

}  // namespace orv
