// A level's goal targets or progress by key. The keys the game knows (the five colours, the piece codes
// that are goals, the pacmen's and the turn limit) each have a fixed slot that points at its value, so
// the HUD and the move scoring find them without walking the tree; the tree keeps every key, in its text
// order, for the files, the logs and any key the game does not know.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>

namespace tolvane {

class GoalStore {
  public:
    using Map = std::map<std::string, double>;

    GoalStore() = default;
    GoalStore(std::initializer_list<Map::value_type> values) : map_(values) { reindex(); }
    GoalStore(const GoalStore& other) : map_(other.map_) { reindex(); }
    GoalStore(GoalStore&& other) noexcept : map_(std::move(other.map_)) {
        reindex();
        other.clear();
    }
    GoalStore& operator=(const GoalStore& other) {
        if (this != &other) {
            map_ = other.map_;
            reindex();
        }
        return *this;
    }
    GoalStore& operator=(GoalStore&& other) noexcept {
        map_ = std::move(other.map_);
        reindex();
        other.clear();
        return *this;
    }
    GoalStore& operator=(const Map& values) {
        map_ = values;
        reindex();
        return *this;
    }
    GoalStore& operator=(std::initializer_list<Map::value_type> values) {
        map_ = values;
        reindex();
        return *this;
    }

    // The value of a key, made 0 when absent.
    double& operator[](const std::string& key) {
        const int slot = slot_of(key);
        if (slot >= 0 && slots_[static_cast<std::size_t>(slot)])
            return *slots_[static_cast<std::size_t>(slot)];
        double& value = map_[key];
        if (slot >= 0)
            slots_[static_cast<std::size_t>(slot)] = &value;
        return value;
    }
    // The value of a key, or nullptr when absent.
    const double* find(const std::string& key) const {
        const int slot = slot_of(key);
        if (slot >= 0)
            return slots_[static_cast<std::size_t>(slot)];
        const auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    double at(const std::string& key) const { return map_.at(key); }
    std::size_t erase(const std::string& key) {
        if (const int slot = slot_of(key); slot >= 0)
            slots_[static_cast<std::size_t>(slot)] = nullptr;
        return map_.erase(key);
    }
    void clear() {
        map_.clear();
        slots_.fill(nullptr);
    }
    bool empty() const { return map_.empty(); }
    std::size_t size() const { return map_.size(); }
    Map::const_iterator begin() const { return map_.begin(); }
    Map::const_iterator end() const { return map_.end(); }
    const Map& map() const { return map_; }

    // The slot of a known key, -1 for any other.
    static int slot_of(const std::string& key);

  private:
    static constexpr std::size_t slot_count = 20;
    void reindex() {
        slots_.fill(nullptr);
        for (auto& [key, value] : map_)
            if (const int slot = slot_of(key); slot >= 0)
                slots_[static_cast<std::size_t>(slot)] = &value;
    }

    Map map_;
    std::array<double*, slot_count> slots_{};
};

inline int GoalStore::slot_of(const std::string& key) {
    switch (key.size()) {
        case 1:
            switch (key[0]) {
                case 'r': return 0;
                case 'g': return 1;
                case 'b': return 2;
                case 'y': return 3;
                case 'p': return 4;
                case '4': return 5;
                case '8': return 6;
                case '9': return 7;
                default: return -1;
            }
        case 2:
            if (key[0] < '0' || key[0] > '9' || key[1] < '0' || key[1] > '9')
                return -1;
            switch ((key[0] - '0') * 10 + (key[1] - '0')) {
                case 14: return 8;
                case 19: return 9;
                case 22: return 10;
                case 26: return 11;
                case 28: return 12;
                case 30: return 13;
                default: return -1;
            }
        case 9:
            return key == "max_turns" ? 14 : -1;
        case 10:
            return key == "pacman_red" ? 15 : -1;
        case 11:
            return key == "pacman_blue" ? 16 : -1;
        case 12:
            return key == "pacman_green" ? 17 : -1;
        case 13:
            return key == "pacman_yellow" ? 18 : key == "pacman_purple" ? 19 : -1;
        default:
            return -1;
    }
}

}  // namespace tolvane
