// The single-instance rule of the game's controllers and root objects, resolved through the current
// World so that every world (every test) gets its own instances:
//   1. an instance recorded for this world, if its object still exists;
//   2. else the first component of type T found in the scene;
//   3. else a new object "Singleton of <type name>" carrying a bare T.
// A recorded instance whose object has been destroyed is looked up again rather than handed out.
#pragma once

#include "engine/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace torvane {

template <typename T>
class Singleton {
public:
    static T& Instance() { return Instance(World::Current()); }

    static T& Instance(World& world) {
        if (auto* recorded = dynamic_cast<T*>(world.RecordedSingleton(typeid(T)))) return *recorded;
        T* found = world.FindComponent<T>();
        if (!found) found = &world.CreateNode("Singleton of " + TypeName()).template AddComponent<T>();
        world.RecordSingleton(typeid(T), found);
        return *found;
    }

    // Records `instance` as the one for its world.
    static void SetInstance(T& instance) { instance.GetWorld().RecordSingleton(typeid(T), &instance); }

    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                    std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }
};

}  // namespace torvane
