#pragma once
// Finding the drive that holds a catalogued medium, asking the user to insert it.

#include <QString>

namespace quorvex
{

class IDrives;
class TTreeNode;
class TWorkspace;
struct TDiskRec;

struct TRequestedMedium {
    enum TOutcome { NotFound = 0, ManualSelect = 1, Found = 2 };
    TOutcome Outcome = NotFound;
    QString Drive; // set when Found

    bool IsFound() const { return Outcome == Found; }
};

// node: any node of the Disk (the Disk itself, a folder below it). Not interactive: no
// message is shown and the first round decides. allowManual offers "&Manual Select".
TRequestedMedium RequestMedium(TWorkspace& workspace, TTreeNode* node, bool interactive,
                               bool allowManual);

// Whether the medium now in drive is the catalogued disk. A disk catalogued without label
// and serial number (a memory file system, some FUSE mounts) is recognised only by its
// catalogued folder (a virtual root): its size alone would take any medium of that size.
bool DriveHoldsDisk(IDrives& drives, const QString& drive, const TDiskRec& disk);

// Whether the disk's medium carries a label or a serial number to be recognised by.
bool HasVolumeIdentity(const TDiskRec& disk);

} // namespace quorvex
