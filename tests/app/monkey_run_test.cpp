// A long random session: the executable headless with fixed seeds, random
// taps, drags, holds, back presses and trips to the background, run after run
// on one data folder while the ad sandbox moves between fill, no fill, load
// errors, display failures and consent errors. Each run must end cleanly: exit
// status 0, no sanitizer report, no error or exception in the log other than
// those the sandbox stages, no temporary file left, and the game clock running
// again once things are quiet.
//
// MONKEY_MINUTES sets the virtual length of the whole session (default 6),
// MONKEY_SEED the seed of its scripts and runs (default 7);
// scripts/monkey.sh runs a longer one under the sanitizers. With
// MONKEY_KEEP_FAILURES=DIR the folder of a run that went wrong (script, log,
// output) and the session's data folder are copied into DIR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/monkey_script.h"
#include "tests/support/monkey_session.h"

namespace {

using TestSupport::MonkeyScript;
using TestSupport::MonkeySegment;
using TestSupport::MonkeySession;

// The two consent errors are the only error-level lines the sandbox can
// stage: the consent step logs the client's message alone at error level.
const std::string CONSENT_UPDATE_ERROR = "Consent information could not be updated";
const std::string CONSENT_FORM_ERROR = "Consent form could not be shown";

struct Stage {
    const char* name;
    const char* sandbox;
    std::vector<std::string> allowedErrors;
    std::vector<std::string> arguments;
};

// Every creative fills; some close by themselves, the others wait for their
// close button; answers come at once or after a while.
const char* FILL = R"({
  "admob": {
    "app_open": {"latency": 0.3, "auto_close": 2.5},
    "interstitial": {"latency": 0},
    "rewarded": {"latency": 1.5, "reward_after": 1.0},
    "banner": {"latency": 0.2},
    "native": {"latency": 0.4}
  },
  "quarlo": {"interstitial": {"auto_close": 1.5}, "rewarded": {"completion": "skipped"}}
})";

// No network has anything, and the consent form must be agreed to first.
const char* NO_FILL = R"({
  "admob": {
    "consent": {"form": "required"},
    "app_open": {"load": "no-fill"}, "interstitial": {"load": "no-fill"}, "rewarded": {"load": "no-fill"},
    "banner": {"load": "no-fill"}, "native": {"load": "no-fill"}
  },
  "quarlo": {"interstitial": {"load": "no-fill"}, "rewarded": {"load": "no-fill"}, "banner": {"load": "no-fill"}}
})";

// Loads fail with errors that are retried; the second network fills the
// gaps after a while; the consent update fails.
const char* LOAD_ERRORS = R"({
  "admob": {
    "consent": {"update_error": "Consent information could not be updated"},
    "app_open": {"load": "error", "error_code": 2, "error_message": "Network error", "latency": 0.2},
    "interstitial": {"fail_first": 3, "error_code": 0, "latency": 0.5, "auto_close": 1},
    "rewarded": {"load": "error", "error_code": 1, "error_message": "Invalid request"},
    "banner": {"fail_first": 4, "error_message": "Banner request timed out", "latency": 0.1},
    "native": {"load": "error", "error_code": 2, "error_message": "Network error", "latency": 0}
  },
  "quarlo": {
    "interstitial": {"load": "error", "error": "internal", "error_message": "Load failed"},
    "rewarded": {"latency": 2, "auto_close": 2},
    "banner": {"load": "error", "error_message": "Banner failed"}
  }
})";

// Everything loads and nothing manages to show.
const char* DISPLAY_FAILURES = R"({
  "admob": {
    "app_open": {"show": "fail", "display_error": "App open display failed", "latency": 0.1},
    "interstitial": {"show": "fail", "latency": 0.3},
    "rewarded": {"show": "fail", "display_error": "Rewarded display failed"}
  },
  "quarlo": {
    "interstitial": {"show": "fail", "show_error": "internal", "show_message": "Show failed"},
    "rewarded": {"show": "fail", "show_error": "not-ready", "show_message": "Show failed"}
  }
})";

// The first network never gets ready and the consent form fails: only the
// second network serves, some of its creatives fail to show.
const char* SECOND_NETWORK_ONLY = R"({
  "admob": {
    "initialize": {"complete": false},
    "consent": {"form": "required", "form_error": "Consent form could not be shown"}
  },
  "quarlo": {
    "initialize": {"latency": 1.5},
    "interstitial": {"latency": 0.2, "auto_close": 1},
    "rewarded": {"show": "fail", "show_error": "internal"},
    "banner": {"latency": 3}
  }
})";

// A mixture: each format fails a few times first, the second network's
// initialisation fails, the rewarded creative does not reward.
const char* MIXED = R"({
  "admob": {
    "initialize": {"latency": 2},
    "app_open": {"fail_first": 2, "error_code": 3, "latency": 0},
    "interstitial": {"fail_first": 2, "error_code": 2, "error_message": "Timeout", "latency": 1, "show": "fail"},
    "rewarded": {"fail_first": 1, "latency": 0.5, "reward": false, "auto_close": 4},
    "banner": {"load": "no-fill", "latency": 2},
    "native": {"fail_first": 3, "latency": 0.2}
  },
  "quarlo": {"initialize": {"fails": true, "error": "invalid-argument", "message": "Bad game id"}}
})";

// Some runs in Russian and some on a screen with a notch.
const std::vector<Stage> STAGES{
    {"fill", FILL, {}, {}},
    {"no_fill", NO_FILL, {}, {"--locale", "ru"}},
    {"load_errors", LOAD_ERRORS, {CONSENT_UPDATE_ERROR}, {"--safe-area", "0,0,1080,2320"}},
    {"display_failures", DISPLAY_FAILURES, {}, {}},
    {"second_network_only", SECOND_NETWORK_ONLY, {CONSENT_FORM_ERROR}, {"--locale", "ru", "--safe-area", "0,60,1080,2260"}},
    {"mixed", MIXED, {}, {}},
};

double SessionMinutes() {
    const char* text = std::getenv("MONKEY_MINUTES");
    double minutes = text ? std::atof(text) : 0;
    return minutes > 0 ? minutes : 6;
}

uint64_t SessionSeed() {
    const char* text = std::getenv("MONKEY_SEED");
    return text ? std::strtoull(text, nullptr, 10) : 7;
}

// The script's lines from the dump before the d-th dump up to it.
std::string ScriptBefore(const TestSupport::MonkeyScriptText& script, size_t d) {
    size_t end = script.text.find("dump " + script.dumps[d] + "\n");
    size_t start = d == 0 ? 0 : script.text.find("dump " + script.dumps[d - 1] + "\n");
    return end == std::string::npos || start == std::string::npos ? "" : script.text.substr(start, end - start);
}

std::string Joined(const std::set<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

TEST(MonkeyRunTest, LongRandomSessionAcrossAdSandboxesEndsCleanly) {
    const double minutes = SessionMinutes();
    // Every stage at least once, each run about two minutes long.
    const int runs = std::max<int>(STAGES.size(), static_cast<int>(minutes / 2 + 0.5));
    const double seconds = minutes * 60 / runs;
    MonkeySession session(SessionSeed());
    std::set<std::string> pages, creatives;
    double virtualSeconds = 0;
    int handOvers = 0, loadErrors = 0;
    for (int i = 0; i < runs; ++i) {
        const Stage& stage = STAGES[i % STAGES.size()];
        MonkeySegment segment = session.Run({.name = std::to_string(i) + "_" + stage.name,
                                             .sandbox = stage.sandbox,
                                             .seconds = seconds,
                                             .allowedErrors = stage.allowedErrors,
                                             .arguments = stage.arguments,
                                             .timeoutSeconds = 150});
        virtualSeconds += segment.script.frames / 60.0;
        for (const std::string& problem : segment.problems) ADD_FAILURE() << segment.name << ": " << problem;
        if (!segment.problems.empty()) {
            ADD_FAILURE() << segment.name << ": stderr ends:\n"
                          << segment.run.stderrText.substr(segment.run.stderrText.size() > 8000
                                                               ? segment.run.stderrText.size() - 8000
                                                               : 0);
            break;
        }
        // The script ran every frame it was written for, no more and no fewer.
        for (size_t d = 0; d < segment.script.dumps.size(); ++d) {
            auto dump = nlohmann::json::parse(segment.run.ReadOutput(segment.script.dumps[d]));
            if (dump["frame"].get<long long>() + 1 != segment.script.dumpFrames[d]) {
                ADD_FAILURE() << segment.name << ": " << segment.script.dumps[d] << " at frame " << dump["frame"]
                              << ", written for " << segment.script.dumpFrames[d] - 1 << ", after:\n"
                              << ScriptBefore(segment.script, d);
                break;
            }
        }
        std::printf("monkey: %s: %.1f s, pages %s\n", segment.name.c_str(), segment.script.frames / 60.0,
                    Joined(segment.pages).c_str());
        // The staged consent error is logged once, and the run goes on.
        if (stage.sandbox == LOAD_ERRORS) {
            EXPECT_EQ(segment.run.CountLog(CONSENT_UPDATE_ERROR), 1) << segment.name;
        }
        handOvers += segment.run.CountLog("Open content: ");
        loadErrors += segment.run.CountLog("LoadAdError") + segment.run.CountLog("failed to load");
        pages.insert(segment.pages.begin(), segment.pages.end());
        creatives.insert(segment.creatives.begin(), segment.creatives.end());
    }
    EXPECT_GE(virtualSeconds, minutes * 60 - 1);

    // The session went beyond the splash page and met the creatives the
    // sandboxes fill: a monkey that stays on one page proves nothing.
    std::printf("monkey: %.1f virtual minutes in %d runs; pages %s; creatives %s; %d failed loads; %d hand-overs "
                "to the game; %zu tap targets\n",
                virtualSeconds / 60, runs, Joined(pages).c_str(), Joined(creatives).c_str(), loadErrors, handOvers,
                session.Script().TargetCount());
    for (const char* page : {"StartLoading", "MainMenu", "Addons", "AddonInfo"})
        EXPECT_TRUE(pages.count(page)) << page << " never reached; reached: " << Joined(pages);
    EXPECT_GE(pages.size(), 6u) << Joined(pages);
    EXPECT_GE(creatives.size(), 4u) << Joined(creatives);
}

// The generator: the same seed and targets give the same script; the frame
// count it promises follows the runner's rules; buttons are read from dumps.
TEST(MonkeyRunTest, ScriptsRepeatForOneSeedAndCountTheirFrames) {
    MonkeyScript a(3), b(3), c(4);
    auto first = a.Generate(120, "d"), second = b.Generate(120, "d"), other = c.Generate(120, "d");
    EXPECT_EQ(first.text, second.text);
    EXPECT_NE(first.text, other.text);
    EXPECT_GE(first.frames, 120 * 60 + 6 * 60);
    EXPECT_LT(first.frames, 120 * 60 + 6 * 60 + 16 * 60) << "one action past the end at most";
    EXPECT_EQ(first.dumps.size(), 25u) << "one every 5 s and the last";
    EXPECT_EQ(first.dumps.back(), "dend.json");
}

TEST(MonkeyRunTest, ButtonsAreReadFromDumpsWhenShownAndOnScreen) {
    const char* DUMP = R"({"frame": 3, "objects": [
      {"name": "OpenAddonsButton", "visible": true, "rect": [96, 1160, 888, 220],
       "components": [{"type": "Image"}, {"type": "Button", "interactable": true}]},
      {"name": "Hidden", "visible": false, "rect": [0, 0, 100, 100], "components": [{"type": "Button"}]},
      {"name": "Disabled", "visible": true, "rect": [0, 0, 100, 100],
       "components": [{"type": "Button", "interactable": false}]},
      {"name": "OffScreen", "visible": true, "rect": [1100, 0, 100, 100], "components": [{"type": "Button"}]},
      {"name": "Label", "visible": true, "rect": [0, 0, 100, 100], "components": [{"type": "Text"}]},
      {"name": "TapToContinueText", "visible": true, "rect": [48, 1918, 984, 100], "components": [{"type": "Text"}]},
      {"name": "NoRect", "visible": true, "position": [0, 0, 0], "components": [{"type": "Button"}]}
    ]})";
    auto targets = TestSupport::ButtonsInDump(DUMP, 1080, 2400);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].name, "OpenAddonsButton");
    EXPECT_FLOAT_EQ(targets[0].x, 540);
    EXPECT_FLOAT_EQ(targets[0].y, 1270);
    EXPECT_EQ(targets[1].name, "TapToContinueText");
    EXPECT_TRUE(TestSupport::ButtonsInDump("not json", 1080, 2400).empty());

    // The script taps inside the known buttons once it knows some.
    MonkeyScript script(5);
    script.AddTargets(targets);
    script.AddTargets(targets);
    EXPECT_EQ(script.TargetCount(), 2u) << "the same button at the same place is kept once";
    auto text = script.Generate(600, "d").text;
    int inside = 0;
    for (size_t at = text.find("tap "); at != std::string::npos; at = text.find("tap ", at + 1)) {
        int x = 0, y = 0;
        if (std::sscanf(text.c_str() + at, "tap %d %d", &x, &y) == 2 &&
            ((x >= 96 && x < 984 && y >= 1160 && y < 1380) || (x >= 48 && x < 1032 && y >= 1918 && y < 2018)))
            ++inside;
    }
    EXPECT_GT(inside, 50);
}

}  // namespace
