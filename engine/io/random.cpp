/*
 * Draws repeatable random numbers from named streams. RandomSource mixes its seed with a stream's
 * name and creates the generator on first use, so the order in which streams are first requested
 * does not affect their draws.
 */
#include "engine/io/random.h"

#include <cmath>

namespace Engine {
namespace {

// FNV-1a, then a SplitMix64 step to spread the bits.
uint64_t DeriveSeed(uint64_t seed, const std::string& name) {
    uint64_t hash = 1469598103934665603ull ^ seed;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    hash += 0x9e3779b97f4a7c15ull;
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
    return hash ^ (hash >> 31);
}

}  // namespace

float RandomStream::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    // 2^24 + 1 evenly spaced steps so both ends can come out.
    constexpr uint64_t STEPS = (1u << 24);
    // Float holds each integer up to 2^24 exactly, so draw 0 gives t = 0 and draw 16777216 gives t
    // = 1.
    uint64_t draw = _engine() % (STEPS + 1);
    float t = static_cast<float>(draw) / static_cast<float>(STEPS);
    float value = min + (max - min) * t;
    return std::fmin(std::fmax(value, min), max);
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first: from -2147483648 to 2147483647 the span is 4294967295, too large for int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(_engine() % span));
}

std::string RandomStream::RandomFileName() {
    static constexpr char ALPHABET[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name(12, '.');
    for (int i = 0; i < 12; ++i) {
        if (i == 8) continue;
        name[i] = ALPHABET[_engine() % 36];
    }
    return name;
}

void RandomSource::SetSeed(uint64_t seed) {
    _seed = seed;
    // Destroys the streams, so references from Stream() must be fetched again.
    _streams.clear();
}

RandomStream& RandomSource::Stream(const std::string& name) {
    auto& stream = _streams[name];
    if (!stream) stream = std::make_unique<RandomStream>(DeriveSeed(_seed, name));
    return *stream;
}

}  // namespace Engine
