// The mask match, size entries, extension lists, mask cleaning and DOS date packing.
#include "base/DosDateTime.h"
#include "search/ExtensionList.h"
#include "search/MaskMatch.h"
#include "search/SearchValidation.h"
#include "search/SizeValue.h"

#include <gtest/gtest.h>

using namespace quorvex;

// Each case pairs a name with a mask. The table expects case to be ignored, also for É. A question
// mark must take exactly one character, and "*." must match only names without a dot. A star takes
// the rest of the part it stands in, so "A.B.TXT" misses "*.TXT", "a.tar.gz" misses "*.GZ" and
// BANANA.TXT misses "*A.TXT".
TEST(MaskMatch, Table)
{
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"README", "*.*", true},
        {"A.TXT", "*.*", true},
        {"README", "*.", true},
        {"A.TXT", "*.", false},
        {"A.B.TXT", "*.TXT", false},
        {"BANANA.TXT", "*A.TXT", false},
        {"A", "A?", false},
        {"AB", "A?", true},
        {"readme.txt", "R*.TXT", true},
        {"README.TXT", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"ABC", "A*", true},
        {"ABC", "*C", true},
        {"ABC", "*D", false},
        {"ABC", "ABC", true},
        {"ABCD", "ABC", false},
        {"ABC", "ABCD", false},
        {"a.tar.gz", "*.GZ", false},
        {"a.gz", "*.GZ", true},
        {"X.TXT", "?.TXT", true},
        {"NOEXT", "*.TXT", false},
        {"éclair.txt", "É*.TXT", true},
        {"ÄÖ", "??", true}, // two characters, not four bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskMatch(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.match)
            << c.name << " / " << c.mask;
}

TEST(MaskMatch, StoredWindows1252NameMatchesUnicodeMask)
{
    // The raw bytes are not UTF-8. MaskPattern prepares the mask so that the byte-string overload
    // still matches the accented letters without regard to case, while "ete" without accents does
    // not match.
    const std::string name = "\xC9T\xC9.TXT"; // ÉTÉ.TXT in Windows-1252, not valid UTF-8
    EXPECT_TRUE(MaskMatch(std::string_view(name), MaskPattern(QStringLiteral("été.*"))));
    EXPECT_FALSE(MaskMatch(std::string_view(name), MaskPattern(QStringLiteral("ete.*"))));
}

// Each case gives the text and unit going in, the text and unit SizeValue writes back, and the
// byte count it returns; -1 marks a result past the int32 range. A fraction steps down one unit:
// 1.5 GB becomes 1536 MB, and 2047.999 MB times 1024 is 2097150.976 KB, cut to 2097150. In bytes
// the fraction is simply dropped, so 7.9 becomes 7. Bad or negative text becomes 0, and a comma
// works as the decimal point.
TEST(SizeValue, ConversionTable)
{
    struct Case {
        const char* text;
        int unit;
        const char* newText;
        int newUnit;
        int32_t bytes;
    } cases[] = {
        {"2.5", suGB, "2560", suMB, -1}, // 2560 MB is past 2 GB - 1
        {"1.5", suGB, "1536", suMB, 1536 * 1024 * 1024},
        {"1.5", suMB, "1536", suKB, 1536 * 1024},
        {"10", suKB, "10", suKB, 10240},
        {"7.9", suBytes, "7", suBytes, 7},
        {"2", suGB, "2", suGB, -1}, // 2 GB does not fit
        {"2047.999", suMB, "2097150", suKB, 2097150 * 1024},
        {"abc", suKB, "0", suKB, 0},
        {"", suBytes, "0", suBytes, 0},
        {"-5", suKB, "0", suKB, 0},
        {"1,5", suKB, "1536", suBytes, 1536},
        {"999999999", suBytes, "999999999", suBytes, 999999999},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        int unit = c.unit;
        EXPECT_EQ(SizeValue(text, unit), c.bytes) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.newText)) << c.text;
        EXPECT_EQ(unit, c.newUnit) << c.text;
    }
    // The 64-bit form has no 2 GB cap: 3 GB is 3 << 30, and a value too big for int64 saturates at
    // INT64_MAX.
    EXPECT_EQ(SizeValueBytes("3", suGB), int64_t(3) << 30);
    EXPECT_EQ(SizeValueBytes("999999999", suTB), INT64_MAX);
}

TEST(ExtensionList, BuildingAndNormalizing)
{
    // A list string puts a dot before each extension and 0x01 after it, dropping spaces, stars,
    // leading dots and empty entries. Normalizing keeps only the text after the last dot of each
    // entry. ExtensionKey upper-cases the last extension of a name into the same form, returns
    // empty for a name with no dot, and builds its result in buffer.
    EXPECT_EQ(ExtensionListString("txt, .DOC,*.htm"), QString(".txt\x01.DOC\x01.htm\x01"));
    EXPECT_EQ(ExtensionListString(" , ,"), QString());
    EXPECT_EQ(NormalizeExtensionText("*.TXT, doc"), QString("TXT,doc"));
    EXPECT_EQ(NormalizeExtensionText("a.b.c"), QString("c"));
    std::string buffer;
    EXPECT_EQ(ExtensionKey("notes.Txt", buffer), std::string(".TXT\x01"));
    EXPECT_EQ(ExtensionKey("TXT", buffer), std::string());
    EXPECT_EQ(ExtensionKey("a.tar.gz", buffer), std::string(".GZ\x01"));
}

TEST(CleanMask, Table)
{
    // Runs of stars merge, and a question mark that follows a star is dropped, yet "A?*B" keeps
    // the one standing before a star. Commas, slashes and backslashes are removed.
    EXPECT_EQ(CleanMask("**?*.TXT"), QString("*.TXT"));
    EXPECT_EQ(CleanMask(",/\\"), QString());
    EXPECT_EQ(CleanMask("A?*B"), QString("A?*B"));
    EXPECT_EQ(CleanMask("*?a"), QString("*a"));
    EXPECT_EQ(CleanMask("c:\\dir/*.*"), QString("c:dir*.*"));
}

TEST(DosTime, PackingAndDayCounts)
{
    // In the DOS format the date fills the upper 16 bits, so 1 Jan 1980 packs to 0x0021 there.
    // Dates outside the span the packer takes give 0.
    EXPECT_EQ(PackDosDate(QDate(1980, 1, 1)), 0x00210000u);
    EXPECT_EQ(PackDosDate(QDate(1979, 12, 31)), 0u);
    EXPECT_EQ(PackDosDate(QDate(2100, 1, 1)), 0u);
    const uint32_t packed = PackDosDateTime(QDate(2024, 5, 17), QTime(13, 45, 30));
    EXPECT_EQ(DosDate(packed), QDate(2024, 5, 17));
    EXPECT_EQ(DosTime(packed), QTime(13, 45, 30));
    // DosTimeOfDay returns the fraction of a day: 13:45:30 is 49530 seconds, divided by 86400.
    EXPECT_DOUBLE_EQ(DosTimeOfDay(packed), (13 * 3600 + 45 * 60 + 30) / 86400.0);
    // 45000.75 days after 30 Dec 1899 is 15 March 2023, 18:00.
    EXPECT_EQ(DosFromDayCount(45000.75), PackDosDateTime(QDate(2023, 3, 15), QTime(18, 0)));
    // A day count that lands before 1980 packs to 0 as well.
    EXPECT_EQ(DosFromDayCount(1000), 0u); // 1902
}
