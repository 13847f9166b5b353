#pragma once
// The extractors walk an archive with the directory readers of the listing: every member
// with where its data lies, and the error that ended the walk early, if any. The listing
// and the extraction so see the same members.

#include "archive/ArchiveMember.h"
#include "archive/MemberExtent.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace quorvex
{

struct TListedMember {
    TArchiveMember Member;
    TMemberExtent Extent;
    bool Listed = true; // false: an entry the listing passes over (a tar folder)
};

struct TMemberListing {
    std::vector<TListedMember> Members;
    TArchiveState State;
    int Error = 0; // the code that ended the walk, 0 when it ran to its end
};

TMemberListing ListArchiveMembers(const QString& archiveFile);

} // namespace quorvex
