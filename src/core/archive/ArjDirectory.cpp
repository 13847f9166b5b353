/*
 * Supplies the ARJ hooks of the member-chain listing. FirstHeader reads the main header at the
 * archive start, keeps its comment as the archive comment and returns where the first member
 * header stands. Describe copies each member header into the extent used for extraction and into
 * the listed member record.
 */
#include "ArjDirectory.h"

#include "base/ArchiveErrors.h"

namespace quorvex
{

std::optional<int64_t> TArjDirectory::FirstHeader(TListingHost& host, int64_t archiveStart)
{
    TArjHeader main;
    if (!TArjHeaders::Read(host.Source(), archiveStart, main)) return std::nullopt;
    host.State().ArchiveComment = main.Comment;
    return main.NextPos;
}

bool TArjDirectory::Describe(TListingHost& host, const TArjHeader& h, TArchiveMember& m)
{
    // Following volumes is switched off in this program.
    if (h.ContinuesInNextVolume()) host.Fail(E_OPEN, "0");

    TMemberExtent& x = host.Extent();
    x.DataPos = h.DataPos;
    x.PackedSize = h.PackedSize;
    x.UnpackedSize = h.UnpackedSize;
    x.Method = h.Method;
    x.Flags = h.Flags;
    x.Check = TMemberCheck::Crc32;
    x.StoredCheck = h.Crc;
    x.VersionMadeBy = h.VersionMadeBy;
    x.VersionNeeded = h.VersionNeeded;
    x.FileType = h.FileType;
    // Only file type 3 marks a folder entry.
    x.Folder = h.FileType == 3;

    m.MemberName = BackslashPath(h.Name);
    m.MemberComment = h.Comment;
    // The extent keeps the full 32-bit sizes, while the member record takes them as int32_t.
    m.PackedSize = int32_t(h.PackedSize);
    m.UnpackedSize = int32_t(h.UnpackedSize);
    m.CRC = h.Crc;
    // The host OS byte picks how the date field is read, because it holds seconds since 1970 when
    // the archive was made on UNIX.
    m.MemberDate = h.HostOs == TArjHeader::HostUnix ? UnixTimeToDateTime(int32_t(h.DosDateTime))
                                                    : DosDateTimeToDateTime(h.DosDateTime);
    m.Method = h.Method;
    m.MethodName = TArjHeaders::MethodName(h.Method);
    m.VersionMadeBy = h.VersionMadeBy;
    m.VersionNeeded = h.VersionNeeded;
    m.InternalAttr = 32;
    m.ExternalAttr = 32;
    return true;
}

} // namespace quorvex
