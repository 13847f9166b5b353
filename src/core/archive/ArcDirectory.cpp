/*
 * Fills in one ARC or PAK member from a parsed header: the extent the extractor uses to find and
 * check the data, and the listed member record.
 */
#include "ArcDirectory.h"

namespace quorvex
{

bool TArcDirectory::Describe(TListingHost& host, const TArcHeader& h, TArchiveMember& m)
{
    TMemberExtent& x = host.Extent();
    x.DataPos = h.DataPos;
    x.PackedSize = h.PackedSize;
    x.UnpackedSize = h.UnpackedSize;
    x.Method = h.Method;
    x.Check = TMemberCheck::Crc16;
    x.StoredCheck = h.Crc;

    m.MemberName = BackslashPath(h.Name);
    m.PackedSize = int32_t(h.PackedSize);
    m.UnpackedSize = int32_t(h.UnpackedSize);
    m.CRC = h.Crc;
    // The header keeps date and time as separate words; the date goes into the high half, as
    // DosDateTimeToDateTime expects.
    m.MemberDate = DosDateTimeToDateTime(uint32_t(h.Date) << 16 | h.Time);
    m.Method = h.Method;
    m.MethodName =
        m_pak ? TArcHeaders::PakMethodName(h.Method) : TArcHeaders::ArcMethodName(h.Method);
    m.InternalAttr = 32;
    m.ExternalAttr = 32;
    return true;
}

} // namespace quorvex
