/*
 * Drives a disk scan. Scan fixes the effective options and hands them to a TScanWalker, whose Run
 * readies the drive and reads its info into a new TDiskRec. Run then adds a uniquely named Disk
 * node, optionally fills the description pool, walks the folder tree and either finishes or rolls
 * back. Progress labels, the bar, counts and pending events go through the workspace's IProgress,
 * and the abort flag set by its callback is checked between steps. Records the quick archive scan
 * took over from the old Disk are in m_reused: Finish detaches them from the old nodes, RollBack
 * gives them back.
 */
#include "scan/DiskScanner.h"

#include "archive/ArchiveLister.h"
#include "base/MediaTypes.h"
#include "catalog/CatalogOpener.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "catalog/TreeNode.h"
#include "config/Options.h"
#include "platform/Drives.h"
#include "platform/NativeNames.h"
#include "scan/DiskNaming.h"
#include "medium/DriveInfo.h"
#include "scan/ScanWalker.h"
#include "workspace/Workspace.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace quorvex
{

TScanOptions ScanOptionsFromSettings(const TOptions& o, bool updating)
{
    TScanOptions s;
    s.BrowseArchiveCheck = o.InsideZipCheck();
    s.ArchiveDescOnly = o.ArchiveDescOnly();
    s.ArchiveQuickScan = o.ArchiveQuickScan();
    s.EjectMediaCheck = o.EjectMediaCheck();
    s.ImportDizCheck = o.DescSourceChecked(TDescSource::FileIdDiz);
    s.ImportBBSCheck = o.DescSourceChecked(TDescSource::FilesBbs);
    s.Import4DOSCheck = o.DescSourceChecked(TDescSource::DescriptIon);
    s.ImportCommentCheck = o.DescSourceChecked(TDescSource::ArchiveComment);
    // Keeping current descriptions applies only when updating, and the source is always the Disk
    // being updated.
    s.KeepCurrentCheck = updating && o.DescKeepCurrentCheck();
    s.ImportDescCombo = 0;
    s.IgnoreFoldersCheck = o.IgnoreFoldersCheck();
    s.IgnoreFilesCheck = o.IgnoreFilesCheck();
    s.IgnoreRecycleCheck = o.IgnoreRecycleCheck();
    s.ImportDescList = o.ImportDescOrder();
    s.DescTruncCheck = o.DescTruncCheck();
    s.DescTruncEdit = o.DescTruncEdit();
    s.ExtractDir = o.ExtractDir().toStdString();
    for (int kind = 1; kind <= ArchiveKindCount; ++kind)
        s.ArchiveKinds.SetEnabled(kind, o.ArchiveKindEnabled(kind));
    return s;
}

QString ScanFailedMessage()
{
    return QStringLiteral(
        "The disk scan was terminated and canceled due to an error encountered in the process. "
        "Please check if data on the media is valid, and there is no damage to media itself "
        "(like scratches on CD-ROM surface).");
}

TScanResult Scan(TWorkspace& workspace, const TScanRequest& request, const TScanOptions& options)
{
    // Archives read only for their descriptions need archives listed and a description to read.
    TScanOptions effective = options;
    // E.g. with archive listing off, or every description source off, this is false whatever the
    // dialog said.
    effective.ArchiveDescOnly = options.ArchiveDescOnly && options.BrowseArchiveCheck &&
                                (options.ImportDizCheck || options.ImportBBSCheck ||
                                 options.Import4DOSCheck || options.ImportCommentCheck);
    TScanWalker walker(workspace, request, effective);
    return walker.Run();
}

TScanWalker::TScanWalker(TWorkspace& workspace, const TScanRequest& request,
                         const TScanOptions& options)
    : m_workspace(workspace), m_request(request), m_options(options)
{
}

TScanWalker::~TScanWalker() = default;

// With drive root "/media/cd/" and virtual root "\dir\sub\" this gives "/media/cd/dir/sub"; with
// drive root "/" and no virtual root it gives "".
std::string TScanWalker::RootPath() const
{
    std::string root = NativeString(DriveRoot(m_workspace.Drives(), m_request.Drive));
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    // The stored root begins with a separator of its own; the drive's root "/" ends with one.
    QString sub = m_request.VirtualRoot;
    sub.replace(u'\\', u'/');
    const QStringList parts = sub.split(u'/', Qt::SkipEmptyParts);
    if (!parts.isEmpty()) root += '/' + NativeString(parts.join(u'/'));
    return root; // "" for the file system's own root
}

TTreeNode* TScanWalker::AddNode(TTreeNode* parent, std::string text, TItemRec* rec)
{
    TTreeNode* node = parent->Tree()->AddChild(parent, std::move(text), rec);
    // The parent is marked as having children each time a node is added under it.
    parent->HasChildren = true;
    return node;
}

TScanResult TScanWalker::Run()
{
    IProgress& progress = m_workspace.Progress();
    IDrives& drives = m_workspace.Drives();
    const QString drive = m_request.Drive;
    // Without a catalog or a ready drive, the default result (NotReady) goes back and nothing is
    // created.
    if (!m_request.Catalog ||
        !WaitUntilReady(drives, drive,
                        m_request.PromptWhenNotReady ? &m_workspace.Prompt() : nullptr))
        return m_result;

    progress.SetStatus(QStringLiteral("Scanning disk for data..."), 2);
    m_abort = false;
    // The callback captures this, so endScan must clear it before Run returns on every path after
    // here.
    progress.SetScanAbortCallback([this] { m_abort = true; });
    progress.SetScanLabels(QStringLiteral("Initializing catalog update..."), QString(), QString());
    m_lastEvents = std::chrono::steady_clock::now();

    auto endScan = [&] {
        progress.SetScanAbortCallback(nullptr);
        progress.SetStatus(QString(), 0);
    };
    try {
        // The new serial is written before ReadDriveInfo, so the Disk record reads the new number.
        if (m_request.ChangeSerial)
            WriteSerial(drives, drive, QRandomGenerator::global()->generate());
        m_disk = new TDiskRec;
        ReadDriveInfo(drives, drive, *m_disk);
    } catch (const std::exception& e) {
        // The record is not in the tree yet, so it is deleted here and nothing else needs undoing.
        delete m_disk;
        m_disk = nullptr;
        m_result.Outcome = TScanOutcome::Failed;
        m_result.Error = e.what();
        endScan();
        return m_result;
    }
    std::string name = m_options.DiskName;
    if (name.empty()) name = DefaultDiskName(drives, *m_disk, drive, m_request.VirtualRoot);
    // The name is made unique among the catalog's Disks; OldDisk is passed in alongside.
    name = UniqueDiskName(name, m_request.Catalog, m_request.OldDisk);
    m_diskNode = AddNode(m_request.Catalog, name, m_disk);
    m_disk->Node = m_diskNode;
    if (auto* old = m_request.OldDisk ? AsDisk(m_request.OldDisk->Data) : nullptr)
        m_disk->Description = old->Description;
    if (!m_request.VirtualRoot.isEmpty()) {
        m_disk->KindFlags |= ifVirtualRoot;
        m_disk->VirtualRootPath.Assign(NativeString(m_request.VirtualRoot));
    }
    // Used clusters of the whole medium; Reconcile compares this with what the walk counted.
    m_used = double(m_disk->TotalClusters) - double(m_disk->FreeClusters);
    m_base = ProgressBase();
    progress.SetScanProgressMax(m_base);

    try {
        // A Cancel pressed during the steps above throws into the catch below, which sees m_abort
        // and rolls back silently.
        if (m_abort) throw EFolderReadError("cancelled");
        m_pool.Empty();
        // The pool is built after the new Disk node exists, and BuildPool leaves that node out.
        if (m_options.KeepCurrentCheck) BuildPool();
        progress.SetScanLabels(QStringLiteral("Scanning disk, please wait..."),
                               QStringLiteral("Reading file data in:"), QString());
        progress.ShowScanBar();
        // A medium reporting total clusters, none of them used, is not walked and finishes as an
        // empty Disk; a total of 0 is walked anyway.
        if (m_disk->TotalClusters > m_disk->FreeClusters || m_disk->TotalClusters == 0) {
            const std::string root = RootPath();
            m_rootPath = root;
            TFolderEntry rootEntry;
            if (!ReadEntryOf(root.empty() ? "/" : root, rootEntry, true) || !rootEntry.IsDirectory)
                throw EFolderReadError("Cannot open folder " +
                                       (root.empty() ? std::string("/") : root));
            m_rootFacts = rootEntry;
            if (const int threads = ReadAheadThreads(); threads > 0)
                m_prefetch = std::make_unique<TFolderPrefetch>(
                    root, threads, [this](const TFolderEntry& entry) { return Enters(entry); });
            bool unused = false;
            Walk(m_diskNode, m_request.OldDisk, unused, nullptr, root, true);
            // Read-ahead threads are stopped before the medium check and the finish or rollback.
            m_prefetch.reset();
            if (!m_abort) CheckMediumThere();
        }
        if (m_abort) {
            m_result.Outcome = TScanOutcome::Aborted;
            RollBack();
        } else {
            Finish();
        }
    } catch (const std::exception& e) {
        // An exception raised after Cancel counts as an abort and carries no error text.
        m_result.Outcome = m_abort ? TScanOutcome::Aborted : TScanOutcome::Failed;
        m_result.Error = m_abort ? std::string() : e.what();
        RollBack();
    } catch (...) {
        m_result.Outcome = m_abort ? TScanOutcome::Aborted : TScanOutcome::Failed;
        m_result.Error = m_abort ? std::string() : "unexpected error";
        RollBack();
    }
    endScan();
    return m_result;
}

void TScanWalker::BuildPool()
{
    m_workspace.Progress().SetScanLabels(QStringLiteral("Searching for existing descriptions..."),
                                         QStringLiteral("Reading from disk in catalog:"),
                                         QString());
    std::vector<TTreeNode*> disks;
    // Only the Disk being updated is searched when updating with combo 0; otherwise every other
    // Disk of the catalog is searched, the old one included.
    if (m_request.OldDisk && m_options.ImportDescCombo == 0) {
        disks.push_back(m_request.OldDisk);
    } else {
        for (int i = 0; i < m_request.Catalog->Count(); ++i)
            if (m_request.Catalog->Child(i) != m_diskNode)
                disks.push_back(m_request.Catalog->Child(i));
    }
    m_pool.Build(disks);
    m_pool.SortAndIndex();
}

// The drive's used space measures a scan of the whole medium. A folder of it (a virtual
// root) may be a sliver of that, so there the bar goes by what the Disk being updated held
// last time, or, without one, shows only that the scan is busy.
double TScanWalker::ProgressBase() const
{
    if (const TDiskRec* old = m_request.OldDisk ? AsDisk(m_request.OldDisk->Data) : nullptr) {
        // Example: old 512 × 8 = 4096 bytes per cluster, new 512 × 4 = 2048, and 1000 counted
        // clusters give a base of 2000.
        const double oldCluster = double(old->BytesPerSector) * old->SectorsPerCluster;
        const double newCluster = double(m_disk->BytesPerSector) * m_disk->SectorsPerCluster;
        const double counted =
            double(old->TotalClusters) - double(old->FreeClusters) - double(old->OtherClusters);
        if (oldCluster > 0 && newCluster > 0 && counted > 0)
            return counted * oldCluster / newCluster;
    }
    // A base of 0 here means the bar only shows that the scan is busy.
    if (!m_request.VirtualRoot.isEmpty()) return 0;
    return std::max(0.0, m_used);
}

// Reading ahead pays where the system calls cost more than the seeks they cause: on media
// that seek (optical, floppy, removable) two readers would only fight over the head.
int TScanWalker::ReadAheadThreads() const
{
    // A request of 0 or more overrides the choice below.
    if (m_request.ReadAheadThreads >= 0) return m_request.ReadAheadThreads;
    if (IsRemovableMediaType(m_disk->MediaType) || std::thread::hardware_concurrency() < 2)
        return 0;
    return 2;
}

void TScanWalker::ReportCounts()
{
    // The root folder is not counted, and the count never goes below 0.
    m_workspace.Progress().SetScanCounts({m_disk->TotalFiles, std::max(0, m_folders - 1), m_bytes});
}

void TScanWalker::KeepEventsFlowing()
{
    const auto now = std::chrono::steady_clock::now();
    // At most one report and one event pass every 10 ms, however many entries pass in between.
    if (now - m_lastEvents < std::chrono::milliseconds(10)) return;
    m_lastEvents = now;
    ReportCounts();
    m_workspace.Progress().ProcessEvents();
}

void TScanWalker::Reconcile()
{
    const double counted = m_counted;
    // E.g. used 1000 and counted 990.6 give 9 other clusters; the value is clamped to the int32
    // range and may be negative.
    if (double(m_disk->TotalClusters) >= counted) {
        m_disk->OtherClusters =
            int32_t(std::clamp(std::trunc(m_used - counted), double(INT32_MIN), double(INT32_MAX)));
    } else {
        // If the files hold more clusters than the medium has, e.g. 1500 against 1000, the total
        // becomes 1500, free and other become 0, and the Disk is marked compressed.
        m_disk->TotalClusters = int32_t(std::min(std::round(counted), double(INT32_MAX)));
        m_disk->FreeClusters = 0;
        m_disk->OtherClusters = 0;
        m_disk->KindFlags |= ifCompressed;
    }
}

void TScanWalker::Finish()
{
    IProgress& progress = m_workspace.Progress();
    ReportCounts();
    // The bar is moved over whatever of the base the walk did not cover.
    progress.AdvanceScan(std::max(0.0, m_base - m_counted));
    // The root is not counted; the stored count is 16 bits wide and stops at its largest value.
    m_disk->TotalFolders =
        uint16_t(std::clamp(m_folders - 1, 0, int(std::numeric_limits<uint16_t>::max())));
    Reconcile();
    PackFileLists(m_diskNode);
    MarkDiskDirty(m_diskNode, true);
    m_pool.Empty();
    if (m_request.OldDisk) {
        // The old nodes stop pointing at records the new Disk now holds before the old Disk is
        // deleted.
        for (auto& [oldNode, newNode] : m_reused)
            oldNode->Data = nullptr;
        // The updated Disk takes the old one's place in the catalog.
        TTreeNode* catalog = m_request.OldDisk->Parent();
        const int place = m_request.OldDisk->Index();
        DeleteItemNode(m_request.OldDisk);
        std::vector<TTreeNode*> order;
        for (const auto& child : catalog->Children())
            if (child.get() != m_diskNode) order.push_back(child.get());
        // With children A, Old, B and the new Disk last, place is 1; after the delete, order is A,
        // B, and the new Disk goes in at 1, giving A, new, B.
        order.insert(order.begin() + std::min<size_t>(size_t(place), order.size()), m_diskNode);
        catalog->Tree()->ReorderChildren(catalog, order);
    }
    m_reused.clear();
    // A folder catalogued as a disk is no medium of its own: the drive stays as it is.
    if (m_options.EjectMediaCheck && m_request.VirtualRoot.isEmpty()) {
        progress.SetScanLabels(QStringLiteral("Finished, ejecting media..."), QString(), QString());
        EjectMedium(m_workspace.Drives(), m_request.Drive);
    }
    m_result.Outcome = TScanOutcome::Finished;
    m_result.NewDisk = m_diskNode;
}

// An old archive node the quick archive scan took over is the old Disk's again.
void TScanWalker::GiveBack(TTreeNode* oldNode, TTreeNode* newNode)
{
    // The record, every file record chained from it, and a folder's DiskNode are pointed back at
    // the old tree.
    TItemRec* rec = newNode->Data;
    newNode->Data = nullptr;
    if (!rec) return;
    rec->Node = oldNode;
    for (TFileRec* f = rec->Next; f; f = f->Next)
        f->Node = oldNode;
    if (auto* folder = AsFolder(rec)) folder->DiskNode = OwningDisk(oldNode);
}

void TScanWalker::RollBack()
{
    // Read-ahead stops first, so nothing reads for the Disk while it is being removed.
    m_prefetch.reset();
    m_pool.Empty();
    for (auto& [oldNode, newNode] : m_reused)
        GiveBack(oldNode, newNode);
    m_reused.clear();
    if (m_diskNode) DeleteItemNode(m_diskNode);
    m_diskNode = nullptr;
    // Both pointers are cleared, so nothing later refers to the deleted Disk.
    m_disk = nullptr;
}

} // namespace quorvex
