// "The one running now" for the engine's services (Runtime, Input, Tweener, Audio, Graphics,
// VideoPlayer, HttpClient).
//
// A service holds a Current<Service> member made with `this`: while the service lives it is on a list
// of live instances, and the one made last among them is current. Destroying any of them, in any
// order, takes it off the list, so the current one is always the most recent still alive and never
// freed memory. A Current made with nullptr registers nothing (a service's stand-in for "none").
// Services are made, reached and destroyed on the frame loop's thread only, so the list has no lock.
//
// Declare the member before the service's other members: the service is then current for the whole
// of its own constructor and destructor (destroy events at shutdown still reach it).
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/runtime/engine_assert.h"

namespace tolvane::engine {

template <class T>
class Current {
  public:
    explicit Current(T* self) : self_(self) {
        if (self_)
            live().push_back(self_);
    }
    ~Current() {
        if (!self_)
            return;
        std::vector<T*>& list = live();
        // The newest is the one most often destroyed first; search from the back.
        auto it = std::find(list.rbegin(), list.rend(), self_);
        if (it != list.rend())
            list.erase(std::next(it).base());
    }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

    // The live instance made last, or nullptr when none lives.
    static T* find() {
        const std::vector<T*>& list = live();
        return list.empty() ? nullptr : list.back();
    }
    // The live instance made last; with none, ends the program with `missing` as the message.
    static T& get(std::string_view missing) {
        T* found = find();
        if (!found)
            assert_fail(missing);
        return *found;
    }

  private:
    static std::vector<T*>& live() {
        static std::vector<T*> list;
        return list;
    }

    T* self_;
};

}  // namespace tolvane::engine
