// Weak references to scene objects. Every Object carries a lifetime token; a Handle<T> remembers the
// pointer and a weak view of the token, so once the object is destroyed Get() returns nullptr instead
// of a dangling pointer. "Skip entries whose object no longer exists" is then a plain null check.
#pragma once

#include <memory>

namespace torvane {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> LifetimeToken() const { return token_; }

protected:
    // Makes every handle to this object read as gone; called when destruction begins.
    void EndLifetime() { token_.reset(); }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) {  // NOLINT(google-explicit-constructor): handles convert like pointers
        if (object) {
            ptr_ = object;
            token_ = static_cast<const Object*>(object)->LifetimeToken();
        }
    }

    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // True for a handle that once pointed at an object (alive or not).
    bool WasSet() const { return ptr_ != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace torvane
