#pragma once

namespace orv {

// How an attempt to load a saved game or a campaign scenario ended.
enum class LoadOutcome {
    Loaded,
    Cancelled,  // the file dialog was cancelled: nothing was read, nothing shown
    Failed,     // the file could not be read or used; any message of the reader's own was shown
};

}  // namespace orv
