// Fuzzes the reader of saved games.
#include <cstddef>
#include <cstdint>

#include "feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::fuzz::feedSavedGame({data, size});
    return 0;
}
