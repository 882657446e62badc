/*
 * Turns JSON text into the slide positions and durations that the page animation uses, falling
 * back value by value. Both entry points end in ParsePageAnimationData, which starts from a fully
 * defaulted result and overwrites what it can read. The small readers report success as a bool and
 * write their output only after the whole value has been checked, and ReadField turns a failure
 * into a warning. Bad data is therefore reported in the log and does not stop the caller.
 */
#include "shell/page_animation_data.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/log.h"

namespace {

using Json = nlohmann::json;

// Both elements are checked before `out` is touched, so [1, "a"] is refused whole and cannot leave
// a new x beside an old y.
bool ReadVector(const Json& node, Engine::Vector2& out) {
    if (!node.is_array() || node.size() != 2 || !node[0].is_number() || !node[1].is_number()) return false;
    out = {node[0].get<float>(), node[1].get<float>()};
    return true;
}

// Reads one value of `object` into `out`; a missing or bad value keeps `out`
// and gives a warning naming it.
template <class Reader, class T>
void ReadField(const Json& object, const std::string& key, const std::string& path, const std::string& source,
               T& out, Reader read) {
    // The end test must come first, since `read` dereferences the iterator.
    auto it = object.find(key);
    if (it == object.end() || !read(*it, out))
        Engine::Log::Warning("Page animation data " + source + ": " + path + key +
                             " is missing or not understood; the default is used");
}

// Zero is accepted; a negative number is refused rather than clamped, so -1 leaves the default in
// place.
bool ReadDuration(const Json& node, float& out) {
    if (!node.is_number() || node.get<float>() < 0) return false;
    out = node.get<float>();
    return true;
}

PositionAnimationParameter ReadParameter(const Json& parameters, const std::string& key, const std::string& source,
                                         const PositionAnimationParameter& fallback) {
    // Start and end are seeded separately from the fallback. A CloseAnimationParameter holding
    // only a start of [2, 0] gives (2, 0) to (-1, 0), with the end taken from SideSlides.
    Engine::Vector2 start = fallback.AnimationStartPosition();
    Engine::Vector2 end = fallback.AnimationEndPosition();
    auto it = parameters.find(key);
    const std::string path = "PositionAnimationParameters." + key;
    if (it == parameters.end() || !it->is_object()) {
        Engine::Log::Warning("Page animation data " + source + ": " + path +
                             " is missing or not understood; the default is used");
        return fallback;
    }
    ReadField(*it, "AnimationStartPosition", path + ".", source, start, ReadVector);
    ReadField(*it, "AnimationEndPosition", path + ".", source, end, ReadVector);
    return {start, end};
}

}  // namespace

PageAnimationData ParsePageAnimationData(const std::string& text, const std::string& source) {
    PageAnimationData data;
    // With exceptions turned off, malformed text yields a discarded value, which is not an object,
    // so it takes the same branch as a valid array or number.
    Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        Engine::Log::Error("Page animation data " + source + " is not a JSON object; the defaults are used");
        return data;
    }
    ReadField(root, "PageAnimatorDuration", "", source, data.pageAnimatorDuration, ReadDuration);

    const PositionAnimationParameters defaults = data.parameters;
    auto it = root.find("PositionAnimationParameters");
    if (it == root.end() || !it->is_object()) {
        Engine::Log::Warning("Page animation data " + source +
                             ": PositionAnimationParameters is missing or not understood; the default is used");
        return data;
    }
    const Json& p = *it;
    // The two durations are independent: a file with PageAnimatorDuration 1 and no
    // AnimationDuration gives 1 and 0.4.
    float assetDuration = defaults.AnimationDuration();
    ReadField(p, "AnimationDuration", "PositionAnimationParameters.", source, assetDuration, ReadDuration);
    // The four sets share one type, so a swapped pair would still compile; keep the constructor's
    // order. C++ does not fix the order in which arguments are evaluated, so the order of their
    // warnings may vary.
    data.parameters = PositionAnimationParameters(
        ReadParameter(p, "OpenAnimationParameter", source, defaults.OpenAnimationParameter()),
        ReadParameter(p, "CloseAnimationParameter", source, defaults.CloseAnimationParameter()),
        ReadParameter(p, "ReturnOpenAnimationParameter", source, defaults.ReturnOpenAnimationParameter()),
        ReadParameter(p, "ReturnCloseAnimationParameter", source, defaults.ReturnCloseAnimationParameter()),
        assetDuration);
    return data;
}

PageAnimationData ReadPageAnimationData(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Engine::Log::Error("Page animation data " + path + " cannot be read; the defaults are used");
        return {};
    }
    std::ostringstream text;
    // An empty file leaves `text` empty, which the parser then reports as not a JSON object.
    text << file.rdbuf();
    return ParsePageAnimationData(text.str(), path);
}
