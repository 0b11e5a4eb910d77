// For programs without a host of their own, the benchmarks: the screens' answers to the story engine are
// in force for the whole program, as in the game, so that what they measure is the game's own work.
#include "app/wiring.h"

namespace {

const tolvane::StoryWiring story_wiring;

}  // namespace
