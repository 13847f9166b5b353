#pragma once
// The machine's time zone.

#include <cstdint>

namespace quorvex
{

// Seconds local time is ahead of UTC at that moment (seconds since 1970 UTC), daylight saving
// included; 0 when the system cannot say.
int64_t LocalUtcOffsetAt(int64_t unixSeconds);

} // namespace quorvex
