#pragma once
// DOS packed date-times (date in the high 16 bits, time in the low 16, two-second steps)
// and the day-count date-times of disk records (days since 30 December 1899).

#include <QDate>
#include <QTime>

#include <cstdint>

namespace quorvex
{

// The packed value of fields the caller has checked: year 1980.., month 1..12, day 1..31,
// hour 0..23, minute 0..59, second 0..59 (kept in two-second steps).
constexpr uint32_t PackDosFields(int year, int month, int day, int hour, int minute, int second)
{
    return uint32_t((year - 1980) << 9 | month << 5 | day) << 16 |
           uint32_t(hour << 11 | minute << 5 | second / 2);
}

struct TDosFields {
    int Year, Month, Day, Hour, Minute, Second;
};
// The fields as stored, unchecked: a damaged value gives a month of 0 or 13, say.
constexpr TDosFields UnpackDosFields(uint32_t packed)
{
    return {int(packed >> 25) + 1980, int(packed >> 21) & 15, int(packed >> 16) & 31,
            int(packed >> 11) & 31,   int(packed >> 5) & 63,  int(packed & 31) * 2};
}

// Midnight of date; 0 for years outside 1980..2099.
uint32_t PackDosDate(const QDate& date);
uint32_t PackDosDateTime(const QDate& date, const QTime& time);
// The packed form of a day-count date-time; 0 outside 1980..2099.
uint32_t DosFromDayCount(double days);
// The time of day of a packed value, as a fraction of a day.
double DosTimeOfDay(uint32_t packed);
double DayCountTimeOfDay(double days);
double TimeOfDayFraction(const QTime& time);

QDate DosDate(uint32_t packed); // invalid for 0 or damaged values
QTime DosTime(uint32_t packed);

} // namespace quorvex
