#pragma once
// Renaming catalogs and disks, and removing a disk from its catalog.

#include <string_view>

namespace quorvex
{

class TTreeNode;

// An empty text keeps the old name (false). A disk takes the first free name for the text
// within its catalog ("Name (2)", ...) and becomes dirty; a catalog takes the text as it is
// and is marked modified.
bool RenameDisk(TTreeNode* diskNode, std::string_view text);
bool RenameCatalog(TTreeNode* catalogNode, std::string_view text);

// Removes the disk with everything below it and marks its catalog modified. Refused with
// the program's message while a search runs; with confirm, the user is asked first.
// True when the disk is gone.
bool DeleteDisk(TTreeNode* diskNode, bool confirm);

} // namespace quorvex
