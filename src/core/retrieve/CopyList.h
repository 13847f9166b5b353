#pragma once
// The items of "Copy To..." in the order they are copied: sorted by disk, folder path and
// kind, without the items a selected folder copies anyway.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace quorvex
{

class TTreeNode;
struct TItemRec;

struct TCopyEntry {
    TItemRec* Item = nullptr;
    TTreeNode* Disk = nullptr;
    std::string
        FolderPath;   // the catalog path of the folder holding the item (virtual root in front)
    std::string Name; // the item's own name in the catalog
    bool IsFolder = false; // a folder copied with what it holds; an archive counts as a file
    int64_t Bytes = 0;     // its catalogued size, the measure of the progress bar
    bool Missing = false;  // not found on the medium: passed over
};

// Catalogs and disks are left out. copySubfolders: a folder's measure leaves out the
// sub-folders the tree knows of.
std::vector<TCopyEntry> BuildCopyList(const std::vector<TItemRec*>& items, bool copySubfolders);

// The folder browser's caption: "Copy "NAME" to:" or "Copy 3 selected items to:".
QString CopyCaption(const std::vector<TItemRec*>& items);
// Whether the third box ("Copy all sub-folders") is offered: a folder that is no archive.
bool SelectionHoldsFolder(const std::vector<TItemRec*>& items);

} // namespace quorvex
