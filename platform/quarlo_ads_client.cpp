/*
 * Plays an ad network from configuration: a request is recorded, its outcome picked from the
 * config, and the answer queued with Schedule rather than given inside the call. DeliverDue runs
 * the due answers in the PostLateUpdate phase. Initialize must have been answered before a load or
 * show can succeed; a delivered load puts its placement in _ready, and Show spends it and hands
 * over to Present. The banner runs apart from this: loading and showing each set a flag, and
 * SyncBanner makes the screen match both.
 */
#include "platform/quarlo_ads_client.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/ads_sandbox_file.h"
#include "platform/sandbox_creative.h"

namespace Platform {
namespace {

// Answers whose due time is within this of the clock are due (float sums of
// frame times must not push an answer one frame late).
constexpr double DUE_TOLERANCE = 1e-6;
// Latency-0 answers that ask for more latency-0 answers all run in the
// frame; a longer chain than this waits for the next frame.
constexpr int MAX_ROUNDS_PER_FRAME = 64;

const char* NETWORK = "quarlo";
const char* NOT_INITIALIZED = "not-initialized";
const char* NOT_INITIALIZED_MESSAGE = "Quarlo Ads is not initialized";
const char* INVALID_ARGUMENT = "invalid-argument";

std::string UnknownPlacement(const std::string& placementId) { return "Placement " + placementId + " not found"; }

// The second network's rewarded creative has no reward timer: its strip says
// what the close will report instead.
void LabelRewardStrip(Engine::GameObject& creative, bool completed) {
    // Disabled because RewardCountdown rewrites the same label on every update and, with hasReward
    // false, would put back its own no-reward text.
    if (auto* countdown = creative.GetComponent<RewardCountdown>()) countdown->SetEnabled(false);
    if (Engine::GameObject* label = creative.Find("Card/RewardStrip/RewardCountdownText"))
        if (auto* text = label->GetComponent<Engine::Text>())
            text->SetText(completed ? "Reward when the ad completes" : "Skippable ad");
}

}  // namespace

const char* QuarloCompletionName(QuarloShowCompletionState state) {
    return state == QuarloShowCompletionState::Completed ? "completed" : "skipped";
}

// One showing of a creative: it closes once, by its button or by itself.
struct QuarloAdsClient::Presentation {
    std::string placementId;
    QuarloShowCompletionState state = QuarloShowCompletionState::Completed;
    std::weak_ptr<IQuarloShowListener> listener;
    Engine::Handle<Engine::GameObject> creative;
    bool closed = false;
};

QuarloAdsClient::QuarloAdsClient(Engine::World& world) : _world(world) {
    if (auto* file = world.FindSystem<AdsSandboxFile>()) _config = file->Config().quarlo;
}

QuarloAdsClient::~QuarloAdsClient() = default;

void QuarloAdsClient::Record(const std::string& call, const std::string& placementId) {
    _requests.push_back({call, placementId, _world.GetClock().RealTime()});
}

std::vector<QuarloAdsClient::Request> QuarloAdsClient::Requests(const std::string& call) const {
    std::vector<Request> result;
    for (const Request& request : _requests)
        if (request.call == call) result.push_back(request);
    return result;
}

// Negative delays count as 0. The sequence number breaks ties between equal due times, keeping the
// order of asking. Queued work may capture this without a life check, since the queue belongs to
// the client.
void QuarloAdsClient::Schedule(double delaySeconds, std::function<void()> work) {
    double due = _world.GetClock().RealTime() + std::max(0.0, delaySeconds);
    _pending.push_back({due, _nextSequence++, std::move(work)});
}

void QuarloAdsClient::Initialize(const std::string& gameId, bool testMode,
                                 std::weak_ptr<IQuarloInitializationListener> listener) {
    Record("initialize", "");
    _gameId = gameId;
    _testMode = testMode;
    // Copied now, so a SetConfig during the latency does not change this call's outcome.
    const QuarloInitializeConfig config = _config.initialize;
    Schedule(config.latency, [this, gameId, config, listener] {
        std::string error, message;
        if (gameId.empty()) {
            error = INVALID_ARGUMENT;
            message = "Game id is empty";
        } else if (config.fails) {
            error = config.error;
            message = config.message;
        } else {
            // Set on delivery, not at the call, so a Load made during the latency still fails with
            // "not-initialized". It is set even when the listener has gone, which is why the lock
            // comes after.
            _initialized = true;
        }
        auto live = listener.lock();
        if (!live) return;
        if (error.empty())
            live->OnInitializationComplete();
        else
            live->OnInitializationFailed(error, message);
    });
}

const QuarloFullScreenConfig* QuarloAdsClient::ConfigOf(const std::string& placementId) const {
    if (placementId == INTERSTITIAL_PLACEMENT) return &_config.interstitial;
    if (placementId == REWARDED_PLACEMENT) return &_config.rewarded;
    return nullptr;
}

void QuarloAdsClient::Load(const std::string& placementId, std::weak_ptr<IQuarloLoadListener> listener) {
    Record("load", placementId);
    std::string error, message;
    double latency = 0;
    const QuarloFullScreenConfig* config = ConfigOf(placementId);
    // The outcome is settled at the time of asking: a load asked too early fails even if the
    // client is initialised by delivery. These first two failures answer with latency 0; no-fill
    // and error wait the configured latency.
    if (!_initialized) {
        error = NOT_INITIALIZED;
        message = NOT_INITIALIZED_MESSAGE;
    } else if (!config) {
        error = INVALID_ARGUMENT;
        message = UnknownPlacement(placementId);
    } else {
        latency = config->latency;
        if (config->load == SandboxLoad::NoFill) {
            error = "no-fill";
            message = AdsSandboxConfig::NO_FILL_MESSAGE;
        } else if (config->load == SandboxLoad::Error) {
            error = config->error;
            message = config->errorMessage;
        }
    }
    Schedule(latency, [this, placementId, error, message, listener] {
        // _ready is a set, so two loads of one placement before a show still allow one show.
        if (error.empty()) _ready.insert(placementId);
        auto live = listener.lock();
        if (!live) return;
        if (error.empty())
            live->OnQuarloAdsAdLoaded(placementId);
        else
            live->OnQuarloAdsFailedToLoad(placementId, error, message);
    });
}

// Failures go through the queue, so the listener is not called from inside Show. A successful show
// sets _showing before returning, so a second Show in the same frame already fails with
// "already-showing".
void QuarloAdsClient::Show(const std::string& placementId, std::weak_ptr<IQuarloShowListener> listener) {
    Record("show", placementId);
    auto fail = [this, placementId, listener](std::string error, std::string message) {
        Schedule(0, [placementId, listener, error, message] {
            if (auto live = listener.lock()) live->OnQuarloAdsShowFailure(placementId, error, message);
        });
    };
    const QuarloFullScreenConfig* config = ConfigOf(placementId);
    if (!_initialized) return fail(NOT_INITIALIZED, NOT_INITIALIZED_MESSAGE);
    if (!config) return fail(INVALID_ARGUMENT, UnknownPlacement(placementId));
    if (_showing) return fail("already-showing", "Another advertisement is on screen");
    // Erasing both tests for the loaded advertisement and spends it. It comes after the
    // already-showing check, which leaves the advertisement ready for later, and before the
    // configured show failure, which uses it up.
    if (!_ready.erase(placementId)) return fail("not-ready", "Placement " + placementId + " is not ready");
    if (config->show == SandboxShow::Fail) return fail(config->showError, config->showMessage);
    Present(placementId, *config, std::move(listener));
}

void QuarloAdsClient::Present(const std::string& placementId, const QuarloFullScreenConfig& config,
                              std::weak_ptr<IQuarloShowListener> listener) {
    auto presentation = std::make_shared<Presentation>();
    presentation->placementId = placementId;
    // Fixed by the config before the creative appears; how or when it is closed makes no
    // difference to the reported state.
    presentation->state =
        config.completed ? QuarloShowCompletionState::Completed : QuarloShowCompletionState::Skipped;
    presentation->listener = listener;
    _showing = presentation;

    // Closing: the creative goes at the end of this frame; the completion is
    // answered at this frame's delivery, or the next frame's when it is over.
    std::weak_ptr<char> life = _life;
    // Shared by the close button, the back key and the automatic close; the closed flag lets the
    // first one through. The creative belongs to the world and can outlive the client, so life is
    // tested before this is touched.
    auto close = [this, life, presentation] {
        if (life.expired() || presentation->closed) return;
        presentation->closed = true;
        if (Engine::GameObject* creative = presentation->creative.Get()) _world.Destroy(*creative);
        // Cleared before the completion is delivered, so the listener can ask for another show
        // from inside OnQuarloAdsShowComplete.
        if (_showing == presentation) _showing.reset();
        Schedule(0, [presentation] {
            if (auto live = presentation->listener.lock())
                live->OnQuarloAdsShowComplete(presentation->placementId, presentation->state);
        });
    };

    bool rewarded = placementId == REWARDED_PLACEMENT;
    FullScreenCreativeOptions options;
    options.network = NETWORK;
    options.format = rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    options.hasReward = false;
    options.onClose = close;
    Engine::GameObject& creative = BuildFullScreenCreative(_world, options);
    if (rewarded) LabelRewardStrip(creative, config.completed);
    presentation->creative = &creative;

    // Queued before the automatic close, so even an autoClose of 0 reports the start ahead of the
    // completion.
    Schedule(0, [placementId, listener] {
        if (auto live = listener.lock()) live->OnQuarloAdsShowStart(placementId);
    });
    if (config.autoClose) Schedule(*config.autoClose, close);
}

void QuarloAdsClient::LoadBanner(const std::string& placementId, QuarloBannerLoadOptions options) {
    Record("load_banner", placementId);
    std::string message;
    double latency = 0;
    if (!_initialized) {
        message = NOT_INITIALIZED_MESSAGE;
    } else if (placementId != BANNER_PLACEMENT) {
        message = UnknownPlacement(placementId);
    } else {
        latency = _config.banner.latency;
        if (_config.banner.load == SandboxLoad::NoFill)
            message = AdsSandboxConfig::NO_FILL_MESSAGE;
        else if (_config.banner.load == SandboxLoad::Error)
            message = _config.banner.errorMessage;
    }
    // HideBanner(true) raises the generation. A load asked at generation 0 and followed by a
    // destroy finds 1 on delivery and returns without calling either callback.
    uint64_t generation = _bannerGeneration;
    Schedule(latency, [this, placementId, message, generation, options = std::move(options)] {
        if (generation != _bannerGeneration) return;  // destroyed meanwhile
        if (!message.empty()) {
            if (options.errorCallback) options.errorCallback(message);
            return;
        }
        _bannerPlacement = placementId;
        _bannerLoaded = true;
        SyncBanner();
        if (options.loadCallback) options.loadCallback();
    });
}

// Before a load the wish stays in _bannerWanted and takes effect when the load is delivered. The
// id is recorded but does not select a banner.
void QuarloAdsClient::ShowBanner(const std::string& placementId) {
    Record("show_banner", placementId);
    _bannerWanted = true;
    SyncBanner();
}

void QuarloAdsClient::HideBanner(bool destroy) {
    Record(destroy ? "destroy_banner" : "hide_banner", _bannerPlacement);
    _bannerWanted = false;
    if (destroy) {
        _bannerLoaded = false;
        ++_bannerGeneration;
        if (Engine::GameObject* creative = _bannerCreative.Get()) _world.Destroy(*creative);
        // Cleared at once, as the old object may exist until the frame ends; a new load then
        // builds a fresh creative instead of reusing the one being destroyed.
        _bannerCreative = nullptr;
    }
    SyncBanner();
}

bool QuarloAdsClient::IsBannerOnScreen() const {
    Engine::GameObject* creative = _bannerCreative.Get();
    return creative && creative->ActiveInHierarchy();
}

// Calling this again changes nothing once screen and flags agree. A hidden creative is kept
// inactive and reused, so the position is read only when one is built: a later SetBannerPosition
// shows after a destroy and a new load.
void QuarloAdsClient::SyncBanner() {
    bool wanted = _bannerLoaded && _bannerWanted;
    Engine::GameObject* creative = _bannerCreative.Get();
    if (wanted && !creative) {
        creative = &BuildBannerCreative(_world, NETWORK);
        if (_bannerPosition == QuarloBannerPosition::TopCenter) {
            // The creative is built at the bottom of the safe area; move it to the top.
            const Engine::Screen& screen = _world.GetScreen();
            Engine::RectTransform& rect = Engine::RectTransform::Of(*creative);
            rect.SetAnchorMin({0.5f, 1});
            rect.SetAnchorMax({0.5f, 1});
            rect.SetPivot({0.5f, 1});
            // With a screen 2400 high and a safe area starting at 100 and 2200 high, the inset is
            // 100, so the banner's top edge sits 100 pixels below the screen's. The x offset from
            // the build is kept.
            float topInset = screen.height - (screen.safeArea.y + screen.safeArea.height);
            rect.SetAnchoredPosition({rect.AnchoredPosition().x, -topInset});
        }
        _bannerCreative = creative;
    }
    if (creative && creative->ActiveInHierarchy() != wanted) creative->SetActive(wanted);
}

void QuarloAdsClient::DeliverDue() {
    double now = _world.GetClock().RealTime();
    for (int round = 0; round < MAX_ROUNDS_PER_FRAME; ++round) {
        // Due answers are gathered at the end and moved out before running, because their work may
        // call Schedule and grow _pending. What it adds with delay 0 is picked up by the next
        // round.
        auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                           [now](const Answer& a) { return a.due > now + DUE_TOLERANCE; });
        std::vector<Answer> due(std::make_move_iterator(split), std::make_move_iterator(_pending.end()));
        _pending.erase(split, _pending.end());
        if (due.empty()) return;
        std::sort(due.begin(), due.end(), [](const Answer& a, const Answer& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
        for (Answer& answer : due) Engine::World::RunGuarded(answer.work);
    }
}

void QuarloAdsClient::RunPhase(Engine::FramePhase phase) {
    if (phase == Engine::FramePhase::PostLateUpdate) DeliverDue();
}

}  // namespace Platform
