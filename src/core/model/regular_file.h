#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// A file opened for reading only when it is a regular file. A folder, a named
// pipe, a socket or a device is refused without being read, and opening never
// waits: a pipe with no writer would otherwise hold the program before its
// window appears. Every reader of the program opens its files through this.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile() { close(); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // False when the path names no regular file or it cannot be opened; errno
    // then says why (EISDIR for a folder, EINVAL for the other kinds).
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // Hands the open descriptor to the caller, who closes it (-1 when none).
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

    // Up to n bytes into out, fewer only at the end of the file: 0 there, -1
    // on a read error (errno set). Interrupted reads are retried.
    long read(uint8_t* out, size_t n);

private:
    int fd_ = -1;
};

// The first maxBytes bytes of a regular file (fewer when it is shorter).
// Nothing when it cannot be opened or a read fails: a file that cannot be
// read whole up to there is not taken in part.
std::optional<std::vector<uint8_t>> readRegularFileStart(const std::string& path, size_t maxBytes);

}  // namespace orv
