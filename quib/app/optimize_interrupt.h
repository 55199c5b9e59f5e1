// Ctrl+C during a search: a flag the search reads, so that the best design is still written.
#pragma once

#include <atomic>

namespace quib {

// While it exists, SIGINT sets the flag instead of ending the program; a second SIGINT ends
// it as the signal does. SIGTERM and SIGHUP keep their own actions.
class InterruptStop {
public:
    InterruptStop();
    ~InterruptStop();
    InterruptStop(const InterruptStop&) = delete;
    InterruptStop& operator=(const InterruptStop&) = delete;
    const std::atomic<bool>& requested() const;
};

}  // namespace quib
