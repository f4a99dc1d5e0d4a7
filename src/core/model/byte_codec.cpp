/*
 * Appends integers and characters to a byte list and reads them back from a buffer at a moving
 * position. int32 puts the lowest byte first and bigEndian16 the highest, whatever the byte order
 * of the machine. A read that finds too few bytes left fails without moving the position.
 */
#include "byte_codec.h"

#include <cstring>

namespace orv {

void ByteWriter::int32(int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(u >> shift));
}

void ByteWriter::bigEndian16(uint16_t v)
{
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
    bytes_.push_back(static_cast<uint8_t>(v));
}

void ByteWriter::raw(std::span<const char> data)
{
    for (char c : data) bytes_.push_back(static_cast<uint8_t>(c));
}

std::optional<int32_t> ByteReader::int32()
{
    if (remaining() < 4) return std::nullopt;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
}

std::optional<uint8_t> ByteReader::uint8()
{
    if (remaining() < 1) return std::nullopt;
    return data_[pos_++];
}

std::optional<uint16_t> ByteReader::bigEndian16()
{
    if (remaining() < 2) return std::nullopt;
    const auto v = static_cast<uint16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
    pos_ += 2;
    return v;
}

bool ByteReader::raw(std::span<uint8_t> out)
{
    if (remaining() < out.size()) return false;
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!out.empty()) std::memcpy(out.data(), data_.data() + pos_, out.size());
    pos_ += out.size();
    return true;
}

bool ByteReader::raw(std::span<char> out)
{
    return raw(std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.data()), out.size()));
}

bool ByteReader::skip(size_t n)
{
    if (remaining() < n) return false;
    pos_ += n;
    return true;
}

bool ByteReader::magic(std::string_view m)
{
    if (remaining() < m.size()) return false;
    const auto* start = reinterpret_cast<const char*>(data_.data() + pos_);
    // The position moves past the compared bytes even when they differ; only too short input
    // leaves it in place.
    pos_ += m.size();
    return std::string_view(start, m.size()) == m;
}

}  // namespace orv
