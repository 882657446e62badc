/*
 * Turns a linear progress into an eased one and converts curve identifiers to and from text.
 * Evaluate settles both ends itself, so the formulas in its switch see only t strictly between 0
 * and 1, and the helpers do no clamping of their own. The name table is indexed by enumerator
 * value: EaseName reads it directly, and ParseEase casts the matching index back.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Engine {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK_C1 = 1.70158f;
// About 2.595. Each half of InOutBack is drawn at half height; the larger constant keeps its
// overshoot near 0.1, as in InBack and OutBack.
constexpr float BACK_C2 = BACK_C1 * 1.525f;
// One more than BACK_C1, so that InBack's formula gives their difference, 1, at t = 1.
constexpr float BACK_C3 = BACK_C1 + 1.0f;
constexpr float ELASTIC_C4 = 2.0f * PI / 3.0f;
constexpr float ELASTIC_C5 = 2.0f * PI / 4.5f;

// Four arcs of one parabola, each shifted to its own low point and raised so that neighbours meet
// at 1, which works because n1 is d1 squared. For t = 0.5 the second arc applies: t becomes about
// -0.0455, and 7.5625 * 0.00207 + 0.75 gives about 0.7656.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// In, out and in-out of the power curves t^n.
float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPow(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5: for n = 3, 4 * 0.125 on the left and 1 - 1
    // / 2 on the right.
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(n)) / 2.0f;
}

// Must keep the order of Ease, since entry i names the enumerator of value i. The assertion below
// compares only the counts, so two swapped names would go unnoticed.
constexpr const char* NAMES[] = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InSine", "OutSine", "InOutSine",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
static_assert(std::size(NAMES) == static_cast<size_t>(Ease::InOutBounce) + 1);

}  // namespace

float Evaluate(Ease ease, float t) {
    // The formulas of InExpo at 0 and OutExpo at 1 miss the ends by 2^-10, about 0.001, so the
    // exact ends are returned here.
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InSine: return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine: return std::sin(t * PI / 2.0f);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        // Dips below zero until t passes BACK_C1 / BACK_C3, about 0.63: t = 0.5 gives about
        // -0.088.
        case Ease::InBack: return BACK_C3 * t * t * t - BACK_C1 * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + BACK_C3 * u * u * u + BACK_C1 * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (4.0f * t * t * ((BACK_C2 + 1.0f) * 2.0f * t - BACK_C2)) / 2.0f
                            : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((BACK_C2 + 1.0f) * (2.0f * t - 2.0f) + BACK_C2) +
                               2.0f) /
                                  2.0f;
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ELASTIC_C4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ELASTIC_C4) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_C5)) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_C5)) / 2.0f +
                                  1.0f;
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumeration, which is treated as linear, matching
    // EaseName's fallback.
    return t;
}

const char* EaseName(Ease ease) {
    auto index = static_cast<size_t>(ease);
    return index < std::size(NAMES) ? NAMES[index] : "Linear";
}

// The match is exact and case-sensitive: "linear" or an empty name gives no value.
std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < std::size(NAMES); ++i)
        if (name == NAMES[i]) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace Engine
