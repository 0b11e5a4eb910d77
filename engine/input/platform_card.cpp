/*
 * Lays out the two-button card and keeps the queue of cards waiting for an answer. Opening appends
 * an entry, the accessors read the front one, and choosing pops it and posts the answer as an
 * event, which brings the next card to the front in the same call. The layout depends on the GUI
 * size alone, so callers that pass the same size get the same rectangles.
 */
#include "engine/input/platform_card.h"

#include <utility>

#include "engine/runtime/async_event.h"

namespace tolvane::engine {
namespace {

// The accessors return references, so with no card open they need a string that outlives the call.
const std::string nothing;

}  // namespace

CardLayout platform_card_layout(double gui_width, double gui_height) {
    // A phone's GUI is 360 dp wide, whatever its pixels.
    const double dp = gui_width / 360;
    const double margin = 24 * dp, pad = 20 * dp;
    const double button_h = 56 * dp, gap = 12 * dp;  // at least 48 dp to tap
    const double text_h = 132 * dp;
    // 316 dp in all: on a 720 by 1280 GUI a dp is 2 pixels, so the panel is 632 high and runs from
    // y 324 to 956.
    const double height = pad + text_h + pad + button_h + gap + button_h + pad;
    CardLayout layout;
    layout.panel = {margin, (gui_height - height) / 2, gui_width - margin, (gui_height + height) / 2};
    const double left = layout.panel.left + pad, right = layout.panel.right - pad;
    layout.text = {left, layout.panel.top + pad, right, layout.panel.top + pad + text_h};
    layout.first = {left, layout.text.bottom + pad, right, layout.text.bottom + pad + button_h};
    layout.second = {left, layout.first.bottom + gap, right, layout.first.bottom + gap + button_h};
    return layout;
}

int PlatformCard::open(std::string kind, std::string text, std::string first, std::string second,
                       InstanceId asker) {
    const int id = next_id_++;
    queue_.push_back(Entry{id, asker, std::move(kind), std::move(text), std::move(first), std::move(second)});
    return id;
}

const std::string& PlatformCard::kind() const {
    return queue_.empty() ? nothing : queue_.front().kind;
}
const std::string& PlatformCard::text() const {
    return queue_.empty() ? nothing : queue_.front().text;
}
const std::string& PlatformCard::first() const {
    return queue_.empty() ? nothing : queue_.front().first;
}
const std::string& PlatformCard::second() const {
    return queue_.empty() ? nothing : queue_.front().second;
}

void PlatformCard::choose(int status) {
    if (queue_.empty())
        return;
    // Moved out before the pop destroys the front entry: the event below still needs its id, kind
    // and asker.
    const Entry entry = std::move(queue_.front());
    queue_.pop_front();
    AsyncEvent event{"platform_card",
                     {{"id", entry.id}, {"kind", entry.kind}, {"status", status == 0 ? 0 : 1}}};
    if (entry.asker == noone)
        runtime_.broadcast_async(std::move(event));
    else
        runtime_.post_async(entry.asker, std::move(event));
}

void PlatformCard::withdraw(int id) {
    // Ids come from a counter, so at most one entry matches. No event is posted, and if it was the
    // front card the next one shows.
    std::erase_if(queue_, [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace tolvane::engine
