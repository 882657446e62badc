/*
 * Turns JSON text into an AdsSandboxConfig by overwriting only the fields whose keys hold a usable
 * value, so absent or bad keys keep the defaults the struct starts with. Load reads a file and
 * hands its text to Parse, which walks the document through nested SectionReaders. The Read
 * functions pair keys with fields, while each reader remembers which keys were asked for. Its
 * Finish has to come last, because it warns about the keys nobody asked for.
 */
#include "platform/ads_sandbox_config.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/log.h"

namespace Platform {
namespace {

using Json = nlohmann::json;

// Reads one JSON object of the file into a config struct. Each key is looked
// up by the field readers; a key nobody reads, or a value a reader does not
// understand, gives one warning with the key's dotted path.
class SectionReader {
public:
    // A null `json` stands for an absent section: every lookup finds nothing, the fields keep
    // their values and Finish stays silent.
    SectionReader(const Json* json, std::string path, std::string source)
        : _json(json), _path(std::move(path)), _source(std::move(source)) {}

    // Opens the section `key` (warns when it is there but not an object).
    SectionReader Section(const char* key) {
        // Taking the key marks the section as known, so the parent's Finish does not report it as
        // well.
        const Json* value = Take(key);
        if (value && !value->is_object()) {
            Warn(key);
            // Treated as absent from here on, so a wrong section gives one warning rather than one
            // for each key expected in it.
            value = nullptr;
        }
        return SectionReader(value, Join(key), _source);
    }

    // Takes finite numbers from 0 up, whole or fractional; -1 or the string "2" warns and leaves
    // `out` as it was.
    void Number(const char* key, double& out) {
        const Json* value = Take(key);
        if (!value) return;
        if (value->is_number() && std::isfinite(value->get<double>()) && value->get<double>() >= 0)
            out = value->get<double>();
        else
            Warn(key);
    }
    // Null is a value of its own here: it empties `out`, whereas an absent key keeps the default.
    void OptionalNumber(const char* key, std::optional<double>& out) {
        const Json* value = Take(key);
        if (!value) return;
        if (value->is_null())
            out.reset();
        else if (value->is_number() && std::isfinite(value->get<double>()) && value->get<double>() >= 0)
            out = value->get<double>();
        else
            Warn(key);
    }
    // `nonNegative` matters only below zero: -1 is accepted as an error code but refused for
    // "fail_first". 3000000000 is above INT32_MAX and 2.0 is parsed as a floating-point number, so
    // both warn.
    void Integer(const char* key, int& out, bool nonNegative) {
        const Json* value = Take(key);
        if (!value) return;
        // Unsigned numbers are checked as such: read as int64_t, those above
        // its range would wrap to negative values.
        bool fits = value->is_number_unsigned()
                        ? value->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                        : value->is_number_integer() && (!nonNegative || value->get<int64_t>() >= 0) &&
                              value->get<int64_t>() <= INT32_MAX && value->get<int64_t>() >= INT32_MIN;
        if (fits)
            out = static_cast<int>(value->get<int64_t>());
        else
            Warn(key);
    }
    void Bool(const char* key, bool& out) {
        const Json* value = Take(key);
        if (!value) return;
        if (value->is_boolean())
            out = value->get<bool>();
        else
            Warn(key);
    }
    void String(const char* key, std::string& out) {
        const Json* value = Take(key);
        if (!value) return;
        if (value->is_string())
            out = value->get<std::string>();
        else
            Warn(key);
    }
    // Null clears the value, while an empty string is stored as a present one.
    void OptionalString(const char* key, std::optional<std::string>& out) {
        const Json* value = Take(key);
        if (!value) return;
        if (value->is_null())
            out.reset();
        else if (value->is_string())
            out = value->get<std::string>();
        else
            Warn(key);
    }
    // One of the named words.
    template <class T>
    void Word(const char* key, T& out, const std::map<std::string, T>& words) {
        // An unlisted word and a value that is not a string both end at the one warning below.
        // Matching is exact, so "Fill" is not "fill".
        const Json* value = Take(key);
        if (!value) return;
        if (value->is_string()) {
            auto it = words.find(value->get<std::string>());
            if (it != words.end()) {
                out = it->second;
                return;
            }
        }
        Warn(key);
    }

    // Warns about every key that no reader took.
    void Finish() {
        // Call this after the last read, Section calls included: a key not yet taken would be
        // reported although it is used later.
        if (!_json) return;
        for (auto it = _json->begin(); it != _json->end(); ++it)
            if (!_taken.count(it.key())) Warn(it.key().c_str());
    }

private:
    // Records the key even when it is absent or its value proves bad, so that a bad value is
    // warned about by its reader alone and not again by Finish.
    const Json* Take(const char* key) {
        if (!_json) return nullptr;
        _taken.insert({key, true});
        auto it = _json->find(key);
        return it == _json->end() ? nullptr : &*it;
    }
    // The root's path is empty, so its keys get no leading dot: "admob", then "admob.native", then
    // "admob.native.assets".
    std::string Join(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }
    void Warn(const std::string& key) const {
        Engine::Log::Warning("Ads sandbox " + _source + ": \"" + Join(key) +
                             "\" is not understood; using its default");
    }

    const Json* _json;
    std::string _path;
    std::string _source;
    // Keys asked for so far; being in the map is what counts.
    std::map<std::string, bool> _taken;
};

const std::map<std::string, SandboxLoad> LOAD_WORDS{
    {"fill", SandboxLoad::Fill}, {"no-fill", SandboxLoad::NoFill}, {"error", SandboxLoad::Error}};
const std::map<std::string, SandboxShow> SHOW_WORDS{{"ok", SandboxShow::Ok}, {"fail", SandboxShow::Fail}};
// These two tables turn words into bools: "skipped" in the file becomes false in the `completed`
// field.
const std::map<std::string, bool> FORM_WORDS{{"required", true}, {"not-required", false}};
const std::map<std::string, bool> COMPLETION_WORDS{{"completed", true}, {"skipped", false}};

// `rewarded` decides whether the two reward keys are read. In "app_open" and "interstitial" they
// stay untaken, so Finish warns about them there.
void ReadAdmobFullScreen(SectionReader section, AdmobFullScreenConfig& out, bool rewarded) {
    section.Word("load", out.load, LOAD_WORDS);
    section.Number("latency", out.latency);
    section.Integer("fail_first", out.failFirst, true);
    section.Integer("error_code", out.errorCode, false);
    section.String("error_message", out.errorMessage);
    section.Word("show", out.show, SHOW_WORDS);
    section.String("display_error", out.displayError);
    section.OptionalNumber("auto_close", out.autoClose);
    if (rewarded) {
        section.Bool("reward", out.reward);
        section.Number("reward_after", out.rewardAfter);
    }
    section.Finish();
}

// Each section is finished on its own, and `admob` last, once all its sections have been taken.
void ReadAdmob(SectionReader admob, AdmobSandboxConfig& out) {
    {
        SectionReader s = admob.Section("initialize");
        s.Number("latency", out.initialize.latency);
        s.Bool("complete", out.initialize.complete);
        s.Finish();
    }
    {
        SectionReader s = admob.Section("consent");
        s.Word("form", out.consent.formRequired, FORM_WORDS);
        s.OptionalString("update_error", out.consent.updateError);
        s.OptionalString("form_error", out.consent.formError);
        s.Finish();
    }
    ReadAdmobFullScreen(admob.Section("app_open"), out.appOpen, false);
    ReadAdmobFullScreen(admob.Section("interstitial"), out.interstitial, false);
    ReadAdmobFullScreen(admob.Section("rewarded"), out.rewarded, true);
    {
        SectionReader s = admob.Section("banner");
        s.Word("load", out.banner.load, LOAD_WORDS);
        s.Number("latency", out.banner.latency);
        s.Integer("fail_first", out.banner.failFirst, true);
        s.Integer("error_code", out.banner.errorCode, false);
        s.String("error_message", out.banner.errorMessage);
        s.Finish();
    }
    {
        SectionReader s = admob.Section("native");
        s.Word("load", out.native.load, LOAD_WORDS);
        s.Number("latency", out.native.latency);
        s.Integer("fail_first", out.native.failFirst, true);
        s.Integer("error_code", out.native.errorCode, false);
        s.String("error_message", out.native.errorMessage);
        // Opened from `s`, so its warnings carry paths such as "admob.native.assets.icon"; it has
        // to be opened before s.Finish(), which would otherwise report "assets".
        SectionReader assets = s.Section("assets");
        assets.Bool("ad_choices", out.native.assets.adChoices);
        assets.Bool("icon", out.native.assets.icon);
        assets.Bool("image", out.native.assets.image);
        assets.Bool("advertiser", out.native.assets.advertiser);
        assets.Bool("body", out.native.assets.body);
        assets.OptionalString("call_to_action", out.native.assets.callToAction);
        assets.Finish();
        s.Finish();
    }
    admob.Finish();
}

// The keys differ from the AdMob ones: the error is a string under "error", not a number under
// "error_code", and "fail_first" is not read, so it draws a warning here.
void ReadQuarloFullScreen(SectionReader section, QuarloFullScreenConfig& out) {
    section.Word("load", out.load, LOAD_WORDS);
    section.Number("latency", out.latency);
    section.String("error", out.error);
    section.String("error_message", out.errorMessage);
    section.Word("show", out.show, SHOW_WORDS);
    section.String("show_error", out.showError);
    section.String("show_message", out.showMessage);
    section.Word("completion", out.completed, COMPLETION_WORDS);
    section.OptionalNumber("auto_close", out.autoClose);
    section.Finish();
}

void ReadQuarlo(SectionReader quarlo, QuarloSandboxConfig& out) {
    {
        SectionReader s = quarlo.Section("initialize");
        s.Number("latency", out.initialize.latency);
        s.Bool("fails", out.initialize.fails);
        s.String("error", out.initialize.error);
        s.String("message", out.initialize.message);
        s.Finish();
    }
    ReadQuarloFullScreen(quarlo.Section("interstitial"), out.interstitial);
    ReadQuarloFullScreen(quarlo.Section("rewarded"), out.rewarded);
    {
        SectionReader s = quarlo.Section("banner");
        s.Word("load", out.banner.load, LOAD_WORDS);
        s.Number("latency", out.banner.latency);
        // Only the message is read for this banner; an "error" key like that of the full-screen
        // sections gives a warning.
        s.String("error_message", out.banner.errorMessage);
        s.Finish();
    }
    quarlo.Finish();
}

}  // namespace

AdsSandboxConfig AdsSandboxConfig::Load(const std::string& path) {
    // Binary mode passes the bytes to the parser without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Warning("Ads sandbox file " + path + " cannot be read; using the defaults");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // The path doubles as the source name shown in the parser's warnings.
    return Parse(text.str(), path);
}

AdsSandboxConfig AdsSandboxConfig::Parse(const std::string& text, const std::string& source) {
    AdsSandboxConfig config;
    // The last argument turns exceptions off: malformed text yields a discarded value, caught by
    // the next test, instead of a throw.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Warning("Ads sandbox file " + source + " is not a JSON object; using the defaults");
        return config;
    }
    // The readers hold pointers into `json`, so it must stay alive and unchanged until the root is
    // finished.
    SectionReader root(&json, "", source);
    ReadAdmob(root.Section("admob"), config.admob);
    ReadQuarlo(root.Section("quarlo"), config.quarlo);
    root.Finish();
    return config;
}

}  // namespace Platform
