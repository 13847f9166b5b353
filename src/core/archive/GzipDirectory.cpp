/*
 * Lists a gzip stream, or a file whose second magic byte is one of the non-stream values, as a
 * single member. ReadGzipHeader recognises the magic; for a stream it reads the method, flags and
 * time, then skips the optional extra field, name, comment and header CRC to find where the packed
 * data start. ReadHeader takes the CRC and the unpacked size from the trailer at the end of the
 * file, names the member after the archive unless a name is stored, reports it and ends the loop.
 */
#include "GzipDirectory.h"

#include "base/ArchiveErrors.h"
#include "ArchiveSource.h"
#include "base/ByteOrder.h"

#include "platform/NativeNames.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace quorvex
{

namespace
{

// The trailer holds the CRC-32 and then the unpacked size, each 32 bits, and is read at the very
// end of the file.
constexpr int64_t TrailerLength = 8;
constexpr size_t MaxStoredName = 255;

const char* GzipMethodName(int method)
{
    static const char* const names[] = {"Stored", "Compress", "Packed", "Lzh",    nullptr,
                                        nullptr,  nullptr,    nullptr,  "Deflate"};
    return MethodNameOf(names, std::size(names), method);
}

// BACKUP.TAR.GZ gives BACKUP.TAR; a name without "." is taken whole.
std::string NameFromArchive(const QString& archiveFile)
{
    QString name = QFileInfo(archiveFile).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot counts too, so a file named ".gz" gives an empty name.
    if (dot >= 0) name.truncate(dot);
    return NativeString(name);
}

// Position after the NUL ending the text at pos; -1 when the file ends first.
int64_t SkipText(TArchiveSource& src, int64_t pos)
{
    uint8_t chunk[256];
    for (;;) {
        // The text is read in 256-byte chunks until a NUL turns up; a text that runs to the end of
        // the file gives -1.
        const size_t got = src.ReadAt(pos, chunk, sizeof chunk);
        if (got == 0) return -1;
        if (const void* nul = std::memchr(chunk, 0, got))
            return pos + (static_cast<const uint8_t*>(nul) - chunk) + 1;
        pos += int64_t(got);
    }
}

} // namespace

bool ReadGzipHeader(TArchiveSource& src, int64_t pos, TGzipHeader& out)
{
    uint8_t h[10];
    if (!src.ReadExact(pos, h, sizeof h) || h[0] != 0x1F) return false;
    out = TGzipHeader();
    out.Magic = h[1];
    // Two magic values mark a stream with the full header. Three others are accepted without
    // fields, and their data start at a fixed offset.
    out.Stream = h[1] == 0x8B || h[1] == 0x9E;
    if (!out.Stream && h[1] != 0x1E && h[1] != 0x9D && h[1] != 0xA0) return false;
    if (!out.Stream) {
        out.DataPos = pos + TGzipHeader::OlderDataStart;
        return true;
    }
    out.Method = h[2];
    out.Flags = h[3];
    out.UnixTime = GetU32(h + 4);
    int64_t at = pos + 10;
    if (out.Flags & TGzipHeader::FlagExtra) {
        uint8_t xlen[2];
        // A header cut short inside the optional fields is still accepted, and DataPos keeps the
        // value from the reset above.
        if (!src.ReadExact(at, xlen, 2)) return true;
        out.ExtraLength = GetU16(xlen);
        at += 2 + out.ExtraLength;
    }
    if (at > src.Size()) return true;
    if (out.Flags & TGzipHeader::FlagName) {
        // Only the first 255 bytes of the name are kept, while SkipText still finds where the name
        // really ends.
        uint8_t name[MaxStoredName];
        out.Name = UpToNul(name, src.ReadAt(at, name, sizeof name));
        at = SkipText(src, at);
    }
    // A comment in front of the data would otherwise be taken for packed data.
    if (at >= 0 && (out.Flags & TGzipHeader::FlagComment)) at = SkipText(src, at);
    // The two-byte header CRC is skipped, not checked.
    if (at >= 0 && (out.Flags & TGzipHeader::FlagHeaderCrc)) at += 2;
    // -1 marks data that could not be located; ReadHeader then gives the extent a packed size of
    // 0.
    out.DataPos = at >= 0 && at <= src.Size() ? at : -1;
    return true;
}

void TGzipDirectory::Setup(TListingHost& host, TListingCursor& cursor)
{
    // A gzip file is read as one member starting at offset 0.
    cursor.P = 0;
    cursor.E = host.Source().Size();
}

void TGzipDirectory::ReadHeader(TListingHost& host, TListingCursor& cursor, int64_t headerPos,
                                std::span<const uint8_t>)
{
    TArchiveSource& src = host.Source();
    const TArchiveState& state = host.State();
    TArchiveMember& m = host.Member();
    TMemberExtent& x = host.Extent();
    TGzipHeader g;
    // With no recognised header here, the listing ends without a member.
    if (!ReadGzipHeader(src, headerPos, g)) {
        cursor.End();
        return;
    }

    m.MemberName = NameFromArchive(state.ArchiveFile);
    if (g.Stream) {
        // Example: for a 20-byte file the trailer starts at 12, and the header, extra field and
        // name must end by there.
        const int64_t trailerPos = src.Size() - TrailerLength;
        // This marks the end of the fixed header and the extra field, which is where the stored
        // name begins.
        const int64_t extraEnd =
            headerPos + 10 + (g.Flags & TGzipHeader::FlagExtra ? 2 : 0) + g.ExtraLength;
        if (extraEnd > trailerPos) host.Fail(E_READ); // header and trailer overlap: cut short
        if (g.Flags & TGzipHeader::FlagName) {
            // The name never reaches into the trailer.
            const int64_t room = trailerPos - extraEnd;
            m.MemberName =
                g.Name.substr(0, size_t(std::min<int64_t>(room, int64_t(g.Name.size()))));
        }
        uint8_t trailer[TrailerLength];
        if (!src.ReadExact(trailerPos, trailer, sizeof trailer)) host.Fail(E_READ);
        m.MemberDate = UnixTimeToDateTime(int32_t(g.UnixTime));
        m.CRC = GetU32(trailer);
        m.UnpackedSize = SaturatedSize(GetU32(trailer + 4));
        m.PackedSize = int32_t(state.ArchiveSize - g.ExtraLength - TrailerLength);
        // Methods 0 and 8 keep their code, and any other method is listed as 10, which lies past
        // the name table and so shows as Unknown.
        m.Method = int16_t(g.Method == 0 || g.Method == 8 ? g.Method : 10);
        x.DataPos = g.DataPos;
        // The extent's packed size runs from the data start to the trailer, and is 0 when the data
        // start was not found.
        x.PackedSize =
            g.DataPos >= 0 && g.DataPos <= trailerPos ? uint64_t(trailerPos - g.DataPos) : 0;
        x.UnpackedSize = GetU32(trailer + 4);
        x.Check = TMemberCheck::Crc32;
        x.StoredCheck = m.CRC;
    } else {
        // The non-stream forms carry no CRC, size or date, so the archive file's own size and date
        // are used.
        m.CRC = 0;
        m.PackedSize = m.UnpackedSize = state.ArchiveSize;
        m.MemberDate = DosDateTimeToDateTime(uint32_t(state.ArchiveDate));
        // The magic byte picks the listed method code, which GzipMethodName then turns into a name
        // from its table.
        m.Method = g.Magic == 0x1E ? 2 : g.Magic == 0x9D ? 1 : 3;
        x.DataPos = g.DataPos;
        x.PackedSize = x.UnpackedSize = uint64_t(std::max<int64_t>(src.Size() - g.DataPos, 0));
    }
    x.Method = g.Method;
    x.Flags = g.Flags;
    m.MemberName = BackslashPath(std::move(m.MemberName));
    m.MethodName = GzipMethodName(m.Method);
    m.ExternalAttr = state.ArchiveAttr;
    m.InternalAttr = m.VersionMadeBy = m.VersionNeeded = 0;
    m.CompressOption = 0;
    m.MemberComment.clear();
    host.ReportMember(headerPos);
    // Each file holds one member, so the loop ends after it.
    cursor.End();
}

} // namespace quorvex
