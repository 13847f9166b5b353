/*
 * Two sources of a disk's medium root that differ only in whether the user may be asked, plus the
 * reason and message for a medium that was not found.
 */
#include "medium/MediumSource.h"

#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "medium/DriveInfo.h"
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
    // A label or serial number, or a virtual root, lets the medium be recognised, so its absence
    // means it is not in a drive.
    return HasVolumeIdentity(*rec) || ItemIs(rec, ifVirtualRoot) ? TMediumMissing::NotInDrive
                                                                 : TMediumMissing::Unrecognisable;
}

QString MissingMediumText(TTreeNode* disk)
{
    const TDiskRec* rec = OwningDiskRec(disk);
    const QString named = QStringLiteral("disk \"") + QString::fromStdString(disk->Text) +
                          QStringLiteral("\" (label \"") +
                          QString::fromStdString(rec->VolumeLabel) + QStringLiteral("\", serial ") +
                          FormatSerial(rec->SerialNumber) + QStringLiteral(")");
    // The full disk description comes first in both messages; only the tail says why the medium is
    // missing.
    if (WhyMediumMissing(disk) == TMediumMissing::Unrecognisable)
        return named + QStringLiteral(" has neither label nor serial number: its medium can not "
                                      "be told from other media of its size");
    return QStringLiteral("the medium of ") + named + QStringLiteral(" is not in a drive");
}

} // namespace quorvex
