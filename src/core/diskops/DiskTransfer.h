#pragma once
// Copying and moving a disk with everything below it from one catalog to another. Whatever
// of the source still lies in its file is read before anything is changed, so a file that
// cannot be read leaves both catalogs as they were.

namespace quorvex
{

class TTreeNode;

// Fills newNode, a disk node added under the target catalog, from the disk sourceNode: a
// copy of the disk record under the unique disk name, then its contents (CopyNodeContents).
// Afterwards every folder and file list of the new disk is in memory and the disk is dirty.
// Throws (EInvalidCatalog, EStreamError) when the source file cannot be read; the source is
// then unchanged and newNode holds an incomplete copy for the caller to delete.
void CopyDisk(TTreeNode* sourceNode, TTreeNode* newNode, bool move);

// Copies the file list and the sub-folders of a disk or folder to target, whose record is
// already a copy of the source's. A copy gets records of its own and stays in no result list;
// a move hands the source's file lists, and its places in the result lists, to the target.
// Reads from the file of the catalog holding target: CopyDisk points it at the source's file.
// Same failure contract as CopyDisk.
void CopyNodeContents(TTreeNode* source, TTreeNode* target, bool move);

// The whole command: a node for the disk at the end of targetCatalog, the copy, and with move
// the source disk marked dirty and deleted. Refused while a search runs. A failure is shown
// through the prompt and leaves both catalogs as they were. Returns the new disk node, or
// null when refused or failed (a move onto the disk's own catalog, or onto one
// opened from the same file under another name, is refused silently).
TTreeNode* TransferDisk(TTreeNode* sourceDisk, TTreeNode* targetCatalog, bool move);

} // namespace quorvex
