// Fuzzes the reader of type-6 map files of sub-version 1.
#include <cstddef>
#include <cstdint>

#include "feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::fuzz::feedType6Version1Map({data, size});
    return 0;
}
