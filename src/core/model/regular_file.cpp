/*
 * Opens regular files only and reads them through short and interrupted reads. RegularFile owns
 * one descriptor and closes it on destruction, so readRegularFileStart can return early without
 * leaking it.
 */
#include "model/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace orv {
namespace {

bool refuseKind(mode_t mode)
{
    if (S_ISREG(mode)) return false;
    errno = S_ISDIR(mode) ? EISDIR : EINVAL;
    return true;
}

}  // namespace

bool RegularFile::open(const std::string& path)
{
    // Done first, so a failed open leaves the object closed rather than on its previous file.
    close();
    // Looked at before opening, so that no device is ever opened (opening
    // some has effects of its own), and again on the open descriptor, since
    // the path may have been replaced in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || refuseKind(st.st_mode)) return false;
    // O_NONBLOCK keeps the open from waiting if a pipe has taken the path's place since the check;
    // it is cleared below once the kind is confirmed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || refuseKind(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        // Closing may overwrite errno, which the caller reads for the cause.
        const int reason = errno;
        ::close(fd);
        errno = reason;
        return false;
    }
    fd_ = fd;
    return true;
}

void RegularFile::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

long RegularFile::read(uint8_t* out, size_t n)
{
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd_, out + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long>(done);
}

std::optional<std::vector<uint8_t>> readRegularFileStart(const std::string& path, size_t maxBytes)
{
    RegularFile file;
    if (!file.open(path)) return std::nullopt;
    std::vector<uint8_t> bytes;
    constexpr size_t kChunk = 65536;
    while (bytes.size() < maxBytes) {
        // Growing by chunks ties memory to the file's length, not to maxBytes. With 70000 bytes
        // and a limit of 100000, the requests are 65536 and 34464; the second yields 4464 and ends
        // the loop.
        const size_t want = std::min(kChunk, maxBytes - bytes.size());
        const size_t at = bytes.size();
        bytes.resize(at + want);
        const long n = file.read(bytes.data() + at, want);
        if (n < 0) return std::nullopt;
        bytes.resize(at + static_cast<size_t>(n));
        if (static_cast<size_t>(n) < want) break;
    }
    return bytes;
}

}  // namespace orv
