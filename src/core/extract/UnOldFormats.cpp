/*
 * Member walks for ARJ, LHA, ZOO and ARC. Each format takes the listing from ListArchiveMembers
 * and turns each entry into TMemberData with DataOf. It sets the format's decode method, filters
 * by output name and FileSpec, then passes the member to TUnBase::ExtractMember. Formats differ in
 * which entries they skip and which problems end the call. Each format raises a listing error only
 * after the members listed before it were handled.
 */
#include "extract/UnOldFormats.h"

#include "base/ArchiveErrors.h"
#include "archive/ArjHeaders.h"
#include "decompress/MethodCodes.h"
#include "extract/MemberListing.h"

#include <algorithm>
#include <cstdint>

namespace quorvex
{

namespace
{

constexpr uint8_t ArjFirstUnsupportedVersion = 4;
// ARC entries whose method is at or above this value are skipped without a method check.
constexpr int FirstArcRecordMethod = 20; // archive notes, folders and the like: not members

bool HasWildcard(const QString& spec)
{
    return spec.contains(u'*') || spec.contains(u'?');
}

} // namespace

void TUnARJ::ExtractMembers(QFile& archive)
{
    const TMemberListing listing = ListArchiveMembers(ArchiveFile());
    const bool oneMember = !HasWildcard(FileSpec());
    for (const TListedMember& listed : listing.Members) {
        const TMemberExtent& x = listed.Extent;
        // DataOf runs before the folder test, so a folder entry whose data extent lies outside the
        // file also ends the call with E_READ.
        TMemberData m = DataOf(listed, archive);
        if (x.Folder) continue;
        m.Method = ArjDecodeMethod(x.Method);
        // Method 4 from an archive with VersionMadeBy 1 is treated as unsupported even though
        // ArjDecodeMethod knows it.
        if (x.Method == 4 && x.VersionMadeBy == 1) m.Method.reset();
        const QString outName = OutputName(m.StoredName);
        if (outName.isEmpty() || !MatchesSpec(outName)) continue;
        // These checks follow the name match, so a version, encryption, method or file-type
        // problem only ends the call for a member that was asked for.
        if (x.VersionNeeded >= ArjFirstUnsupportedVersion) Fail(E_VERSION);
        if (x.Flags & TArjHeader::FlagGarbled) Fail(E_PASSWORDPROTECTED);
        if (!m.Method) Fail(E_UNSUPPORTEDMETHOD);
        if (x.FileType > 1) Fail(E_UNKNOWNFILETYPE);
        // A spec without wildcards names one member: the walk stops at the first one actually
        // unpacked, while a skipped or kept match lets it continue.
        if (ExtractMember(m, archive) && oneMember) return;
    }
    // The listing stops at a member that goes on in the next volume; following volumes is
    // switched off here as there.
    if (listing.Error == E_OPEN) Fail(E_MAXVOLUMES);
    if (listing.Error) Fail(listing.Error);
}

void TUnLHA::ExtractMembers(QFile& archive)
{
    const TMemberListing listing = ListArchiveMembers(ArchiveFile());
    for (const TListedMember& listed : listing.Members) {
        TMemberData m = DataOf(listed, archive);
        // LHA folder entries are skipped; ZOO below has no folder test and sends every entry
        // through the name filter.
        if (listed.Extent.Folder) continue;
        m.Method = LhaDecodeMethod(listed.Extent.MethodId);
        const QString outName = OutputName(m.StoredName);
        if (outName.isEmpty() || !MatchesSpec(outName)) continue;
        if (!m.Method) Fail(E_UNSUPPORTEDMETHOD);
        ExtractMember(m, archive);
    }
    if (listing.Error) Fail(listing.Error);
}

void TUnZOO::ExtractMembers(QFile& archive)
{
    const TMemberListing listing = ListArchiveMembers(ArchiveFile());
    for (const TListedMember& listed : listing.Members) {
        TMemberData m = DataOf(listed, archive);
        m.Method = ZooDecodeMethod(listed.Extent.Method);
        const QString outName = OutputName(m.StoredName);
        if (outName.isEmpty() || !MatchesSpec(outName)) continue;
        if (!m.Method) Fail(E_UNSUPPORTEDMETHOD);
        ExtractMember(m, archive);
    }
    if (listing.Error) Fail(listing.Error);
}

void TUnARC::ExtractMembers(QFile& archive)
{
    const TMemberListing listing = ListArchiveMembers(ArchiveFile());
    for (const TListedMember& listed : listing.Members) {
        TMemberData m = DataOf(listed, archive);
        if (listed.Extent.Method >= FirstArcRecordMethod) continue;
        m.Method = ArcDecodeMethod(listed.Extent.Method);
        // Only a member that was asked for can fail the call: a member beside it with a
        // method not unpacked here says nothing about it.
        const QString outName = OutputName(m.StoredName);
        if (outName.isEmpty() || !MatchesSpec(outName)) continue;
        // Unlike the other three formats, an unsupported ARC method does not end the call.
        if (!m.Method) { // reported, and the member's data skipped
            Report(E_UNSUPPORTEDMETHOD);
            continue;
        }
        ExtractMember(m, archive);
    }
    if (listing.Error) Fail(listing.Error);
}

} // namespace quorvex
