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

// Why a folder or a file on the medium was left as it was.
enum class TDescSkipReason {
    Link,       // a symbolic link: never followed
    NotAFolder, // a catalogued folder's name is taken by something else
    NotAFile,   // a description file's name is taken by a folder, a device...
    Missing,    // a catalogued folder is no longer there
    TooLarge,   // a list file too large to read whole
    Unreadable, // the system refused to open or read it
};
const char* SkipReasonText(TDescSkipReason reason);

struct TDescExportSkip {
    std::string Path;
    TDescSkipReason Reason;
};

struct TDescExportReport {
    std::vector<std::string> Written;     // files written (native paths)
    std::vector<std::string> Unchanged;   // files that already held what they would get
    std::vector<std::string> Removed;     // empty files that would have stayed empty, deleted
    std::vector<std::string> Failed;      // files that could not be written; left as they were
    std::vector<TDescExportSkip> Skipped; // folders and files left alone, and why
};

// The list file's name in each format as this program creates it.
const char* DescFileName(TDescFormat format);

// node: a Disk, folder or archive node; it lies in folders ("/"-separated, empty for the root
// itself) below root, the medium's root folder. Below root nothing is reached through a
// symbolic link and no folder is made. Loads what it needs of the catalog.
TDescExportReport ExportDescriptions(TTreeNode* node, const std::string& root,
                                     const std::string& folders, const TDescExportOptions& options);

} // namespace quorvex
