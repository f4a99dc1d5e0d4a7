// Fuzzes the reader of whole campaign files, as Load Campaign plays them.
#include <cstddef>
#include <cstdint>

#include "feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::fuzz::feedCampaignFile({data, size});
    return 0;
}
