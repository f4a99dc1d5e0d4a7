#include "map/map_file_source.h"

#include <algorithm>
#include <cstring>

namespace orv {
namespace {

constexpr size_t kBufferSize = 65536;

}  // namespace

bool MapFileSource::open(const std::string& path)
{
    close();
    if (!file_.open(path)) return false;
    buffer_.resize(kBufferSize);
    return true;
}

void MapFileSource::close()
{
    file_.close();
    at_ = end_ = readSoFar_ = 0;
}

// A read error ends the file as its end would: the readers refuse what is
// missing with the messages they give a short file.
bool MapFileSource::refill()
{
    if (!file_.isOpen() || readSoFar_ >= kMaxMapFileBytes) return false;
    const size_t want = std::min(buffer_.size(), kMaxMapFileBytes - readSoFar_);
    const long n = file_.read(buffer_.data(), want);
    if (n <= 0) {
        file_.close();
        return false;
    }
    at_ = 0;
    end_ = static_cast<size_t>(n);
    readSoFar_ += end_;
    return true;
}

bool MapFileSource::raw(std::span<uint8_t> out)
{
    size_t done = 0;
    while (done < out.size()) {
        if (at_ == end_ && !refill()) return false;
        const size_t n = std::min(out.size() - done, end_ - at_);
        std::memcpy(out.data() + done, buffer_.data() + at_, n);
        at_ += n;
        done += n;
    }
    return true;
}

bool MapFileSource::skip(size_t n)
{
    while (n > 0) {
        if (at_ == end_ && !refill()) return false;
        const size_t step = std::min(n, end_ - at_);
        at_ += step;
        n -= step;
    }
    return true;
}

}  // namespace orv
