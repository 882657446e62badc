#pragma once

#include <string>

#include "engine/core/component.h"

namespace Platform {

// Marks the root of the first network's consent form (BuildConsentForm),
// which is no advertisement and so carries no SandboxCreative.
class SandboxConsentForm : public Engine::Component {
public:
    std::string TypeName() const override { return "SandboxConsentForm"; }
};

}  // namespace Platform
