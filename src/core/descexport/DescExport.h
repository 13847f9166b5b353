#pragma once
// Writing the descriptions a catalog keeps for a folder (or a whole Disk) back onto the
// medium as description files: DESCRIPT.ION, FILES.BBS or FILE_ID.DIZ, optionally in every
// folder below it too.

#include <string>
#include <vector>

namespace quorvex
{

class TTreeNode;

enum class TDescFormat { DescriptIon, FilesBbs, FileIdDiz };

struct TDescExportOptions {
    TDescFormat Format = TDescFormat::DescriptIon;
    bool Subfolders = false;
    bool KeepExisting = true; // entries already in the target files keep their text
    int MaxChars = 0;         // 0: lines not cut (FILES.BBS and FILE_ID.DIZ)
    int MaxLines = 0;         // 0: all lines (FILES.BBS and FILE_ID.DIZ)
};

struct TDescExportReport {
    std::vector<std::string> Written; // files written (native paths)
    std::vector<std::string> Removed; // files that would have been empty, deleted
    std::vector<std::string> Failed;  // files that could not be written; left as they were
};

// The list file's name in each format as this program creates it.
const char* DescFileName(TDescFormat format);

// node: a Disk, folder or archive node; folderPath: where that folder is on the mounted
// medium (native path, no trailing separator). Loads what it needs of the catalog.
TDescExportReport ExportDescriptions(TTreeNode* node, const std::string& folderPath,
                                     const TDescExportOptions& options);

} // namespace quorvex
