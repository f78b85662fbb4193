/*
 * Gives pauses a default clock in milliseconds that changes to the system time cannot move.
 */
#include "link/Seams.h"

#include <chrono>

namespace qk7 {

std::int64_t Pause::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace qk7
