/*
 * Loads each face from the assets folder when it is first asked for, then returns the same stored
 * metrics.
 */
#include "engine/ui/ui_fonts.h"

#include "engine/io/app_paths.h"

namespace Engine {

const FontMetrics& UiFonts::Metrics(bool bold) {
    std::optional<FontMetrics>& face = _faces[bold ? 1 : 0];
    if (!face) {
        face.emplace();
        face->Load(CombinePath(_world.Paths().assetsPath, bold ? BOLD_FONT : REGULAR_FONT));
    }
    return *face;
}

}  // namespace Engine
