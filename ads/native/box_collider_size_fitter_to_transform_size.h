#pragma once

#include <string>

#include "engine/core/component.h"

namespace Scripts::AD::Admob {

// On its first frame gives the box collider of its object the size of the
// object's rectangle (depth kept), centred on the rectangle. Covering panels
// and native ad elements carry one.
class BoxColliderSizeFitterToTransformSize : public Engine::Component {
public:
    std::string TypeName() const override { return "BoxColliderSizeFitterToTransformSize"; }

protected:
    void Start() override;
};

}  // namespace Scripts::AD::Admob
