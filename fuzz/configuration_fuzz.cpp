// Fuzzes the reader of the configuration file.
#include <cstddef>
#include <cstdint>

#include "feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::fuzz::feedConfiguration({data, size});
    return 0;
}
