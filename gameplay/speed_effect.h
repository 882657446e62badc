#pragma once

#include "engine/core/component.h"
#include "engine/schedule/routine.h"

// The routine behind BuffSystem and DebuffSystem: logs `applied`, scales the
// moveSpeed of the PlayerController on the owner's object, waits `duration`
// seconds of game time (read when the wait starts), restores the speed it
// saw at its start, logs `expired` and clears `running`. `duration` and
// `running` are fields of the owner, which outlives the routine.
Engine::Routine RunSpeedEffect(Engine::Component& owner, float multiplier, const float& duration, bool& running,
                               const char* applied, const char* expired);
