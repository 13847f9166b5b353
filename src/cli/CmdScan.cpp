// scan: a folder or a whole medium catalogued as a disk, the way Add Disk does it.
#include "CliCommands.h"
#include "CliSupport.h"

#include "adddisk/DiskMatching.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/FileIo.h"
#include "platform/FileSystem.h"
#include "platform/SaveTarget.h"
#include "platform/NativeNames.h"
#include "scan/DiskScanJob.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorvex::cli
{

namespace
{

TTreeNode* OpenOrCreate(TCli& cli, const std::string& file)
{
    // Whatever has the name is opened (and refused when it is no catalog), never replaced; a
    // link to a file not made yet is where the new catalog goes.
    if (PathExists(LinkTargetOf(file))) return OpenOrReport(cli, file.c_str());
    auto* rec = new TCatalogRec;
    TTreeNode* cat = cli.Tree().AddChild(nullptr, CatalogNameOf(file), rec);
    rec->Node = cat;
    return cat;
}

} // namespace

int RunScan(TCli& cli, const TArgs& args)
{
    if (args.Positionals.size() != 2) return UsageError(args.Verb());
    const std::string& file = args.Positionals[0];
    const std::string& dir = args.Positionals[1];
    const std::string name = args.Last("--name").value_or(std::string());
    const std::string update = args.Last("--update").value_or(std::string());
    const bool archives = !args.Has("--no-archives");
    const bool descriptions = !args.Has("--no-descriptions");
    TWorkspace& workspace = cli.Workspace();
    if (!IsFolderPath(dir)) {
        std::fprintf(stderr, "quorvex-cli: %s: no such folder\n", dir.c_str());
        return 1;
    }
    const QString folder = NameFromNative(dir);
    const std::optional<TFolderPlace> place = PlaceOfChosenFolder(workspace.Drives(), folder);
    if (!place) {
        std::fprintf(stderr, "quorvex-cli: %s: no drive holds this folder\n", dir.c_str());
        return 1;
    }

    TTreeNode* cat = OpenOrCreate(cli, file);
    if (!cat) return 1;
    TDiskScanJob job;
    job.Request.Catalog = cat;
    job.Request.Drive = place->Drive;
    job.Request.VirtualRoot = place->VirtualRoot;
    if (!update.empty()) {
        for (int i = 0; i < cat->Count() && !job.Request.OldDisk; ++i)
            if (cat->Child(i)->Text == update) job.Request.OldDisk = cat->Child(i);
        if (!job.Request.OldDisk) {
            std::fprintf(stderr, "quorvex-cli: %s: no disk named %s\n", file.c_str(),
                         update.c_str());
            return 1;
        }
    }
    job.Options = ScanOptionsFromSettings(workspace.Options(), job.Request.OldDisk != nullptr);
    job.Options.DiskName = !name.empty() ? name : update;
    job.Options.EjectMediaCheck = false;
    job.Options.BrowseArchiveCheck = archives;
    // Archive comments are read from listed archives only.
    if (!archives) job.Options.ImportCommentCheck = false;
    if (!descriptions) { // no description files; what the catalog knows is still kept
        job.Options.ImportDizCheck = job.Options.ImportBBSCheck = false;
        job.Options.Import4DOSCheck = job.Options.ImportCommentCheck = false;
    }

    cli.CatchInterrupts(true);
    std::fprintf(stderr, "quorvex-cli: scanning %s (Ctrl+C cancels)\n",
                 NativeFromName(NativeCanonicalPath(folder)).constData());
    const TScanResult result = RunDiskScan(workspace, job);
    cli.CatchInterrupts(false);

    for (const std::string& f : result.UnreadableFolders)
        std::fprintf(stderr, "quorvex-cli: %s: not readable, recorded as an empty folder\n",
                     f.c_str());
    for (const std::string& f : result.GoneFolders)
        std::fprintf(stderr, "quorvex-cli: %s: deleted during the scan, not recorded\n", f.c_str());
    for (const TDamagedArchive& a : result.DamagedArchives)
        std::fprintf(stderr, "quorvex-cli: %s\n", DamagedArchiveLine(a).toLocal8Bit().constData());
    switch (result.Outcome) {
    case TScanOutcome::Finished:
        break;
    case TScanOutcome::NotReady:
        std::fprintf(stderr, "quorvex-cli: drive %s is not ready\n",
                     job.Request.Drive.toLocal8Bit().constData());
        return 1;
    case TScanOutcome::Aborted:
        std::fprintf(stderr, "quorvex-cli: scan cancelled, %s left as it was\n", file.c_str());
        return 1;
    case TScanOutcome::Failed:
        std::fprintf(stderr, "quorvex-cli: %s\n%s\n", result.Error.c_str(),
                     ScanFailedMessage().toLocal8Bit().constData());
        return 1;
    }

    // A catalog made here has no file yet: it goes where the command names.
    const bool newCatalog = AsCatalog(cat->Data)->FileName.empty();
    if (!SaveCatalog(cat, newCatalog ? TSaveTarget::SaveAs(file) : TSaveTarget::OwnFile()))
        return 1;
    auto* d = AsDisk(result.NewDisk->Data);
    const TDriveUse drive = DriveUse(d);
    std::printf(
        "disk\t%s\tfiles=%d\tfolders=%d\tarchiveMembers=%d\tcapacity=%s\tused=%s\tfree=%s\n",
        result.NewDisk->Text.c_str(), d->TotalFiles, d->TotalFolders, d->TotalArchiveMembers,
        Bytes(drive.Capacity).c_str(), Bytes(drive.Used).c_str(), Bytes(drive.Free).c_str());
    // All is saved. The system takes back the records of a large disk at once, where freeing
    // them one by one would be a noticeable part of the run; handlers registered to run at the
    // exit (removing temporary folders) still run.
    std::fflush(stdout);
    std::exit(0);
}

const TCliVerb ScanVerb = {
    .Name = "scan",
    .Summary = "catalogue a folder or a medium as a disk",
    .Options =
        {
            {"--name", "DISKNAME", "the new disk's name"},
            {"--update", "DISKNAME", "scan again into the disk of that name"},
            {"--no-archives", nullptr, "do not list the members of archives"},
            {"--no-descriptions", nullptr, "read no description files"},
        },
    .Forms = {{nullptr,
               "FILE.ctf DIR",
               {},
               "catalogues the folder DIR as a disk of FILE.ctf (creating the catalog when the "
               "file is missing), saves the catalog and prints the new disk's counts (below)"}},
    .Run = RunScan,
    .DashIsOption = true,
};

} // namespace quorvex::cli
