// Writes the starting corpus of every fuzz target: the test fixtures each target reads, each
// led by the bytes that choose its reader, and inputs made from what the program writes
// itself (a catalog, the settings, an older DOS database).
//
//   quorvex-fuzz-seeds FIXTURES_FOLDER CORPUS_FOLDER

#include "FuzzSupport.h"
#include "SampleCatalog.h"

#include "archive/ArchiveKinds.h"
#include "archive/ArchiveLister.h"
#include "decompress/MethodCodes.h"
#include "workspace/Workspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

using namespace quorvex;
using namespace quorvex::fuzz;

namespace
{

// Set by main before any seed is written.
QString g_corpus;
// 256 KiB; larger fixtures and larger members make no seeds.
constexpr qint64 MaxSeedSize = 256 * 1024;

// An empty array when the file cannot be opened.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One subfolder per target name. Each file is named by the SHA-1 hex of its bytes, so identical
// seeds end up as a single file.
void Seed(const char* target, const QByteArray& bytes)
{
    const QString folder = g_corpus + u'/' + QLatin1String(target);
    QDir().mkpath(folder);
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    QFile file(folder + u'/' + QString::fromLatin1(hash));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QByteArray Led(uint8_t lead, const QByteArray& rest)
{
    return QByteArray(1, char(lead)) + rest;
}

// Low byte first, the order TFuzzInput::Little reads back.
void LittleAppend(QByteArray& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// Only archive types with a decoder table map to a method; any other type gives none, and so no
// seed.
std::optional<TDecodeMethod> MethodOf(TArcType type, const TMemberExtent& extent)
{
    switch (type) {
    case atZIP:
    case atZipExe:
    case atZip250:
    case atZip250Exe:
    case atGZip:
        return ZipDecodeMethod(extent.Method);
    case atARJ:
    case atArjExe:
        return ArjDecodeMethod(extent.Method);
    case atLHA:
    case atLhaExe:
    case atLZH:
    case atLzhExe:
        return LhaDecodeMethod(extent.MethodId);
    case atZOO:
        return ZooDecodeMethod(extent.Method);
    case atARC:
    case atArcExe:
    case atPAK:
    case atPakExe:
        return ArcDecodeMethod(extent.Method);
    default:
        return std::nullopt;
    }
}

// The packed data of every member the listing finds, as decompress inputs.
void DecompressSeeds(const QString& path, const QByteArray& file)
{
    TArchiveLister lister;
    lister.OnRead = [&](TArchiveLister& sender, int32_t, int32_t) {
        const TMemberExtent& extent = sender.Extent();
        const std::optional<TDecodeMethod> method = MethodOf(sender.ArcType(), extent);
        // Skips members with no method, with packed data over the cap, or with an unpacked size
        // whose top bit the decompress entry would read as no output limit. It also skips those
        // with bit 0 of Flags set and a local header.
        if (!method || extent.PackedSize > uint64_t(MaxSeedSize) ||
            extent.UnpackedSize >= 0x800000 || (extent.Flags & 1 && extent.LocalHeaderPos >= 0))
            return;
        int64_t at = extent.DataPos;
        // Without a data position, the ZIP local header is read: 30 fixed bytes, then the name
        // (length at offset 26) and the extra field (length at 28). A 25-byte name with no extra
        // field, at offset 0, puts the data at 55.
        if (at < 0 && extent.LocalHeaderPos >= 0 && extent.LocalHeaderPos + 30 <= file.size()) {
            const auto u16 = [&](int64_t p) {
                return int64_t(uint8_t(file[qsizetype(p)])) |
                       int64_t(uint8_t(file[qsizetype(p + 1)])) << 8;
            };
            at = extent.LocalHeaderPos + 30 + u16(extent.LocalHeaderPos + 26) +
                 u16(extent.LocalHeaderPos + 28);
        }
        // The packed bytes must lie wholly inside the file.
        if (at < 0 || at + int64_t(extent.PackedSize) > file.size()) return;
        // The layout the decompress entry reads: a method byte, a 3-byte unpacked size, 2-byte
        // flags, then the packed data.
        QByteArray seed(1, char(int(*method)));
        LittleAppend(seed, uint32_t(extent.UnpackedSize), 3);
        LittleAppend(seed, extent.Flags & 0xFFFF, 2);
        seed += file.mid(at, qsizetype(extent.PackedSize));
        Seed("decompress", seed);
    };
    lister.SetArchiveFile(path);
    lister.Activate();
}

void ArchiveSeeds(const QString& fixtures)
{
    std::vector<int> extractable;
    for (int kind = 1; kind <= ArchiveKindCount; ++kind)
        if (ArchiveKindRow(kind).Extractable) extractable.push_back(kind);
    QDirIterator it(fixtures, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const int kind = ArchiveKindOfName(path);
        if (kind == 0 || QFileInfo(path).size() > MaxSeedSize) continue;
        const QByteArray bytes = ReadAll(path);
        // The lead is kind - 1: the list entry computes pick % ArchiveKindCount + 1, which gives
        // back kind. pick / ArchiveKindCount is 0, so the comment buffer size is 0.
        Seed("archive_list", Led(uint8_t(kind - 1), bytes));
        const auto found = std::find(extractable.begin(), extractable.end(), kind);
        // The extract seed is led by the kind's index in this list of extractable kinds.
        if (found != extractable.end())
            Seed("archive_extract", Led(uint8_t(found - extractable.begin()), bytes));
        // Two zero bytes are read as string id 0, ahead of the executable's bytes.
        if (kind == akEXE) Seed("pe_resources", QByteArray(2, '\0') + bytes);
        DecompressSeeds(path, bytes);
    }
}

void TextSeeds(const QString& fixtures)
{
    QDirIterator it(fixtures, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Upper-cased, so the names match in any case.
        const QString name = QFileInfo(path).fileName().toUpper();
        const QByteArray bytes = ReadAll(path);
        if (name == QLatin1String("FILE_ID.DIZ")) Seed("description_files", Led(0, bytes));
        // With lead 4, pick % 3 is 1 (DESCRIPT.ION) and pick / 3 % 4 * 5 gives a 5-line limit.
        // Lead 5 picks FILES.BBS with the same limit.
        if (name == QLatin1String("DESCRIPT.ION")) Seed("description_files", Led(1 + 3, bytes));
        if (name == QLatin1String("FILES.BBS")) Seed("description_files", Led(2 + 3, bytes));
        if (name.endsWith(QLatin1String(".RTF")) || name.endsWith(QLatin1String(".TXT")))
            if (bytes.size() <= 64 * 1024) Seed("viewer", bytes);
    }
    // Hand-written lists in the layouts the readers know, for a start.
    Seed("description_files", Led(1, "README.TXT Read me first\r\n\"long name.doc\" quoted\r\n"
                                     "FILE.ZIP multi\\nline\x04\xC2\r\n"));
    // Leads 1 and 2 give pick / 3 = 0, so these hand-written lists are read with no line limit.
    Seed("description_files", Led(2, "README.TXT   Read me first\r\n"
                                     "                | continued\r\n"
                                     "\"a long name.txt\"\r\n  text below\r\n"));
    Seed("description_files", Led(0, "\xDA\xC4\xC4\xBF\r\n\xB3 Box \xB3\r\n\xC0\xC4\xC4\xD9\r\n"));
    // Names the catalogs, disks and folders of the report layout entry's tree; 4096 and 4097 equal
    // the 0x1000 + d given to its two disks.
    Seed("report_layout", "0,-1,Shelf,shelf.ctf\r\n1,2,4096,512,1000,Disk 0\r\n"
                          "2,2,Docs, old\r\n3,1,Inner\r\n4,-1,Deep\r\n1,1,4097,512,1000,Disk 1\r\n"
                          "0,-1,Shelf, second,x.ctf\r\n");
    Seed("viewer", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                   "\\f0\\fs24 Hello \\b bold\\b0  \\cf1 red\\par\\u8364?\\'e9}");
}

void CatalogSeeds()
{
    TWorkspace workspace;
    // The sample catalog encoded in memory: the bytes the catalog entry then reads as a file.
    Seed("catalog", QByteArray::fromStdString(quorvex::testing::EncodeToMemory(
                        quorvex::testing::BuildSampleCatalog(workspace.Tree()))));
}

// Each DSK in the fixtures' vesmodar folder gives one seed: DSK, FIL and CMT, each led by a 16-bit
// length, then FDS running to the end.
void VesmodarSeeds(const QString& fixtures)
{
    const QString folder = fixtures + QStringLiteral("/vesmodar/");
    for (const QString& base : QDir(folder).entryList({QStringLiteral("*.DSK")}, QDir::Files)) {
        const QString stem = folder + base.chopped(4);
        QByteArray seed;
        for (const char* ext : {".DSK", ".FIL", ".CMT"}) {
            const QByteArray part = ReadAll(stem + QLatin1String(ext));
            LittleAppend(seed, uint32_t(part.size()), 2);
            seed += part;
        }
        Seed("vesmodar", seed + ReadAll(stem + QStringLiteral(".FDS")));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FIXTURES_FOLDER CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const QString fixtures = QString::fromLocal8Bit(argv[1]);
    g_corpus = QString::fromLocal8Bit(argv[2]);
    ArchiveSeeds(fixtures);
    TextSeeds(fixtures);
    CatalogSeeds();
    VesmodarSeeds(fixtures);
    // The settings seeds come from the settings store's own output, not from fixtures.
    for (const std::string& seed : SettingsSeeds())
        Seed("settings", QByteArray::fromStdString(seed));
    return 0;
}
