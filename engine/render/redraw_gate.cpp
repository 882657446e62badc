/*
 * NeedsDraw computes the current frame's signature and compares it with the shown one; Drawn then
 * makes it the shown one.
 */
#include "engine/render/redraw_gate.h"

#include "engine/core/world.h"
#include "engine/render/draw_signature.h"
#include "engine/render/redraw_request.h"

namespace Engine {

bool RedrawGate::NeedsDraw(World& world) {
    bool requested = false;
    // Taken first, so the request is used up even when another reason forces the draw.
    if (RedrawRequest* request = world.FindSystem<RedrawRequest>()) requested = request->Take();
    _pending = DrawSignature::Of(world);
    return requested || !_valid || !_pending || !_shown || *_pending != *_shown;
}

void RedrawGate::Drawn() {
    _shown = _pending;
    _valid = true;
}

}  // namespace Engine
