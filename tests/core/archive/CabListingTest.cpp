// Cabinet listings: cabinets made by the real archiver compared with what `gcab -l -v`
// said about them; sets of cabinets put together from the format's description.

#include "ExpectedListing.h"
#include "HandBuilt.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

namespace
{

QString Cab(const char* name)
{
    return FixtureIn("cab", name);
}

// `gcab -l -v` lines: name, size, date, time, attributes.
std::vector<std::pair<TExpected, uint32_t>> ParseGcab(const QString& file,
                                                      const std::string& method)
{
    // Lines that do not split into exactly five words, such as headers and blank lines, are
    // skipped.
    std::vector<std::pair<TExpected, uint32_t>> out;
    for (const QString& line : FixtureLines(file)) {
        const QStringList p = line.split(u' ', Qt::SkipEmptyParts);
        if (p.size() != 5) continue;
        const int64_t size = p[1].toLongLong();
        // gcab prints one size, so packed and unpacked are both expected to equal it. The CRC of 0
        // is checked as well, because ExpectListing skips only a negative CRC. The hex attributes
        // go in the pair's second half.
        out.push_back(
            {Row(p[0].toStdString(), size, size, (p[2] + ' ' + p[3]).toStdString(), method, 0),
             p[4].toUInt(nullptr, 16)});
    }
    return out;
}

// The listing plus the file and volume names handed to OnError, one pair per error, in the same
// order as Listing.Errors.
struct TCabListing {
    TListing Listing;
    std::vector<std::pair<QString, QString>> Requests; // FN and VolumeID of every error
};

// Works like ListArchive but also keeps OnError's arguments. OnRead stores each member with the
// offset and file number that Activate reports.
TCabListing ListCabinet(const QString& file)
{
    TCabListing out;
    TArchiveLister lister;
    lister.OnRead = [&](TArchiveLister& l, int32_t offset, int32_t filenum) {
        out.Listing.Members.push_back({l.Member(), offset, filenum});
    };
    lister.OnError = [&](TArchiveComponent&, const QString& fn, const QString& volume, int code) {
        out.Listing.Errors.push_back(code);
        out.Requests.push_back({fn, volume});
    };
    lister.SetArchiveFile(file);
    out.Listing.Result = lister.Activate();
    return out;
}

// Each file's data is its name plus " data". A nonzero last sets the final file's Folder; the
// tests pass 0xFFFE for the file that goes on into the next cabinet.
std::vector<TBuiltCabFile> Files(std::initializer_list<const char*> names, uint16_t last = 0)
{
    std::vector<TBuiltCabFile> files;
    for (const char* name : names)
        files.push_back({Built(name, QByteArray(name) + " data")});
    if (last) files.back().Folder = last;
    return files;
}

} // namespace

TEST(CabListing, MatchesTheArchiversListing)
{
    for (const auto& [name, method] : {std::pair{"stored.cab", "Stored"}, {"mszip.cab", "MSZIP"}}) {
        SCOPED_TRACE(name);
        const auto lines = ParseGcab(Cab(name) + ".gcab-lv.txt", method);
        // Each fixture's gcab listing holds four members, so a parse that drops lines fails here.
        ASSERT_EQ(lines.size(), 4u);
        std::vector<TExpected> expected;
        for (const auto& l : lines)
            expected.push_back(l.first);
        const TListing got = ListArchive(Cab(name));
        EXPECT_EQ(got.Type, atCAB);
        EXPECT_TRUE(got.Result);
        EXPECT_TRUE(got.Errors.empty());
        ExpectListing(got, expected);
        for (size_t i = 0; i < got.Members.size(); ++i) {
            const TArchiveMember& m = got.Members[i].Member;
            EXPECT_EQ(m.ExternalAttr, lines[i].second);
            // InternalAttr holds gcab's attribute value cut to 16 bits.
            EXPECT_EQ(m.InternalAttr, int16_t(lines[i].second));
            EXPECT_EQ(m.VersionMadeBy, 3);
            EXPECT_EQ(m.VersionNeeded, 1);
            EXPECT_EQ(m.Ratio, 0);
        }
    }
}

TEST(CabListing, ASetOfTwoCabinetsListsBoth)
{
    TScratch dir;
    // SET1 names SET2 as its next cabinet, and its last file, B.TXT, goes on there; SET2 names
    // SET1 as its previous one.
    const QString first =
        dir.Write("SET1.CAB", Cabinet(Files({"A.TXT", "B.TXT"}, 0xFFFE), 0, {}, "SET2.CAB"));
    const QString second =
        dir.Write("SET2.CAB", Cabinet(Files({"B.TXT", "C.TXT"}), 1, "SET1.CAB", {}, 1));
    // The file that spans both cabinets is listed in each: the scanner keeps one.
    TArchiveLister lister;
    std::vector<std::pair<std::string, QString>> seen;
    // Records the name with its method and the volume file it came from, which ties each member to
    // its cabinet.
    lister.OnRead = [&](TArchiveLister& l, int32_t, int32_t) {
        seen.push_back(
            {l.Member().MemberName + " " + l.Member().MethodName, l.State().VolumeFileName});
    };
    lister.SetArchiveFile(first);
    EXPECT_TRUE(lister.Activate());
    const std::vector<std::pair<std::string, QString>> expected = {
        {"A.TXT Stored", first},
        {"B.TXT Stored", first},
        {"B.TXT MSZIP", second},
        {"C.TXT MSZIP", second},
    };
    EXPECT_EQ(seen, expected);
    // MemberCount counts every listed entry, so B.TXT counts twice.
    EXPECT_EQ(lister.State().MemberCount, 4);

    // Names stored in another case are found all the same.
    ASSERT_TRUE(QFile::rename(second, QFileInfo(second).dir().filePath("set2.cab")));
    const TListing lower = ListArchive(first);
    EXPECT_EQ(lower.Members.size(), 4u);
}

TEST(CabListing, AMissingNextCabinetKeepsWhatWasListed)
{
    TScratch dir;
    const QString first =
        dir.Write("ONLY1.CAB", Cabinet(Files({"A.TXT", "B.TXT"}, 0xFFFE), 0, {}, "ONLY2.CAB"));
    const TCabListing got = ListCabinet(first);
    EXPECT_FALSE(got.Listing.Result);
    EXPECT_EQ(got.Listing.Members.size(), 2u);
    // Both codes come from the one missing cabinet. The first request carries the file and volume
    // name that was wanted.
    EXPECT_EQ(got.Listing.Errors, (std::vector<int>{25903, 25132}));
    ASSERT_EQ(got.Requests.size(), 2u);
    EXPECT_EQ(got.Requests[0], (std::pair<QString, QString>{"ONLY2.CAB", "DISK 2"}));

    // A next cabinet that is no cabinet is reported and ends the listing.
    dir.Write("ONLY2.CAB", "not a cabinet at all, not at all");
    const TCabListing bad = ListCabinet(first);
    EXPECT_EQ(bad.Listing.Members.size(), 2u);
    EXPECT_EQ(bad.Listing.Errors, std::vector<int>{25108});

    // A set that names a cabinet again ends there.
    const QString loop =
        dir.Write("LOOP.CAB", Cabinet(Files({"A.TXT"}), 0, "LOOP.CAB", "LOOP.CAB"));
    const TListing once = ListArchive(loop);
    EXPECT_EQ(once.Members.size(), 1u);
    EXPECT_TRUE(once.Result);
}

TEST(CabListing, MethodNamesAndHeaderErrors)
{
    TScratch dir;
    const struct {
        uint16_t type;
        const char* name;
    } cases[] = {{0, "Stored"}, {1, "MSZIP"},  {2, "Unknown"},     {3, "Unknown"},
                 {3487, "LZX"}, {5490, "LZX"}, {0x1503, "Unknown"}};
    // The same file name is rewritten for each case. Method keeps the raw type value cast to
    // int16, whatever name the listing gives.
    for (const auto& c : cases) {
        const TListing got = ListArchive(dir.Write("m.cab", Cabinet(Files({"A.TXT"}), c.type)));
        ASSERT_EQ(got.Members.size(), 1u);
        EXPECT_EQ(got.Members[0].Member.MethodName, c.name) << c.type;
        EXPECT_EQ(got.Members[0].Member.Method, int16_t(c.type));
    }
    // Reserved areas in the header and the folder entries are stepped over.
    const TListing reserved = ListArchive(
        dir.Write("r.cab", Cabinet(Files({"A.TXT", "B.TXT"}), 1, "P.CAB", {}, 1, true)));
    ASSERT_EQ(reserved.Members.size(), 2u);
    EXPECT_EQ(reserved.Members[1].Member.MemberName, "B.TXT");
    EXPECT_EQ(reserved.Members[1].Member.MethodName, "MSZIP");

    // The first data block cut off: nothing is listed.
    QByteArray cut = Cabinet(Files({"A.TXT"}));
    // Writes a position only four bytes before the end of the file into the 32-bit field at byte
    // 36, so the data block named in the comment cannot fit.
    PutU32(cut, 36, uint32_t(cut.size() - 4));
    const TListing none = ListArchive(dir.Write("cut.cab", cut));
    EXPECT_TRUE(none.Members.empty());
    EXPECT_EQ(none.Errors, std::vector<int>{25135});
}
