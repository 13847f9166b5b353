/*
 * Converts between Qt dates and times, DOS packed values and day-count doubles, with the header's
 * PackDosFields and UnpackDosFields doing the bit layout. Dates outside 1980..2099 pack to 0,
 * which serves as "no date".
 */
#include "base/DosDateTime.h"

#include <cmath>

namespace quorvex
{

uint32_t PackDosDate(const QDate& date)
{
    // The range check keeps year - 1980 within 0..119 before it is shifted into the date field.
    if (!date.isValid() || date.year() < 1980 || date.year() > 2099) return 0;
    return PackDosFields(date.year(), date.month(), date.day(), 0, 0, 0);
}

uint32_t PackDosDateTime(const QDate& date, const QTime& time)
{
    const uint32_t day = PackDosDate(date);
    // An invalid time keeps the midnight date rather than dropping the whole value.
    if (!day || !time.isValid()) return day;
    return PackDosFields(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                         time.second());
}

uint32_t DosFromDayCount(double days)
{
    // Negative, non-finite or huge counts give 0; the 1e6 cap keeps addDays and the later casts in
    // range.
    if (!std::isfinite(days) || days < 0 || days > 1e6) return 0;
    const double whole = std::floor(days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    // Rounds to the nearest second. A count of 0.9999999 of a day gives 86400.49, then 86400,
    // which is clamped to 86399 so the value stays on the same date.
    const int seconds = static_cast<int>((days - whole) * 86400.0 + 0.5);
    return PackDosDateTime(date, QTime(0, 0).addSecs(seconds >= 86400 ? 86399 : seconds));
}

double DosTimeOfDay(uint32_t packed)
{
    const TDosFields f = UnpackDosFields(packed);
    return (f.Hour * 3600 + f.Minute * 60 + f.Second) / 86400.0;
}

double DayCountTimeOfDay(double days)
{
    if (!std::isfinite(days)) return 0;
    // fabs keeps the fraction positive for negative counts: -2.25 gives 0.25.
    return std::fabs(days - std::trunc(days));
}

double TimeOfDayFraction(const QTime& time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

QDate DosDate(uint32_t packed)
{
    const TDosFields f = UnpackDosFields(packed);
    // A damaged month such as 0 or 13 makes QDate invalid rather than wrapping.
    return QDate(f.Year, f.Month, f.Day);
}

QTime DosTime(uint32_t packed)
{
    const TDosFields f = UnpackDosFields(packed);
    return QTime(f.Hour, f.Minute, f.Second);
}

} // namespace quorvex
