#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Demo {

// Fills its bar over FILL_SECONDS of game time, then starts again.
class DemoFillBar : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    static constexpr float FILL_SECONDS = 4.0f;

    void SetParts(Engine::Image* fill, Engine::Text* percent);

    std::string TypeName() const override { return "DemoFillBar"; }

protected:
    void Update() override;

private:
    Engine::Handle<Engine::Image> _fill;
    Engine::Handle<Engine::Text> _percent;
};

}  // namespace Demo
