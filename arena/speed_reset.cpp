/*
 * Remembers the controller's moveSpeed in Start, then compares it on each LateUpdate and writes it
 * back once neither effect reports itself running.
 */
#include "arena/speed_reset.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "gameplay/buff_system.h"
#include "gameplay/debuff_system.h"
#include "gameplay/player_controller.h"

namespace Arena {

void SpeedReset::Start() {
    Engine::GameObject& self = GetGameObject();
    _controller = self.GetComponent<PlayerController>();
    _buff = self.GetComponent<BuffSystem>();
    _debuff = self.GetComponent<DebuffSystem>();
    if (_controller) _base = _controller->moveSpeed;
}

void SpeedReset::LateUpdate() {
    // Other changes to moveSpeed are undone as well, so a lasting one would have to alter _base
    // too.
    if (!_controller || _controller->moveSpeed == _base) return;
    if ((_buff && _buff->IsBuffed()) || (_debuff && _debuff->IsDebuffed())) return;
    Engine::Log::Info(fmt::format("{}'s speed went back from {} to {}.", GetGameObject().Name(),
                                  _controller->moveSpeed, _base));
    _controller->moveSpeed = _base;
}

}  // namespace Arena
