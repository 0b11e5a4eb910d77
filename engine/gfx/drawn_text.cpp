#include "engine/gfx/drawn_text.h"

#include <cstdint>
#include <utility>

namespace tolvane::engine {
namespace {

struct Observing {
    DrawnTextObserver observer;
    std::uint64_t changes = 0;  // counts drawn_text_observe calls, so a report sees one made from within
};

Observing& observing() {
    static Observing state;
    return state;
}

}  // namespace

void drawn_text_observe(DrawnTextObserver observer) {
    Observing& state = observing();
    state.observer = std::move(observer);
    ++state.changes;
}

void drawn_text_report(std::string_view text) {
    Observing& state = observing();
    if (!state.observer || text.empty())
        return;
    // The observer runs from a local, so that it may replace or stop itself during the call.
    const std::uint64_t changes = state.changes;
    DrawnTextObserver running = std::move(state.observer);
    state.observer = nullptr;
    running(text);
    if (state.changes == changes)
        state.observer = std::move(running);
}

}  // namespace tolvane::engine
