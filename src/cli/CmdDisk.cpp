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
#include <cstring>
#include <string>

namespace quorvex::cli
{

namespace
{

constexpr char Usage[] = "usage: quorvex-cli disk rename FILE.ctf DISK NEWNAME\n"
                         "       quorvex-cli disk delete FILE.ctf DISK\n"
                         "       quorvex-cli disk copy|move SRC.ctf DISK DST.ctf\n";

int UsageError()
{
    std::fputs(Usage, stderr);
    return 2;
}

TTreeNode* FindDisk(TTreeNode* cat, const char* file, const std::string& name)
{
    for (int i = 0; i < cat->Count(); ++i)
        if (cat->Child(i)->Text == name) return cat->Child(i);
    std::fprintf(stderr, "quorvex-cli: %s: no disk named \"%s\" in the catalog\n", file,
                 name.c_str());
    return nullptr;
}

int Rename(TCli& cli, char** argv)
{
    if (!*argv[2]) {
        std::fprintf(stderr, "quorvex-cli: the new name is empty; the disk keeps its name\n");
        return 2;
    }
    TTreeNode* cat = OpenOrReport(cli, argv[0]);
    if (!cat) return 1;
    TTreeNode* disk = FindDisk(cat, argv[0], argv[1]);
    if (!disk) return 1;
    if (disk->Text == argv[2]) {
        std::printf("disk\t%s\n", disk->Text.c_str());
        return 0;
    }
    RenameDisk(disk, argv[2]);
    if (!SaveCatalog(cat)) return 1;
    std::printf("disk\t%s\n", disk->Text.c_str());
    return 0;
}

int Delete(TCli& cli, char** argv)
{
    TTreeNode* cat = OpenOrReport(cli, argv[0]);
    if (!cat) return 1;
    TTreeNode* disk = FindDisk(cat, argv[0], argv[1]);
    if (!disk || !DeleteDisk(disk, false)) return 1;
    return SaveCatalog(cat) ? 0 : 1;
}

int Transfer(TCli& cli, char** argv, bool move)
{
    // Two names of one file (a link, a bind mount) are one catalog too.
    if (SameFile(argv[0], argv[2])) {
        std::fprintf(stderr, "quorvex-cli: %s and %s are the same catalog\n", argv[0], argv[2]);
        return 2;
    }
    TTreeNode* sourceCat = OpenOrReport(cli, argv[0]);
    if (!sourceCat) return 1;
    TTreeNode* disk = FindDisk(sourceCat, argv[0], argv[1]);
    if (!disk) return 1;
    TTreeNode* targetCat = OpenOrReport(cli, argv[2]);
    if (!targetCat) return 1;
    TTreeNode* newDisk = TransferDisk(disk, targetCat, move);
    if (!newDisk) return 1;
    // The target first: until it is safely written the disk stays in the source file.
    if (!SaveCatalog(targetCat)) return 1;
    if (move && !SaveCatalog(sourceCat)) {
        std::fprintf(stderr, "quorvex-cli: %s was not saved: the disk is now in both catalogs\n",
                     argv[0]);
        return 1;
    }
    std::printf("disk\t%s\n", newDisk->Text.c_str());
    return 0;
}

} // namespace

int RunDisk(TCli& cli, int argc, char** argv)
{
    if (argc < 1) return UsageError();
    const std::string action = argv[0];
    if (action == "rename" && argc == 4) return Rename(cli, argv + 1);
    if (action == "delete" && argc == 3) return Delete(cli, argv + 1);
    if ((action == "copy" || action == "move") && argc == 4)
        return Transfer(cli, argv + 1, action == "move");
    return UsageError();
}

} // namespace quorvex::cli
