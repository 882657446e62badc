#pragma once

namespace Engine {

// Something a component owns that must end with it, such as the scope of its
// tasks. Told once, on the main thread, when the component is destroyed
// (right after its OnDestroy hook); destroyed with the component.
class ComponentAttachment {
public:
    virtual ~ComponentAttachment() = default;
    virtual void OnOwnerDestroyed() noexcept = 0;
};

}  // namespace Engine
