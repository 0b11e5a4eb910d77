// The game's one source of random numbers. It starts seeded from the time; tests and the headless runner
// seed it so that a run can be repeated. Every draw of the game goes through it.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tolvane::engine {

void random_seed(std::uint64_t seed);
std::uint64_t random_next_u64();

// A whole number from low to high, both included (the two may be given in either order).
std::int64_t random_int(std::int64_t low, std::int64_t high);
// A real number from 0 up to, not including, 1.
double random_real();

// A uniformly chosen element; std::nullopt for an empty list.
template <class T>
std::optional<T> random_choose(const std::vector<T>& values) {
    if (values.empty())
        return std::nullopt;
    return values[static_cast<size_t>(random_int(0, static_cast<std::int64_t>(values.size()) - 1))];
}

// Fisher-Yates, so every order is equally likely.
template <class T>
void random_shuffle(std::vector<T>& values) {
    for (size_t i = values.size(); i > 1; --i) {
        const auto j = static_cast<size_t>(random_int(0, static_cast<std::int64_t>(i) - 1));
        std::swap(values[i - 1], values[j]);
    }
}

}  // namespace tolvane::engine
