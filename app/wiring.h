// The game's answers to what the lower tier asks of the subsystems above it (core/world.h): the date texts,
// the music, the owner switch, the sound table's debug buttons, the view's window, the language's plot texts
// and photos, and the time controller's debug panel; and to what the story engine and the platform services
// ask of the screens. The host makes one before the first room and drops it after the last instance has gone;
// while it lives, its answers are in force.
#pragma once

#include <memory>

#include "engine/gfx/window.h"

namespace tolvane {

// The screens' answers to the story engine and the platform services: the part of the wiring that needs no
// window. The game's wiring holds one; test programs and benchmarks, which drive the story with the real
// screens, make their own. While it lives its answers are in force; afterwards those it stood in for.
class StoryWiring {
  public:
    StoryWiring();
    ~StoryWiring();
    StoryWiring(const StoryWiring&) = delete;
    StoryWiring& operator=(const StoryWiring&) = delete;

  private:
    struct Worlds;
    std::unique_ptr<Worlds> worlds_;
};

class GameWiring {
  public:
    explicit GameWiring(engine::Window& window);
    ~GameWiring();
    GameWiring(const GameWiring&) = delete;
    GameWiring& operator=(const GameWiring&) = delete;

  private:
    struct Worlds;
    std::unique_ptr<Worlds> worlds_;
};

}  // namespace tolvane
