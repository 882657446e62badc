// The ad sandbox file: any bytes as its text. Whatever the file says, every
// value the sandbox runs on stays in its range: latencies and timers finite
// and not negative, load counts not negative.

#include <cmath>
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/ads_sandbox_config.h"

namespace {

// Zero passes; NaN and both infinities fail the finite test.
void CheckSeconds(double seconds, const char* what) {
    Fuzz::Check(std::isfinite(seconds) && seconds >= 0, std::string(what) + " is not a time of 0 or more");
}
// A time left unset is valid and passes unchecked.
void CheckSeconds(const std::optional<double>& seconds, const char* what) {
    if (seconds) CheckSeconds(*seconds, what);
}

void CheckFullScreen(const Platform::AdmobFullScreenConfig& c) {
    CheckSeconds(c.latency, "latency");
    CheckSeconds(c.autoClose, "auto_close");
    CheckSeconds(c.rewardAfter, "reward_after");
    Fuzz::Check(c.failFirst >= 0, "fail_first is negative");
}

void CheckQuarlo(const Platform::QuarloFullScreenConfig& c) {
    CheckSeconds(c.latency, "latency");
    CheckSeconds(c.autoClose, "auto_close");
}

// An integer the file sets (or not) at a dotted path, compared with the value
// the reader kept: a kept value differing from the default must be exactly
// the file's number, never a wrapped one.
void CheckInteger(const nlohmann::json& file, const char* section, const char* format, const char* key, int kept,
                  int defaultValue) {
    // The default is accepted whatever the file says: the key may be absent, refused, or set to
    // that very value.
    if (kept == defaultValue) return;
    const std::string path = std::string(section) + "." + format + "." + key;
    const nlohmann::json* value = nullptr;
    // The order matters: each level must be known to be an object holding the key before it is
    // indexed, because indexing a const json value does not create missing entries.
    if (file.is_object() && file.contains(section) && file[section].is_object() && file[section].contains(format) &&
        file[section][format].is_object() && file[section][format].contains(key))
        value = &file[section][format][key];
    // A failed check aborts, so the value is not null below.
    Fuzz::Check(value != nullptr, path + " changed without being in the file");
    // Compared in 64 bits to expose wrapping: 4294967297 cut to 32 bits would be kept as 1 and
    // differ here. The sign is tested first, since -1 cast to unsigned would equal
    // 18446744073709551615. A fraction or a string never matches, so it must have left the
    // default.
    bool same = value->is_number_unsigned() ? kept >= 0 && value->get<uint64_t>() == static_cast<uint64_t>(kept)
                : value->is_number_integer() ? value->get<int64_t>() == kept
                                             : false;
    Fuzz::Check(same, path + " is not the file's number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::InstallQuietLog();
    // Built with its length, so NUL bytes inside the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto config = Platform::AdsSandboxConfig::Parse(text, "fuzz.json");

    const auto& admob = config.admob;
    CheckSeconds(admob.initialize.latency, "admob.initialize.latency");
    CheckFullScreen(admob.appOpen);
    CheckFullScreen(admob.interstitial);
    CheckFullScreen(admob.rewarded);
    CheckSeconds(admob.banner.latency, "admob.banner.latency");
    Fuzz::Check(admob.banner.failFirst >= 0, "admob.banner.fail_first is negative");
    CheckSeconds(admob.native.latency, "admob.native.latency");
    Fuzz::Check(admob.native.failFirst >= 0, "admob.native.fail_first is negative");

    const auto& quarlo = config.quarlo;
    CheckSeconds(quarlo.initialize.latency, "quarlo.initialize.latency");
    CheckQuarlo(quarlo.interstitial);
    CheckQuarlo(quarlo.rewarded);
    CheckSeconds(quarlo.banner.latency, "quarlo.banner.latency");

    // With exceptions off, broken text gives a discarded value that is not an object. CheckInteger
    // then finds no key and insists on the defaults.
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    // A default-made config supplies the expected values, so the full-screen checks follow any
    // change to them.
    const Platform::AdmobFullScreenConfig fullScreenDefaults;
    const std::pair<const char*, const Platform::AdmobFullScreenConfig*> fullScreens[] = {
        {"app_open", &admob.appOpen}, {"interstitial", &admob.interstitial}, {"rewarded", &admob.rewarded}};
    for (auto& [format, c] : fullScreens) {
        CheckInteger(file, "admob", format, "fail_first", c->failFirst, fullScreenDefaults.failFirst);
        CheckInteger(file, "admob", format, "error_code", c->errorCode, fullScreenDefaults.errorCode);
    }
    // Banner and native are compared with a literal 0, which has to match the defaults in their
    // config types.
    CheckInteger(file, "admob", "banner", "fail_first", admob.banner.failFirst, 0);
    CheckInteger(file, "admob", "banner", "error_code", admob.banner.errorCode, 0);
    CheckInteger(file, "admob", "native", "fail_first", admob.native.failFirst, 0);
    CheckInteger(file, "admob", "native", "error_code", admob.native.errorCode, 0);
    return 0;
}
