// A growable array list that hands out its buffer: no bounds check against its count, no copy on
// ToArray. A default list starts with 8 places and grows to the larger of twice its length and 32
// (8, 32, 64, 128, ...). Removing moves the later elements down and leaves the place past the new end
// holding a copy of the last one; the indexer reaches every place of the buffer, not only the count.
#pragma once

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>
#include <vector>

namespace torvane {

template <typename T>
class QuickList {
  public:
    std::optional<std::vector<T>> buffer;  // absent after Release or a Trim of an empty list
    int size = 0;

    QuickList() : buffer(std::vector<T>(8)) {}
    explicit QuickList(int length) : buffer(std::vector<T>(static_cast<std::size_t>(std::max(0, length)))) {}

    int Count() const { return size; }
    // The length of the buffer, 0 without one.
    int Capacity() const { return buffer ? static_cast<int>(buffer->size()) : 0; }

    T& operator[](int index) {
        assert(buffer && index >= 0 && index < Capacity() && "index outside the buffer");
        return (*buffer)[static_cast<std::size_t>(index)];
    }
    const T& operator[](int index) const {
        assert(buffer && index >= 0 && index < Capacity() && "index outside the buffer");
        return (*buffer)[static_cast<std::size_t>(index)];
    }

    void Add(T item) {
        if (!buffer || size == Capacity()) AllocateMore();
        (*buffer)[static_cast<std::size_t>(size++)] = std::move(item);
    }

    void Remove(const T& item) {
        if (!buffer) return;
        for (int i = 0; i < size; ++i) {
            if ((*buffer)[static_cast<std::size_t>(i)] == item) {
                RemoveFrom(i);
                return;
            }
        }
    }

    void RemoveAt(int index) {
        if (!buffer || index >= size) return;
        RemoveFrom(index);
    }

    void Clear() { size = 0; }

    void Release() {
        buffer.reset();
        size = 0;
    }

    // Trims the buffer to the count and returns it (not a copy); nothing for an empty list.
    std::vector<T>* ToArray() {
        Trim();
        return buffer ? &*buffer : nullptr;
    }

  private:
    void AllocateMore() {
        std::size_t length = buffer ? std::max<std::size_t>(buffer->size() * 2, 32) : 32;
        std::vector<T> grown(length);
        if (buffer && size > 0) std::move(buffer->begin(), buffer->end(), grown.begin());
        buffer = std::move(grown);
    }

    void Trim() {
        if (size > 0) {
            if (size < Capacity()) {
                std::vector<T> trimmed(buffer->begin(), buffer->begin() + size);
                buffer = std::move(trimmed);
            }
        } else {
            buffer.reset();
        }
    }

    void RemoveFrom(int index) {
        auto& b = *buffer;
        --size;
        b[static_cast<std::size_t>(index)] = T{};
        for (int i = index; i < size; ++i)
            b[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(i) + 1];
    }
};

}  // namespace torvane
