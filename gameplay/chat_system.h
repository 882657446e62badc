#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

// Appends the typed line to the history as "\nPlayer: <text>" and clears the
// input. The history grows without limit.
class ChatSystem : public Engine::Component {
public:
    Engine::Handle<Engine::InputField> chatInput;
    Engine::Handle<Engine::Text> chatHistory;

    void SendMessage();

    std::string TypeName() const override { return "ChatSystem"; }
};
