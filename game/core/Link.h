#pragma once
// A reference to a component of another Part seen through the small interface
// this Part needs of it (the rocket's planet list, the stack's counter). The
// link reads as empty while nothing is assigned, after the component is
// destroyed, or when the assigned component does not implement the interface,
// so every use is `if (auto* x = link.Get())`.
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

template <class I>
class Link {
  public:
    Link() = default;
    Link(std::nullptr_t) {}
    template <class T>
    requires std::is_base_of_v<Behaviour, T> Link(T* component)
        : component_(component) {}  // NOLINT: assigned like a field in the editor

    I* Get() const { return dynamic_cast<I*>(component_.Get()); }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The component behind the interface, for its object and transform.
    Behaviour* component() const { return component_.Get(); }

  private:
    Ref<Behaviour> component_;
};

}  // namespace siphon
