// The board asks of the same few classes of piece many times a frame ("is this cell's piece a falling
// one?"). piece_find_as answers as the runtime's find_as does, with the answer for each class found
// once instead of a cast through the class's bases on every call.
#pragma once

#include <typeinfo>
#include <vector>

#include "engine/runtime/runtime.h"

namespace tolvane {

template <class T>
T* piece_find_as(engine::InstanceId id) {
    engine::Instance* instance = id == engine::noone ? nullptr : engine::runtime().find(id);
    if (!instance)
        return nullptr;
    struct Known {
        const std::type_info* type;
        bool is;
    };
    static std::vector<Known> known;
    const std::type_info* type = &typeid(*instance);
    for (const Known& k : known)
        if (k.type == type)
            return k.is ? static_cast<T*>(instance) : nullptr;
    const bool is = dynamic_cast<T*>(instance) != nullptr;
    known.push_back({type, is});
    return is ? static_cast<T*>(instance) : nullptr;
}

}  // namespace tolvane
