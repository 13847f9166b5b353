// Listings of archives made by the real archivers, compared with what the real listing
// tools (unzip -Zv, tar -tv, gzip -lv) reported for the same files.

#include "ListingHelpers.h"

#include "archive/ArchiveDates.h"
#include "archive/ArchiveSource.h"
#include "archive/PeResources.h"
#include "archive/ZipDirectory.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

namespace
{

// One entry as unzip -Zv described it. The -1 defaults stay in place when a line is missing and
// then fail the comparison, rather than match by chance.
struct TExpectedMember {
    std::string Name;
    int64_t Packed = -1, Unpacked = -1;
    uint32_t Crc = 0;
    std::string Date; // YYYY-MM-DD HH:MM:SS
    std::string Method;
    // MadeBy and Needed hold versions times ten, e.g. "3.0" becomes 30.
    int MadeBy = -1, Needed = -1, Internal = -1;
    uint32_t DosAttr = 0, UnixMode = 0;
    std::string Comment;
};

std::string Text(const QString& s)
{
    return s.toStdString();
}

// Returns the text after the first colon, trimmed, so "compression method: none (stored)" gives
// "none (stored)". A line without a colon gives an empty string.
QString FieldValue(const QString& line)
{
    const qsizetype colon = line.indexOf(u':');
    return colon < 0 ? QString() : line.mid(colon + 1).trimmed();
}

// Turns "2024 Mar 5 12:34:56" into "2024-03-05 12:34:56". Any other word count gives "?", which no
// formatted date equals.
std::string DosDate(const QString& value) // "2024 Mar 5 12:34:56"
{
    const QStringList p = value.split(u' ', Qt::SkipEmptyParts);
    if (p.size() != 4) return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%s-%02d-%02d %s", Text(p[0]).c_str(), MonthNumber(p[1]),
                  p[2].toInt(), Text(p[3]).c_str());
    return text;
}

// Entries of unzip -Zv output; folder entries left out, as the listing skips them.
std::vector<TExpectedMember> ParseUnzipZv(const QString& file, std::string& archiveComment)
{
    const QStringList lines = QString::fromUtf8(ReadBytes(file)).split(u'\n');
    std::vector<TExpectedMember> out;
    TExpectedMember* m = nullptr;
    // Lines between "comment begins" and "comment ends" are comment text. The archive comment's
    // marker line starts with '='; a member's does not.
    enum { None, ArchiveComment, MemberComment } in = None;
    QString deflateSubtype;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.contains(QLatin1String("comment begins"))) {
            in = line.startsWith(u'=') ? ArchiveComment : MemberComment;
            continue;
        }
        if (line.contains(QLatin1String("comment ends"))) {
            in = None;
            continue;
        }
        if (in != None) {
            // A member comment goes to the entry read last, so m must already be set by an entry
            // header.
            std::string& target = in == ArchiveComment ? archiveComment : m->Comment;
            // Comment lines are joined with "\n" and without the CR, which the test strips from
            // the listing side.
            if (!target.empty()) target += "\n";
            target += Text(line);
            continue;
        }
        if (line.startsWith(QLatin1String("Central directory entry #"))) {
            out.emplace_back();
            m = &out.back();
            // Past the dashes and a note on bytes before the entry, if any.
            qsizetype at = i + 2;
            while (at < lines.size() && (lines[at].trimmed().isEmpty() ||
                                         lines[at].contains(QLatin1String("There are an extra"))))
                ++at;
            m->Name = Text(lines.value(at).trimmed());
            continue;
        }
        if (!m) continue;
        const QString v = FieldValue(line);
        // Adding 0.5 before truncation keeps a value such as 2.9999 from "3.0" * 10 from becoming
        // 29.
        if (line.contains(QLatin1String("version of encoding software")))
            m->MadeBy = int(v.toDouble() * 10 + 0.5);
        else if (line.contains(QLatin1String("minimum software version required")))
            m->Needed = int(v.toDouble() * 10 + 0.5);
        else if (line.contains(QLatin1String("compression method:")))
            m->Method = v.startsWith(QLatin1String("none")) ? "Stored" : Text(v);
        else if (line.contains(QLatin1String("compression sub-type (deflation)"))) {
            const QString t = v;
            // The deflate sub-type line replaces the method name read from the earlier method
            // line. Any sub-type not named here counts as "DeflateN".
            m->Method = t == "maximum"     ? "DeflateX"
                        : t == "fast"      ? "DeflateF"
                        : t == "superfast" ? "DeflateS"
                                           : "DeflateN";
        } else if (line.contains(QLatin1String("(DOS date/time)")))
            m->Date = DosDate(v);
        else if (line.contains(QLatin1String("32-bit CRC value")))
            m->Crc = v.toUInt(nullptr, 16);
        else if (line.contains(QLatin1String("  compressed size:")))
            m->Packed = v.section(u' ', 0, 0).toLongLong();
        else if (line.contains(QLatin1String("uncompressed size:")))
            m->Unpacked = v.section(u' ', 0, 0).toLongLong();
        else if (line.contains(QLatin1String("apparent file type")))
            m->Internal = v == "text" ? 1 : 0;
        else if (line.contains(QLatin1String("Unix file attributes (")))
            m->UnixMode = line.section(u'(', 1).section(u' ', 0, 0).toUInt(nullptr, 8);
        else if (line.contains(QLatin1String("MS-DOS file attributes (")))
            m->DosAttr = line.section(u'(', 1).section(u' ', 0, 0).toUInt(nullptr, 16);
    }
    // Folder entries end in '/' and are dropped, since the listing skips them.
    std::erase_if(out,
                  [](const TExpectedMember& e) { return !e.Name.empty() && e.Name.back() == '/'; });
    return out;
}

// Listing names use '\' between folders; tools print '/'.
std::string Unix(std::string s)
{
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string WithoutCR(std::string s)
{
    std::erase(s, '\r');
    return s;
}

// Each test starts with a time zone bias of 0, so dates format as the UTC values that the tools
// printed.
class ArchiveFixtures : public ::testing::Test
{
protected:
    void SetUp() override { SetTimeZoneBiasSeconds(0); } // fixtures were made in UTC
};

} // namespace

TEST_F(ArchiveFixtures, ZipListingsMatchUnzip)
{
    // Zip64 records (zip -fz) and a shell script in front of the archive, as zip writes them.
    for (const QString& file :
         {Fixture("stored.zip"), Fixture("comments.zip"), Fixture("levels.zip"),
          Fixture("zip250.zip"), Fixture("sfx_tail.exe"), Fixture("sfx_strres32.exe"),
          Fixture("sfx_strres64.exe"), Fixture("dos_sfx.exe"), FixtureIn("realworld", "zip64.zip"),
          FixtureIn("realworld", "stub.zip")}) {
        SCOPED_TRACE(file.toStdString());
        std::string expectedComment;
        const auto expected = ParseUnzipZv(file + ".unzip-Zv.txt", expectedComment);
        const TListing got = ListArchive(file);
        EXPECT_TRUE(got.Result);
        EXPECT_TRUE(got.Errors.empty());
        EXPECT_EQ(WithoutCR(got.Comment), expectedComment);
        ASSERT_EQ(got.Members.size(), expected.size());
        // Member offsets must rise strictly through the directory, starting from any non-negative
        // offset.
        int32_t lastOffset = -1;
        for (size_t i = 0; i < expected.size(); ++i) {
            const TArchiveMember& m = got.Members[i].Member;
            const TExpectedMember& e = expected[i];
            SCOPED_TRACE(e.Name);
            EXPECT_EQ(Unix(m.MemberName), e.Name);
            // No name may keep a '/'; every folder separator must be turned into '\'.
            EXPECT_EQ(m.MemberName.find('/'), std::string::npos);
            EXPECT_EQ(m.PackedSize, e.Packed);
            EXPECT_EQ(m.UnpackedSize, e.Unpacked);
            EXPECT_EQ(m.CRC, e.Crc);
            EXPECT_EQ(FormatArchiveDateTime(m.MemberDate), e.Date);
            EXPECT_EQ(m.MethodName, e.Method);
            // Only the low byte is compared, because unzip prints the version alone; the high byte
            // holds the host.
            EXPECT_EQ(m.VersionMadeBy & 0xFF, e.MadeBy);
            EXPECT_EQ(m.VersionNeeded, e.Needed);
            // Only bit 0 of InternalAttr is compared: 1 for text, 0 otherwise.
            EXPECT_EQ(m.InternalAttr & 1, e.Internal);
            // The low byte of ExternalAttr holds the DOS attributes and the high 16 bits the Unix
            // mode, e.g. 0100644 << 16.
            EXPECT_EQ(m.ExternalAttr & 0xFF, e.DosAttr);
            EXPECT_EQ(m.ExternalAttr >> 16, e.UnixMode);
            EXPECT_EQ(m.MemberComment, e.Comment);
            // The ratio is computed from unzip's sizes cast to 32 bits, so it checks
            // CompressionRatio's input as well as its result.
            EXPECT_EQ(m.Ratio, CompressionRatio(uint32_t(e.Packed), uint32_t(e.Unpacked)));
            // File numbers count from 1 in listing order, after folder entries have been left out.
            EXPECT_EQ(got.Members[i].Filenum, int32_t(i + 1));
            EXPECT_GT(got.Members[i].Offset, lastOffset);
            lastOffset = got.Members[i].Offset;
        }
    }
}

TEST_F(ArchiveFixtures, CommentsAndDeflateOptions)
{
    const TListing got = ListArchive(Fixture("comments.zip"));
    ASSERT_EQ(got.Members.size(), 3u);
    // The archive comment keeps its CR LF between lines but has no line end after the last line.
    EXPECT_EQ(got.Comment, "Archive comment line 1\r\nline 2");
    EXPECT_EQ(got.Members[1].Member.MemberComment, "comment of a.txt"); // after an extra field
    EXPECT_EQ(got.Members[1].Member.CompressOption, 2);                 // -9: bit 1

    const TListing levels = ListArchive(Fixture("levels.zip"));
    ASSERT_EQ(levels.Members.size(), 4u);
    EXPECT_EQ(levels.Members[0].Member.CompressOption, 4); // -1: bit 2
    EXPECT_EQ(levels.Members[1].Member.CompressOption, 0);

    // Method 8's name depends on flag bits 1 and 2 only: flags 6 has both set and gives
    // "DeflateS", while flags 9 (bits 0 and 3) has neither and gives "DeflateN". Methods 9, 12 and
    // -1 have no name.
    const struct {
        int method;
        unsigned flags;
        const char* name;
    } names[] = {{0, 0, "Stored"},   {1, 0, "Shrunk"},   {2, 0, "Reduce-1"}, {5, 0, "Reduce-4"},
                 {6, 0, "Imploded"}, {7, 0, "Tokened"},  {8, 0, "DeflateN"}, {8, 2, "DeflateX"},
                 {8, 4, "DeflateF"}, {8, 6, "DeflateS"}, {8, 9, "DeflateN"}, {9, 0, "Unknown"},
                 {12, 0, "Unknown"}, {-1, 0, "Unknown"}};
    for (const auto& n : names)
        EXPECT_STREQ(TZipDirectory::MethodName(n.method, n.flags), n.name);
}

TEST_F(ArchiveFixtures, SelfExtractingProgramsAreFoundWhereTheyKeepTheArchive)
{
    // StartOffset counts bytes from 1, so each start is one past the 0-based place: 12345 gives
    // 12346, and the end of a 64-byte DOS image gives 65.
    const struct {
        const char* name;
        int32_t startOffset, embeddedBase;
    } cases[] = {
        {"sfx_strres32.exe", 12346, 12345}, // string resource 1 holds 12345
        {"sfx_strres64.exe", 12346, 12345},
        {"dos_sfx.exe", 65, 0}, // right after the 64-byte DOS image
    };
    for (const auto& c : cases) {
        TArchiveLister lister;
        lister.SetArchiveFile(Fixture(c.name));
        EXPECT_EQ(lister.ArcType(), atZipExe) << c.name;
        EXPECT_EQ(lister.State().StartOffset, c.startOffset) << c.name;
        EXPECT_EQ(lister.State().EmbeddedBase, c.embeddedBase) << c.name;
    }
    // The tail search: the start is the first local header's offset, stored adjusted by zip -A.
    TArchiveLister tail;
    tail.SetArchiveFile(Fixture("sfx_tail.exe"));
    EXPECT_EQ(tail.ArcType(), atZipExe);
    const QByteArray exe = ReadBytes(Fixture("sfx_tail.exe"));
    // mid(StartOffset - 1) turns the 1-based start into a 0-based index, where the local header's
    // signature must sit.
    EXPECT_EQ(exe.mid(tail.State().StartOffset - 1, 4), QByteArray("PK\x03\x04"));
    EXPECT_EQ(tail.State().EmbeddedBase, 0);
}

TEST_F(ArchiveFixtures, ExecutableSearchStopsAndGaps)
{
    TScratch dir;
    const QByteArray exe = ReadBytes(Fixture("sfx_strres32.exe"));
    // The offset in string resource 1 is not below the file size: that search gives up.
    TArchiveLister lister;
    // Cut to 12345 bytes, the file is too short for the offset that its string resource holds.
    lister.SetArchiveFile(dir.Write("short.exe", exe.left(12345)));
    EXPECT_EQ(lister.ArcType(), atUnknown);
    // A failed search leaves StartOffset at 1, the file's first byte.
    EXPECT_EQ(lister.State().StartOffset, 1);

    // A format that cannot sit inside an executable ends the search as atNA.
    QByteArray gz = exe.left(12345) + ReadBytes(Fixture("notes.txt.gz"));
    lister.SetArchiveFile(dir.Write("gz.exe", gz));
    EXPECT_EQ(lister.ArcType(), atNA);

    // After the DOS image, an ARJ header may follow a 2-byte gap.
    QByteArray dos("MZ\x40\x00\x01\x00", 6);
    dos += QByteArray(58, '\0') + QByteArray("\x01\x02\x60\xea\x60\xea", 6) + QByteArray(100, '\0');
    lister.SetArchiveFile(dir.Write("arj.exe", dos));
    EXPECT_EQ(lister.ArcType(), atArjExe);
    // 67 in the 1-based count is three past the 64-byte image: the two-byte gap plus one.
    EXPECT_EQ(lister.State().StartOffset, 67);
}

TEST_F(ArchiveFixtures, TailSearchWindowFollowsZipCmntBufSize)
{
    // sfx_comment.exe carries a 30-byte archive comment.
    TArchiveLister lister;
    lister.SetArchiveFile(Fixture("sfx_comment.exe"));
    // With the default window, the 30-byte comment pushes the end record out of reach and
    // detection fails.
    EXPECT_EQ(lister.ArcType(), atUnknown);
    TListing narrow = ListArchive(lister, Fixture("sfx_comment.exe"));
    EXPECT_FALSE(narrow.Result);
    EXPECT_EQ(narrow.Errors, std::vector<int>{25202});

    // A 30-byte window covers the comment, so the embedded archive is found.
    lister.SetZipCmntBufSize(30);
    lister.SetArcType(atNA); // written value ignored: detects again
    EXPECT_EQ(lister.ArcType(), atZipExe);
    const TListing wide = ListArchive(lister, Fixture("sfx_comment.exe"));
    EXPECT_TRUE(wide.Result);
    ASSERT_EQ(wide.Members.size(), 3u);
    EXPECT_EQ(wide.Members[2].Member.MemberComment, "comment of numbers.txt");

    // Settings are clamped to the range 0 to 32767: 1 << 20 reads back as 32767, and -5 as 0.
    lister.SetZipCmntBufSize(1 << 20);
    EXPECT_EQ(lister.ZipCmntBufSize(), 32767);
    lister.SetZipCmntBufSize(-5);
    EXPECT_EQ(lister.ZipCmntBufSize(), 0);
}

TEST_F(ArchiveFixtures, PeStringResourcesOfBothWordSizes)
{
    for (const char* name : {"sfx_strres32.exe", "sfx_strres64.exe", "sfx_tail.exe"}) {
        TArchiveSource src;
        ASSERT_TRUE(src.Open(Fixture(name)));
        TPeStringResources res;
        ASSERT_TRUE(res.Open(src)) << name;
        // sfx_tail.exe holds different strings, so both expected values depend on it.
        const bool tail = std::string(name) == "sfx_tail.exe";
        EXPECT_EQ(res.String(1, 5), tail ? QStringLiteral("Quorv") : QStringLiteral("12345"))
            << name;
        EXPECT_EQ(res.String(2, 100).value_or(QString()),
                  tail ? QString() : QStringLiteral("Quorvex"));
        // A string missing from a present block gives an empty value; an id outside every block,
        // as below, gives nullopt.
        EXPECT_TRUE(res.String(3, 5).value_or(QString()).isEmpty());
        EXPECT_EQ(res.String(17, 5), std::nullopt); // no second block
    }
    TArchiveSource zip;
    ASSERT_TRUE(zip.Open(Fixture("stored.zip")));
    // A plain zip is no PE image, so Open fails.
    EXPECT_FALSE(TPeStringResources().Open(zip));
}

TEST_F(ArchiveFixtures, Zip250IsListedAsZip)
{
    // The listing of zip250.zip reports its own type but names each member as stored.zip's listing
    // does, in the same order.
    const TListing plain = ListArchive(Fixture("stored.zip"));
    const TListing variant = ListArchive(Fixture("zip250.zip"));
    EXPECT_EQ(variant.Type, atZip250);
    ASSERT_EQ(variant.Members.size(), plain.Members.size());
    for (size_t i = 0; i < plain.Members.size(); ++i)
        EXPECT_EQ(variant.Members[i].Member.MemberName, plain.Members[i].Member.MemberName);
}

namespace
{

// One line of tar -tv output: path, date to the second, and size.
struct TTarLine {
    std::string Name, Date;
    int64_t Size;
};

// Regular files and hard links of tar --full-time -tv output (UTC).
std::vector<TTarLine> ParseTarTv(const QString& file)
{
    std::vector<TTarLine> out;
    // '-' marks a regular file and 'h' a hard link; other types do not match. Fractions of seconds
    // and the " link to ..." tail are left out of the captures.
    static const QRegularExpression re(QStringLiteral(
        R"(^([-h])\S+\s+\S+\s+(\d+)\s+(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)(?:\.\d+)? (.*?)( link to .*)?$)"));
    for (const QString& line : QString::fromUtf8(ReadBytes(file)).split(u'\n')) {
        const auto m = re.match(line);
        if (m.hasMatch())
            out.push_back({Text(m.captured(4)), Text(m.captured(3)), m.captured(2).toLongLong()});
    }
    return out;
}

} // namespace

TEST_F(ArchiveFixtures, TarListingsMatchTar)
{
    for (const char* name : {"gnu.tar", "ustar.tar", "pax.tar", "volume.tar"}) {
        SCOPED_TRACE(name);
        const auto expected = ParseTarTv(Fixture(name) + ".tar-tv.txt");
        const TListing got = ListArchive(Fixture(name));
        EXPECT_EQ(got.Type, atTAR);
        EXPECT_TRUE(got.Result);
        ASSERT_EQ(got.Members.size(), expected.size());
        const QByteArray bytes = ReadBytes(Fixture(name));
        for (size_t i = 0; i < expected.size(); ++i) {
            const TArchiveMember& m = got.Members[i].Member;
            EXPECT_EQ(Unix(m.MemberName), expected[i].Name);
            EXPECT_EQ(m.UnpackedSize, expected[i].Size);
            EXPECT_EQ(m.PackedSize, expected[i].Size);
            EXPECT_EQ(FormatArchiveDateTime(m.MemberDate), expected[i].Date);
            EXPECT_EQ(m.MethodName, "Stored");
            // Headers start on 512-byte blocks, so every offset divides by 512.
            EXPECT_EQ(got.Members[i].Offset % 512, 0);
            // CRC is the header's own checksum field
            const QByteArray field = bytes.mid(got.Members[i].Offset + 148, 8);
            EXPECT_EQ(m.CRC,
                      QString::fromLatin1(field).remove(QChar(0)).trimmed().toUInt(nullptr, 8));
        }
    }
    TArchiveLister volume;
    volume.SetArchiveFile(Fixture("volume.tar"));
    // 513 in the 1-based count is the first byte after one 512-byte block.
    EXPECT_EQ(volume.State().StartOffset, 513);
}

// GNU tar's sparse members (old GNU headers and the three pax formats: under the real name
// with the real size), long-link records, ./ names and a cut archive, pax mtime records and a
// folder entry with a size, against what tar -tv said of each.
TEST_F(ArchiveFixtures, TarAsRealToolsWriteItMatchesTar)
{
    // Only cut.tar expects an error, and Result must be true exactly when no error was reported.
    const struct {
        const char* folder;
        const char* name;
        std::vector<int> errors;
    } cases[] = {{"realworld", "sparse.tar", {}},   {"realworld", "links.tar", {}},
                 {"realworld", "paxtime.tar", {}},  {"realworld", "dirsize.tar", {}},
                 {"realworld", "cut.tar", {25135}}, {"sparse", "sparse-0.0.tar", {}},
                 {"sparse", "sparse-0.1.tar", {}},  {"sparse", "sparse-1.0.tar", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = FixtureIn(c.folder, c.name);
        const auto expected = ParseTarTv(file + ".tar-tv.txt");
        ASSERT_FALSE(expected.empty());
        const TListing got = ListArchive(file);
        EXPECT_EQ(got.Type, atTAR);
        EXPECT_EQ(got.Errors, c.errors);
        EXPECT_EQ(got.Result, c.errors.empty());
        ASSERT_EQ(got.Members.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const TArchiveMember& m = got.Members[i].Member;
            EXPECT_EQ(Unix(m.MemberName), expected[i].Name);
            EXPECT_EQ(m.UnpackedSize, expected[i].Size);
            // Sparse members hold fewer bytes than they unpack to, so packed may be below unpacked
            // but never above it.
            EXPECT_LE(m.PackedSize, m.UnpackedSize);
            EXPECT_EQ(FormatArchiveDateTime(m.MemberDate), expected[i].Date);
        }
    }
    // The sparse member keeps only its data runs, and the member after it is found.
    const TListing sparse = ListArchive(FixtureIn("realworld", "sparse.tar"));
    ASSERT_EQ(sparse.Members.size(), 2u);
    // 6 * 4096 is the size of the data runs alone, not the file's full size.
    EXPECT_EQ(sparse.Members[0].Member.PackedSize, 6 * 4096);
    EXPECT_EQ(sparse.Members[1].Member.PackedSize, sparse.Members[1].Member.UnpackedSize);
    // The pax formats keep the data runs only too (1.0: without the map in front of them).
    for (const char* name : {"sparse-0.0.tar", "sparse-0.1.tar", "sparse-1.0.tar"}) {
        SCOPED_TRACE(name);
        const TListing pax = ListArchive(FixtureIn("sparse", name));
        ASSERT_EQ(pax.Members.size(), 2u);
        // 2048 bytes of runs for the sparse member; 60 * 512 for the member that follows.
        EXPECT_EQ(pax.Members[0].Member.PackedSize, 2048);
        EXPECT_EQ(pax.Members[1].Member.PackedSize, 60 * 512);
    }
}

// One ustar entry: the header with its checksum, then the data padded to whole blocks.
QByteArray TarEntry(const QByteArray& name, char type, const QByteArray& sizeField,
                    const QByteArray& data)
{
    // A ustar header is one 512-byte block of zeros, into which fields are written at their fixed
    // places.
    QByteArray h(512, '\0');
    h.replace(0, int(name.size()), name);
    // Name at byte 0 and mode at byte 100.
    h.replace(100, 8, QByteArray("0000644\0", 8));
    // Size at byte 124: eleven octal digits, zero-filled on the left, then NUL.
    h.replace(124, 12, sizeField.rightJustified(11, '0') + '\0');
    h.replace(136, 12, QByteArray("14576354140\0", 12));
    // Type flag at byte 156, magic "ustar" at byte 257.
    h[156] = type;
    h.replace(257, 6, QByteArray("ustar\0", 6));
    // The checksum is summed with its own eight bytes counted as spaces, as ustar requires.
    h.replace(148, 8, QByteArray(8, ' '));
    int sum = 0;
    for (char ch : h)
        sum += uint8_t(ch);
    // Written as six octal digits, then NUL and a space.
    h.replace(148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    // Data padded to whole blocks: 3 bytes get 509 zeros, 512 bytes none, and an empty entry adds
    // nothing.
    return h + data + QByteArray((512 - data.size() % 512) % 512, '\0');
}

// pax records, "LEN key=value\n" each, LEN counting itself.
QByteArray PaxRecords(const std::vector<QByteArray>& records)
{
    QByteArray out;
    for (const QByteArray& r : records) {
        // Finds the length that counts its own digits. For "size=3" (6 bytes) it starts at 8, but
        // 1 + 6 + 2 is 9; at 9 the sum matches, giving "9 size=3\n".
        int length = int(r.size()) + 2;
        while (QByteArray::number(length).size() + int(r.size()) + 2 != length)
            ++length;
        out += QByteArray::number(length) + ' ' + r + '\n';
    }
    return out;
}

QByteArray PaxEntry(const std::vector<QByteArray>& records)
{
    const QByteArray data = PaxRecords(records);
    // The size field is the records' length in octal.
    return TarEntry("PaxHeaders/x", 'x', QByteArray::number(data.size(), 8), data);
}

TEST_F(ArchiveFixtures, PaxSizeRecordsDecideWhereTheNextHeaderIs)
{
    // A pax size record of 3 over a header that says 0; then a member of its own.
    QByteArray tar;
    auto add = [&](const char* name, char type, const QByteArray& sizeField,
                   const QByteArray& data) { tar += TarEntry(name, type, sizeField, data); };
    // Each prefix counts the whole record: "10 size=3\n" is ten bytes and "20 mtime=1700000000\n"
    // twenty.
    const QByteArray records = "10 size=3\n20 mtime=1700000000\n";
    // 30 bytes of records, written in octal as "36".
    add("PaxHeaders/a", 'x', QByteArray::number(records.size(), 8), records);
    // The header says 0 but "abc" fills one block. Reading by the header's size would take that
    // data block for the next header; the pax size of 3 skips it.
    add("a", '0', "0", "abc");
    add("b", '0', "1", "z");
    // Two zero blocks end the archive.
    tar += QByteArray(1024, '\0');
    TScratch dir;
    const TListing l = ListArchive(dir.Write("paxsize.tar", tar));
    EXPECT_TRUE(l.Result);
    ASSERT_EQ(l.Members.size(), 2u);
    EXPECT_EQ(l.Members[0].Member.UnpackedSize, 3);
    // 1700000000 seconds after 1970 formats as this UTC time.
    EXPECT_EQ(FormatArchiveDateTime(l.Members[0].Member.MemberDate), "2023-11-14 22:13:20");
    EXPECT_EQ(l.Members[1].Member.MemberName, "b");
    EXPECT_EQ(l.Members[1].Member.UnpackedSize, 1);
}

// A pax sparse member whose map cannot be the member's: the listing ends at it rather than
// list a member whose unpacked bytes would be wrong. A format not known here is listed as
// stored.
TEST_F(ArchiveFixtures, PaxSparseMapsThatDoNotFitEndTheListing)
{
    const QByteArray v01 = "GNU.sparse.size=20";
    const QByteArray v10[] = {"GNU.sparse.major=1", "GNU.sparse.minor=0", "GNU.sparse.realsize=20"};
    // A 1.0 member's data is its map padded to one 512-byte block, followed by the runs.
    auto map10 = [](const QByteArray& map, const QByteArray& runs) {
        return map + QByteArray(512 - map.size(), '\0') + runs;
    };
    const struct {
        const char* what;
        std::vector<QByteArray> records;
        QByteArray data;
        std::vector<int> errors;
        const char* firstName;
        int unpacked;
        int packed;
    } cases[] = {
        {"0.1",
         {v01, "GNU.sparse.name=real.txt", "GNU.sparse.map=2,3,10,2,20,0"},
         "abcde",
         {},
         "real.txt",
         20,
         5},
        {"0.0",
         {v01, "GNU.sparse.numblocks=2", "GNU.sparse.offset=2", "GNU.sparse.numbytes=3",
          "GNU.sparse.offset=10", "GNU.sparse.numbytes=2"},
         "abcde",
         {},
         "GNUSparseFile.1\\stored.txt",
         20,
         5},
        {"1.0",
         {v10[0], v10[1], v10[2], "GNU.sparse.name=real.txt"},
         map10("2\n2\n3\n10\n2\n", "abcde"),
         {},
         "real.txt",
         20,
         5},
        {"unknown version",
         {"GNU.sparse.major=2", "GNU.sparse.minor=0", "GNU.sparse.name=real.txt"},
         "abcde",
         {},
         "GNUSparseFile.1\\stored.txt",
         5,
         5},
        {"odd map", {v01, "GNU.sparse.map=0,5,10"}, "abcde", {25108}},
        {"map not a number", {v01, "GNU.sparse.map=0,5x"}, "abcde", {25108}},
        {"run past the end", {v01, "GNU.sparse.map=0,2,18,3"}, "abcde", {25108}},
        {"runs out of order", {v01, "GNU.sparse.map=10,2,0,3"}, "abcde", {25108}},
        {"more than stored", {v01, "GNU.sparse.map=0,9"}, "abcde", {25108}},
        {"block count",
         {v01, "GNU.sparse.numblocks=2", "GNU.sparse.offset=0", "GNU.sparse.numbytes=5"},
         "abcde",
         {25108}},
        {"length first", {v01, "GNU.sparse.numbytes=5", "GNU.sparse.offset=0"}, "abcde", {25108}},
        {"1.0 count", {v10[0], v10[1], v10[2]}, map10("99999999999\n", "abcde"), {25108}},
        {"1.0 letter", {v10[0], v10[1], v10[2]}, map10("1\n0\nx\n", "abcde"), {25108}},
        {"1.0 map longer than the data",
         {v10[0], v10[1], v10[2]},
         QByteArray(510, '0') + "1\n",
         {25108}},
    };
    TScratch dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is a pax header, the member it describes, a plain "after.txt" and the two end
        // blocks.
        const QByteArray tar = PaxEntry(c.records) +
                               TarEntry("GNUSparseFile.1/stored.txt", '0',
                                        QByteArray::number(c.data.size(), 8), c.data) +
                               TarEntry("after.txt", '0', "1", "z") + QByteArray(1024, '\0');
        const TListing l = ListArchive(dir.Write("sparse.tar", tar));
        EXPECT_EQ(l.Errors, c.errors);
        // A map that does not fit ends the listing before the member, so even after.txt is
        // missing.
        if (!c.errors.empty()) {
            EXPECT_TRUE(l.Members.empty());
            continue;
        }
        ASSERT_EQ(l.Members.size(), 2u);
        EXPECT_EQ(l.Members[0].Member.MemberName, c.firstName);
        EXPECT_EQ(l.Members[0].Member.UnpackedSize, c.unpacked);
        EXPECT_EQ(l.Members[0].Member.PackedSize, c.packed);
        EXPECT_EQ(l.Members[1].Member.MemberName, "after.txt");
    }
}

// An archive of more than 4 GiB, its member's sizes and its directory's place in Zip64
// records, made sparse so that it costs no disk space.
TEST_F(ArchiveFixtures, Zip64BeyondFourGigabytes)
{
    const uint64_t dataSize = 4700000000ULL;
    auto u16 = [](uint16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    auto u32 = [](uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u64 = [](uint64_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 8); };
    const QByteArray name = "big.bin";
    // Local header with both sizes set to 0xFFFFFFFF and a 20-byte extra field: tag 1, length 16,
    // then the two 64-bit sizes. With the 7-byte name it is 57 bytes long.
    QByteArray local = u32(0x04034B50) + u16(45) + u16(0) + u16(0) + u32(0) + u32(0) +
                       u32(0xFFFFFFFF) + u32(0xFFFFFFFF) + u16(uint16_t(name.size())) + u16(20) +
                       name + u16(1) + u16(16) + u64(dataSize) + u64(dataSize);
    // The directory follows the data, at 57 + 4700000000 = 4700000057.
    const uint64_t directory = uint64_t(local.size()) + dataSize;
    // The central entry is 46 fixed bytes, the 7-byte name and the same 20-byte extra field, 73
    // bytes in all, with the local header at offset 0.
    QByteArray central = u32(0x02014B50) + u16(45) + u16(45) + u16(0) + u16(0) + u32(0) + u32(0) +
                         u32(0xFFFFFFFF) + u32(0xFFFFFFFF) + u16(uint16_t(name.size())) + u16(20) +
                         u16(0) + u16(0) + u16(0) + u32(0x20) + u32(0) + name + u16(1) + u16(16) +
                         u64(dataSize) + u64(dataSize);
    // The Zip64 end record follows the entry, at 4700000057 + 73 = 4700000130.
    const uint64_t end64 = directory + uint64_t(central.size());
    // The Zip64 end record's size field, 44, counts the bytes after its first 12. The locator
    // points to the record, and the classic end record's 0xFFFF and 0xFFFFFFFF values send readers
    // to the Zip64 fields.
    QByteArray tail = central + u32(0x06064B50) + u64(44) + u16(45) + u16(45) + u32(0) + u32(0) +
                      u64(1) + u64(1) + u64(uint64_t(central.size())) + u64(directory) +
                      u32(0x07064B50) + u32(0) + u64(end64) + u32(1) + u32(0x06054B50) + u16(0) +
                      u16(0) + u16(0xFFFF) + u16(0xFFFF) + u32(0xFFFFFFFF) + u32(0xFFFFFFFF) +
                      u16(0);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.zip");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(local);
    // Growing the file to the directory's place leaves the data unwritten. Where the file system
    // cannot do that, the test is skipped rather than failed.
    if (!f.resize(qint64(directory)) || !f.seek(qint64(directory)))
        GTEST_SKIP() << "no room for a sparse file of 4.7 GB here";
    ASSERT_EQ(f.write(tail), tail.size());
    f.close();

    TArchiveLister lister;
    std::vector<TMemberExtent> extents;
    const TListing got = ListArchive(lister, path);
    EXPECT_EQ(got.Type, atZIP);
    EXPECT_TRUE(got.Result);
    ASSERT_EQ(got.Members.size(), 1u);
    EXPECT_EQ(got.Members[0].Member.MemberName, "big.bin");
    // Sizes the catalog cannot hold saturate, as those of files do.
    EXPECT_EQ(got.Members[0].Member.UnpackedSize, 2147483647);
    EXPECT_EQ(got.Members[0].Member.PackedSize, 2147483647);
    EXPECT_EQ(lister.State().ArchiveSize, 2147483647);
    // OnRead is set only after the first listing; the second Activate collects the 64-bit extents,
    // which keep the real sizes.
    lister.OnRead = [&](TArchiveLister& l, int32_t, int32_t) { extents.push_back(l.Extent()); };
    EXPECT_TRUE(lister.Activate());
    ASSERT_EQ(extents.size(), 1u);
    EXPECT_EQ(extents[0].UnpackedSize, dataSize);
    EXPECT_EQ(extents[0].PackedSize, dataSize);
    EXPECT_EQ(extents[0].LocalHeaderPos, 0);
    // HeaderPos is the central entry's place, 4700000057, beyond any 32-bit offset.
    EXPECT_EQ(extents[0].HeaderPos, int64_t(directory));
}

TEST_F(ArchiveFixtures, GzipOfTwoMembersListsTheFirstNameAndTheTrailer)
{
    // gzip -lv reads the trailer at the end of the file, that of the last member.
    const QString file = FixtureIn("realworld", "two.gz");
    // The second line of the output holds the numbers: field 1 is the CRC and field 6 the
    // uncompressed size.
    const QStringList f = QString::fromUtf8(ReadBytes(file + ".gzip-lv.txt"))
                              .split(u'\n')
                              .value(1)
                              .split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(f.size(), 9);
    const TListing got = ListArchive(file);
    ASSERT_EQ(got.Members.size(), 1u);
    EXPECT_EQ(got.Members[0].Member.MemberName, "text.txt");
    EXPECT_EQ(got.Members[0].Member.CRC, f[1].toUInt(nullptr, 16));
    EXPECT_EQ(got.Members[0].Member.UnpackedSize, f[6].toInt());
}

TEST_F(ArchiveFixtures, GzipAndCompressAreOneMember)
{
    for (const char* name : {"notes.txt.gz", "noname.txt.gz"}) {
        SCOPED_TRACE(name);
        // "method crc month day time compressed uncompressed ratio name"
        const QStringList lines =
            QString::fromUtf8(ReadBytes(Fixture(name) + ".gzip-lv.txt")).split(u'\n');
        const QStringList f = lines.value(1).split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(f.size(), 9);
        const TListing got = ListArchive(Fixture(name));
        ASSERT_EQ(got.Members.size(), 1u);
        const TArchiveMember& m = got.Members[0].Member;
        EXPECT_EQ(m.CRC, f[1].toUInt(nullptr, 16));
        // The listing's packed size is 8 less than the size gzip reports.
        EXPECT_EQ(m.PackedSize + 8, f[5].toInt()); // gzip counts the whole file
        EXPECT_EQ(m.UnpackedSize, f[6].toInt());
        EXPECT_EQ(m.MemberName, Text(f[8]));
        EXPECT_EQ(m.MethodName, "Deflate");
        // Only the 0x20 bit of the attributes is checked.
        EXPECT_EQ(m.ExternalAttr & 0x20, 0x20u);
    }
    const TListing named = ListArchive(Fixture("notes.txt.gz"));
    EXPECT_EQ(FormatArchiveDateTime(named.Members[0].Member.MemberDate), "2024-03-05 12:34:56");

    const TListing extra = ListArchive(Fixture("extra.gz")); // FEXTRA of 6 bytes, then FNAME
    ASSERT_EQ(extra.Members.size(), 1u);
    EXPECT_EQ(extra.Members[0].Member.MemberName, "notes.txt");
    // Besides the 8 seen above, the 6 bytes of the FEXTRA field are not counted as packed either.
    EXPECT_EQ(extra.Members[0].Member.PackedSize,
              int32_t(ReadBytes(Fixture("extra.gz")).size()) - 6 - 8);

    const TListing z = ListArchive(Fixture("notes.txt.Z"));
    ASSERT_EQ(z.Members.size(), 1u);
    const TArchiveMember& m = z.Members[0].Member;
    const int32_t size = int32_t(QFileInfo(Fixture("notes.txt.Z")).size());
    EXPECT_EQ(m.MemberName, "notes.txt");
    // A .Z file has no sizes of its own, so both are the file's size and the CRC is 0.
    EXPECT_EQ(m.PackedSize, size);
    EXPECT_EQ(m.UnpackedSize, size);
    EXPECT_EQ(m.CRC, 0u);
    EXPECT_EQ(m.MethodName, "Compress");
    // The expected date is the file's modification time passed through DOS date-time form and
    // back, so it matches at the precision that form keeps.
    EXPECT_EQ(m.MemberDate, DosDateTimeToDateTime(uint32_t(
                                DosDateTimeOf(QFileInfo(Fixture("notes.txt.Z")).lastModified()))));
}
