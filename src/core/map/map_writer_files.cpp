/*
 * Replaces a file in one step: the bytes go into a new temporary file in the target's directory,
 * are flushed to disk, and only then is that file renamed over the target. Until the rename the
 * old contents stay readable under their name. When a step fails after the temporary has been
 * created, it is unlinked again; errno is saved before that cleanup, which may change it, and put
 * back for fail to describe.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "map/map_writer.h"

namespace orv {
namespace {

bool fail(std::string* error, const std::string& what)
{
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// Creates a new, not yet existing file next to target; never follows or
// reuses a name that is already there.
int createTemporaryNextTo(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary.replace_filename("." + target.filename().string() + "." +
                                   std::to_string(random() % 1000000) + ".partial");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name that is already taken leads to another try; other errors return at once,
        // with errno kept for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool writeFileReplacing(const std::string& path, std::span<const uint8_t> bytes, std::string* error)
{
    const std::filesystem::path target(path);
    std::filesystem::path temporary;
    const int fd = createTemporaryNextTo(target, temporary);
    if (fd < 0) return fail(error, "cannot create a file next to '" + path + "'");

    size_t written = 0;
    // write may take fewer bytes than it was given, so each round goes on from written; empty
    // input skips the loop and still replaces the target.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int saved = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = saved;
            return fail(error, "cannot write '" + temporary.string() + "'");
        }
        written += static_cast<size_t>(n);
    }
    bool complete = ::fsync(fd) == 0;
    int saved = errno;
    // close can report an error too; it counts only when fsync succeeded, so that the earlier
    // error is the one shown.
    if (::close(fd) != 0 && complete) {
        complete = false;
        saved = errno;
    }
    if (!complete) {
        ::unlink(temporary.c_str());
        errno = saved;
        return fail(error, "cannot write '" + temporary.string() + "'");
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return fail(error, "cannot replace '" + path + "'");
    }
    return true;
}

}  // namespace orv
