#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "port/message_port.h"

namespace orv {

// Writes up to n bytes to the open descriptor and returns how many it wrote,
// or -1 with errno set: the contract of POSIX write(). Tests pass one that
// gives up halfway to stand in for a full disk.
using WriteCall = std::function<long(int fd, const uint8_t* data, size_t n)>;

enum class WriteOutcome {
    Written,
    CannotCreate,  // no file could be created in the target's folder
    ShortWrite,    // not everything reached the disk; the old file is untouched
    NotAFile,      // the target is a folder, a pipe, a socket or a device: left alone
    ReadOnly,      // the target is a file without write permission: left alone
};

// The one way the program writes a file: data goes to a new file in the
// target's folder, which is renamed over the target only once every byte is
// on disk, so a failure at any point leaves the previous file exactly as it
// was and no temporary behind. A symbolic link is followed: the file it
// points to is replaced, in that file's folder, and the link stays. An
// existing target keeps its permissions; one that is not a regular file, or
// is read-only, is refused untouched. A successful write removes the
// temporaries that writes killed halfway left in the same folder. An empty
// write call means the system's write(). On a failure errno tells the reason
// of the call that failed.
WriteOutcome writeFileAtomically(const std::string& path, std::span<const uint8_t> data,
                                 const WriteCall& write = {});

// True when path (after its links) is a regular file: a failed write leaves
// an earlier copy there.
bool hasEarlierCopy(const std::string& path);

// The messages shown after a ShortWrite (which speaks of an earlier copy only
// when there was one), a NotAFile and a ReadOnly, with the path filled in.
std::string shortWriteText(std::string_view path, bool hadEarlierCopy);
std::string notAFileText(std::string_view path);
std::string readOnlyText(std::string_view path);

// writeFileAtomically, and a message box under caption when it fails:
// cannotCreateText when no file could be created, else the message of the
// outcome. True when the file was written.
bool writeFileReporting(const std::string& path, std::span<const uint8_t> data, MessagePort& messages,
                        std::string_view cannotCreateText, std::string_view caption,
                        const WriteCall& write = {});

// The first maxBytes bytes of a file (fewer when it is shorter); nothing when
// it is no regular file, cannot be opened or a read fails (readRegularFileStart).
std::optional<std::vector<uint8_t>> readFileStart(const std::string& path, size_t maxBytes);

// "Unable to open file '%s'" and the like: every %s replaced by value.
std::string fillIn(std::string_view text, std::string_view value);

}  // namespace orv
