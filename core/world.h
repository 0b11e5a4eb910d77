// How the lower tier reaches the game above it. A consumer in core or localisation that needs an
// answer only an upper subsystem has declares an interface of what it asks, with inert defaults: what
// the consumer does in a game without that neighbour. app/wiring.cpp puts the game's answers in once,
// before the first room; tests put fakes from tests/support in their place.
#pragma once

namespace tolvane {

template <class World>
class WorldSlot {
  public:
    // The world in force: the one set, else the inert default.
    static World& get() { return installed_ ? *installed_ : fallback_; }
    // nullptr restores the inert default. The caller keeps ownership.
    static void set(World* world) { installed_ = world; }
    // The world set, nullptr while the inert default answers.
    static World* installed() { return installed_; }

  private:
    static inline World fallback_;
    static inline World* installed_ = nullptr;
};

}  // namespace tolvane
