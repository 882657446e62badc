/*
 * Forwards listener calls to World::RunGuarded, so the event template's header needs no World.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/world.h"

namespace Engine {

void RunUiListenerGuarded(const std::function<void()>& fn) { World::RunGuarded(fn); }

}  // namespace Engine
