#pragma once

#include "platform/java_bridge.h"

namespace Platform {

// The engine player's Java class as a desktop run hosts it: it publishes the
// activity the application runs in through its static field
// "currentActivity", one object for the life of the runtime.
class DesktopJavaPlayer : public JavaClassImplementation {
public:
    static constexpr const char* CLASS_NAME = "org.addonengine.player.EnginePlayer";
    static constexpr const char* CURRENT_ACTIVITY_FIELD = "currentActivity";
    static constexpr const char* ACTIVITY_CLASS_NAME = "org.addonengine.player.EnginePlayerActivity";

    DesktopJavaPlayer() : _activity(std::make_shared<JavaObject>(ACTIVITY_CLASS_NAME)) {}

    std::string Name() const override { return CLASS_NAME; }
    JavaObjectPtr GetStaticObjectField(const std::string& field) override;

private:
    JavaObjectPtr _activity;
};

}  // namespace Platform
