/*
 * Lists a ZIP through its central directory. Setup finds the end record in the last 32 KB, keeps
 * the archive comment, settles the base added to stored offsets and points the cursor at the first
 * central header. The host then passes each 46-byte header to ReadHeader, which fills the member
 * and its extent and moves the cursor past the name, extra field and comment. A header without the
 * central signature ends the walk, and Finish fails an archive that listed nothing.
 */
#include "ZipDirectory.h"

#include "base/ArchiveErrors.h"
#include "ArchiveSource.h"
#include "base/ByteOrder.h"
#include "ZipNames.h"
#include "ZipRecords.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quorvex
{

namespace
{

constexpr int64_t TailWindow = 32768;

// Reads `length` bytes at `offset` as text up to the first NUL; a short read ends the
// listing.
void ReadField(TListingHost& host, int64_t offset, size_t length, std::string& out)
{
    // A zero length leaves the field empty; otherwise the text is cut at its first NUL, so NUL
    // padding is dropped.
    out.resize(length);
    if (length == 0) return;
    if (!host.Source().ReadExact(offset, out.data(), length)) host.Fail(E_READ);
    const size_t nul = out.find('\0');
    if (nul != std::string::npos) out.resize(nul);
}

} // namespace

const char* TZipDirectory::MethodName(int method, unsigned flags)
{
    if (method == 8) {
        static const char* const deflate[] = {"DeflateN", "DeflateX", "DeflateF", "DeflateS"};
        // Bits 1 and 2 of the flags pick the Deflate option: flags 0x0004 give index 2,
        // "DeflateF".
        return deflate[(flags >> 1) & 3];
    }
    static const char* const names[] = {"Stored",   "Shrunk",   "Reduce-1", "Reduce-2",
                                        "Reduce-3", "Reduce-4", "Imploded", "Tokened"};
    return MethodNameOf(names, std::size(names), method);
}

void TZipDirectory::Setup(TListingHost& host, TListingCursor& cursor)
{
    TArchiveSource& src = host.Source();
    TArchiveState& state = host.State();
    const int64_t size = src.Size();
    // A file under 32768 bytes is read from its second byte to its end: size 100 gives a 99-byte
    // window starting at offset 1.
    const int64_t window = size > TailWindow - 1 ? TailWindow : size - 1;
    std::vector<uint8_t> tail(size_t(std::max<int64_t>(window, 0)));
    if (window < int64_t(zip::EndRecordLength) ||
        !src.ReadExact(size - window, tail.data(), tail.size()))
        host.Fail(E_HEADERID);

    int64_t record = -1;
    // Scanned backwards, so the record nearest the file's end wins.
    for (size_t i = tail.size() - zip::EndRecordLength + 1; i-- > 0;) {
        if (GetU32(tail.data() + i) == zip::EndRecordSignature) {
            record = int64_t(i);
            break;
        }
    }
    if (record < 0) host.Fail(E_HEADERID);
    const int64_t recordPos = size - window + record;
    zip::TEndRecord end;
    if (!zip::ReadEndRecord(src, recordPos, end)) host.Fail(E_HEADERID);

    if (end.CommentLength != 0) {
        // A comment cut short by the end of the file keeps what is there.
        std::vector<uint8_t> comment(end.CommentLength);
        const size_t got =
            src.ReadAt(recordPos + int64_t(zip::EndRecordLength), comment.data(), comment.size());
        state.ArchiveComment = UpToNul(comment.data(), got);
    }

    // The embedded base is used only when detection set StartOffset to EmbeddedBase + 1, as the
    // string-resource search does; LocateDirectory's shift then adds the length of any bytes put
    // in front.
    m_base = state.EmbeddedBase > 0 && state.StartOffset == state.EmbeddedBase + 1
                 ? state.EmbeddedBase
                 : 0;
    int64_t shift = 0;
    const int64_t directory = zip::LocateDirectory(src, end, m_base, shift);
    if (directory < 0) host.Fail(E_HEADERID);
    m_base += shift;
    cursor.P = directory;
    cursor.E = size;
}

void TZipDirectory::ReadHeader(TListingHost& host, TListingCursor& cursor, int64_t headerPos,
                               std::span<const uint8_t> h)
{
    // A signature mismatch is how the walk normally stops, at the Zip64 or plain end record after
    // the last header.
    if (GetU32(h.data()) != zip::CentralHeaderSignature) {
        cursor.End();
        return;
    }
    const uint16_t nameLength = GetU16(&h[28]);
    const uint16_t extraLength = GetU16(&h[30]);
    const uint16_t commentLength = GetU16(&h[32]);
    const unsigned flags = GetU16(&h[8]);
    const uint16_t method = GetU16(&h[10]);
    const int64_t namePos = headerPos + int64_t(CentralHeaderLength);

    TArchiveMember& m = host.Member();
    ReadField(host, namePos, nameLength, m.MemberName);
    m.MemberName = ZipNameText(m.MemberName, flags, GetU16(&h[4]));
    std::replace(m.MemberName.begin(), m.MemberName.end(), '/', '\\');
    ReadField(host, namePos + nameLength + extraLength, commentLength, m.MemberComment);

    uint64_t unpacked = GetU32(&h[24]);
    uint64_t packed = GetU32(&h[20]);
    uint64_t local = GetU32(&h[42]);
    // Only a member with an escaped field carries the values in its Zip64 extra field.
    if ((unpacked == zip::Escape32 || packed == zip::Escape32 || local == zip::Escape32) &&
        extraLength != 0) {
        std::vector<uint8_t> extra(extraLength);
        if (!host.Source().ReadExact(namePos + nameLength, extra.data(), extra.size()))
            host.Fail(E_READ);
        zip::ApplyZip64Extra(extra.data(), extra.size(), unpacked, packed, local);
    }

    m.VersionMadeBy = int16_t(GetU16(&h[4]));
    m.VersionNeeded = int16_t(GetU16(&h[6]));
    m.Method = int16_t(method);
    m.MethodName = MethodName(method, flags);
    m.MemberDate = DosDateTimeToDateTime(GetU32(&h[12]));
    m.CRC = GetU32(&h[16]);
    m.PackedSize = SaturatedSize(packed);
    m.UnpackedSize = SaturatedSize(unpacked);
    m.InternalAttr = int16_t(GetU16(&h[36]));
    m.ExternalAttr = GetU32(&h[38]);
    m.CompressOption = 0;
    // Flags above 1 have bit 1, bit 2 or a higher bit set: bits 1 and 2 together give 6, bit 2
    // alone 4, bit 1 alone 2, so flags 3 give 2.
    if (flags > 1) {
        if ((flags & 6) == 6)
            m.CompressOption = 6;
        else if (flags & 4)
            m.CompressOption = 4;
        else if (flags & 2)
            m.CompressOption = 2;
    }

    TMemberExtent& x = host.Extent();
    // The stored offset is capped at INT64_MAX / 2 before m_base is added, keeping the sum within
    // int64_t.
    x.LocalHeaderPos = int64_t(std::min<uint64_t>(local, uint64_t(INT64_MAX / 2))) + m_base;
    x.PackedSize = packed;
    x.UnpackedSize = unpacked;
    x.Method = method;
    x.Flags = flags;
    x.Check = TMemberCheck::Crc32;
    x.StoredCheck = m.CRC;
    x.Folder = (m.ExternalAttr & 0x18) != 0; // folders and volume labels hold no data
    host.ReportMember(headerPos);
    // The next header follows this one's name, extra field and comment.
    cursor.P = namePos + nameLength + extraLength + commentLength;
}

// Also when the end record is too short to be read as a header and so ends the loop.
void TZipDirectory::Finish(TListingHost& host)
{
    if (host.State().MemberCount == 0) host.Fail(E_BADFILEHEADER);
}

} // namespace quorvex
