/*
 * Decides an archive's type and 1-based start offset from its content and name, and fills in the
 * file's size, DOS date and attributes. A file starting with MZ is searched as a self-extracting
 * program: string resources first, then the end of its DOS image, then a trailing ZIP end record,
 * each tried only while d.Type is still atUnknown. Any other file is classified from its first
 * bytes, then tested as tar, ARC/PAK or prefixed ZIP when its name calls for it.
 */
#include "TypeDetection.h"

#include "ArcHeaders.h"
#include "ArchiveDates.h"
#include "ArchiveKinds.h"
#include "ArchiveSource.h"
#include "base/ByteOrder.h"
#include "PeResources.h"
#include "SignatureClassifier.h"
#include "TarHeader.h"
#include "ZipRecords.h"

#include "platform/NativeNames.h"

#include <QFileInfo>

#include <cstring>
#include <limits>
#include <vector>

namespace quorvex
{

namespace
{

// TDetection keeps sizes and offsets as int32_t, so positions are capped at the largest int32_t
// before they are stored.
constexpr int64_t MaxArchiveBytes = std::numeric_limits<int32_t>::max();
// The end record and the longest archive comment it can be followed by.
constexpr int64_t ZipEndSearch = 22 + 65535;

TSignatureResult ClassifyAt(TArchiveSource& src, int64_t offset, TSignatureMode mode)
{
    uint8_t sig[4];
    if (!src.ReadExact(offset, sig, 4)) return {atUnknown, 0};
    return ClassifySignature(sig, mode);
}

bool IsDecimal(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Archive offsets kept in string resources 1..4 of a self-extracting program.
void SearchStringResources(TArchiveSource& src, TDetection& d)
{
    TPeStringResources resources;
    if (!resources.Open(src)) return;
    // The loop stops once d.Type leaves atUnknown, so an atNA result also ends it. An unreadable
    // or non-decimal string, or an offset at or past the archive size, ends the search, while an
    // offset holding no known signature moves on to the next id.
    for (unsigned id = 1; id <= 4 && d.Type == atUnknown; ++id) {
        const auto text = resources.String(id, 5);
        if (!text || !IsDecimal(*text)) return;
        const int32_t offset = text->toInt();
        if (offset >= d.ArchiveSize) return;
        const TSignatureResult r = ClassifyAt(src, offset, TSignatureMode::Executable);
        d.Type = r.Type;
        if (r.Type == atUnknown || r.Type == atNA) continue;
        // StartOffset is 1-based: an archive found at offset 40000 gives 40001 and, for the ZIP
        // family, EmbeddedBase 40000, the pair TZipDirectory::Setup checks before it uses that
        // base.
        d.StartOffset = r.StartOffset > 0 ? r.StartOffset : offset + 1;
        if (IsZipFamily(r.Type)) d.EmbeddedBase = offset;
    }
}

// An archive appended right after the DOS image of the executable.
void SearchDosImageEnd(TArchiveSource& src, const uint8_t header[6], TDetection& d)
{
    // Bytes 2-3 of the MZ header give the bytes used in the last 512-byte page and bytes 4-5 the
    // page count, so 3 pages with 100 bytes in the last end at 2*512+100 = 1124.
    const int64_t pages = GetU16(header + 4);
    const int64_t lastPage = GetU16(header + 2);
    int64_t end = (pages - 1) * 512 + lastPage;
    if (end < 0 || end + 4 > d.ArchiveSize) return;
    uint8_t probe[4];
    if (!src.ReadExact(end, probe, 4)) return;
    if (probe[2] == 0x60 && probe[3] == 0xEA) end += 2;
    const TSignatureResult r = ClassifyAt(src, end, TSignatureMode::Executable);
    d.Type = r.Type;
    if (r.Type != atUnknown && r.Type != atNA)
        d.StartOffset = r.StartOffset > 0 ? r.StartOffset : int32_t(end + 1);
}

// A ZIP appended to the executable, found from its end-of-central-directory record.
void SearchZipTail(TArchiveSource& src, int zipCmntBufSize, TDetection& d)
{
    int64_t window = int64_t(zipCmntBufSize) + 23;
    if (d.ArchiveSize < window) window = zipCmntBufSize == 0 ? 23 : d.ArchiveSize - 76;
    if (window < 22 || d.ArchiveSize < window) return;
    std::vector<uint8_t> buf(static_cast<size_t>(window));
    const size_t got = src.ReadAt(d.ArchiveSize - window, buf.data(), buf.size());
    if (got < 22) return;
    // Scanned from the last place a 22-byte record fits down to the start, so the signature
    // nearest the file's end is taken, and it alone decides.
    for (size_t i = got - 22 + 1; i-- > 0;) {
        if (GetU32(buf.data() + i) != zip::EndRecordSignature) continue;
        if (i + 22 > got) continue;
        // The directory offset at byte 16 of the end record is used as an absolute file position;
        // the start reported is the first member's local header offset (byte 42 of the central
        // header) plus one, capped at MaxArchiveBytes.
        const uint32_t directory = GetU32(buf.data() + i + 16);
        uint8_t central[46];
        if (!src.ReadExact(directory, central, sizeof central) ||
            GetU32(central) != zip::CentralHeaderSignature)
            return;
        d.Type = atZipExe;
        d.StartOffset =
            int32_t(std::min<uint64_t>(uint64_t(GetU32(central + 42)) + 1, MaxArchiveBytes));
        return;
    }
}

void TarTest(TArchiveSource& src, TDetection& d)
{
    // A GNU volume header (type flag 'V' at byte 156) may come first; then the header tested is
    // the second block and the start becomes 513 instead of 1.
    uint8_t block[TarBlock];
    if (!src.ReadExact(0, block, TarBlock)) return;
    int64_t start = 0;
    if (block[156] == 'V') {
        start = TarBlock;
        if (!src.ReadExact(start, block, TarBlock)) return;
    }
    if (IsTarHeader(block)) {
        d.Type = atTAR;
        d.StartOffset = int32_t(start + 1);
    }
}

// A ZIP with bytes in front of it that are no executable (a shell script, say), named as a
// ZIP: found through its end record.
void SearchZipEnd(TArchiveSource& src, TDetection& d)
{
    // The window is at most the end record plus the longest comment. LocateDirectory's shift is
    // the length of the prefix, so a 500-byte script in front of a ZIP whose first local header is
    // stored at 0 gives StartOffset 501.
    const int64_t size = src.Size();
    const int64_t window = std::min(size, ZipEndSearch);
    std::vector<uint8_t> buf(static_cast<size_t>(window));
    if (window < int64_t(zip::EndRecordLength) ||
        !src.ReadExact(size - window, buf.data(), buf.size()))
        return;
    for (size_t i = buf.size() - zip::EndRecordLength + 1; i-- > 0;) {
        if (GetU32(buf.data() + i) != zip::EndRecordSignature) continue;
        zip::TEndRecord end;
        int64_t shift = 0;
        if (!zip::ReadEndRecord(src, size - window + int64_t(i), end)) return;
        const int64_t directory = zip::LocateDirectory(src, end, 0, shift);
        if (directory < 0) return;
        uint8_t central[zip::CentralHeaderLength];
        if (!src.ReadExact(directory, central, sizeof central)) return;
        d.Type = atZIP;
        const uint64_t first = uint64_t(GetU32(central + 42)) + uint64_t(shift);
        d.StartOffset = int32_t(std::min<uint64_t>(first + 1, MaxArchiveBytes));
        return;
    }
}

// ARC and PAK archives whose first member is not crunched or squashed have no signature
// of their own: named so, a well-formed first header makes them one.
TArcType ArcByExtension(TArchiveSource& src, const QString& fileName)
{
    // A method above 11, a next-header position past the file, or a 13-byte name field at offset 2
    // with no NUL in it rejects the header.
    const int kind = ArchiveKindOfName(fileName);
    if (kind != akARC && kind != akPAK) return atUnknown;
    TArcHeader h;
    if (!TArcHeaders::Read(src, 0, h) || h.Method > 11 || h.NextPos > src.Size()) return atUnknown;
    uint8_t name[13];
    if (!src.ReadExact(2, name, sizeof name) || !std::memchr(name, 0, sizeof name))
        return atUnknown;
    return kind == akARC ? atARC : atPAK;
}

bool HasTarExtension(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    return name.contains(u'.') && name.endsWith(QLatin1String(".TAR"), Qt::CaseInsensitive);
}

} // namespace

uint32_t DosAttributesOf(const QString& fileName)
{
    // 0x20 is the archive bit; 0x01 (read-only) is added when the file cannot be written, and 0x02
    // (hidden) for names starting with a dot.
    uint32_t attr = 0x20;
    if (!NativeIsWritable(fileName)) attr |= 0x01;
    if (QFileInfo(fileName).fileName().startsWith(u'.')) attr |= 0x02;
    return attr;
}

TDetection DetectArchiveType(const QString& fileName, int zipCmntBufSize)
{
    TDetection d;
    TArchiveSource src;
    if (!src.Open(fileName)) {
        d.Type = atFileError;
        return d;
    }
    d.ArchiveDate = DosDateTimeOf(NativeModified(fileName));
    d.ArchiveAttr = DosAttributesOf(fileName);
    // Readers work with 64-bit positions; the size kept in the state saturates.
    d.ArchiveSize = int32_t(std::min(src.Size(), MaxArchiveBytes));
    uint8_t header[6];
    if (d.ArchiveSize <= 5 || !src.ReadExact(0, header, sizeof header)) {
        d.Type = atFileError;
        return d;
    }
    if (header[0] == 'M' && header[1] == 'Z') {
        d.Type = atUnknown;
        SearchStringResources(src, d);
        if (d.Type == atUnknown) SearchDosImageEnd(src, header, d);
        if (d.Type == atUnknown) SearchZipTail(src, zipCmntBufSize, d);
        if (d.Type == atUnknown || d.Type == atNA) d.StartOffset = 1;
    } else {
        const TSignatureResult r = ClassifySignature(header, TSignatureMode::Plain);
        d.Type = r.Type;
        if (r.StartOffset > 0) d.StartOffset = r.StartOffset;
        // Tar is tried only for files bigger than one block whose name ends in .TAR, in any case.
        if (d.Type == atUnknown && d.ArchiveSize > TarBlock && HasTarExtension(fileName))
            TarTest(src, d);
        // The extension decides between ARC and PAK, whatever the first member's method.
        if (d.Type == atUnknown || d.Type == atARC || d.Type == atPAK) {
            const TArcType named = ArcByExtension(src, fileName);
            if (named != atUnknown) d.Type = named;
        }
        if (d.Type == atUnknown && ArchiveKindOfName(fileName) == akZIP) SearchZipEnd(src, d);
    }
    return d;
}

} // namespace quorvex
