/*
 * Reads a bridge call's optional result as one expected type. A failed call and a value of another
 * type end alike: in an empty string, an empty object or nullopt, without a throw.
 */
#include "platform/android/AndroidBridge.h"

namespace torvane {

std::string AsString(const std::optional<JavaValue>& value) {
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string();
}

JavaObject AsObject(const std::optional<JavaValue>& value) {
    const JavaObject* object = value ? std::get_if<JavaObject>(&*value) : nullptr;
    return object ? *object : JavaObject();
}

std::optional<int> AsInt(const std::optional<JavaValue>& value) {
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number ? std::optional<int>(*number) : std::nullopt;
}

}  // namespace torvane
