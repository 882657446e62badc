#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace Platform {

class AnalyticsFileSink;

// Attaches the analytics file to the analytics client while it lives, so a
// scene built again does not record twice.
class AnalyticsFileRecorder : public Engine::Component {
public:
    explicit AnalyticsFileRecorder(std::string path);
    ~AnalyticsFileRecorder() override;
    std::string TypeName() const override { return "AnalyticsFileRecorder"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Detach();

    std::string _path;
    std::shared_ptr<Platform::AnalyticsFileSink> _sink;
};

}  // namespace Platform
