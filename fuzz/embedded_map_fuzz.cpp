// Fuzzes the reader of the map each campaign scenario carries.
#include <cstddef>
#include <cstdint>

#include "feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::fuzz::feedEmbeddedMap({data, size});
    return 0;
}
