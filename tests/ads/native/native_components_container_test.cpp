/*
 * Checks a native block from its creation to its filling. One group of cases varies what the ad
 * brings, another varies which elements the block has, and the two are handled differently: a
 * missing asset changes how an element is shown or registered, while a missing required element is
 * logged as an error. Results are read from the element objects, the ad's registrations and the
 * captured log. Disablers and errors for missing elements come with the block's creation, so those
 * tests read them before any frame runs.
 */
#include <gtest/gtest.h>

#include "ads/native/native_ad_box_collider_disabler.h"
#include "platform/mobile_ads_native_ad.h"
#include "platform/sandbox_creative.h"
#include "tests/ads/native/native_fixture.h"

namespace {

using namespace NativeTestSupport;
using Platform::NativeAd;
using Asset = Platform::NativeAd::Asset;
using Scripts::AD::Admob::NativeAdBoxColliderDisabler;

// Pass only names that the block's shape contains, since a reference cannot stand for an absent
// element. Switched-off elements are found as well, which the asset cases depend on.
Engine::GameObject& Element(NativeComponentsContainer& block, const char* name) {
    Engine::GameObject* element = block.GetGameObject().Find(name);
    EXPECT_TRUE(element) << name;
    return *element;
}

// A pool with one ad staged by `assets`, filled into one block of `shape`.
struct Filled {
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a constructor; the table test
    // asserts the ad itself before using it. The pool is filled first, so two frames are enough to
    // pair the block.
    explicit Filled(Platform::AdmobNativeAssetsConfig assets, BlockShape shape = {}) {
        AdsSandboxConfig config = NativeOnly();
        config.admob.native.assets = assets;
        f = std::make_unique<NativeFixture>(config, 1);
        EXPECT_TRUE(f->RunUntilInitialized());
        EXPECT_TRUE(f->RunUntil([&] { return f->Native().HasFreeLoadedNativeAd(); }, 3));
        block = &f->AddBlock(shape);
        f->Tick(2);
    }
    // Held by pointer because the fixture can be built only once the assets are staged. It owns
    // the world the block lives in, so the block pointer is good no longer than this.
    std::unique_ptr<NativeFixture> f;
    NativeComponentsContainer* block = nullptr;
};

TEST(NativeComponentsContainerTest, SettersFollowTheAssetsTable) {
    struct Case {
        const char* name;
        std::function<void(Platform::AdmobNativeAssetsConfig&)> stage;
        const char* deactivated;      // the element switched off, or null
        std::vector<Asset> registered;  // in registration order
        const char* callToAction;
    };
    // The order matters: it is the order in which the elements are registered with the ad, and the
    // vectors are compared position by position.
    const std::vector<Asset> all{Asset::AdChoicesLogo, Asset::Headline, Asset::Icon, Asset::CallToAction,
                                 Asset::Image,         Asset::Advertiser, Asset::Body};
    // Drops one asset and keeps the rest in order, so a case also fails if a missing asset shifts
    // the others.
    auto without = [&](Asset a) {
        std::vector<Asset> r;
        for (Asset x : all)
            if (x != a) r.push_back(x);
        return r;
    };
    // Five missing assets switch their element off. The call to action differs: absent or empty,
    // it leaves the element active with its template text and only skips the registration.
    const Case cases[] = {
        {"every asset", {}, nullptr, all, "Install"},
        {"no ad-choices logo", [](auto& a) { a.adChoices = false; }, "AdChoicesLogo", without(Asset::AdChoicesLogo),
         "Install"},
        {"no icon", [](auto& a) { a.icon = false; }, "Icon", without(Asset::Icon), "Install"},
        {"no image", [](auto& a) { a.image = false; }, "Image", without(Asset::Image), "Install"},
        {"no advertiser", [](auto& a) { a.advertiser = false; }, "AdvertiserText", without(Asset::Advertiser),
         "Install"},
        {"no body", [](auto& a) { a.body = false; }, "BodyText", without(Asset::Body), "Install"},
        {"no call to action", [](auto& a) { a.callToAction.reset(); }, nullptr, without(Asset::CallToAction),
         "Template text"},
        {"empty call to action", [](auto& a) { a.callToAction = ""; }, nullptr, without(Asset::CallToAction),
         "Template text"},
    };
    for (const Case& c : cases) {
        Platform::AdmobNativeAssetsConfig assets;
        // The first case has no stage function, and calling an empty std::function would throw.
        if (c.stage) c.stage(assets);
        Filled filled(assets);
        NativeComponentsContainer& block = *filled.block;
        ASSERT_TRUE(block.NativeAd()) << c.name;
        for (const char* name : {"AdChoicesLogo", "HeadlineText", "Icon", "CallToActionText", "Image", "BodyText",
                                 "AdvertiserText"}) {
            // The name is null in the cases that switch nothing off, so it is tested before a
            // string is made from it.
            bool off = c.deactivated && std::string(name) == c.deactivated;
            EXPECT_EQ(Element(block, name).ActiveSelf(), !off) << c.name << ": " << name;
        }
        std::vector<Asset> registered;
        for (auto& r : block.NativeAd()->Registrations()) registered.push_back(r.asset);
        EXPECT_EQ(registered, c.registered) << c.name;
        EXPECT_EQ(Element(block, "CallToActionText").GetComponent<Engine::Text>()->GetText(), c.callToAction)
            << c.name;
        // Each case builds a new world, so the ad's number starts again at 1.
        EXPECT_EQ(Headline(block), "Sandbox native ad 1") << c.name;
        auto* icon = Element(block, "Icon").GetComponent<Engine::Image>();
        std::string off = c.deactivated ? c.deactivated : "";
        if (off != "Icon") {
            EXPECT_EQ(icon->GetSprite()->AssetName(), "pictures/native/icon") << c.name;
        }
        if (off != "AdvertiserText") {
            EXPECT_EQ(Element(block, "AdvertiserText").GetComponent<Engine::Text>()->GetText(), "Sandbox Advertiser");
        }
        // The registered element is the element's own object.
        for (auto& r : block.NativeAd()->Registrations()) EXPECT_EQ(r.object->Parent(), &block.GetGameObject());
    }
}

TEST(NativeComponentsContainerTest, LoadingOptionsHideTheBlockUntilItIsFilled) {
    for (auto option : {NativeAdLoadingOption::SetActive, NativeAdLoadingOption::SetVisibility}) {
        AdsSandboxConfig config = NativeOnly();
        config.admob.native.latency = 1.0;
        NativeFixture f(config, 1);
        BlockShape shape;
        shape.loadingOption = option;
        // Added while no ad exists yet; the one-second latency leaves the waiting state open to
        // inspection.
        auto& block = f.AddBlock(shape);
        auto* group = block.GetGameObject().GetComponent<Engine::CanvasGroup>();
        f.Tick();
        // Each option hides the block by its own means and leaves the other alone: SetActive gives
        // an inactive object with alpha 1, SetVisibility an active one with alpha 0. After the
        // fill both must end in the same visible, clickable state.
        bool byActive = option == NativeAdLoadingOption::SetActive;
        EXPECT_EQ(block.GetGameObject().ActiveSelf(), !byActive);
        EXPECT_FLOAT_EQ(group->Alpha(), byActive ? 1.0f : 0.0f);
        ASSERT_TRUE(f.RunUntil([&] { return block.NativeAd() != nullptr; }, 5));
        EXPECT_TRUE(block.GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
        EXPECT_TRUE(group->BlocksRaycasts());
        EXPECT_TRUE(group->Interactable());
    }
    // Any other value: an argument error naming it, and the block is not registered.
    NativeFixture f;
    BlockShape shape;
    // No named option has this value, so a cast is needed to reach the error path. The number
    // itself is the expected message.
    shape.loadingOption = static_cast<NativeAdLoadingOption>(7);
    f.AddBlock(shape);
    f.Tick();
    auto errors = f.log.Entries(Engine::LogLevel::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, "argument");
    EXPECT_EQ(errors[0].message, "7");
    EXPECT_EQ(f.Native().FreeContainerCount(), 0u);
}

TEST(NativeComponentsContainerTest, DisablersAreMadeBesideEachPresentElementInOrder) {
    struct Case {
        const char* name;
        BlockShape shape;
        std::vector<std::string> disablers;
    };
    BlockShape noImage;
    noImage.image = false;
    BlockShape onlyRequired;
    // Clears the three elements a block may lack without an error.
    onlyRequired.image = onlyRequired.bodyText = onlyRequired.advertiserText = false;
    const Case cases[] = {
        {"full",
         {},
         {"AdChoicesLogo", "AdvertiserText", "BodyText", "HeadlineText", "CallToActionText", "Icon", "Image"}},
        {"no image", noImage, {"AdChoicesLogo", "AdvertiserText", "BodyText", "HeadlineText", "CallToActionText", "Icon"}},
        {"required only", onlyRequired, {"AdChoicesLogo", "HeadlineText", "CallToActionText", "Icon"}},
    };
    for (const Case& c : cases) {
        NativeFixture f;
        auto& block = f.AddBlock(c.shape);
        std::vector<std::string> names;
        for (auto& handle : block.Disablers()) {
            NativeAdBoxColliderDisabler* disabler = handle.Get();
            ASSERT_TRUE(disabler);
            Engine::GameObject& object = disabler->GetGameObject();
            // Cuts the name at its first space, so \"Icon BoxColliderDisabler\" gives \"Icon\",
            // the name of the element it stands beside.
            std::string element = object.Name().substr(0, object.Name().find(' '));
            names.push_back(element);
            EXPECT_EQ(object.Name(), element + " BoxColliderDisabler");
            EXPECT_EQ(object.Parent(), &block.GetGameObject()) << "a sibling of its element";
            EXPECT_EQ(object.Layer(), 0);
            Engine::GameObject& original = Element(block, element.c_str());
            // The disabler must switch its own element's collider; one tied to a neighbour would
            // pass the name checks above.
            EXPECT_EQ(disabler->DependentCollider.Get(), original.GetComponent<Engine::BoxCollider>());
            // Comparing all four corners checks position and size at once, with a small tolerance
            // for float rounding.
            auto a = Engine::RectTransform::Of(object).GetWorldCorners();
            auto b = Engine::RectTransform::Of(original).GetWorldCorners();
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(a[i].x, b[i].x, 1e-3) << element;
                EXPECT_NEAR(a[i].y, b[i].y, 1e-3) << element;
            }
        }
        // This order differs from the one in which assets are registered: the advertiser and body
        // texts come before the headline here.
        EXPECT_EQ(names, c.disablers) << c.name;
        // A block without an image still fills.
        ASSERT_TRUE(f.RunUntil([&] { return block.NativeAd() != nullptr; }, 5)) << c.name;
        EXPECT_TRUE(block.GetGameObject().ActiveSelf());
    }
}

TEST(NativeComponentsContainerTest, MissingRequiredElementsAreReportedAtCreation) {
    struct Case {
        const char* name;
        BlockShape shape;
        std::vector<std::string> messages;
    };
    BlockShape none;
    // With all four required elements absent, four entries are expected, so the first missing one
    // must not end the check.
    none.adChoicesLogo = none.headlineText = none.icon = none.callToActionText = false;
    BlockShape noIcon;
    noIcon.icon = false;
    BlockShape noRecommended;
    noRecommended.image = noRecommended.bodyText = noRecommended.advertiserText = false;
    const Case cases[] = {
        {"all four", none, {"_adChoicesLogo", "_headlineText", "_icon", "_callToActionText"}},
        {"the icon", noIcon, {"_icon"}},
        {"recommended ones are not tested", noRecommended, {}},
    };
    for (const Case& c : cases) {
        NativeFixture f;
        f.AddBlock(c.shape);
        std::vector<std::string> messages;
        for (auto& e : f.log.Entries(Engine::LogLevel::Exception)) {
            EXPECT_EQ(e.kind, "null reference");
            messages.push_back(e.message);
        }
        // The whole list is compared, so order counts, and any other exception logged during
        // creation fails the case too.
        EXPECT_EQ(messages, c.messages) << c.name;
    }
}

TEST(NativeComponentsContainerTest, FilledBlockIsMarkedAsTheNetworksNativeCreative) {
    Filled filled{Platform::AdmobNativeAssetsConfig{}};
    // The block template adds no such component, so finding one on the root shows that the block's
    // own creation or filling put it there.
    auto* creative = filled.block->GetGameObject().GetComponent<Platform::SandboxCreative>();
    ASSERT_TRUE(creative);
    EXPECT_EQ(creative->Network(), "admob");
    EXPECT_EQ(creative->Format(), "native");
}

}  // namespace
