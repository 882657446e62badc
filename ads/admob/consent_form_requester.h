#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "platform/mobile_ads_types.h"

namespace Platform {
class MobileAdsClient;
}

namespace Assets::Scripts::AD::Admob {

// The user-consent step that runs before any advertisement is requested: it
// asks the client to update the consent information, lets the client show
// the consent form when one is required, and then, whatever the outcome,
// runs the callback once on the main thread, in the first frame after the
// client's answer. Errors are logged at error level and reported to the
// analytics client.
class ConsentFormRequester : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    // The client to ask; by default the world's.
    void SetClient(Platform::MobileAdsClient* client) { _client = client; }
    // Starts the step; a callback given earlier is replaced.
    void RequestConsent(std::function<void()> consentCallback);

    bool NeedInvokeCallback() const { return _shared->needInvokeCallback; }
    std::string TypeName() const override { return "ConsentFormRequester"; }

protected:
    void Update() override;

private:
    // What the client's answers reach on its thread: the one flag shared with
    // the main thread, and the client to ask for the form.
    struct Shared {
        std::atomic<bool> needInvokeCallback{false};
        Platform::MobileAdsClient* client = nullptr;
    };
    static void OnConsentInfoUpdated(const std::shared_ptr<Shared>& shared, std::optional<Platform::FormError> error);
    static void OnConsentFormDissmised(const std::shared_ptr<Shared>& shared, std::optional<Platform::FormError> error);

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::function<void()> _callback;
    Platform::MobileAdsClient* _client = nullptr;
};

}  // namespace Assets::Scripts::AD::Admob
