#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace Engine {

// Whether a component's class derives from T, worked out once per class. A
// cast that fails walks the class's bases comparing type names; the physics
// system asks this of every component of tens of thousands of objects in a
// frame, over only a few dozen classes.
template <class T>
class DerivedTypeCache {
public:
    bool Is(const Component& component) {
        const std::type_info* type = &typeid(component);
        // A class may have more than one type_info (one per shared library):
        // each gets an entry of its own, all with the same answer.
        for (auto& [known, is] : _known)
            if (known == type) return is;
        bool is = dynamic_cast<const T*>(&component) != nullptr;
        _known.emplace_back(type, is);
        return is;
    }

private:
    std::vector<std::pair<const std::type_info*, bool>> _known;
};

}  // namespace Engine
