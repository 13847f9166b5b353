#include "medium/MediumSource.h"

#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "medium/MediumRoot.h"
#include "medium/RequestMedium.h"

namespace quorvex
{

std::optional<std::string> TAskForMedium::RootOf(TTreeNode* node)
{
    return RequestMediumRoot(m_workspace, node, true);
}

std::optional<std::string> TMediumInDrive::RootOf(TTreeNode* node)
{
    return RequestMediumRoot(m_workspace, node, false);
}

TMediumMissing WhyMediumMissing(TTreeNode* disk)
{
    const TDiskRec* rec = OwningDiskRec(disk);
    return HasVolumeIdentity(*rec) || ItemIs(rec, ifVirtualRoot) ? TMediumMissing::NotInDrive
                                                                 : TMediumMissing::Unrecognisable;
}

} // namespace quorvex
