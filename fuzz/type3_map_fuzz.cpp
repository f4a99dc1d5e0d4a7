// Fuzzes the reader of type-3 map files.
#include <cstddef>
#include <cstdint>

#include "feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::fuzz::feedType3Map({data, size});
    return 0;
}
