#pragma once
// Generational handles. Code that keeps another object across frames keeps a
// Ref<T>; once the object is destroyed the slot's generation moves on and the
// Ref reads as null.
#include <cstdint>
#include <vector>

namespace siphon {

class Object;

class HandleTable {
  public:
    struct Handle {
        std::uint32_t index = 0;  ///< 0 means none
        std::uint32_t generation = 0;
    };
    static Handle Register(Object* object);
    static void Unregister(Handle handle);
    static Object* Lookup(Handle handle);
    static std::size_t LiveCount();

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeList();
};

/// Base of everything a Ref can point at: game objects and components.
class Object {
  public:
    Object() : handle_(HandleTable::Register(this)) {}
    virtual ~Object() { HandleTable::Unregister(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleTable::Handle Handle() const { return handle_; }
    std::uint32_t InstanceId() const { return handle_.index; }

  private:
    HandleTable::Handle handle_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, refs are taken from raw pointers
        if (object) handle_ = static_cast<const Object*>(object)->Handle();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(HandleTable::Lookup(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const {
        return handle_.index == other.handle_.index &&
               handle_.generation == other.handle_.generation;
    }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { handle_ = {}; }

  private:
    HandleTable::Handle handle_;
};

}  // namespace siphon
