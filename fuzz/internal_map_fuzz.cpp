// Fuzzes the reader of maps in the built-in map layout.
#include <cstddef>
#include <cstdint>

#include "feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::fuzz::feedInternalMap({data, size});
    return 0;
}
