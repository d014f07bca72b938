#pragma once
// What the vacuum switches on and off on a buried cash object (and on the
// side levels' dig objects): it works while the vacuum's volume touches it.
namespace siphon {

class IDigObject {
public:
    virtual ~IDigObject() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace siphon
