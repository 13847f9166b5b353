// get: catalogued files and folders copied from their media, archive members unpacked, as
// Copy To and Extract To do it, without anyone to answer questions.
#include "CliCommands.h"
#include "CliSupport.h"

#include "browser/CommandStates.h"
#include "catalog/CatalogErrors.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/NativeNames.h"
#include "catalog/ItemLookup.h"
#include "retrieve/CopyJob.h"
#include "retrieve/ExtractTo.h"
#include "medium/MediumRoot.h"
#include "medium/DriveInfo.h"
#include "medium/RequestMedium.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

constexpr char Usage[] = "usage: quorvex-cli get FILE.ctf DISK\\PATH... DEST [--folders] "
                         "[--overwrite]\n";

// One line per file; the paths as their bytes are.
class TConsoleCopyView : public ICopyView
{
public:
    explicit TConsoleCopyView(bool overwrite) : m_overwrite(overwrite) {}
    void ShowMedium(const QString&) override {}
    void ShowStatus(const QString&) override {}
    void ShowCopied(int64_t, int64_t) override {}
    void ShowProgress(int64_t, int64_t) override {}
    void SetAnimation(bool) override {}
    bool ContinueWithoutMissing(const QStringList&) override { return true; }
    TOverwriteReply AskOverwrite(const TOverwriteItem&, bool, const TOverwriteItem&) override
    {
        return {m_overwrite ? TOverwriteReply::Yes : TOverwriteReply::No, false};
    }
    bool ReportsFiles() const override { return true; }
    void FileCopied(const QString&, const QString& target) override { Print("copied", target); }
    void ItemSkipped(const QString& path, TSkipReason reason) override
    {
        switch (reason) {
        case TSkipReason::Missing:
            Failed = true;
            Print("missing", path);
            break;
        case TSkipReason::Existing:
            Print("exists", path);
            break;
        case TSkipReason::Failed:
            Failed = true;
            Print("failed", path);
            break;
        case TSkipReason::Ambiguous:
            Failed = true;
            Print("ambiguous", path);
            break;
        }
    }
    void ProcessEvents() override
    {
        if (Events) Events();
    }
    void Finished(const QString&, bool aborted) override { Aborted = aborted; }

    static void Print(const char* what, const QString& path)
    {
        std::printf("%s\t%s\n", what, NativeFromName(path).constData());
    }

    std::function<void()> Events;
    bool Failed = false;
    bool Aborted = false;

private:
    bool m_overwrite;
};

// The file, folder, archive or archive member DISK\PATH names; null for anything else.
TItemRec* FindItem(TTreeNode* cat, const std::string& path)
{
    const TItemAt at = FindItemByPath(cat, path);
    if (at.File) return at.File;
    return at.Node && AsFolder(at.Node->Data) ? at.Node->Data : nullptr;
}

QString MediumText(TTreeNode* disk)
{
    const auto* rec = static_cast<const TDiskRec*>(disk->Data);
    return QStringLiteral("\"") + QString::fromStdString(disk->Text) +
           QStringLiteral("\" (label \"") + QString::fromStdString(rec->VolumeLabel) +
           QStringLiteral("\", serial ") + FormatSerial(rec->SerialNumber) + QStringLiteral(")");
}

} // namespace

int RunGet(TCli& cli, int argc, char** argv)
{
    bool folders = false;
    bool overwrite = false;
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--folders"))
            folders = true;
        else if (!std::strcmp(argv[i], "--overwrite"))
            overwrite = true;
        else
            args.push_back(argv[i]);
    }
    if (args.size() < 3) {
        std::fputs(Usage, stderr);
        return 2;
    }
    TTreeNode* cat = OpenOrReport(cli, args.front().c_str());
    if (!cat) return 1;
    const QString dest = QDir(QString::fromLocal8Bit(args.back().c_str())).absolutePath();

    std::vector<TItemRec*> copies;
    std::vector<TItemRec*> members;
    std::vector<TTreeNode*> disks;
    try {
        for (size_t i = 1; i + 1 < args.size(); ++i) {
            TItemRec* rec = FindItem(cat, args[i]);
            if (!rec) {
                std::fprintf(stderr, "quorvex-cli: %s: no such file or folder in the catalog\n",
                             args[i].c_str());
                return 1;
            }
            if (IsArchiveMember(rec) && !ExtractableArchive(rec->Node)) {
                std::fprintf(stderr, "quorvex-cli: %s: no extractor for this kind of archive\n",
                             args[i].c_str());
                return 1;
            }
            (IsArchiveMember(rec) ? members : copies).push_back(rec);
            TTreeNode* disk = OwningDisk(rec->Node);
            if (std::find(disks.begin(), disks.end(), disk) == disks.end()) disks.push_back(disk);
        }
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", args.front().c_str(), e.what());
        return 1;
    }

    // Every medium must be there before anything is written.
    TWorkspace& workspace = cli.Workspace();
    bool present = true;
    for (TTreeNode* disk : disks)
        if (!RequestMediumRoot(workspace, disk, false)) {
            const auto* rec = static_cast<const TDiskRec*>(disk->Data);
            if (!HasVolumeIdentity(*rec) && !ItemIs(rec, ifVirtualRoot))
                std::fprintf(stderr,
                             "quorvex-cli: disk %s has neither label nor serial number: its "
                             "medium can not be told from other media of its size\n",
                             MediumText(disk).toLocal8Bit().constData());
            else
                std::fprintf(stderr, "quorvex-cli: the medium of disk %s is not in a drive\n",
                             MediumText(disk).toLocal8Bit().constData());
            present = false;
        }
    if (!present) return 1;

    // Every item is tried; each gets its line, and any failure makes the exit status 1.
    bool ok = true;
    bool stopped = false; // Ctrl+C, or a destination that cannot be made
    cli.CatchInterrupts(true);
    if (!copies.empty()) {
        TConsoleCopyView view(overwrite);
        TCopyOptions options;
        options.AskOverwrite = !overwrite;
        TCopyJob job(workspace, view, BuildCopyList(copies, true), dest, options);
        job.Interactive = false;
        // Ctrl+C stops the copy; the file being written goes.
        workspace.Progress().SetScanAbortCallback([&job] { job.Abort(); });
        view.Events = [&workspace] { workspace.Progress().ProcessEvents(); };
        job.Run();
        workspace.Progress().SetScanAbortCallback({});
        ok = !view.Failed && !view.Aborted;
        stopped = view.Aborted;
    }
    if (!stopped && !members.empty()) {
        TExtraction& extraction = workspace.Extraction();
        extraction.MemberEnd = [](const QString& name, bool pass) {
            TConsoleCopyView::Print(pass ? "extracted" : "crc-failed", name);
        };
        if (!overwrite)
            extraction.FileExists = [](const QString& name, bool& accept) {
                accept = false;
                TConsoleCopyView::Print("exists", name);
            };
        TExtractEach each;
        each.ItemFailed = [](const QString& path) { TConsoleCopyView::Print("failed", path); };
        ok = ExtractItems(workspace, members, dest, folders, std::string(), &each) && ok;
    }
    cli.CatchInterrupts(false);
    return ok ? 0 : 1;
}

} // namespace quorvex::cli
