#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace Engine {

// One consumer's random numbers. Streams are derived from the run's seed and
// the consumer's name, so one consumer's draws never shift another's.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed) : _engine(seed) {}

    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int maxExclusive);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    // A random file name of the shape abcdefgh.ijk (lower-case letters and digits).
    std::string RandomFileName();

private:
    std::mt19937_64 _engine;
};

// The streams of one run.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) : _seed(seed) {}

    uint64_t Seed() const { return _seed; }
    // Reseeds; existing streams start over from the new seed.
    void SetSeed(uint64_t seed);
    // The named stream, created on first use and kept for the run.
    RandomStream& Stream(const std::string& name);

private:
    uint64_t _seed;
    std::map<std::string, std::unique_ptr<RandomStream>> _streams;
};

}  // namespace Engine
