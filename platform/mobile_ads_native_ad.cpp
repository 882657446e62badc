/*
 * Serves the staged assets of one native ad and keeps the list of scene objects that show them.
 * The getters build their results from the configuration on each call and change nothing, while
 * the Register methods edit _registrations on the main thread. Each object taken also makes the ad
 * known to the NativeAdClicks of that object's world, which later reads the list to find clicks
 * and to mark the block. The ad must therefore be owned by a shared_ptr before anything is
 * registered.
 */
#include "platform/mobile_ads_native_ad.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/sprite.h"
#include "platform/mobile_ads_native_clicks.h"

namespace Platform {
namespace {

// Fills in only the path and the size; no pixels are read here. Each call makes a new object, so
// two results for the same picture differ as pointers.
std::shared_ptr<const Engine::Texture2D> Picture(const char* path, int width, int height) {
    auto texture = std::make_shared<Engine::Texture2D>();
    texture->assetPath = path;
    texture->width = width;
    texture->height = height;
    return texture;
}

}  // namespace

const char* NativeAd::AssetName(Asset asset) {
    switch (asset) {
        case Asset::AdChoicesLogo: return "ad_choices";
        case Asset::Headline: return "headline";
        case Asset::Icon: return "icon";
        case Asset::CallToAction: return "call_to_action";
        case Asset::Image: return "image";
        case Asset::Advertiser: return "advertiser";
        case Asset::Body: return "body";
    }
    // Reached only with a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new asset lacks its name.
    return "";
}

NativeAd::NativeAd(std::string adUnitId, AdmobNativeAssetsConfig assets, int serial)
    : _adUnitId(std::move(adUnitId)), _assets(std::move(assets)), _serial(serial) {}

std::shared_ptr<const Engine::Texture2D> NativeAd::GetAdChoicesLogoTexture() const {
    return _assets.adChoices ? Picture(AD_CHOICES_PICTURE, 64, 64) : nullptr;
}

// The headline has no switch in the configuration, so it is present in every ad; serial 3 gives
// "Sandbox native ad 3".
std::string NativeAd::GetHeadlineText() const { return "Sandbox native ad " + std::to_string(_serial); }

std::shared_ptr<const Engine::Texture2D> NativeAd::GetIconTexture() const {
    return _assets.icon ? Picture(ICON_PICTURE, 128, 128) : nullptr;
}

// Unlike the other texts, this one comes from the configuration itself; an absent value gives an
// empty string.
std::string NativeAd::GetCallToActionText() const { return _assets.callToAction.value_or(""); }

std::vector<std::shared_ptr<const Engine::Texture2D>> NativeAd::GetImageTextures() const {
    if (!_assets.image) return {};
    return {Picture(IMAGE_PICTURE, 382, 200)};
}

std::string NativeAd::GetAdvertiserText() const { return _assets.advertiser ? "Sandbox Advertiser" : ""; }

std::string NativeAd::GetBodyText() const {
    return _assets.body ? "A test creative of the sandbox network, served in the app's own layout." : "";
}

bool NativeAd::Register(Asset asset, Engine::GameObject& object) {
    // Drops the asset's old entry first, so one object at most stands for it. The new entry goes
    // to the end, which also moves it back in the order clicks are tested. Only the asset is
    // compared: one object registered for two assets keeps both entries.
    _registrations.erase(std::remove_if(_registrations.begin(), _registrations.end(),
                                        [asset](const Registration& r) { return r.asset == asset; }),
                         _registrations.end());
    _registrations.push_back({asset, Engine::Handle<Engine::GameObject>(&object)});
    // Repeated for each asset without harm, since Track ignores an ad it already holds.
    object.GetWorld().System<NativeAdClicks>().Track(shared_from_this());
    return true;
}

bool NativeAd::IsRegistered(Asset asset) const {
    // An entry stays in the list when its object is gone, so the handle is tested as well.
    return std::any_of(_registrations.begin(), _registrations.end(),
                       [asset](const Registration& r) { return r.asset == asset && r.object; });
}

bool NativeAd::RegisterAdChoicesLogoGameObject(Engine::GameObject& object) { return Register(Asset::AdChoicesLogo, object); }
bool NativeAd::RegisterHeadlineTextGameObject(Engine::GameObject& object) { return Register(Asset::Headline, object); }
bool NativeAd::RegisterIconImageGameObject(Engine::GameObject& object) { return Register(Asset::Icon, object); }
bool NativeAd::RegisterCallToActionGameObject(Engine::GameObject& object) { return Register(Asset::CallToAction, object); }
bool NativeAd::RegisterAdvertiserTextGameObject(Engine::GameObject& object) { return Register(Asset::Advertiser, object); }
bool NativeAd::RegisterBodyTextGameObject(Engine::GameObject& object) { return Register(Asset::Body, object); }

int NativeAd::RegisterImageGameObjects(const std::vector<Engine::GameObject*>& objects) {
    // Cleared once, before the loop: going through Register for each image would leave just the
    // last one. An empty list therefore removes the image elements and gives 0.
    _registrations.erase(std::remove_if(_registrations.begin(), _registrations.end(),
                                        [](const Registration& r) { return r.asset == Asset::Image; }),
                         _registrations.end());
    int taken = 0;
    for (Engine::GameObject* object : objects) {
        // For {a, null, b} two entries are added and the result is 2.
        if (!object) continue;
        _registrations.push_back({Asset::Image, Engine::Handle<Engine::GameObject>(object)});
        object->GetWorld().System<NativeAdClicks>().Track(shared_from_this());
        ++taken;
    }
    return taken;
}

}  // namespace Platform
