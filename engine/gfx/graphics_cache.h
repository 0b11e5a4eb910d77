// A value made for one Graphics and dropped when that Graphics is destroyed: a cache of its handles
// (fonts, sprites by name) never hands them to a Graphics made later, even one at the same address.
#pragma once

#include "engine/gfx/graphics.h"

namespace tolvane::engine {

template <class T>
class GraphicsCache {
  public:
    GraphicsCache() = default;
    GraphicsCache(const GraphicsCache&) = delete;
    GraphicsCache& operator=(const GraphicsCache&) = delete;

    // The value kept for `gfx`: a fresh one when `gfx` is not the Graphics it was last made for.
    T& of(Graphics& gfx) {
        if (owner_ != &gfx) {
            value_ = T{};
            owner_ = &gfx;
            Graphics* adopted = &gfx;
            gfx.on_destroy([this, adopted] {
                if (owner_ == adopted) {
                    value_ = T{};
                    owner_ = nullptr;
                }
            });
        }
        return value_;
    }

  private:
    const Graphics* owner_ = nullptr;
    T value_{};
};

}  // namespace tolvane::engine
