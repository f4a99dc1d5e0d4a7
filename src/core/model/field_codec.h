#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "byte_codec.h"

namespace orv {

// One list of fields per record serves both directions, so the encoder and
// the decoder cannot drift apart. Besides the fields a list names the bytes
// that no record holds: reserved words, written as their constant and
// skipped on reading.
struct FieldWriter {
    ByteWriter& out;
    // A field of the record, 32-bit in the file; enumerations are stored as their value.
    template <class V>
    void i32(const V& v)
    {
        out.int32(static_cast<int32_t>(v));
    }
    void u8(uint8_t v) { out.uint8(v); }
    template <size_t N>
    void text(const std::array<char, N>& s)
    {
        out.raw(std::span<const char>(s));
    }
    void constant32(int32_t v) { out.int32(v); }
    void constant8(uint8_t v) { out.uint8(v); }
    void zeros(size_t n) { out.zeros(n); }
    // A field the file stores but the reader does not take back.
    template <class V>
    void writtenNotRead(const V& v)
    {
        i32(v);
    }
    // A field the game keeps in memory only: the file holds 0 in its place.
    template <class V>
    void heldAsZero(const V&)
    {
        out.int32(0);
    }
    // A whole record with a codec of its own.
    template <class R>
    void record(const R& r, void (*encode)(ByteWriter&, const R&), bool (*)(ByteReader&, R&))
    {
        encode(out, r);
    }
};

struct FieldReader {
    ByteReader& in;
    bool ok = true;
    template <class V>
    void i32(V& v)
    {
        auto r = in.int32();
        ok = ok && r.has_value();
        if (r) v = static_cast<V>(*r);
    }
    void u8(uint8_t& v)
    {
        auto r = in.uint8();
        ok = ok && r.has_value();
        if (r) v = *r;
    }
    template <size_t N>
    void text(std::array<char, N>& s)
    {
        ok = ok && in.raw(std::span<char>(s));
        s[N - 1] = '\0';
    }
    void constant32(int32_t) { zeros(4); }
    void constant8(uint8_t) { zeros(1); }
    void zeros(size_t n) { ok = ok && in.skip(n); }
    template <class V>
    void writtenNotRead(V&)
    {
        zeros(4);
    }
    template <class V>
    void heldAsZero(V& v)
    {
        zeros(4);
        v = V{};
    }
    template <class R>
    void record(R& r, void (*)(ByteWriter&, const R&), bool (*decode)(ByteReader&, R&))
    {
        ok = ok && decode(in, r);
    }
};

// Runs a field list, fields(record, writer-or-reader), in one direction.
template <class R>
void encodeWith(ByteWriter& out, const R& r, void (*fields)(const R&, FieldWriter&))
{
    FieldWriter w{out};
    fields(r, w);
}

template <class R>
bool decodeWith(ByteReader& in, R& r, void (*fields)(R&, FieldReader&))
{
    FieldReader reader{in};
    fields(r, reader);
    return reader.ok;
}

}  // namespace orv
