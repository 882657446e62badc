/*
 * Drives a native ad block from creation to destruction. Awake prepares the helpers beside the
 * elements, Start hides the block and offers it to the pool of free containers, and SetFill stores
 * the advertisement, shows the block and passes the advertisement through one setter per element.
 * Each setter copies content into its element and then registers that element's object with the
 * advertisement, or leaves it unregistered when the content is missing. Missing required elements
 * are only logged at creation but throw when the block is filled.
 */
#include "ads/native/native_components_container.h"

#include <array>
#include <string_view>

#include "ads/admob/admob_network.h"
#include "ads/ads_controller.h"
#include "ads/native/native_ad_box_collider_disabler.h"
#include "ads/native/native_ad_controller.h"
#include "catalogue/texture_2d_converter_to_sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/mobile_ads_native_ad.h"
#include "settings/rect_transform_extensions.h"

namespace Scripts::AD::Admob {
namespace {

// A required element must be there when the block is filled: the template
// provides all four (CheckForEmptyFields has said so at creation otherwise).
template <class T>
T& Required(const Engine::Handle<T>& element, const char* fieldName) {
    // The field name becomes the exception's message, so a failure names the element that was not
    // assigned.
    if (T* live = element.Get()) return *live;
    throw Engine::NullReferenceException(fieldName);
}

}  // namespace

NativeComponentsContainer::NativeComponentsContainer(Elements elements, NativeAdLoadingOption loadingOption)
    : _loadingOption(loadingOption),
      _adChoicesLogo(elements.adChoicesLogo),
      _headlineText(elements.headlineText),
      _icon(elements.icon),
      _callToActionText(elements.callToActionText),
      _image(elements.image),
      _bodyText(elements.bodyText),
      _advertiserText(elements.advertiserText) {}

NativeAdController* NativeComponentsContainer::FindController() {
    AdsController* ads = AdsController::Instance();
    AdmobController* admob = ads ? AdmobControllerOf(*ads) : nullptr;
    // Each link may be absent: no ads controller, no AdMob controller, or a pool that is empty or
    // of another type. All of them end in null, so callers need a single check.
    return admob ? dynamic_cast<NativeAdController*>(admob->NativeAdController.get()) : nullptr;
}

void NativeComponentsContainer::Awake() {
    // May be null. That matters only under SetVisibility, where SetLoadingState throws without a
    // canvas group.
    _canvasGroup = GetGameObject().GetComponent<Engine::CanvasGroup>();
    const std::array<Engine::Component*, 7> elements{_adChoicesLogo.Get(), _advertiserText.Get(), _bodyText.Get(),
                                                     _headlineText.Get(),  _callToActionText.Get(), _icon.Get(),
                                                     _image.Get()};
    _disablers.reserve(elements.size());
    // Null elements are skipped, so the list holds one entry per assigned element: a block with
    // the four required elements and no optional ones gets 4 disablers, not 7.
    for (Engine::Component* element : elements)
        if (element) _disablers.emplace_back(&CreateDisabler(element->GetGameObject()));
    // This logs and does not throw, so a block with a missing element still finishes Awake.
    CheckForEmptyFields();
}

void NativeComponentsContainer::Start() {
    // The block is hidden before it joins the pool. In the opposite order, a pool that filled it
    // at once would have its SetFill undone by this call, leaving a filled block hidden.
    SetLoadingState(true);
    if (NativeAdController* controller = FindController()) controller->AddFreeContainer(*this);
}

void NativeComponentsContainer::OnDestroy() {
    // Looked up again rather than remembered from Start, so the removal is skipped when the
    // controller can no longer be found.
    if (NativeAdController* controller = FindController()) controller->RemoveFreeContainer(*this);
}

void NativeComponentsContainer::SetFill(std::shared_ptr<Platform::NativeAd> nativeAd) {
    // Checked before anything changes: a null advertisement leaves the block hidden and its
    // earlier state intact.
    if (!nativeAd) throw Engine::NullReferenceException("nativeAd");
    // Stored first, because the setters below work on a reference into this member, and sharing
    // ownership keeps the advertisement alive as long as the block holds it.
    _nativeAd = std::move(nativeAd);
    // The block is shown before its elements are filled. If a required element is missing, the
    // setters throw with the block already visible and NativeAd() already set.
    SetLoadingState(false);
    SetRequiredFields(*_nativeAd);
    SetRecommendedFields(*_nativeAd);
}

void NativeComponentsContainer::SetLoadingState(bool isLoading) {
    switch (_loadingOption) {
        case NativeAdLoadingOption::SetActive:
            GetGameObject().SetActive(!isLoading);
            return;
        case NativeAdLoadingOption::SetVisibility:
            // Only the alpha changes here, so the object stays active while waiting, unlike under
            // SetActive.
            Required(_canvasGroup, "_canvasGroup").SetAlpha(isLoading ? 0.0f : 1.0f);
            return;
    }
    // Only a value outside the enumerators gets here; the message then carries its number.
    throw Engine::ArgumentException(NativeAdLoadingOptionName(_loadingOption));
}

// An exception from one setter stops those after it, the recommended fields included.
void NativeComponentsContainer::SetRequiredFields(Platform::NativeAd& nativeAd) {
    SetAdChoicesLogo(nativeAd);
    SetHeadlineText(nativeAd);
    SetIcon(nativeAd);
    SetCallToActionText(nativeAd);
}

void NativeComponentsContainer::SetRecommendedFields(Platform::NativeAd& nativeAd) {
    SetImage(nativeAd);
    SetAdvertiserText(nativeAd);
    SetBodyText(nativeAd);
}

void NativeComponentsContainer::SetAdChoicesLogo(Platform::NativeAd& nativeAd) {
    Engine::Image& element = Required(_adChoicesLogo, "_adChoicesLogo");
    auto texture = nativeAd.GetAdChoicesLogoTexture();
    // Without a logo texture the element's object is switched off and never registered, so the
    // template's placeholder picture does not show.
    if (!texture) {
        element.GetGameObject().SetActive(false);
        return;
    }
    element.SetSprite(Texture2DConverterToSprite::Convert(texture));
    nativeAd.RegisterAdChoicesLogoGameObject(element.GetGameObject());
}

void NativeComponentsContainer::SetHeadlineText(Platform::NativeAd& nativeAd) {
    Engine::Text& element = Required(_headlineText, "_headlineText");
    // Unlike the other texts, the headline is not tested for being empty: it is set and registered
    // as it comes.
    element.SetText(nativeAd.GetHeadlineText());
    nativeAd.RegisterHeadlineTextGameObject(element.GetGameObject());
}

void NativeComponentsContainer::SetIcon(Platform::NativeAd& nativeAd) {
    Engine::Image& element = Required(_icon, "_icon");
    auto texture = nativeAd.GetIconTexture();
    if (!texture) {
        element.GetGameObject().SetActive(false);
        return;
    }
    element.SetSprite(Texture2DConverterToSprite::Convert(texture));
    nativeAd.RegisterIconImageGameObject(element.GetGameObject());
}

void NativeComponentsContainer::SetCallToActionText(Platform::NativeAd& nativeAd) {
    Engine::Text& element = Required(_callToActionText, "_callToActionText");
    std::string text = nativeAd.GetCallToActionText();
    // No text: the element keeps the template's and takes no clicks.
    if (text.empty()) return;
    element.SetText(text);
    // Registered only after the text is set, so the object handed to the advertisement already
    // shows its content.
    nativeAd.RegisterCallToActionGameObject(element.GetGameObject());
}

void NativeComponentsContainer::SetImage(Platform::NativeAd& nativeAd) {
    Engine::Image* element = _image.Get();
    // An optional element that the layout leaves out is skipped without an error.
    if (!element) return;
    auto textures = nativeAd.GetImageTextures();
    // Only the first texture is used. A list whose first entry is null counts as having no image,
    // even if a later entry is valid.
    if (textures.empty() || !textures.front()) {
        element->GetGameObject().SetActive(false);
        return;
    }
    element->SetSprite(Texture2DConverterToSprite::Convert(textures.front()));
    nativeAd.RegisterImageGameObjects({&element->GetGameObject()});
}

void NativeComponentsContainer::SetAdvertiserText(Platform::NativeAd& nativeAd) {
    Engine::Text* element = _advertiserText.Get();
    if (!element) return;
    std::string text = nativeAd.GetAdvertiserText();
    // An empty advertiser hides the element, whereas an empty call to action keeps the template's
    // text.
    if (text.empty()) {
        element->GetGameObject().SetActive(false);
        return;
    }
    element->SetText(text);
    nativeAd.RegisterAdvertiserTextGameObject(element->GetGameObject());
}

void NativeComponentsContainer::SetBodyText(Platform::NativeAd& nativeAd) {
    Engine::Text* element = _bodyText.Get();
    if (!element) return;
    std::string text = nativeAd.GetBodyText();
    // Same rule as for the advertiser: no body text switches the object off and leaves it
    // unregistered.
    if (text.empty()) {
        element->GetGameObject().SetActive(false);
        return;
    }
    element->SetText(text);
    nativeAd.RegisterBodyTextGameObject(element->GetGameObject());
}

void NativeComponentsContainer::CheckForEmptyFields() {
    auto check = [](bool present, const char* name) {
        // The exception is wrapped without being thrown, so one pass reports every missing
        // required element, up to four entries. The optional three are not checked.
        if (!present) Engine::Log::Exception(std::make_exception_ptr(Engine::NullReferenceException(name)));
    };
    check(static_cast<bool>(_adChoicesLogo), "_adChoicesLogo");
    check(static_cast<bool>(_headlineText), "_headlineText");
    check(static_cast<bool>(_icon), "_icon");
    check(static_cast<bool>(_callToActionText), "_callToActionText");
}

// Builds a sibling of the element that covers the same rectangle and refers to the element's
// collider. An element named "Icon" gets a sibling named "Icon BoxColliderDisabler".
NativeAdBoxColliderDisabler& NativeComponentsContainer::CreateDisabler(Engine::GameObject& nativeElement) {
    // Made straight under the element's parent: a new object sits at its
    // parent's origin, as if re-parented without keeping its world position.
    static constexpr std::string_view SUFFIX = " BoxColliderDisabler";
    std::string name;
    name.reserve(nativeElement.Name().size() + SUFFIX.size());
    name.append(nativeElement.Name()).append(SUFFIX);
    Engine::GameObject& object = nativeElement.GetWorld().CreateObject(std::move(name), nativeElement.Parent());
    Engine::RectTransform& rect = Engine::RectTransform::Of(object);
    // The rectangle is copied from the element after creation, since the new object does not start
    // with the element's size or place.
    RectTransformExtensions::CopySizeAndPosition(rect, Engine::RectTransform::Of(nativeElement));
    auto& disabler = object.AddComponent<NativeAdBoxColliderDisabler>();
    // Null if the element has no box collider; code that reads DependentCollider has to allow for
    // that.
    disabler.DependentCollider = nativeElement.GetComponent<Engine::BoxCollider>();
    return disabler;
}

}  // namespace Scripts::AD::Admob
