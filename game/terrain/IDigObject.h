#pragma once
// What the vacuum switches on and off on a buried object: it works while the
// vacuum's volume touches it. Cash objects and the side levels' dig objects
// implement it, and so do the planets' break-apart dig objects (`DigObjects`),
// whose Activate and Deactivate set and clear their `Active` flag.
namespace siphon {

class IDigObject {
  public:
    virtual ~IDigObject() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace siphon
