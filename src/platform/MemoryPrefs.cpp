/*
 * Stores integer preferences in a map searched by string_view, so a key is copied into a string
 * only when it is first inserted. Deleting every key leaves the run store alone.
 */
#include "platform/MemoryPrefs.h"

namespace torvane {

bool MemoryPrefs::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

int MemoryPrefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void MemoryPrefs::SetInt(std::string_view key, int value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

// A missing key takes the value whatever it is: raising an absent key to -5 stores -5, not the
// default 0.
void MemoryPrefs::RaiseInt(std::string_view key, int value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), value);
    } else if (it->second < value) {
        it->second = value;
    }
}

void MemoryPrefs::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
}

void MemoryPrefs::DeleteAll() {
    values.clear();
}

}  // namespace torvane
