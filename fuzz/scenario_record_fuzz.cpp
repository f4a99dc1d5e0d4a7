// Fuzzes the reader of campaign scenario records.
#include <cstddef>
#include <cstdint>

#include "feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::fuzz::feedScenarioRecord({data, size});
    return 0;
}
