#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "platform/ads_sandbox_config.h"

namespace Engine {
class GameObject;
struct Texture2D;
}  // namespace Engine

namespace Platform {

// A loaded native advertisement of the first network's sandbox client: its
// assets (pictures and texts, as the `admob.native.assets` section of the
// sandbox file stages them) and the scene objects registered as the
// elements that show them. A tap inside the enabled box collider of a
// registered element is a click on the advertisement (NativeAdClicks).
//
// Threads: the assets may be read from any thread; registration happens on
// the main thread.
class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    enum class Asset { AdChoicesLogo, Headline, Icon, CallToAction, Image, Advertiser, Body };
    // "ad_choices", "headline", "icon", "call_to_action", "image", "advertiser", "body".
    static const char* AssetName(Asset asset);

    // The sandbox's pictures, under the assets folder.
    static constexpr const char* AD_CHOICES_PICTURE = "pictures/native/ad_choices.png";
    static constexpr const char* ICON_PICTURE = "pictures/native/icon.png";
    static constexpr const char* IMAGE_PICTURE = "pictures/native/image.png";

    // `serial` numbers the loads of the run from 1 (it shows in the headline).
    NativeAd(std::string adUnitId, AdmobNativeAssetsConfig assets, int serial);
    NativeAd(const NativeAd&) = delete;
    NativeAd& operator=(const NativeAd&) = delete;

    const std::string& AdUnitId() const { return _adUnitId; }

    // Null or empty where the sandbox file leaves the asset out.
    std::shared_ptr<const Engine::Texture2D> GetAdChoicesLogoTexture() const;
    std::string GetHeadlineText() const;
    std::shared_ptr<const Engine::Texture2D> GetIconTexture() const;
    std::string GetCallToActionText() const;
    std::vector<std::shared_ptr<const Engine::Texture2D>> GetImageTextures() const;
    std::string GetAdvertiserText() const;
    std::string GetBodyText() const;

    // Main thread. The object becomes the element of the asset (a later
    // registration of the same asset replaces it); true when it was taken.
    bool RegisterAdChoicesLogoGameObject(Engine::GameObject& object);
    bool RegisterHeadlineTextGameObject(Engine::GameObject& object);
    bool RegisterIconImageGameObject(Engine::GameObject& object);
    bool RegisterCallToActionGameObject(Engine::GameObject& object);
    // The image objects (nulls skipped); gives how many were taken.
    int RegisterImageGameObjects(const std::vector<Engine::GameObject*>& objects);
    bool RegisterAdvertiserTextGameObject(Engine::GameObject& object);
    bool RegisterBodyTextGameObject(Engine::GameObject& object);

    struct Registration {
        Asset asset;
        Engine::Handle<Engine::GameObject> object;
    };
    // Main thread: the registrations in the order they were made.
    const std::vector<Registration>& Registrations() const { return _registrations; }
    bool IsRegistered(Asset asset) const;

    // Clicks on registered elements, any thread.
    int Clicks() const { return _clicks; }
    void RecordClick() { ++_clicks; }

private:
    bool Register(Asset asset, Engine::GameObject& object);

    const std::string _adUnitId;
    const AdmobNativeAssetsConfig _assets;
    const int _serial;
    std::vector<Registration> _registrations;  // main thread
    std::atomic<int> _clicks{0};
};

}  // namespace Platform
