// disk rename, delete, copy and move: the browser's disk commands, each saving what it changed.
#include "CliCommands.h"
#include "CliSupport.h"

#include "catalog/CatalogSaver.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "diskops/DiskEditing.h"
#include "diskops/DiskTransfer.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

// Returns the first disk whose name equals name exactly, byte for byte, in catalog order. If none
// matches, it reports the miss against the catalog file on stderr and returns null.
TTreeNode* FindDisk(TTreeNode* cat, const char* file, const std::string& name)
{
    for (int i = 0; i < cat->Count(); ++i)
        if (cat->Child(i)->Text == name) return cat->Child(i);
    std::fprintf(stderr, "quorvex-cli: %s: no disk named \"%s\" in the catalog\n", file,
                 name.c_str());
    return nullptr;
}

// An empty new name is refused with status 2 before the catalog is even opened.
int Rename(TCli& cli, const char* file, const std::string& name, const std::string& newName)
{
    if (newName.empty()) {
        std::fprintf(stderr, "quorvex-cli: the new name is empty; the disk keeps its name\n");
        return 2;
    }
    TTreeNode* cat = OpenOrReport(cli, file);
    if (!cat) return 1;
    TTreeNode* disk = FindDisk(cat, file, name);
    if (!disk) return 1;
    // Renaming to the current name prints the name and returns without saving, so the file is not
    // rewritten.
    if (disk->Text == newName) {
        std::printf("disk\t%s\n", disk->Text.c_str());
        return 0;
    }
    RenameDisk(disk, newName);
    if (!SaveCatalog(cat)) return 1;
    // Prints disk->Text rather than newName, so the output shows the name RenameDisk actually set.
    std::printf("disk\t%s\n", disk->Text.c_str());
    return 0;
}

// The catalog is saved only when the disk was found and its deletion succeeded.
int Delete(TCli& cli, const char* file, const std::string& name)
{
    TTreeNode* cat = OpenOrReport(cli, file);
    if (!cat) return 1;
    TTreeNode* disk = FindDisk(cat, file, name);
    if (!disk || !DeleteDisk(disk, false)) return 1;
    return SaveCatalog(cat) ? 0 : 1;
}

// Copies, or with move set moves, one disk into another existing catalog. The target catalog is
// only opened after the disk is found in the source.
int Transfer(TCli& cli, const char* source, const std::string& name, const char* target, bool move)
{
    // Two names of one file (a link, a bind mount) are one catalog too.
    if (SameFile(source, target)) {
        // Status 2, as for a usage error: neither file is opened.
        std::fprintf(stderr, "quorvex-cli: %s and %s are the same catalog\n", source, target);
        return 2;
    }
    TTreeNode* sourceCat = OpenOrReport(cli, source);
    if (!sourceCat) return 1;
    TTreeNode* disk = FindDisk(sourceCat, source, name);
    if (!disk) return 1;
    TTreeNode* targetCat = OpenOrReport(cli, target);
    if (!targetCat) return 1;
    // A null result means the transfer failed, and neither catalog is saved.
    TTreeNode* newDisk = TransferDisk(disk, targetCat, move);
    if (!newDisk) return 1;
    // The target first: until it is safely written the disk stays in the source file.
    if (!SaveCatalog(targetCat)) return 1;
    // A copy never saves the source; only a move does, and only after the target was saved.
    if (move && !SaveCatalog(sourceCat)) {
        std::fprintf(stderr, "quorvex-cli: %s was not saved: the disk is now in both catalogs\n",
                     source);
        return 1;
    }
    std::printf("disk\t%s\n", newDisk->Text.c_str());
    return 0;
}

// Chooses the action from the first word and the word count. For example, `rename` with only three
// words matches no branch and gives the usage error.
int RunDisk(TCli& cli, const TArgs& args)
{
    const std::vector<std::string>& words = args.Positionals;
    const std::string& action = words.front();
    if (action == "rename" && words.size() == 4)
        return Rename(cli, words[1].c_str(), words[2], words[3]);
    if (action == "delete" && words.size() == 3) return Delete(cli, words[1].c_str(), words[2]);
    if ((action == "copy" || action == "move") && words.size() == 4)
        return Transfer(cli, words[1].c_str(), words[2], words[3].c_str(), action == "move");
    return UsageError(args.Verb());
}

} // namespace

const TCliVerb DiskVerb = {
    .Name = "disk",
    .Summary = "rename or remove a disk, or copy or move it to another catalog",
    .Forms =
        {
            {"rename",
             "FILE.ctf DISK NEWNAME",
             {},
             "renames the disk DISK to NEWNAME, or to NEWNAME + \" (2)\", \" (3)\", ... when "
             "another disk of the catalog has that name, saves the catalog and prints `disk` and "
             "the name given; an empty NEWNAME is a usage error"},
            {"delete",
             "FILE.ctf DISK",
             {},
             "removes the disk DISK with everything below it and saves the catalog"},
            {"copy",
             "SRC.ctf DISK DST.ctf",
             {},
             "copies the disk DISK of SRC to the end of DST, an existing catalog (named "
             "uniquely within DST as `disk rename` does), reading whatever of it SRC still "
             "holds, saves DST and prints `disk` and the name given; SRC is not changed"},
            {"move",
             "SRC.ctf DISK DST.ctf",
             {},
             "the same, then removes the disk from SRC; DST is saved first and SRC only once "
             "DST is safely written, so a failed save leaves the disk in SRC (or, when only "
             "SRC's save fails, in both)"},
        },
    .Run = RunDisk,
};

} // namespace quorvex::cli
