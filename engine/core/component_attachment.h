#pragma once

#include <memory>

namespace Engine {

// Something a component owns that must end with it, such as the scope of its
// tasks or the connections bound to it. Told once, on the main thread, when
// the component is destroyed (right after its OnDestroy hook); destroyed with
// the component.
class ComponentAttachment {
public:
    virtual ~ComponentAttachment() = default;
    virtual void OnOwnerDestroyed() noexcept = 0;

    // The one attached before it, or null.
    ComponentAttachment* Next() const { return _next.get(); }

private:
    friend class Component;
    std::unique_ptr<ComponentAttachment> _next;
};

}  // namespace Engine
