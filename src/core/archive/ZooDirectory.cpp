#include "ZooDirectory.h"

namespace quorvex
{

std::optional<int64_t> TZooDirectory::FirstHeader(TListingHost& host, int64_t archiveStart)
{
    TZooArchiveHeader archive;
    if (!TZooHeaders::ReadArchive(host.Source(), archiveStart, archive)) return std::nullopt;
    host.State().ArchiveComment = archive.Comment;
    return archive.FirstEntry;
}

bool TZooDirectory::Describe(TListingHost& host, const TZooEntry& e, TArchiveMember& m)
{
    // Deleted entries are listed like any other, and so extracted: the listing and the
    // extraction walk the same chain.
    TMemberExtent& x = host.Extent();
    x.DataPos = e.DataPos;
    x.PackedSize = e.PackedSize;
    x.UnpackedSize = e.UnpackedSize;
    x.Method = e.Method;
    x.Check = TMemberCheck::Crc16;
    x.StoredCheck = e.Crc;

    m.MemberName = e.FullName();
    m.MemberComment = e.Comment;
    m.PackedSize = int32_t(e.PackedSize);
    m.UnpackedSize = int32_t(e.UnpackedSize);
    m.CRC = e.Crc;
    m.MemberDate = DosDateTimeToDateTime(uint32_t(e.Date) << 16 | e.Time);
    m.Method = e.Method;
    m.MethodName = TZooHeaders::MethodName(e.Method);
    m.VersionMadeBy = e.VersionMajor;
    m.VersionNeeded = e.VersionMinor;
    m.InternalAttr = 32;
    m.ExternalAttr = 32;
    // The entry that ends the chain has no name, and an empty name matches no file
    // specification.
    return !m.MemberName.empty();
}

} // namespace quorvex
