// Fuzzes the reader of campaign file headers.
#include <cstddef>
#include <cstdint>

#include "feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::fuzz::feedCampaignHeader({data, size});
    return 0;
}
