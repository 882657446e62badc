#pragma once

#include "engine/core/world.h"

// The window over the add-on page that offers a rewarded advertisement
// before the installer opens: root "ConfirmWindow".
Engine::Prefab ConfirmWindowTemplate();
