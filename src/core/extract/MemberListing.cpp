/*
 * Lists every entry of an archive through TArchiveLister's callbacks, marking the entries the
 * listing passes over. It keeps the first error code reported, and clears it when Activate
 * succeeds.
 */
#include "extract/MemberListing.h"

#include "archive/ArchiveLister.h"

namespace quorvex
{

TMemberListing ListArchiveMembers(const QString& archiveFile)
{
    TMemberListing listing;
    TArchiveLister lister;
    // The callbacks capture `listing` by reference. The lister runs only inside this function.
    lister.OnRead = [&](TArchiveLister& l, int32_t, int32_t) {
        listing.Members.push_back({l.Member(), l.Extent(), true});
    };
    lister.OnPassOver = [&](TArchiveLister& l, int32_t, int32_t) {
        listing.Members.push_back({l.Member(), l.Extent(), false});
    };
    lister.OnError = [&](TArchiveComponent&, const QString&, const QString&, int code) {
        // Only the first code is kept; later ones are ignored.
        if (!listing.Error) listing.Error = code;
    };
    lister.SetFileSpec(QStringLiteral("*.*"));
    lister.SetArchiveFile(archiveFile);
    const bool ok = lister.Activate();
    listing.State = lister.State();
    // A completed walk clears errors reported along the way.
    if (ok) listing.Error = 0;
    return listing;
}

} // namespace quorvex
