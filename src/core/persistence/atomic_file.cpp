#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "model/regular_file.h"

namespace orv {
namespace {

long systemWrite(int fd, const uint8_t* data, size_t n)
{
    return static_cast<long>(::write(fd, data, n));
}

// A hidden name next to the target, unique to this process and attempt.
int createTemporary(const std::filesystem::path& target, std::string& tempPath)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string base = "." + target.filename().string() + "." + std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (folder / (base + "." + std::to_string(attempt) + ".tmp")).string();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::span<const uint8_t> data, const WriteCall& write)
{
    size_t done = 0;
    while (done < data.size()) {
        const long n = write ? write(fd, data.data() + done, data.size() - done)
                             : systemWrite(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

WriteOutcome writeFileAtomically(const std::string& path, std::span<const uint8_t> data,
                                 const WriteCall& write)
{
    std::string tempPath;
    const int fd = createTemporary(path, tempPath);
    if (fd < 0) return WriteOutcome::CannotCreate;

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    bool ok = writeAll(fd, data, write);
    ok = ok && ::fsync(fd) == 0;
    int reason = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        errno = reason;
        return WriteOutcome::ShortWrite;
    }
    return WriteOutcome::Written;
}

std::string shortWriteText(std::string_view path)
{
    return fillIn("Unable to write all of file '%s'. Any earlier copy of it is unchanged.", path);
}

bool writeFileReporting(const std::string& path, std::span<const uint8_t> data, MessagePort& messages,
                        std::string_view cannotCreateText, std::string_view caption, const WriteCall& write)
{
    switch (writeFileAtomically(path, data, write)) {
        case WriteOutcome::Written:
            return true;
        case WriteOutcome::CannotCreate:
            messages.showMessage(cannotCreateText, caption, MessageIcon::Stop);
            return false;
        case WriteOutcome::ShortWrite:
            messages.showMessage(shortWriteText(path), caption, MessageIcon::Stop);
            return false;
    }
    return false;
}

std::optional<std::vector<uint8_t>> readFileStart(const std::string& path, size_t maxBytes)
{
    return readRegularFileStart(path, maxBytes);
}

std::string fillIn(std::string_view text, std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'i')) {
            out += value;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace orv
