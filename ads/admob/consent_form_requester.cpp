/*
 * Chains the client's two consent answers and carries the outcome over to the frame loop. An error
 * in the update skips the form and ends the step; otherwise the form's answer ends it. Either end
 * raises the flag in Shared, which Update polls to run the stored callback.
 */
#include "ads/admob/consent_form_requester.h"

#include "engine/core/world.h"
#include "engine/io/log.h"
#include "platform/analytics_client.h"
#include "platform/mobile_ads_client.h"
#include "platform/stack_trace.h"

namespace Assets::Scripts::AD::Admob {

void ConsentFormRequester::RequestConsent(std::function<void()> consentCallback) {
    _callback = std::move(consentCallback);
    if (!_client) _client = &GetWorld().System<Platform::MobileAdsClient>();
    _shared->client = _client;
    Platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // The answers hold Shared rather than this, so one that arrives after the component is gone
    // still finds a live flag, and _callback is left to the main thread.
    std::shared_ptr<Shared> shared = _shared;
    _client->RequestConsentInfoUpdate(parameters, [shared](std::optional<Platform::FormError> error) {
        OnConsentInfoUpdated(shared, std::move(error));
    });
}

void ConsentFormRequester::OnConsentInfoUpdated(const std::shared_ptr<Shared>& shared,
                                                std::optional<Platform::FormError> error) {
    if (error) {
        shared->needInvokeCallback = true;
        Engine::Log::Error(error->message);
        Platform::AnalyticsClient::ReportUnhandledException("error", error->message);
        return;
    }
    shared->client->LoadAndShowConsentFormIfRequired([shared](std::optional<Platform::FormError> formError) {
        OnConsentFormDissmised(shared, std::move(formError));
    });
}

void ConsentFormRequester::OnConsentFormDissmised(const std::shared_ptr<Shared>& shared,
                                                  std::optional<Platform::FormError> error) {
    shared->needInvokeCallback = true;
    if (!error) return;
    Engine::Log::Error(error->message);
    Platform::AnalyticsClient::ReportError(error->message, Platform::CurrentStackTrace());
}

void ConsentFormRequester::Update() {
    if (!_shared->needInvokeCallback) return;
    // Callback and flag are both cleared before the call: a callback that calls RequestConsent
    // again stores a new callback and may get its answer at once, and clearing afterwards would
    // wipe both.
    std::function<void()> callback = std::move(_callback);
    _callback = nullptr;
    _shared->needInvokeCallback = false;
    if (callback) callback();
}

}  // namespace Assets::Scripts::AD::Admob
