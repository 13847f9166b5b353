#pragma once
// 64-bit sums and products that stop at the limits instead of overflowing: sizes read from
// damaged or hostile files must not wrap around.

#include <cstdint>
#include <limits>

namespace quorvex
{

constexpr int64_t SaturatingAdd(int64_t a, int64_t b)
{
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    if (b > 0 && a > max - b) return max;
    if (b < 0 && a < min - b) return min;
    return a + b;
}

constexpr int64_t SaturatingMul(int64_t a, int64_t b)
{
    if (a == 0 || b == 0) return 0;
    const bool negative = (a < 0) != (b < 0);
    const uint64_t ua = a < 0 ? 0 - uint64_t(a) : uint64_t(a);
    const uint64_t ub = b < 0 ? 0 - uint64_t(b) : uint64_t(b);
    // A negative product reaches one further than a positive one.
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    if (ua > limit / ub)
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    const uint64_t product = ua * ub;
    return negative ? int64_t(0 - product) : int64_t(product);
}

} // namespace quorvex
