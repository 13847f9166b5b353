// ARC listings of archives made by the real archiver, compared with what `arc v` said about
// them; PAK archives and the end marker on archives put together from the description.

#include "ExpectedListing.h"
#include "HandBuilt.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

namespace
{

// The ARC fixture folder. Each archive's `arc v` listing sits beside it under the same name plus
// ".arc-v.txt".
QString Arc(const char* name)
{
    return FixtureIn("arc", name);
}

// `arc v` lines: name, length, stowage, saving, size now, "5 Mar 24", "12:34p", CRC.
std::vector<TExpected> ParseArcV(const QString& file)
{
    // Captures in order: 1 name, 2 length (unpacked), 3 stowage, 4 size now (packed), 5 day, 6
    // month name, 7 two-digit year, 8 hour, 9 minute, 10 a or p, 11 four hex CRC digits. Header,
    // rule and total lines fail the match and are skipped.
    static const QRegularExpression line(QStringLiteral(
        "^(\\S+) +(\\d+) +(\\S+) +\\d+% +(\\d+) +(\\d+) (\\w{3}) (\\d\\d) +(\\d+):(\\d\\d)([ap]) "
        "+([0-9a-f]{4})$"));
    std::vector<TExpected> out;
    for (const QString& text : FixtureLines(file)) {
        const auto m = line.match(text);
        if (!m.hasMatch()) continue;
        int hour = m.captured(8).toInt();
        // Turns the 12-hour clock into 24 hours: "1:05p" gives 13, while "12:34p" stays 12.
        if (m.captured(10) == "p" && hour != 12) hour += 12;
        // The year "24" becomes 2024. The date carries no seconds, e.g. "2024-03-05 12:34", which
        // ExpectListing accepts because it compares only the start of the formatted date.
        const QString date = QStringLiteral("20%1-%2-%3 %4:%5")
                                 .arg(m.captured(7))
                                 .arg(MonthNumber(m.captured(6)), 2, 10, QChar(u'0'))
                                 .arg(m.captured(5).toInt(), 2, 10, QChar(u'0'))
                                 .arg(hour, 2, 10, QChar(u'0'))
                                 .arg(m.captured(9));
        const QString stowage = m.captured(3);
        // The listing prints "--" for an uncompressed member, which is compared as "Stored". The
        // CRC is read as hex.
        out.push_back(Row(m.captured(1).toStdString(), m.captured(2).toLongLong(),
                          m.captured(4).toLongLong(), date.toStdString(),
                          stowage == "--" ? "Stored" : stowage.toStdString(),
                          m.captured(11).toUInt(nullptr, 16)));
    }
    return out;
}

} // namespace

TEST(ArcListing, MatchesTheArchiversListing)
{
    // The first member crunched or squashed, and (named .arc) stored or packed.
    for (const QString& file :
         {Arc("auto.arc"), Arc("squashed.arc"), FixtureIn("realworld", "stored1.arc"),
          FixtureIn("realworld", "packed1.arc"), FixtureIn("realworld", "allstore.arc")}) {
        SCOPED_TRACE(file.toStdString());
        const auto expected = ParseArcV(file + ".arc-v.txt");
        // An empty parse would let ExpectListing compare zero members and pass, so it stops the
        // test here.
        ASSERT_FALSE(expected.empty());
        const TListing got = ListArchive(file);
        EXPECT_EQ(got.Type, atARC);
        EXPECT_TRUE(got.Result);
        EXPECT_TRUE(got.Errors.empty());
        ExpectListing(got, expected);
        for (const auto& m : got.Members) {
            // Every member of these fixtures carries 32 in both attribute fields.
            EXPECT_EQ(m.Member.InternalAttr, 32);
            EXPECT_EQ(m.Member.ExternalAttr, 32u);
        }
    }
    // Stored first: named .arc it is an ARC archive; renamed, the content alone does not
    // tell.
    const TListing stored = ListArchive(Arc("stored.arc"));
    EXPECT_EQ(stored.Type, atARC);
    EXPECT_TRUE(stored.Errors.empty());
    ASSERT_EQ(stored.Members.size(), 1u);
    EXPECT_EQ(stored.Members[0].Member.MemberName, "tiny.txt");
    TScratch dir;
    // The same bytes under a name without ".arc" are not recognised: the type stays atUnknown,
    // with exactly one error code.
    const TListing renamed = ListArchive(dir.Write("stored.dat", ReadBytes(Arc("stored.arc"))));
    EXPECT_EQ(renamed.Type, atUnknown);
    EXPECT_EQ(renamed.Errors, std::vector<int>{25202});
}

TEST(ArcListing, EndsAtTheEndMarkerEvenIfBytesFollow)
{
    QByteArray bytes = ReadBytes(Arc("auto.arc"));
    bytes += ReadBytes(Arc("squashed.arc"));
    TScratch dir;
    // auto.arc is followed by squashed.arc. The four members expected are those before the first
    // end marker, so squashed.arc's bytes never become members.
    const TListing got = ListArchive(dir.Write("joined.arc", bytes));
    EXPECT_TRUE(got.Result);
    EXPECT_EQ(got.Members.size(), 4u);
}

TEST(ArcListing, PakMethodNamesAndTheOldStoredHeader)
{
    // PAK is recognised by a first member of method 10 or 11.
    std::vector<TBuiltArcMember> members;
    // Indexed by method number. Slot 0 is never read, since methods run 1 to 12, and method 12
    // falls past the table to "Unknown" at the check below.
    const char* const pakNames[] = {nullptr,    "Stored",   "Stored",   "RLE",
                                    "Squeezed", "FIXEDLEN", "FIXEDLEN", "FIXEDLEN",
                                    "VARIBLE",  "VARIBLE",  "Crushed",  "Distill"};
    // Method 10 comes first because the first member's method is what makes the archive PAK.
    for (int method : {10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
        TBuiltArcMember a;
        // Names like "M4.DAT" and data of method*3 bytes (for method 4, twelve 'e's), so each
        // member's sizes and CRC differ.
        a.Member = Built(QByteArray("M") + QByteArray::number(method) + ".DAT",
                         QByteArray(method * 3, char('a' + method)));
        a.Method = uint8_t(method);
        members.push_back(a);
    }
    TScratch dir;
    const TListing got = ListArchive(dir.Write("built.pak", ArcArchive(members, 2)));
    EXPECT_EQ(got.Type, atPAK);
    EXPECT_TRUE(got.Result);
    ASSERT_EQ(got.Members.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        const TArchiveMember& m = got.Members[i].Member;
        const int method = members[i].Method;
        SCOPED_TRACE(method);
        EXPECT_EQ(m.MemberName, members[i].Member.Name.toStdString());
        EXPECT_EQ(m.MethodName, method < 12 ? pakNames[method] : "Unknown");
        EXPECT_EQ(m.Method, method);
        EXPECT_EQ(m.PackedSize, method * 3);
        // The oldest stored form has no unpacked size of its own.
        EXPECT_EQ(m.UnpackedSize, method == 1 ? method * 3 : method * 6);
        EXPECT_EQ(m.CRC, Crc16Of(members[i].Member.Data));
        EXPECT_EQ(FormatArchiveDateTime(m.MemberDate), "2024-03-05 12:34:56");
    }
    // The same bytes as ARC give ARC's names.
    members.front().Method = 8;
    const TListing arc = ListArchive(dir.Write("built.arc", ArcArchive(members, 2)));
    EXPECT_EQ(arc.Type, atARC);
    ASSERT_EQ(arc.Members.size(), members.size());
    // Indexed by position, not by method: position 0 now holds method 8, and positions 10 and 11
    // hold methods 11 and 12.
    const char* const arcNames[] = {"Crunched", "Stored",   "Stored",   "Packed",
                                    "Squeezed", "crunched", "crunched", "crunched",
                                    "Crunched", "Squashed", "Pack11",   "Pack12"};
    for (size_t i = 0; i < members.size(); ++i)
        EXPECT_EQ(arc.Members[i].Member.MethodName, arcNames[i]);
}
