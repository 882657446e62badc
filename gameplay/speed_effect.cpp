#include "gameplay/speed_effect.h"

#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "gameplay/player_controller.h"

Engine::Routine RunSpeedEffect(Engine::Component& owner, float multiplier, const float& duration, bool& running,
                               const char* applied, const char* expired) {
    Engine::Log::Info(applied);
    Engine::Handle<PlayerController> player = owner.GetGameObject().GetComponent<PlayerController>();
    if (!player) {
        // Without a controller there is nothing to restore; end idle so later
        // requests are not ignored for ever.
        running = false;
        throw Engine::NullReferenceException("PlayerController");
    }
    float remembered = player->moveSpeed;
    player->moveSpeed = remembered * multiplier;
    co_await Engine::Routine::WaitForSeconds{duration};
    if (player) player->moveSpeed = remembered;
    Engine::Log::Info(expired);
    running = false;
}
