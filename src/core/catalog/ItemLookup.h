#pragma once
// Finding an item of an open catalog by its path as the command line names it.

#include <string_view>

namespace quorvex
{

class TTreeNode;
struct TFileRec;
struct TItemRec;

struct TItemAt {
    TTreeNode* Node = nullptr; // the item's node; for a file the folder or disk holding it
    TFileRec* File = nullptr;  // set for a file
    bool Found() const { return Node != nullptr; }
    // The file's record, else the node's own (catalog, disk, folder or archive).
    TItemRec* Record() const;
};

// path: "" for the catalog itself, "DISK", "DISK\FOLDER\SUB" or "DISK\FOLDER\FILE.TXT"
// ("\" separated, names as stored). A folder or archive of that name comes before a file of
// it; an archive member's name may hold "\" itself. Folders and file lists on the way are
// read as needed (EInvalidCatalog when the file is damaged). Nothing found: Node null.
TItemAt FindItemByPath(TTreeNode* catalog, std::string_view path);

} // namespace quorvex
