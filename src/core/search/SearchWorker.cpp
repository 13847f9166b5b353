#include "search/SearchWorker.h"

#include "catalog/CatalogContext.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ResultLists.h"
#include "catalog/TreeNode.h"
#include "search/FoundList.h"
#include "search/SearchHost.h"

#include <algorithm>
#include <exception>

namespace quorvex
{

namespace
{

constexpr int ReportEvery = 128;
// File lists loaded in one hand-over: enough to make the hand-overs rare, few enough that a
// search of a huge disk holds little more in memory than one folder's list.
constexpr int64_t BatchFiles = 16384;
// A worker on its own thread reports no more often than this, except at the end of a disk:
// each report stops it until the main thread has run it.
constexpr auto ReportInterval = std::chrono::milliseconds(40);

} // namespace

int TSearchProgress::Bar() const
{
    if (Total <= 0) return 0;
    const int64_t bar = Checked * 1000 / Total;
    return bar > 1000 ? 1000 : static_cast<int>(bar);
}

QString SearchStatusText(int64_t checked, int found)
{
    return QStringLiteral("Checked %1 items, found %2...").arg(checked).arg(found);
}

TSearchWorker::TSearchWorker(TCatalogTree& tree, TFoundList& list, ISearchHost& host,
                             TSearchCriteria criteria, TCategoryChecks checks, bool useScopeFlags)
    : m_tree(tree), m_list(list), m_host(host), m_criteria(std::move(criteria)),
      m_checks(std::move(checks)), m_useScope(useScopeFlags)
{
}

void TSearchWorker::ItemTaken(TTreeNode* node)
{
    if (node) m_taken.insert(node);
}

void TSearchWorker::OnMain(const std::function<void()>& work)
{
    CallOnMain(m_host, [&] {
        ReleasePending();
        work();
    });
}

void TSearchWorker::Run()
{
    m_outcome = TSearchOutcome{};
    m_checked = m_total = 0;
    m_found = 0;
    m_firstNew = -1;
    m_pending.clear();
    m_pendingIndex.Clear();
    m_releaseCandidates.clear();
    m_taken.clear();
    m_lastReport = std::chrono::steady_clock::now();
    if (!BuildSnapshot(m_criteria, m_snapshot)) {
        m_outcome.NoCriteria = true;
        return;
    }
    m_nameScan.reset();
    if (NameRulesFilesOut(m_snapshot) &&
        (m_snapshot.NameMode == nmPartOfName || m_snapshot.NameMode == nmExact) &&
        TNameRunScan::Suits(m_snapshot.NamePattern))
        m_nameScan.emplace(m_snapshot.NamePattern, !m_snapshot.NameCase);
    bool notificationsOff = false;
    try {
        OnMain([&] {
            m_flushedCount = m_list.Count();
            m_list.FoundCount = 0;
            if (Events.TreeNotifications) Events.TreeNotifications(false);
        });
        notificationsOff = true;
        Search();
    } catch (const std::exception& e) {
        m_outcome.Error = e.what();
    } catch (...) {
        m_outcome.Error = "Unknown error";
    }
    // The walk ends here in every case: hand over the last hits, switch the tree back on.
    try {
        OnMain([&] {
            Flush();
            if (notificationsOff && Events.TreeNotifications) Events.TreeNotifications(true);
        });
    } catch (...) {
    }
    m_outcome.Cancelled = m_stop;
    m_outcome.Found = m_found;
    m_outcome.FirstNew = m_firstNew;
}

void TSearchWorker::Search()
{
    CountTotal();
    for (int c = 0; c < m_tree.Count(); ++c) {
        if (m_stop) return;
        TTreeNode* catNode = m_tree.Catalog(c);
        const TCatalogRec* cat = AsCatalog(catNode->Data);
        if (!cat) continue;
        m_keepsDescribedFlags = cat->CurrentFormat != 0;
        m_categories = ResolveCategoryChecks(cat, m_checks);
        for (int d = 0; d < catNode->Count(); ++d) {
            if (m_stop) return;
            TTreeNode* diskNode = catNode->Child(d);
            TDiskRec* disk = AsDisk(diskNode->Data);
            if (!disk || !InScope(diskNode)) continue;
            const int64_t before = m_checked;
            if (m_snapshot.Disks && DiskTest(m_snapshot, *disk, diskNode->Text) && !Taken(disk))
                AddHit(disk);
            if (m_snapshot.Files || m_snapshot.Folders) WalkDisk(diskNode);
            m_checked = before + DiskAmount(diskNode);
            Report(true);
        }
    }
}

bool TSearchWorker::InScope(const TTreeNode* disk) const
{
    return !m_useScope || ItemIs(disk->Data, ifInScope);
}

int64_t TSearchWorker::DiskAmount(const TTreeNode* diskNode) const
{
    const auto* disk = AsDisk(diskNode->Data);
    int64_t amount = m_snapshot.Disks ? 1 : 0;
    if (m_snapshot.Folders) amount += disk->TotalFolders;
    if (m_snapshot.Files) amount += int64_t(disk->TotalFiles) + disk->TotalArchiveMembers;
    return amount;
}

void TSearchWorker::CountTotal()
{
    m_total = 0;
    for (int c = 0; c < m_tree.Count(); ++c) {
        TTreeNode* catNode = m_tree.Catalog(c);
        if (!AsCatalog(catNode->Data)) continue;
        for (int d = 0; d < catNode->Count(); ++d) {
            TTreeNode* diskNode = catNode->Child(d);
            if (AsDisk(diskNode->Data) && InScope(diskNode)) m_total += DiskAmount(diskNode);
        }
    }
}

bool TSearchWorker::MayHoldDescribedFiles(const TItemRec* rec) const
{
    return !m_snapshot.DescriptionOnly || !m_keepsDescribedFlags ||
           ItemIs(rec->KindFlags, ifDescribedFiles);
}

bool TSearchWorker::NeedsFiles(const TTreeNode* node) const
{
    const TItemRec* rec = node->Data;
    const bool archive = ItemIs(rec, ikFolder) && ItemIs(rec, ifArchive);
    // Members of an archive that is skipped are not loaded: they cannot be hits.
    return m_snapshot.Files && !FileListInMemory(rec) && (m_snapshot.InsideArchives || !archive) &&
           MayHoldDescribedFiles(rec);
}

namespace
{

void CollectWalkOrder(TTreeNode* node, std::vector<TTreeNode*>& order)
{
    if (!AsFolder(node->Data) && !AsDisk(node->Data)) return;
    order.push_back(node);
    for (int i = 0; i < node->Count(); ++i)
        CollectWalkOrder(node->Child(i), order);
}

int64_t FilesOf(const TTreeNode* node)
{
    if (const TFolderRec* folder = AsFolder(node->Data)) return folder->FileCount;
    if (const TDiskRec* disk = AsDisk(node->Data)) return disk->FileCount;
    return 0;
}

} // namespace

// The disk's whole folder tree first, then its folders in tree order, their file lists
// loaded a batch at a time.
void TSearchWorker::WalkDisk(TTreeNode* diskNode)
{
    OnMain([diskNode] { LoadSubfolders(diskNode, true, false); });
    std::vector<TTreeNode*> order;
    CollectWalkOrder(diskNode, order);
    std::vector<char> loaded(order.size(), 0);
    size_t next = 0;
    while (next < order.size() && !m_stop) {
        const size_t end = LoadBatch(order, next, loaded);
        for (; next < end && !m_stop; ++next) {
            if (m_nameScan) FetchAhead(order, next, end);
            Visit(order[next], loaded[next] != 0);
        }
    }
}

// The scan of one list's names is quick; the wait is for the pointers leading to the next
// one (node, record, block, names). Each is asked for a few nodes ahead, one step per node, so
// it is in the cache when the walk gets there.
void TSearchWorker::FetchAhead(const std::vector<TTreeNode*>& order, size_t next, size_t end)
{
    if (next + 4 < end) __builtin_prefetch(order[next + 4]);
    if (next + 3 < end) {
        const char* rec = reinterpret_cast<const char*>(order[next + 3]->Data);
        __builtin_prefetch(rec);
        __builtin_prefetch(rec + 64);
    }
    if (next + 2 < end)
        if (const auto* block = FileBlockOf(order[next + 2]->Data))
            __builtin_prefetch(block->get());
    if (next + 1 < end)
        if (const auto* block = FileBlockOf(order[next + 1]->Data); block && *block)
            FetchNames(*TFileBlock::Of(block->get()));
}

// Loads the lists the nodes from first on need, up to the batch size; returns the end of the
// batch.
size_t TSearchWorker::LoadBatch(const std::vector<TTreeNode*>& order, size_t first,
                                std::vector<char>& loaded)
{
    std::vector<size_t> wanted;
    int64_t files = 0;
    size_t end = first;
    for (; end < order.size(); ++end) {
        if (!NeedsFiles(order[end])) continue;
        const int64_t count = FilesOf(order[end]);
        if (!wanted.empty() && files + count > BatchFiles) break;
        files += count;
        wanted.push_back(end);
    }
    if (wanted.empty()) return end;
    OnMain([&] {
        for (size_t i : wanted) {
            TTreeNode* node = order[i];
            // Looked at again here: the main window may have loaded the list meanwhile.
            if (FileListInMemory(node->Data)) continue;
            LoadFiles(node);
            loaded[i] = FileListInMemory(node->Data);
        }
    });
    return end;
}

void TSearchWorker::Visit(TTreeNode* node, bool loadedHere)
{
    TItemRec* rec = node->Data;
    TFolderRec* folder = AsFolder(rec);
    const int foundBefore = m_found;
    if (folder && (ItemIs(rec, ifArchive) ? m_snapshot.Files : m_snapshot.Folders)) {
        if (FolderTest(m_snapshot, *folder, node->Text, m_categories) && !Taken(folder))
            AddHit(folder);
        Advance(1);
    }
    if (m_snapshot.Files && MayHoldDescribedFiles(rec)) WalkFiles(rec);
    if (loadedHere && m_found == foundBefore) m_releaseCandidates.push_back(node);
}

void TSearchWorker::WalkFiles(TItemRec* owner)
{
    if (!m_snapshot.InsideArchives && ItemIs(owner, ikFolder) && ItemIs(owner, ifArchive)) {
        Advance(AsFolder(owner)->FileCount);
        return;
    }
    TFileRec* f = owner->Next;
    if (m_nameScan && f) {
        const std::unique_ptr<unsigned char[]>* block = FileBlockOf(owner);
        if (block && *block && TFileBlock::Of(block->get())->Records() == f)
            f = WalkBlock(*TFileBlock::Of(block->get()));
    }
    for (; f && !m_stop; f = f->Next) {
        if (FileTest(m_snapshot, *f, m_categories) && !Taken(f)) AddHit(f);
        Advance(1);
    }
}

// Only the records the scan of the names picks can be hits; returns the record after the
// block, if one was added to the list on its own.
TFileRec* TSearchWorker::WalkBlock(TFileBlock& block)
{
    m_nameScan->Scan(block, m_candidates);
    TFileRec* records = block.Records();
    uint32_t done = 0;
    for (uint32_t i : m_candidates) {
        AdvanceFiles(i - done);
        if (m_stop) return nullptr;
        TFileRec* f = records + i;
        if (FileTest(m_snapshot, *f, m_categories) && !Taken(f)) AddHit(f);
        AdvanceFiles(1);
        done = i + 1;
    }
    AdvanceFiles(block.Count - done);
    return block.Count ? records[block.Count - 1].Next : nullptr;
}

// The list is changed on the main thread only (Flush), which may change it while this thread
// runs: it is read under its lock, and the hits not handed over yet are this worker's own.
bool TSearchWorker::Taken(const TItemRec* item) const
{
    return m_pendingIndex.Find(item, m_pending) >= 0 || m_list.Entries().ContainsShared(item);
}

void TSearchWorker::AddHit(TItemRec* item)
{
    const int position = m_flushedCount + static_cast<int>(m_pending.size());
    m_pending.push_back(item);
    m_pendingIndex.Insert(static_cast<int>(m_pending.size()) - 1, m_pending);
    if (m_firstNew < 0) m_firstNew = position;
    ++m_found;
    if (m_snapshot.HitLimit > 0 && m_found >= m_snapshot.HitLimit) m_stop = true;
}

void TSearchWorker::Advance(int64_t n)
{
    if (n <= 0) return;
    m_checked += n;
    if (n >= 2 || m_checked % ReportEvery == 0) Report();
}

// Files passed over by the block walk count as checked one by one, so progress comes at the
// same points as for a walk of single records.
void TSearchWorker::AdvanceFiles(int64_t n)
{
    while (n > 0 && !m_stop) {
        const int64_t step = std::min(n, ReportEvery - m_checked % ReportEvery);
        m_checked += step;
        n -= step;
        if (m_checked % ReportEvery == 0) Report();
    }
}

void TSearchWorker::Report(bool force)
{
    if (!force && m_host.SwitchesThreads()) {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastReport < ReportInterval) return;
        m_lastReport = now;
    }
    OnMain([&] {
        Flush();
        if (Events.Progress) Events.Progress({m_checked, m_total, m_found, m_firstNew});
    });
}

void TSearchWorker::Flush()
{
    TResultList& entries = m_list.Entries();
    entries.AddAll(m_pending);
    // The list holds them now; a batch as long as the whole result is not kept twice.
    std::vector<TItemRec*>().swap(m_pending);
    m_pendingIndex.Clear();
    m_flushedCount = entries.Count();
    m_list.FoundCount = m_found;
}

// Runs on the main thread with the next call there (a load, a report, the end).
void TSearchWorker::ReleasePending()
{
    if (m_releaseCandidates.empty()) return;
    for (TTreeNode* node : m_releaseCandidates) {
        if (m_taken.count(node) || (Events.FilesInUse && Events.FilesInUse(node))) continue;
        ReleaseFileList(node->Data);
    }
    m_releaseCandidates.clear();
    m_tree.Context().ResultLists.CompactPending();
}

} // namespace quorvex
