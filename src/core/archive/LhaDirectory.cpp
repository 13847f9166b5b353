#include "LhaDirectory.h"

namespace quorvex
{

bool TLhaDirectory::Describe(TListingHost& host, const TLhaHeader& h, TArchiveMember& m)
{
    TMemberExtent& x = host.Extent();
    x.DataPos = h.DataPos;
    x.PackedSize = h.DataSize;
    x.UnpackedSize = h.UnpackedSize;
    x.MethodId = h.MethodId;
    x.Check = TMemberCheck::Crc16;
    x.StoredCheck = h.Crc;
    x.Folder = h.IsFolder();

    m.MemberName = h.Name;
    m.PackedSize = int32_t(h.PackedSize);
    m.UnpackedSize = int32_t(h.UnpackedSize);
    m.CRC = h.Crc;
    m.MemberDate =
        h.UnixStamp() ? UnixTimeToDateTime(int32_t(h.Stamp)) : DosDateTimeToDateTime(h.Stamp);
    m.Method = int16_t(uint8_t(h.MethodId[3]));
    m.MethodName = TLhaHeaders::MethodName(h.MethodId[3]);
    m.InternalAttr = 32;
    m.ExternalAttr = h.Attribute;
    return true;
}

} // namespace quorvex
