// The shared primitives of base/: byte order, DOS date-times, saturating arithmetic, and the
// places that pack DOS date-times through them.
#include "archive/ArchiveDates.h"
#include "base/ByteOrder.h"
#include "base/DosDateTime.h"
#include "base/Saturating.h"
#include "platform/FolderReader.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace quorvex
{
namespace
{

// The limits that the saturating cases clamp to.
constexpr int64_t Max = std::numeric_limits<int64_t>::max();
constexpr int64_t Min = std::numeric_limits<int64_t>::min();

TEST(ByteOrder, ReadsAndWritesLittleEndian)
{
    // Bytes 3 and 7 have their high bit set, so the signed reads come out negative and show that
    // sign comes from the last byte.
    const uint8_t bytes[8] = {0x01, 0x02, 0x03, 0x84, 0x05, 0x06, 0x07, 0x88};
    EXPECT_EQ(GetU16(bytes), 0x0201u);
    EXPECT_EQ(GetU32(bytes), 0x84030201u);
    EXPECT_EQ(GetI32(bytes), int32_t(0x84030201u));
    EXPECT_EQ(GetI64(bytes), int64_t(0x8807060584030201ull));

    // Writes the 8 bytes back, then overwrites parts of the same buffer: 2 bytes at 0 and 4 bytes
    // at 2, which do not overlap.
    uint8_t out[8] = {};
    PutI64(out, GetI64(bytes));
    EXPECT_EQ(0, memcmp(out, bytes, 8));
    PutU16(out, 0xBEEF);
    PutI32(out + 2, -2);
    EXPECT_EQ(GetU16(out), 0xBEEFu);
    EXPECT_EQ(GetI32(out + 2), -2);
    PutF64(out, -1.5);
    EXPECT_EQ(GetF64(out), -1.5);
}

TEST(DosDateTime, FieldsPackAndUnpack)
{
    // The cases cover the first DOS moment (month 1 and day 1 give 0x21 in the high half), a
    // typical value and the last year, 2107, with the highest even second.
    const struct {
        TDosFields Fields;
        uint32_t Packed;
    } cases[] = {
        {{1980, 1, 1, 0, 0, 0}, 0x00210000u},
        {{2024, 3, 5, 12, 34, 56}, (44u << 9 | 3 << 5 | 5) << 16 | (12u << 11 | 34 << 5 | 28)},
        {{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7Du},
    };
    for (const auto& c : cases) {
        const TDosFields& f = c.Fields;
        EXPECT_EQ(PackDosFields(f.Year, f.Month, f.Day, f.Hour, f.Minute, f.Second), c.Packed);
        const TDosFields back = UnpackDosFields(c.Packed);
        EXPECT_EQ(back.Year, f.Year);
        EXPECT_EQ(back.Month, f.Month);
        EXPECT_EQ(back.Day, f.Day);
        EXPECT_EQ(back.Hour, f.Hour);
        EXPECT_EQ(back.Minute, f.Minute);
        EXPECT_EQ(back.Second, f.Second);
    }
    // Odd seconds go down to the two-second step.
    EXPECT_EQ(PackDosFields(2000, 1, 1, 0, 0, 59), PackDosFields(2000, 1, 1, 0, 0, 58));
}

// The folder reader, the archive code and the search window pack through one routine: the
// same local moment gives the same value, each within the years it accepts.
TEST(DosDateTime, EveryPackerAgrees)
{
    // The cases include a leap day and odd seconds (59 and 1), which every packer must round the
    // same way.
    const QDateTime moments[] = {
        QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0)),
        QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(2024, 2, 29), QTime(7, 8, 10)),
        QDateTime(QDate(2099, 6, 15), QTime(12, 0, 1)),
    };
    for (const QDateTime& local : moments) {
        // PackDosDateTime is the reference. It returns 0 outside its years, so the assert stops a
        // moment that the reference itself rejects.
        const uint32_t expected = PackDosDateTime(local.date(), local.time());
        ASSERT_NE(expected, 0u) << local.toString().toStdString();
        EXPECT_EQ(uint32_t(DosDateTimeOf(local)), expected) << local.toString().toStdString();
        // Goes through seconds since the epoch, so this packer must convert back to the same local
        // moment.
        EXPECT_EQ(uint32_t(DosDateTimeFromUnix(local.toSecsSinceEpoch())), expected)
            << local.toString().toStdString();
        EXPECT_EQ(DosDate(expected), local.date());
        // The second is rounded down to even: 59 unpacks as 58.
        EXPECT_EQ(DosTime(expected),
                  QTime(local.time().hour(), local.time().minute(), local.time().second() / 2 * 2));
    }
    // Archives reach 2107; catalogs stop at 2099.
    const QDateTime late(QDate(2105, 1, 2), QTime(3, 4, 6));
    // DosDateTimeOf still packs 2105, while PackDosDateTime gives 0 for that year.
    EXPECT_EQ(uint32_t(DosDateTimeOf(late)), PackDosFields(2105, 1, 2, 3, 4, 6));
    EXPECT_EQ(PackDosDateTime(late.date(), late.time()), 0u);
}

TEST(Saturating, AddStopsAtTheLimits)
{
    const struct {
        int64_t A, B, Sum;
    } cases[] = {
        {1, 2, 3},
        {-5, 3, -2},
        {Max, 0, Max},
        {Max, 1, Max},
        {Max - 1, 1, Max},
        {Min, -1, Min},
        {Min + 1, -1, Min},
        {Min, Max, -1},
        {Max, Min, -1},
        {Max / 2 + 1, Max / 2 + 1, Max},
        {Min / 2 - 1, Min / 2, Min},
    };
    // Each pair is checked in both orders; Min + Max gives -1 without clamping.
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.A, c.B), c.Sum) << c.A << " + " << c.B;
        EXPECT_EQ(SaturatingAdd(c.B, c.A), c.Sum) << c.B << " + " << c.A;
    }
}

// Min * -1 clamps to Max. 3037000499 squared still fits in int64, while 3037000500 squared clamps.
// 2^32 * -2^31 is exactly Min, and the +1 case goes below Min and clamps.
TEST(Saturating, MulStopsAtTheLimitsWithTheProductsSign)
{
    const struct {
        int64_t A, B, Product;
    } cases[] = {
        {0, Min, 0},
        {6, -7, -42},
        {-6, -7, 42},
        {Max, 1, Max},
        {Max, -1, -Max},
        {Min, 1, Min},
        {Min, -1, Max},
        {int64_t(1) << 62, 2, Max},
        {int64_t(1) << 62, -2, Min},
        {-(int64_t(1) << 62), -2, Max},
        {int64_t(3037000499), int64_t(3037000499), int64_t(9223372030926249001)},
        {int64_t(3037000500), int64_t(3037000500), Max},
        {int64_t(1) << 32, -(int64_t(1) << 31), Min},
        {(int64_t(1) << 32) + 1, -(int64_t(1) << 31), Min},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingMul(c.A, c.B), c.Product) << c.A << " * " << c.B;
        EXPECT_EQ(SaturatingMul(c.B, c.A), c.Product) << c.B << " * " << c.A;
    }
}

} // namespace
} // namespace quorvex
