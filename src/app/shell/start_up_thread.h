#pragma once

#include <thread>
#include <utility>

namespace orv {

// Start-up work done on a thread of its own while the window is built:
// started once, and waited for where its result is first needed and before
// the program ends, so that no thread is left running.
class StartUpThread {
public:
    template <class Work>
    void start(Work work)
    {
        if (!thread_.joinable()) thread_ = std::thread(std::move(work));
    }
    void await()
    {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace orv
