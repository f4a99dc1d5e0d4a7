/*
 * Helpers for tests of saved files: a write call that runs out of room after a set number of
 * bytes, and functions that move whole files in and out of memory and read or patch 32-bit values
 * there.
 */
#include "recording_ports.h"

#include <unistd.h>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace orv::testing {

// A call that crosses the budget is cut short, not refused: with 10 left and 25 asked, at most 10
// go out, and the next call fails.
long DiskFullAfter::operator()(int fd, const uint8_t* data, size_t n)
{
    if (budget == 0) {
        errno = ENOSPC;
        return -1;
    }
    const size_t now = n < budget ? n : budget;
    budget -= now;
    return static_cast<long>(::write(fd, data, now));
}

std::vector<uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int32_t int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes.at(offset + i)) << (8 * i);
    return static_cast<int32_t>(u);
}

void putInt32At(std::vector<uint8_t>& bytes, size_t offset, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

}  // namespace orv::testing
