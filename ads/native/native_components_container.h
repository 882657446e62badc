#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/native/native_ad_loading_option.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Platform {
class NativeAd;
}

namespace Scripts::AD::Admob {

class NativeAdBoxColliderDisabler;
class NativeAdController;

// The view of one native advertisement in the application's own layout, on
// a native ad block. At creation it puts a NativeAdBoxColliderDisabler beside
// every element and reports missing required elements; on its first frame it
// hides itself (by its loading option) and waits in the native-ad pool for an
// advertisement; SetFill shows it and fills the elements. Every element's
// object carries a rectangle and a box collider (the click area the ad
// client uses once the element is registered).
class NativeComponentsContainer final : public Engine::Component {
public:
    // The elements: the first four are required, the other three may be null.
    struct Elements {
        Engine::Image* adChoicesLogo = nullptr;
        Engine::Text* headlineText = nullptr;
        Engine::Image* icon = nullptr;
        Engine::Text* callToActionText = nullptr;
        Engine::Image* image = nullptr;
        Engine::Text* bodyText = nullptr;
        Engine::Text* advertiserText = nullptr;
    };

    explicit NativeComponentsContainer(Elements elements,
                                       NativeAdLoadingOption loadingOption = NativeAdLoadingOption::SetActive);

    // Shows the block and fills its elements with the advertisement, which
    // stays with the block from then on.
    void SetFill(std::shared_ptr<Platform::NativeAd> nativeAd);

    const std::vector<Engine::Handle<NativeAdBoxColliderDisabler>>& Disablers() const { return _disablers; }
    const std::shared_ptr<Platform::NativeAd>& NativeAd() const { return _nativeAd; }

    // The pool of the scene's ads controller (its first network's), or null.
    static NativeAdController* FindController();

    std::string TypeName() const override { return "NativeComponentsContainer"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetLoadingState(bool isLoading);
    void SetRequiredFields(Platform::NativeAd& nativeAd);
    void SetRecommendedFields(Platform::NativeAd& nativeAd);
    void SetAdChoicesLogo(Platform::NativeAd& nativeAd);
    void SetHeadlineText(Platform::NativeAd& nativeAd);
    void SetIcon(Platform::NativeAd& nativeAd);
    void SetCallToActionText(Platform::NativeAd& nativeAd);
    void SetImage(Platform::NativeAd& nativeAd);
    void SetAdvertiserText(Platform::NativeAd& nativeAd);
    void SetBodyText(Platform::NativeAd& nativeAd);
    void CheckForEmptyFields();
    static NativeAdBoxColliderDisabler& CreateDisabler(Engine::GameObject& nativeElement);

    std::vector<Engine::Handle<NativeAdBoxColliderDisabler>> _disablers;
    NativeAdLoadingOption _loadingOption;
    Engine::Handle<Engine::Image> _adChoicesLogo;
    Engine::Handle<Engine::Text> _headlineText;
    Engine::Handle<Engine::Image> _icon;
    Engine::Handle<Engine::Text> _callToActionText;
    Engine::Handle<Engine::Image> _image;
    Engine::Handle<Engine::Text> _bodyText;
    Engine::Handle<Engine::Text> _advertiserText;
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    std::shared_ptr<Platform::NativeAd> _nativeAd;
};

}  // namespace Scripts::AD::Admob
