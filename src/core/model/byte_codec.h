#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orv {

// Little-endian regardless of the host; records are never memcpy'd to disk.
class ByteWriter {
public:
    void int32(int32_t v);
    void uint8(uint8_t v) { bytes_.push_back(v); }
    void bigEndian16(uint16_t v);
    void raw(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    void raw(std::span<const char> data);
    // A file's magic: its characters, no terminator.
    void magic(std::string_view m) { raw(std::span<const char>(m.data(), m.size())); }
    void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

// Reads from a fixed buffer; every read is empty once the buffer runs out, and
// nothing is ever read past its end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    std::optional<int32_t> int32();
    std::optional<uint8_t> uint8();
    std::optional<uint16_t> bigEndian16();
    bool raw(std::span<uint8_t> out);
    bool raw(std::span<char> out);
    bool skip(size_t n);
    // Reads as many bytes as m has; true when they are m's characters.
    bool magic(std::string_view m);

    size_t position() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }

private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

}  // namespace orv
