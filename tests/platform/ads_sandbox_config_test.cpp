/*
 * Feeds JSON texts to the ad sandbox configuration parser and checks three things: the values
 * read, the defaults kept and the warnings logged. Parse takes the text itself plus a source name
 * that it quotes in its warnings, while Load takes the path of a file. Trouble in the input is not
 * thrown at the caller, who gets a usable configuration back while the log tells what was ignored.
 * A LogCapture therefore has to be alive before the parse whose warnings a test counts.
 */
#include <gtest/gtest.h>

#include "engine/io/log.h"
#include "platform/ads_sandbox_config.h"
#include "tests/support/temp_dir.h"

namespace {

using Platform::AdsSandboxConfig;
using Platform::SandboxLoad;
using Platform::SandboxShow;

TEST(AdsSandboxConfigTest, ReadsEveryKeyOfBothNetworks) {
    Engine::LogCapture log;
    AdsSandboxConfig c = AdsSandboxConfig::Parse(R"({
      "admob": {
        "initialize": {"latency": 0.25, "complete": false},
        "consent": {"form": "required", "update_error": "U", "form_error": "F"},
        "app_open": {"load": "no-fill", "latency": 0, "fail_first": 2, "error_code": 9, "error_message": "E",
                     "show": "fail", "display_error": "D", "auto_close": 1.5},
        "interstitial": {"load": "error"},
        "rewarded": {"reward": false, "reward_after": 4.5, "auto_close": null},
        "banner": {"load": "no-fill", "latency": 2, "fail_first": 1, "error_code": 1, "error_message": "B"},
        "native": {"load": "error", "assets": {"icon": false, "call_to_action": null}}
      },
      "quarlo": {
        "initialize": {"latency": 1, "fails": true, "error": "invalid-argument", "message": "M"},
        "interstitial": {"load": "error", "error": "timeout", "error_message": "L", "show": "fail",
                         "show_error": "video", "show_message": "S", "completion": "skipped", "auto_close": 2},
        "rewarded": {"completion": "completed"},
        "banner": {"load": "error", "latency": 0.5, "error_message": "BB"}
      }
    })", "test");
    // A key or value the parser does not understand is logged, so a count of zero shows that it
    // accepted each key in the text, the two nulls included.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);

    EXPECT_EQ(c.admob.initialize.latency, 0.25);
    EXPECT_FALSE(c.admob.initialize.complete);
    EXPECT_TRUE(c.admob.consent.formRequired);
    EXPECT_EQ(c.admob.consent.updateError, "U");
    EXPECT_EQ(c.admob.consent.formError, "F");
    const auto& a = c.admob.appOpen;
    EXPECT_EQ(a.load, SandboxLoad::NoFill);
    EXPECT_EQ(a.latency, 0);
    EXPECT_EQ(a.failFirst, 2);
    EXPECT_EQ(a.errorCode, 9);
    EXPECT_EQ(a.errorMessage, "E");
    EXPECT_EQ(a.show, SandboxShow::Fail);
    EXPECT_EQ(a.displayError, "D");
    EXPECT_EQ(a.autoClose, 1.5);
    EXPECT_EQ(c.admob.interstitial.load, SandboxLoad::Error);
    EXPECT_EQ(c.admob.interstitial.latency, 1.0) << "keys left out keep their defaults";
    EXPECT_FALSE(c.admob.rewarded.reward);
    EXPECT_EQ(c.admob.rewarded.rewardAfter, 4.5);
    // null reads as no value. An empty autoClose is the default too, so it is the warning count
    // above that shows null being accepted.
    EXPECT_FALSE(c.admob.rewarded.autoClose);
    EXPECT_EQ(c.admob.banner.load, SandboxLoad::NoFill);
    EXPECT_EQ(c.admob.banner.latency, 2);
    EXPECT_EQ(c.admob.banner.failFirst, 1);
    EXPECT_EQ(c.admob.banner.errorMessage, "B");
    EXPECT_EQ(c.admob.native.load, SandboxLoad::Error);
    EXPECT_FALSE(c.admob.native.assets.icon);
    EXPECT_TRUE(c.admob.native.assets.image);
    // null takes the asset away: without the key the text would be "Install".
    EXPECT_FALSE(c.admob.native.assets.callToAction);

    EXPECT_EQ(c.quarlo.initialize.latency, 1);
    EXPECT_TRUE(c.quarlo.initialize.fails);
    EXPECT_EQ(c.quarlo.initialize.error, "invalid-argument");
    EXPECT_EQ(c.quarlo.initialize.message, "M");
    const auto& q = c.quarlo.interstitial;
    EXPECT_EQ(q.load, SandboxLoad::Error);
    EXPECT_EQ(q.error, "timeout");
    EXPECT_EQ(q.errorMessage, "L");
    EXPECT_EQ(q.show, SandboxShow::Fail);
    EXPECT_EQ(q.showError, "video");
    EXPECT_EQ(q.showMessage, "S");
    // The words of "completion" become a flag: "skipped" gives false here and "completed" gives
    // true for the rewarded ad below.
    EXPECT_FALSE(q.completed);
    EXPECT_EQ(q.autoClose, 2);
    EXPECT_TRUE(c.quarlo.rewarded.completed);
    EXPECT_EQ(c.quarlo.banner.load, SandboxLoad::Error);
    EXPECT_EQ(c.quarlo.banner.errorMessage, "BB");
}

TEST(AdsSandboxConfigTest, TheDefaultsAreTheDocumentedOnes) {
    AdsSandboxConfig c = AdsSandboxConfig::Parse("{}", "test");
    EXPECT_EQ(c.admob.initialize.latency, 0.5);
    EXPECT_TRUE(c.admob.initialize.complete);
    EXPECT_FALSE(c.admob.consent.formRequired);
    for (auto* f : {&c.admob.appOpen, &c.admob.interstitial, &c.admob.rewarded}) {
        EXPECT_EQ(f->load, SandboxLoad::Fill);
        EXPECT_EQ(f->latency, 1.0);
        EXPECT_EQ(f->errorMessage, "Internal error");
        EXPECT_EQ(f->displayError, "Display failed");
        EXPECT_FALSE(f->autoClose);
    }
    EXPECT_TRUE(c.admob.rewarded.reward);
    EXPECT_EQ(c.admob.rewarded.rewardAfter, 3.0);
    EXPECT_EQ(c.admob.native.assets.callToAction, "Install");
    EXPECT_EQ(c.quarlo.interstitial.error, "no-fill");
    EXPECT_EQ(c.quarlo.banner.errorMessage, "Banner failed");
}

// A text with one mistake in it and the full dotted path the warning has to name. The texts also
// set the interstitial error code to 5, a correct neighbour whose value proves that reading went
// on.
struct BadCase {
    const char* text;
    const char* key;  // named in the one warning
};

// A key or value not understood: one warning naming it; only that key takes
// its default, its neighbours are read.
TEST(AdsSandboxConfigTest, WarnsOnceAboutEachKeyItDoesNotUnderstand) {
    // The mistakes differ in kind: a number out of range, an unknown key, an unknown word, a
    // fraction where a whole number is due, a key of the rewarded format placed under
    // interstitial, a value of the wrong type, an array in place of an object, and an unknown
    // section at the top.
    const BadCase cases[] = {
        {R"({"admob": {"interstitial": {"latency": -1, "error_code": 5}}})", "admob.interstitial.latency"},
        {R"({"admob": {"interstitial": {"colour": "red", "error_code": 5}}})", "admob.interstitial.colour"},
        {R"({"admob": {"interstitial": {"load": "maybe", "error_code": 5}}})", "admob.interstitial.load"},
        {R"({"admob": {"interstitial": {"fail_first": 1.5, "error_code": 5}}})", "admob.interstitial.fail_first"},
        {R"({"admob": {"interstitial": {"reward": true, "error_code": 5}}})", "admob.interstitial.reward"},
        {R"({"admob": {"interstitial": {"error_code": 5}, "consent": {"form": 1}}})", "admob.consent.form"},
        {R"({"admob": {"interstitial": {"error_code": 5}, "banner": []}})", "admob.banner"},
        {R"({"admob": {"interstitial": {"error_code": 5}}, "third": {}})", "third"},
        {R"({"admob": {"interstitial": {"error_code": 5}}, "quarlo": {"banner": {"load": 3}}})", "quarlo.banner.load"},
    };
    for (const BadCase& c : cases) {
        Engine::LogCapture log;
        AdsSandboxConfig config = AdsSandboxConfig::Parse(c.text, "sandbox.json");
        auto warnings = log.Entries(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.text;
        // The quotes belong to the match: they keep "admob.banner" from being found inside a
        // longer path such as "admob.banner.load".
        EXPECT_NE(warnings[0].message.find(std::string("\"") + c.key + "\""), std::string::npos) << warnings[0].message;
        EXPECT_NE(warnings[0].message.find("sandbox.json"), std::string::npos);
        EXPECT_EQ(config.admob.interstitial.errorCode, 5) << c.text;
        EXPECT_EQ(config.admob.interstitial.latency, 1.0);
        EXPECT_EQ(config.admob.interstitial.load, SandboxLoad::Fill);
        EXPECT_EQ(config.admob.banner.load, SandboxLoad::Fill);
    }
}

TEST(AdsSandboxConfigTest, AMissingOrNonJsonFileGivesOneWarningAndAllDefaults) {
    TestSupport::TempDir dir;
    std::string broken = (dir.Path() / "broken.json").string();
    TestSupport::WriteFile(broken, "{\"admob\": ");
    // missing.json is not created and broken.json is cut off after its colon, so the loop covers a
    // file that cannot be opened and one that cannot be parsed, with the same outcome.
    for (const std::string& path : {(dir.Path() / "missing.json").string(), broken}) {
        Engine::LogCapture log;
        AdsSandboxConfig config = AdsSandboxConfig::Load(path);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << path;
        EXPECT_EQ(config.admob.interstitial.latency, 1.0);
    }
    std::string good = (dir.Path() / "good.json").string();
    TestSupport::WriteFile(good, R"({"admob": {"banner": {"load": "no-fill"}}})");
    EXPECT_EQ(AdsSandboxConfig::Load(good).admob.banner.load, SandboxLoad::NoFill);
}

}  // namespace
