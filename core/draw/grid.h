// A two-dimensional grid with bounds-checked reads and writes, so that the puzzle can look at the
// neighbours of a cell at the board's edge without special cases, and an unchecked read for its hot
// loops over cells known to be inside.
#pragma once

#include <optional>
#include <vector>

namespace tolvane {

template <class T>
class Grid {
  public:
    Grid() = default;
    Grid(int width, int height, T fill = T{})
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          cells_(static_cast<std::size_t>(width_) * height_, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    const T& at(int x, int y) const { return cells_[static_cast<std::size_t>(y) * width_ + x]; }
    T& at(int x, int y) { return cells_[static_cast<std::size_t>(y) * width_ + x]; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};

// The cell's value, or nothing when (x, y) lies outside the grid's own size.
template <class T>
std::optional<T> grid_get(const Grid<T>& grid, int x, int y) {
    if (x < 0 || y < 0 || x >= grid.width() || y >= grid.height())
        return std::nullopt;
    return grid.at(x, y);
}

// The same against a width and height of the caller's (the level's size on a larger board); a cell
// outside them, or outside the grid, gives nothing.
template <class T>
std::optional<T> grid_get(const Grid<T>& grid, int x, int y, int width, int height) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return std::nullopt;
    return grid_get(grid, x, y);
}

// No check: callers pass cells inside the grid.
template <class T>
const T& grid_get_dirty(const Grid<T>& grid, int x, int y) {
    return grid.at(x, y);
}

// Stores the value when the cell lies inside the grid; a write outside is dropped silently.
template <class T>
void grid_set(Grid<T>& grid, int x, int y, const T& value) {
    if (x < 0 || y < 0 || x >= grid.width() || y >= grid.height())
        return;
    grid.at(x, y) = value;
}

}  // namespace tolvane
