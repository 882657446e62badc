#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Arena {

// The arena's interface as laid out, for the scene to wire: a top bar of
// read-outs, a bottom bar with the shop, the chat and the skill button,
// and the pause and victory panels over everything.
struct ArenaHudLayout {
    Engine::GameObject* canvas = nullptr;
    Engine::Slider* playerBar = nullptr;
    Engine::Slider* enemyBar = nullptr;
    Engine::Text* goldText = nullptr;
    Engine::Text* levelText = nullptr;
    Engine::Text* scoreText = nullptr;
    Engine::Text* speedText = nullptr;
    Engine::Button* skillButton = nullptr;
    Engine::Image* cooldownImage = nullptr;
    std::vector<Engine::Button*> shopButtons;  // in shop order
    Engine::InputField* chatInput = nullptr;
    Engine::Button* sendChatButton = nullptr;
    Engine::Text* chatHistory = nullptr;
    Engine::GameObject* pausePanel = nullptr;
    Engine::Button* resumeButton = nullptr;
    Engine::GameObject* victoryPanel = nullptr;
    Engine::Text* leaderboardText = nullptr;
    Engine::Button* restartButton = nullptr;
};

struct ShopOffer {
    std::string item;
    int price = 0;
};

ArenaHudLayout BuildArenaHudLayout(Engine::World& world, const std::vector<ShopOffer>& offers);

}  // namespace Arena
