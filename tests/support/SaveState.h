#pragma once
// What a failed save must leave as it was of a catalog in memory: its content, the dirty marks
// of its disks, its modified mark, its format and the file its stream reads.

#include "catalog/CatalogDump.h"
#include "catalog/ItemRecords.h"
#include "catalog/ReadAheadStream.h"
#include "catalog/TreeNode.h"

#include <string>

namespace quorvex::testing
{

inline std::string SaveState(TTreeNode* cat)
{
    auto* rec = static_cast<TCatalogRec*>(cat->Data);
    std::string s = DumpCatalog(cat);
    for (int i = 0; i < cat->Count(); ++i)
        s += " dirty=" + std::to_string(static_cast<TDiskRec*>(cat->Child(i)->Data)->Dirty);
    s += " modified=" + std::to_string(rec->Modified) +
         " format=" + std::to_string(rec->CurrentFormat);
    s += " stream=" + (rec->Stream ? rec->Stream->FileName() : std::string("none"));
    return s;
}

} // namespace quorvex::testing
