// Fuzzes the reader of replay files and their playing.
#include <cstddef>
#include <cstdint>

#include "feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::fuzz::feedReplay({data, size});
    return 0;
}
