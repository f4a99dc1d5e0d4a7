#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "model/regular_file.h"

namespace orv {
namespace {

constexpr int kMaxLinkHops = 40;  // as the system's own path lookup
constexpr char kTemporarySuffix[] = ".tmp";

long systemWrite(int fd, const uint8_t* data, size_t n)
{
    return static_cast<long>(::write(fd, data, n));
}

// The file a path ends at once every symbolic link on the way is followed;
// a link to nothing yet ends at the name it points to, which the write then
// creates. Empty after too many links (a loop).
std::filesystem::path followLinks(std::filesystem::path path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) return path;
        const std::filesystem::path next(std::string(target.data(), static_cast<size_t>(n)));
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    errno = ELOOP;
    return {};
}

std::filesystem::path folderOf(const std::filesystem::path& target)
{
    return target.has_parent_path() ? target.parent_path() : ".";
}

// ".NAME.PID.ATTEMPT.tmp" next to the target: hidden, unique to this process
// and attempt, and recognisable afterwards as one of ours.
std::string temporaryName(const std::filesystem::path& target, int attempt)
{
    return "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
           std::to_string(attempt) + kTemporarySuffix;
}

int createTemporary(const std::filesystem::path& target, std::string& tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (folderOf(target) / temporaryName(target, attempt)).string();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a name of the temporary pattern, or nothing when the name
// is not one of ours.
std::optional<long> writerOfTemporary(std::string_view name)
{
    const std::string_view suffix = kTemporarySuffix;
    if (name.size() < 2 + suffix.size() || name.front() != '.' || !name.ends_with(suffix))
        return std::nullopt;
    name.remove_suffix(suffix.size());
    const size_t attemptDot = name.rfind('.');
    if (attemptDot == std::string_view::npos || !allDigits(name.substr(attemptDot + 1))) return std::nullopt;
    name = name.substr(0, attemptDot);
    const size_t pidDot = name.rfind('.');
    if (pidDot == std::string_view::npos || pidDot < 2 || !allDigits(name.substr(pidDot + 1)) ||
        name.size() - pidDot > 11)
        return std::nullopt;
    return std::stol(std::string(name.substr(pidDot + 1)));
}

// Temporaries of writes that never finished: their program was killed or
// the machine went down. One whose writer still runs here is being written
// and stays. A folder shared with other machines may hold theirs, whose
// process ids say nothing here: after a day any temporary counts as left
// over. (The rare write of another machine whose id is free here then fails
// as a full disk would, its old file intact.)
bool isLeftOver(const std::filesystem::path& file, long pid)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (pid == ::getpid()) return false;
    const bool writerGone = pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    constexpr time_t kDay = 24 * 60 * 60;
    return writerGone || ::time(nullptr) - st.st_mtime > kDay;
}

void removeLeftOverTemporaries(const std::filesystem::path& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto pid = writerOfTemporary(it->path().filename().string());
        if (pid && isLeftOver(it->path(), *pid)) ::unlink(it->path().c_str());
    }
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

bool hasEarlierCopy(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

WriteOutcome writeFileAtomically(const std::string& path, std::span<const uint8_t> data,
                                 const WriteCall& write)
{
    const std::filesystem::path target = followLinks(path);
    if (target.empty()) return WriteOutcome::CannotCreate;

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return WriteOutcome::NotAFile;
    }
    // As an editor does: a file its owner made read-only is not replaced,
    // even where the folder would let us (or we are the superuser).
    if (exists && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        errno = EACCES;
        return WriteOutcome::ReadOnly;
    }

    std::string tempPath;
    const int fd = createTemporary(target, tempPath);
    if (fd < 0) return WriteOutcome::CannotCreate;
    if (exists) ::fchmod(fd, old.st_mode & 07777);

    bool ok = writeAll(fd, data, write);
    ok = ok && ::fsync(fd) == 0;
    int reason = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (ok && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        errno = reason;
        return WriteOutcome::ShortWrite;
    }
    removeLeftOverTemporaries(folderOf(target));
    return WriteOutcome::Written;
}

std::string shortWriteText(std::string_view path, bool hadEarlierCopy)
{
    return fillIn(hadEarlierCopy ? "Unable to write all of file '%s'. Any earlier copy of it is unchanged."
                                 : "Unable to write all of file '%s'. Nothing was saved under that name.",
                  path);
}

std::string notAFileText(std::string_view path)
{
    return fillIn("'%s' is a folder, a pipe or a device, not a file: nothing was written to it.", path);
}

std::string readOnlyText(std::string_view path)
{
    return fillIn("The file '%s' is read-only. It was left unchanged; save under another name.", path);
}

bool writeFileReporting(const std::string& path, std::span<const uint8_t> data, MessagePort& messages,
                        std::string_view cannotCreateText, std::string_view caption, const WriteCall& write)
{
    const bool hadEarlierCopy = hasEarlierCopy(path);
    switch (writeFileAtomically(path, data, write)) {
        case WriteOutcome::Written:
            return true;
        case WriteOutcome::CannotCreate:
            messages.showMessage(cannotCreateText, caption, MessageIcon::Stop);
            return false;
        case WriteOutcome::ShortWrite:
            messages.showMessage(shortWriteText(path, hadEarlierCopy), caption, MessageIcon::Stop);
            return false;
        case WriteOutcome::NotAFile:
            messages.showMessage(notAFileText(path), caption, MessageIcon::Stop);
            return false;
        case WriteOutcome::ReadOnly:
            messages.showMessage(readOnlyText(path), caption, MessageIcon::Stop);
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
