// Pools of plain objects, one per type: Take hands out the object returned last (or a new one made
// with its parameterless constructor), Return parks one. Objects travel as unique_ptr, so one object
// can never be parked twice. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace torvane::Core {

class ObjectPool {
  public:
    template <typename T>
    static std::unique_ptr<T> Take() {
        auto& parked = Parked<T>();
        if (parked.empty()) return CreateInstance<T>();
        std::unique_ptr<T> last = std::move(parked.back());
        parked.pop_back();
        return last;
    }

    template <typename T>
    static void Return(std::unique_ptr<T> obj) {
        if (obj) Parked<T>().push_back(std::move(obj));
    }

    template <typename T>
    static void ReleaseAll() {
        Parked<T>().clear();
    }

    template <typename T>
    static std::size_t ParkedCount() {
        return Parked<T>().size();
    }

    // A list from the pool, emptied.
    static std::unique_ptr<std::vector<std::int64_t>> TakeListLong() { return TakeEmptied<std::int64_t>(); }
    static std::unique_ptr<std::vector<std::int32_t>> TakeListInt() { return TakeEmptied<std::int32_t>(); }

    template <typename T>
    static std::unique_ptr<T> CreateInstance() {
        return std::make_unique<T>();
    }

  private:
    template <typename T>
    static std::vector<std::unique_ptr<T>>& Parked() {
        static std::vector<std::unique_ptr<T>> parked;  // made when the type is first used
        return parked;
    }

    template <typename E>
    static std::unique_ptr<std::vector<E>> TakeEmptied() {
        auto list = Take<std::vector<E>>();
        list->clear();
        return list;
    }
};

}  // namespace torvane::Core
