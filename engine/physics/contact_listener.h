#pragma once

namespace Engine {

class Collider;

// Implemented by components that want to hear about contacts of the colliders
// on their own game object. The physics system calls every listener on the
// object, enabled or not, in component order; `other` is the collider on the
// other side of the contact and is valid for the current call only.
class IContactListener {
public:
    virtual ~IContactListener() = default;
    virtual void OnContactBegin(Collider& other) {}
    virtual void OnContactEnd(Collider& other) {}
};

}  // namespace Engine
