// The text the drawing layer is asked to draw, shown to one observer.
//
// A headless player reads every text a frame draws, to fail on a placeholder that reached the screen
// (a raw "%key%", an error marker) wherever it is drawn from. Every text drawing call reports its text,
// in call order, before its layout; an empty text is not reported. With no observer a draw costs one
// test of an empty function.
#pragma once

#include <functional>
#include <string_view>

namespace tolvane::engine {

using DrawnTextObserver = std::function<void(std::string_view text)>;

// Makes `observer` the one that sees drawn text, in place of any before it; an empty function stops.
// The text is valid only during the call.
void drawn_text_observe(DrawnTextObserver observer);

// Called by the drawing layer with each text it draws.
void drawn_text_report(std::string_view text);

}  // namespace tolvane::engine
