#include "core/startup/screen_neighbours.h"

namespace tolvane {

namespace {
ScreenNeighbours g_neighbours;
}

ScreenNeighbours& screen_neighbours() {
    return g_neighbours;
}
void screen_neighbours_reset() {
    g_neighbours = ScreenNeighbours{};
}

}  // namespace tolvane
