/*
 * Turns presses into native ad clicks and marks the objects that hold native ads. Ads enter
 * through Track and are held weakly; RunPhase drops the expired ones, then routes a press in
 * EarlyUpdate or marks the holders in PostLateUpdate. Both paths read the ads' registrations
 * afresh, so a change of elements counts from the next pass. BlockOf gives both the holder: one as
 * the object to mark, the other as the limit passed to the sight test.
 */
#include "platform/mobile_ads_native_clicks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/physics/box_collider.h"
#include "platform/mobile_ads_native_ad.h"
#include "platform/native_element_sight.h"
#include "platform/sandbox_creative.h"

namespace Platform {
namespace {

// The lowest object that holds every one of the given objects.
Engine::GameObject* CommonParent(const std::vector<Engine::GameObject*>& objects) {
    // Stays null for an empty list, which callers must expect.
    Engine::GameObject* common = nullptr;
    for (Engine::GameObject* object : objects) {
        if (!common) {
            common = object;
            continue;
        }
        auto holds = [](const Engine::GameObject* ancestor, const Engine::GameObject* o) {
            // The walk starts at the object itself, so an object holds itself. For Card/Left and
            // Card/Right, Left does not hold Right, and the candidate climbs to Card.
            for (; o; o = o->Parent())
                if (o == ancestor) return true;
            return false;
        };
        while (common && !holds(common, object)) common = common->Parent();
    }
    return common;
}

// The object that holds the advertisement's registered elements (the lowest
// common parent of their parents).
Engine::GameObject* BlockOf(const NativeAd& ad) {
    std::vector<Engine::GameObject*> parents;
    // Parents are collected instead of the elements, so an ad with a single element is held by
    // that element's parent and not by the element. An object without a parent stands for itself,
    // and vanished objects are left out.
    for (auto& registration : ad.Registrations())
        if (Engine::GameObject* object = registration.object.Get())
            parents.push_back(object->Parent() ? object->Parent() : object);
    return CommonParent(parents);
}

}  // namespace

void NativeAdClicks::Track(const std::shared_ptr<NativeAd>& ad) {
    // One entry per ad, however many elements it registers.
    for (auto& weak : _ads)
        if (weak.lock() == ad) return;
    _ads.push_back(ad);
}

bool NativeAdClicks::Contains(const Engine::BoxCollider& box, Engine::Vector2 point) {
    Engine::WorldShape shape = box.ComputeWorldShape();
    Engine::Vector3 d{point.x - shape.center.x, point.y - shape.center.y, 0};
    // Seen from the front: the box's extent along each axis, projected on the screen plane.
    float halfX = 0, halfY = 0;
    // Sums what each box axis adds to the width and height on screen. With unit axes and half
    // extents 50, 20 and 1, a quarter turn about z gives halfX 20 and halfY 50. Depth plays no
    // part, and a point on the edge is inside.
    for (int i = 0; i < 3; ++i) {
        halfX += std::fabs(shape.axes[i].x) * (i == 0 ? shape.halfExtents.x : i == 1 ? shape.halfExtents.y : shape.halfExtents.z);
        halfY += std::fabs(shape.axes[i].y) * (i == 0 ? shape.halfExtents.x : i == 1 ? shape.halfExtents.y : shape.halfExtents.z);
    }
    return std::fabs(d.x) <= halfX && std::fabs(d.y) <= halfY;
}

void NativeAdClicks::RunPhase(Engine::FramePhase phase) {
    _ads.erase(std::remove_if(_ads.begin(), _ads.end(), [](auto& weak) { return weak.expired(); }), _ads.end());
    if (phase == Engine::FramePhase::EarlyUpdate) {
        Engine::Input& input = _world.GetInput();
        if (input.GetMouseButtonDown(0)) RouteClick(input.MousePosition());
    } else if (phase == Engine::FramePhase::PostLateUpdate) {
        MarkCreatives();
    }
}

void NativeAdClicks::RouteClick(Engine::Vector2 point) {
    for (auto& weak : _ads) {
        auto ad = weak.lock();
        if (!ad) continue;
        // Ads are tried in the order they were tracked, elements in the order of registration, and
        // the first match takes the press, even where boxes overlap.
        for (auto& registration : ad->Registrations()) {
            Engine::GameObject* object = registration.object.Get();
            if (!object) continue;
            auto* box = object->GetComponent<Engine::BoxCollider>();
            // The collider test comes first, so the holder and the sight are worked out only for
            // elements under the point.
            if (!box || !box->IsSimulated() || !Contains(*box, point)) continue;
            // Beside the colliders: only where a person sees the element.
            if (!IsNativeElementSeenAt(_world, *object, BlockOf(*ad), point)) continue;
            ad->RecordClick();
            Engine::Log::Info(std::string("Sandbox native ad click: ") + NativeAd::AssetName(registration.asset));
            // Leaves both loops, which keeps one press to one click.
            return;
        }
    }
}

void NativeAdClicks::MarkCreatives() {
    for (auto& weak : _ads) {
        auto ad = weak.lock();
        if (!ad) continue;
        Engine::GameObject* holder = BlockOf(*ad);
        // Runs each frame, so an existing mark must be left alone or components would pile up. The
        // holder is null when no registered object is left.
        if (!holder || holder->GetComponent<SandboxCreative>()) continue;
        holder->AddComponent<SandboxCreative>().Setup("admob", AdFormatName(AdFormat::Native));
    }
}

}  // namespace Platform
