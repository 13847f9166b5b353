// info, ls, save-as and rewrite: catalog commands that load only what they need.
#include "CliCommands.h"
#include "CliSupport.h"

#include "catalog/CatalogErrors.h"
#include "catalog/CatalogReader.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemLookup.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/Prompt.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

// Shared by save-as and rewrite: it reads IN and writes OUT with the default save options.
int SaveTo(TCli& cli, const TArgs& args, bool rewriteAll)
{
    if (args.Positionals.size() != 2) return UsageError(args.Verb());
    TTreeNode* cat = OpenOrReport(cli, args.Positionals[0].c_str());
    if (!cat) return 1;
    // Marking each disk dirty makes the saver encode it anew rather than copy its bytes unchanged.
    if (rewriteAll)
        for (int i = 0; i < cat->Count(); ++i)
            AsDisk(cat->Child(i)->Data)->Dirty = 1;
    return SaveCatalog(cat, TSaveTarget::SaveAs(args.Positionals[1])) ? 0 : 1;
}

int RunInfo(TCli& cli, const TArgs& args)
{
    if (args.Positionals.size() != 1) return UsageError(args.Verb());
    TTreeNode* cat = OpenOrReport(cli, args.Positionals[0].c_str());
    if (!cat) return 1;
    auto* rec = AsCatalog(cat->Data);
    std::printf("name\t%s\n", cat->Text.c_str());
    std::printf("description\t%s\n", rec->Description.Str().c_str());
    // CurrentFormat chooses which of the two catalog format versions is reported.
    std::printf("format\t%s\n", rec->CurrentFormat ? "1.01" : "1.00");
    for (const auto& [name, number] : rec->Categories)
        std::printf("category\t%d\t%s\n", number, name.c_str());
    // Flags are numbered from 1 in the output, the first stored name being flag 1.
    for (size_t i = 0; i < rec->FlagNames.size(); ++i)
        std::printf("flag\t%zu\t%s\n", i + 1, rec->FlagNames[i].Str().c_str());
    for (int i = 0; i < cat->Count(); ++i) {
        auto* d = AsDisk(cat->Child(i)->Data);
        // The serial prints as two groups of four hex digits, the high 16 bits and then the low 16
        // bits: 0x1234ABCD reads 1234-ABCD.
        std::printf(
            "disk\t%s\tfiles=%d\tfolders=%d\tarchiveMembers=%d\tcapacity=%s\tused=%s\tfree=%s\t"
            "label=%s\tserial=%04X-%04X\tfileSystem=%s\n",
            cat->Child(i)->Text.c_str(), d->TotalFiles, d->TotalFolders, d->TotalArchiveMembers,
            Bytes(DiskSize(d, TDiskSizeKind::Capacity)).c_str(),
            Bytes(DiskSize(d, TDiskSizeKind::Used)).c_str(),
            Bytes(DiskSize(d, TDiskSizeKind::Free)).c_str(), d->VolumeLabel.c_str(),
            d->SerialNumber >> 16, d->SerialNumber & 0xFFFF, d->FileSystem.c_str());
    }
    return 0;
}

int RunLs(TCli& cli, const TArgs& args)
{
    const std::vector<std::string>& words = args.Positionals;
    // One word lists the disks and two name a level; any other count is a usage error.
    if (words.empty() || words.size() > 2) return UsageError(args.Verb());
    TTreeNode* cat = OpenOrReport(cli, words[0].c_str());
    if (!cat) return 1;
    // Only the disk names are printed, so no disk's folders or files are read.
    if (words.size() == 1) {
        for (int i = 0; i < cat->Count(); ++i)
            std::printf("disk\t%s\n", cat->Child(i)->Text.c_str());
        return 0;
    }
    TTreeNode* node = nullptr;
    try {
        const TItemAt at = FindItemByPath(cat, words[1]);
        // A path that ends at a file, or at a node that is neither a disk nor a folder, is refused
        // the same way as a missing one.
        if (!at.File && at.Node && (AsDisk(at.Node->Data) || AsFolder(at.Node->Data)))
            node = at.Node;
        if (!node) {
            std::fprintf(stderr, "quorvex-cli: %s: no such disk or folder in the catalog\n",
                         words[1].c_str());
            return 1;
        }
        // Only this level's folders and files are loaded before listing; a damaged list raises
        // EInvalidCatalog, which is caught below.
        LoadSubfolders(node, false, false);
        LoadFiles(node);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", words[0].c_str(), e.what());
        return 1;
    }
    for (int i = 0; i < node->Count(); ++i) {
        // The child nodes of a disk or folder are folders, and the archive item flag tells archive
        // files apart from them.
        auto* f = AsFolder(node->Child(i)->Data);
        std::printf("%s\t%s\t%s\t%s\n", ItemIs(f, ifArchive) ? "archive" : "folder",
                    node->Child(i)->Text.c_str(), Bytes(f->TotalSize).c_str(),
                    f->Description.Str().c_str());
    }
    // Files hang off the level's record as a linked list, and each name is printed with its stored
    // length rather than up to a terminator.
    for (TFileRec* f = node->Data->Next; f; f = f->Next)
        std::printf("file\t%.*s\t%d\t%s\n", int(f->NameLen), f->NameData(), f->Size,
                    f->Description.Str().c_str());
    return 0;
}

int RunSaveAs(TCli& cli, const TArgs& args)
{
    return SaveTo(cli, args, false);
}

int RunRewrite(TCli& cli, const TArgs& args)
{
    return SaveTo(cli, args, true);
}

} // namespace

const TCliVerb InfoVerb = {
    .Name = "info",
    .Summary = "the catalog and its disks, without file lists",
    .Forms = {{nullptr,
               "FILE.ctf",
               {},
               "the catalog's name, description, categories (`category NUMBER NAME`), flag "
               "names (`flag N NAME`) and one `disk` line per disk with its counts, capacity, "
               "used and free bytes, label, serial and file system; file lists are not read"}},
    .Run = RunInfo,
};

const TCliVerb LsVerb = {
    .Name = "ls",
    .Summary = "the items of one level",
    .Forms = {{nullptr,
               "FILE.ctf [DISK[\\PATH]]",
               {},
               "without DISK the disks; otherwise the folders (`folder` or `archive`, name, "
               "total bytes, description) and files (`file`, name, size, description) of that "
               "level; only the folders on the way are read"}},
    .Run = RunLs,
};

const TCliVerb SaveAsVerb = {
    .Name = "save-as",
    .Summary = "save under a new name, unchanged disks copied",
    .Forms = {{nullptr,
               "IN.ctf OUT.ctf",
               {},
               "opens IN and saves it as OUT the way the program saves: unchanged disks are "
               "copied byte for byte, a \"1.00\" catalog is written as \"Catalog 1.01\""}},
    .Run = RunSaveAs,
};

// Differs from save-as only in the flag that SaveTo receives.
const TCliVerb RewriteVerb = {
    .Name = "rewrite",
    .Summary = "save under a new name, every disk re-encoded",
    .Forms = {{nullptr, "IN.ctf OUT.ctf", {}, "the same with every disk encoded anew"}},
    .Run = RunRewrite,
};

} // namespace quorvex::cli
