/*
 * Writes a snapshot of the world as a single JSON text. DumpWorld records the clock and then walks
 * from each root not queued for destruction; DumpObject appends an entry to one shared flat array
 * and recurses into the children, so nesting shows in `path`, not in the shape of the JSON. A
 * component's entry gets the interface layer's fields first and then whatever ComponentDumpers
 * adds to the same JSON object.
 */
#include "engine/runner/object_dump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/introspection/component_dumpers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

using nlohmann::json;

json ColorJson(Color c) { return json::array({c.r, c.g, c.b, c.a}); }

// The interface layer's own state.
void DumpEngineComponent(const Component& c, json& out) {
    // The first type that matches wins, so a component fills one branch at most; a type not listed
    // here keeps just its `type` until ComponentDumpers runs.
    if (auto* text = dynamic_cast<const Text*>(&c)) {
        out["text"] = text->GetText();
        out["overflow"] = text->Overflows();
        out["color"] = ColorJson(text->GetColor());
    } else if (auto* image = dynamic_cast<const Image*>(&c)) {
        out["fill"] = image->FillAmount();
        out["color"] = ColorJson(image->GetColor());
        // An image without a sprite has no `sprite` key, so readers of the dump must allow for its
        // absence.
        if (image->GetSprite()) out["sprite"] = image->GetSprite()->AssetName();
    } else if (auto* button = dynamic_cast<const Button*>(&c)) {
        out["interactable"] = button->Interactable();
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(&c)) {
        out["alpha"] = group->Alpha();
        out["blocksInput"] = group->BlocksRaycasts();
    } else if (auto* slider = dynamic_cast<const Slider*>(&c)) {
        out["value"] = slider->Value();
    } else if (auto* field = dynamic_cast<const InputField*>(&c)) {
        out["text"] = field->GetText();
    } else if (auto* animator = dynamic_cast<const Animator*>(&c)) {
        out["state"] = animator->CurrentStateName();
    }
}

void DumpObject(const GameObject& object, json& objects) {
    json entry;
    entry["name"] = object.Name();
    entry["path"] = object.Path();
    entry["active"] = object.ActiveSelf();
    entry["visible"] = object.ActiveInHierarchy();
    if (auto* rect = object.GetComponent<RectTransform>()) {
        Rect r = rect->ScreenRectTopLeft();
        entry["rect"] = json::array({r.x, r.y, r.width, r.height});
    } else {
        Vector3 p = object.GetTransform().Position();
        entry["position"] = json::array({p.x, p.y, p.z});
    }
    json components = json::array();
    for (const auto& component : object.Components()) {
        json c;
        c["type"] = component->TypeName();
        DumpEngineComponent(*component, c);
        // `fields` points at `c`, so `c` may be moved into the array only after the dumpers have
        // run.
        DumpFields fields(&c);
        ComponentDumpers::Apply(*component, fields);
        components.push_back(std::move(c));
    }
    entry["components"] = std::move(components);
    // Pushed before the recursion, which puts a parent ahead of its children.
    objects.push_back(std::move(entry));
    for (size_t i = 0; i < object.ChildCount(); ++i) DumpObject(object.Child(i), objects);
}

}  // namespace

std::string DumpWorld(World& world) {
    const Clock& clock = world.GetClock();
    json dump;
    // A negative frame count is written as 0.
    dump["frame"] = clock.FrameCount() < 0 ? 0 : clock.FrameCount();
    dump["time"] = clock.RealTime();
    dump["gameTime"] = clock.GameTime();
    dump["timeScale"] = clock.TimeScale();
    json objects = json::array();
    for (GameObject* root : world.Roots())
        if (!root->IsDestroyQueued()) DumpObject(*root, objects);
    dump["objects"] = std::move(objects);
    return dump.dump();
}

bool WriteWorldDump(World& world, const std::string& path) {
    // `trunc` replaces an earlier dump, and binary mode keeps the final newline a single byte. The
    // stream creates the file but not its folder.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << DumpWorld(world) << '\n';
    return static_cast<bool>(out);
}

}  // namespace Engine
