/*
 * Encodes a game's map in one of two layouts, puts the bytes on disk and turns a failure into one
 * sentence for the user. Both map writers hand their encoded result to a common helper, which
 * gives up before touching the disk if the encoding failed. Everything else goes through
 * writeFileOrSayWhy, which picks its wording from the outcome of the atomic write.
 */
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
    // Asked before the write, because the failure message speaks of the file that stood there
    // beforehand.
    const bool hadEarlierCopy = hasEarlierCopy(path);
    const WriteOutcome outcome = writeFileAtomically(path, bytes);
    if (outcome == WriteOutcome::Written) return true;
    if (!error) return false;
    // Copied first, since building the messages below may itself change errno.
    const std::string reason = std::strerror(errno);
    switch (outcome) {
        case WriteOutcome::CannotCreate:
            *error = "cannot create a file next to '" + path + "': " + reason;
            break;
        case WriteOutcome::NotAFile:
            *error = "'" + path + "' is a folder, a pipe or a device, not a file; nothing was written";
            break;
        case WriteOutcome::ReadOnly:
            *error = "'" + path + "' is read-only; it was left unchanged";
            break;
        default:
            *error = "cannot write '" + path + "': " + reason +
                     (hadEarlierCopy ? "; the earlier file is unchanged" : "");
            break;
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
