#include "engine/data/random.h"

#include <chrono>

namespace tolvane::engine {
namespace {

// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
struct Source {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
};

Source& source() {
    static Source s{static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())};
    return s;
}

}  // namespace

void random_seed(std::uint64_t seed) {
    source().state = seed;
}

std::uint64_t random_next_u64() {
    return source().next();
}

std::int64_t random_int(std::int64_t low, std::int64_t high) {
    if (low > high)
        std::swap(low, high);
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
    if (span == 0)
        return static_cast<std::int64_t>(random_next_u64());  // the whole 64-bit range
    // Reject the uneven top so that every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = random_next_u64();
    } while (r >= limit);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + r % span);
}

double random_real() {
    return static_cast<double>(random_next_u64() >> 11) * 0x1.0p-53;
}

}  // namespace tolvane::engine
