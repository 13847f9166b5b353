/*
 * Returns the local offset from UTC in seconds at the given Unix time, or 0 when conversion fails.
 */
#include "platform/LocalTime.h"

#include <ctime>

namespace quorvex
{

int64_t LocalUtcOffsetAt(int64_t unixSeconds)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

} // namespace quorvex
