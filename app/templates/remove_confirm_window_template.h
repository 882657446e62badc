#pragma once

#include "engine/core/world.h"

// The window over the add-on page that asks before the add-on's copy is
// removed: root "RemoveConfirmWindow".
Engine::Prefab RemoveConfirmWindowTemplate();
