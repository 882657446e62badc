#include "engine/physics/sweep_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

// An unsigned key in the order of the floats: the sign bit flipped for
// positives, all bits for negatives. Adding +0 turns -0 into +0, so the two
// zeros tie, as they compare.
uint32_t KeyOf(float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value + 0.0f);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// A stable sort by key, one digit of the key at a time from the lowest; a
// digit that all keys share is skipped. Tens of thousands of colliders are
// sorted in every step, where a comparison sort's many passes over the
// list cost several times as much.
void RadixSortByLow(std::vector<SweepList::Extent>& extents) {
    constexpr int DIGIT_BITS = 11;
    constexpr uint32_t BUCKETS = 1u << DIGIT_BITS;
    std::vector<SweepList::Extent> spare(extents.size());
    std::array<uint32_t, BUCKETS> counts;
    for (int shift = 0; shift < 32; shift += DIGIT_BITS) {
        counts.fill(0);
        for (const auto& e : extents) ++counts[(KeyOf(e.low) >> shift) & (BUCKETS - 1)];
        if (std::find(counts.begin(), counts.end(), extents.size()) != counts.end()) continue;
        uint32_t start = 0;
        for (uint32_t& count : counts) start += std::exchange(count, start);
        for (const auto& e : extents) spare[counts[(KeyOf(e.low) >> shift) & (BUCKETS - 1)]++] = e;
        extents.swap(spare);
    }
}

}  // namespace

void SweepList::Assign(std::vector<Extent> extents) {
    std::erase_if(extents, [](const Extent& e) { return std::isnan(e.low) || std::isnan(e.high); });
    _widest = 0;
    for (const auto& e : extents) _widest = std::max(_widest, e.high - e.low);
    RadixSortByLow(extents);
    _sorted = std::move(extents);
    _lastStart = 0;
}

size_t SweepList::FirstFrom(float low) {
    // Steps of doubling length from the last start bracket the place, which
    // a binary search then finds.
    const size_t n = _sorted.size();
    const size_t from = std::min(_lastStart, n);
    auto before = [&](size_t i) { return _sorted[i].low < low; };
    size_t first, last;  // the place lies in [first, last]
    if (from < n && before(from)) {
        size_t step = 1;
        while (from + step < n && before(from + step)) step *= 2;
        first = from + step / 2 + 1;
        last = std::min(from + step, n);
    } else {
        size_t step = 1;
        while (step <= from && !before(from - step)) step *= 2;
        first = step <= from ? from - step + 1 : 0;
        last = from - step / 2;
    }
    auto at = std::lower_bound(_sorted.begin() + first, _sorted.begin() + last, low,
                               [](const Extent& e, float value) { return e.low < value; });
    _lastStart = at - _sorted.begin();
    return _lastStart;
}

}  // namespace Engine
