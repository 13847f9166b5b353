#include "platform/FolderReader.h"

#include "base/DosDateTime.h"
#include "platform/LocalTime.h"

#include <chrono>
#include <cstdint>

namespace quorvex
{

namespace
{

constexpr int64_t SecondsPerDay = 86400;

// The local offset changes at most on quarter hours, so one look at the time zone per quarter
// hour met is enough; a scan meets few of them.
int64_t LocalOffsetAt(int64_t seconds)
{
    struct TSlot {
        int64_t Bucket = INT64_MIN;
        int64_t Offset = 0;
    };
    thread_local TSlot cache[64];
    const int64_t bucket = seconds >= 0 ? seconds / 900 : -((-seconds + 899) / 900);
    TSlot& slot = cache[uint64_t(bucket) % 64];
    if (slot.Bucket != bucket) {
        slot.Bucket = bucket;
        slot.Offset = LocalUtcOffsetAt(bucket * 900);
    }
    return slot.Offset;
}

} // namespace

int32_t DosDateTimeFromUnix(int64_t seconds)
{
    // Beyond these the year cannot be in 1980..2099 whatever the zone.
    if (seconds < 315532800 - 2 * SecondsPerDay || seconds > 4102444800 + 2 * SecondsPerDay)
        return 0;
    const int64_t local = seconds + LocalOffsetAt(seconds);
    const int64_t day =
        local >= 0 ? local / SecondsPerDay : -((-local + SecondsPerDay - 1) / SecondsPerDay);
    const int64_t secs = local - day * SecondsPerDay;
    // The files of a folder mostly share a few days: the calendar is worked out once per day met.
    struct TDay {
        int64_t Day = INT64_MIN;
        uint32_t Packed = 0; // the date at midnight; 0 outside 1980..2099
    };
    thread_local TDay last;
    if (last.Day != day) {
        const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
        const int year = int(ymd.year());
        last.Day = day;
        last.Packed = year < 1980 || year > 2099 ? 0
                                                 : PackDosFields(year, int(unsigned(ymd.month())),
                                                                 int(unsigned(ymd.day())), 0, 0, 0);
    }
    if (last.Packed == 0) return 0;
    return int32_t(last.Packed | PackDosFields(1980, 0, 0, int(secs / 3600), int(secs / 60 % 60),
                                               int(secs % 60)));
}

} // namespace quorvex
