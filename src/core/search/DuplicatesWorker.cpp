/*
 * Finds duplicate items across the catalog tree in two phases: collecting, then grouping. In the
 * collecting phase, Run calls Collect, which walks every in-scope disk of each catalog. Each disk,
 * folder, archive or file that is a candidate is dropped into one of buckets 0 to 27, chosen by
 * the first letter of its name. In the grouping phase, Group sorts each bucket by the size
 * column's order and, within each run of equal size, gathers items that DuplicatePair accepts into
 * numbered groups. Found items wait in m_pending until Report or the end of Run flushes them into
 * the found list on the main thread. Tree notifications stay off from the start of collecting
 * until that final flush.
 */
#include "search/DuplicatesWorker.h"

#include "base/MediaTypes.h"
#include "browser/Sorting.h"
#include "catalog/CatalogContext.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ResultLists.h"
#include "catalog/TreeNode.h"
#include "search/FoundList.h"
#include "search/SearchHost.h"
#include "search/SearchMatch.h"

#include <algorithm>
#include <exception>

namespace quorvex
{

namespace
{

// An unforced Report reaches the main thread only after this many more items have been checked or
// processed since the last report.
constexpr int64_t ReportEvery = 4096;

// The order of the found list's "Item Size" column: sizes for files and folders, capacities
// for disks.
const TSortContext ItemSizeOrder{2, false, true};
const TSortContext DiskSizeOrder{3, false, true};

// Two disks are ordered by the disk column. Any other pair, including a disk with a file, uses the
// item size column. The caller's archives-as-folders choice is copied into the context.
int CompareBySize(const TItemRec* a, const TItemRec* b, bool archivesAsFolders)
{
    const bool disks = ItemIs(a, ikDisk) && ItemIs(b, ikDisk);
    TSortContext context = disks ? DiskSizeOrder : ItemSizeOrder;
    context.ArchivesAsFolders = archivesAsFolders;
    return CompareItems(a, b, context);
}

// Files take the name from their record, other items from their tree node's text. An item with no
// node gives an empty name.
std::string_view NameOf(const TItemRec* item)
{
    if (ItemIs(item, ikFile)) return AsFile(item)->Name();
    return item->Node ? std::string_view(item->Node->Text) : std::string_view();
}

// Both names are converted from UTF-8 before the comparison, so case is ignored for non-ASCII
// letters as well.
bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

// Disks match only when serial number, label and capacity are equal and the media types are
// strictly compatible.
bool SameDisk(const TDiskRec* a, const TDiskRec* b)
{
    return a->SerialNumber == b->SerialNumber && a->VolumeLabel == b->VolumeLabel &&
           StrictlyCompatible(a->MediaType, b->MediaType) &&
           DiskSize(a, TDiskSizeKind::Capacity) == DiskSize(b, TDiskSizeKind::Capacity);
}

} // namespace

TPromptMessage NoDuplicateCriteriaMessage()
{
    return {"Error", "Please select at least one criteria for duplicate files.", pbOK,
            TPromptIcon::Warning, pbOK};
}

// A disk pairs only with another disk, by SameDisk alone; the file criteria are not applied to
// disks. Items that are neither files nor folders never pair. Each criterion that is switched on
// must match, so with only Size on, two files of 10 bytes pair whatever their names.
bool DuplicatePair(const TItemRec* a, const TItemRec* b, const TDuplicateCriteria& c)
{
    const bool aDisk = ItemIs(a, ikDisk), bDisk = ItemIs(b, ikDisk);
    if (aDisk || bDisk) return aDisk && bDisk && SameDisk(AsDisk(a), AsDisk(b));
    const auto fileLike = [](const TItemRec* r) {
        return ItemIs(r, ikFile) || ItemIs(r, ikFolder);
    };
    if (!fileLike(a) || !fileLike(b)) return false;
    if (c.Name && !SameNameIgnoringCase(NameOf(a), NameOf(b))) return false;
    if (c.Size && ItemSizeCurrency(a) != ItemSizeCurrency(b)) return false;
    if (c.DateTime && ItemModified(a) != ItemModified(b)) return false;
    if (c.Attributes && ItemAttr(a) != ItemAttr(b)) return false;
    return true;
}

// Only the first byte is looked at: 'a' and 'A' give 0, 'z' and 'Z' give 25, digits give 26, and
// anything else, including an empty name or a UTF-8 lead byte, gives 27. Names that are equal
// ignoring case therefore share a bucket.
int DuplicateBucket(const TItemRec* item)
{
    const std::string_view name = NameOf(item);
    if (name.empty()) return 27;
    const unsigned char first = static_cast<unsigned char>(name.front());
    if (first >= 'a' && first <= 'z') return first - 'a';
    if (first >= 'A' && first <= 'Z') return first - 'A';
    if (first >= '0' && first <= '9') return 26;
    return 27;
}

QString TDuplicatesProgress::Status() const
{
    if (!Grouping) return QStringLiteral("Collecting all items: %1").arg(Collected);
    return QStringLiteral("Duplicates: %1 of %2").arg(Found).arg(Processed);
}

// The result is in thousandths and capped at 1000. While collecting it measures Checked against
// Total; while grouping, Processed against Collected. For example, 250 of 1000 processed gives
// 250. A zero total gives 0.
int TDuplicatesProgress::Bar() const
{
    const int64_t of = Grouping ? Collected : Total;
    const int64_t done = Grouping ? Processed : Checked;
    if (of <= 0) return 0;
    return int(std::min<int64_t>(1000, done * 1000 / of));
}

// The tree, list and host are held by reference, so they must outlive the worker.
TDuplicatesWorker::TDuplicatesWorker(TCatalogTree& tree, TFoundList& list, ISearchHost& host,
                                     TSearchCriteria criteria, TDuplicateCriteria duplicates,
                                     bool useScopeFlags)
    : m_tree(tree), m_list(list), m_host(host), m_criteria(std::move(criteria)),
      m_duplicates(duplicates), m_useScope(useScopeFlags)
{
}

void TDuplicatesWorker::OnMain(const std::function<void()>& work)
{
    CallOnMain(m_host, work);
}

// Run resets all state first, so the same worker can run more than once.
void TDuplicatesWorker::Run()
{
    m_outcome = TSearchOutcome{};
    m_progress = TDuplicatesProgress{};
    m_pending.clear();
    m_groups.clear();
    m_group = 0;
    m_stopSorting = false;
    for (auto& bucket : m_buckets)
        bucket.clear();
    // With no criterion chosen, the list and the tree are left untouched.
    if (!m_duplicates.Any()) {
        m_outcome.NoCriteria = true;
        return;
    }
    // Only the name group counts here; the other pages of the search window do not.
    TSearchCriteria names = m_criteria;
    names.ByDesc = names.ByCategory = names.BySize = names.ByDate = false;
    BuildSnapshot(names, m_names);
    m_names.NameOn = m_criteria.ByName && m_names.NameOn;
    m_names.AttrOn = false;

    // Notifications are turned back on only if this hand-over turned them off.
    bool notificationsOff = false;
    try {
        OnMain([&] {
            // The list's size before the search is kept so that FirstNew can be worked out at the
            // end.
            m_flushedCount = m_list.Count();
            m_list.FoundCount = 0;
            if (Events.TreeNotifications) Events.TreeNotifications(false);
        });
        notificationsOff = true;
        Collect();
        if (!m_stop) Group();
    } catch (const std::exception& e) {
        m_outcome.Error = e.what();
    } catch (...) {
        m_outcome.Error = "Unknown error";
    }
    m_grouping = false;
    // Swapping with empty vectors releases the buckets' memory, not just their contents.
    for (auto& bucket : m_buckets)
        std::vector<TItemRec*>().swap(bucket);
    // Groups found before a cancel or an error are still handed to the list. An exception thrown
    // here is swallowed so that the outcome is still filled in.
    try {
        OnMain([&] {
            Flush();
            if (notificationsOff && Events.TreeNotifications) Events.TreeNotifications(true);
            if (Events.Progress) Events.Progress(m_progress);
        });
    } catch (...) {
    }
    m_outcome.Cancelled = m_stop;
    m_outcome.Found = m_progress.Found;
    // FirstNew is the index of the first added entry. For example, 10 earlier entries plus 6 found
    // gives a flushed count of 16, so FirstNew is 10. It is -1 when nothing was found.
    m_outcome.FirstNew = m_progress.Found > 0 ? m_flushedCount - m_progress.Found : -1;
}

bool TDuplicatesWorker::InScope(const TTreeNode* disk) const
{
    return !m_useScope || ItemIs(disk->Data, ifInScope);
}

// The first pass only sums Total for the progress bar. Each disk adds 1 if disks are searched, its
// folders if folders are, and its files plus archive members if files are. A disk with 3 folders,
// 10 files and 2 members adds 16 when all three kinds are searched.
void TDuplicatesWorker::Collect()
{
    const bool files = m_criteria.SearchForFiles;
    const bool folders = m_criteria.SearchForFolders;
    const bool disks = m_criteria.SearchForDisks;
    for (int c = 0; c < m_tree.Count(); ++c) {
        TTreeNode* catNode = m_tree.Catalog(c);
        if (!AsCatalog(catNode->Data)) continue;
        for (int d = 0; d < catNode->Count(); ++d) {
            TTreeNode* diskNode = catNode->Child(d);
            TDiskRec* disk = AsDisk(diskNode->Data);
            if (!disk || !InScope(diskNode)) continue;
            m_progress.Total += (disks ? 1 : 0) + (folders ? disk->TotalFolders : 0) +
                                (files ? int64_t(disk->TotalFiles) + disk->TotalArchiveMembers : 0);
        }
    }
    for (int c = 0; c < m_tree.Count() && !m_stop; ++c) {
        TTreeNode* catNode = m_tree.Catalog(c);
        if (!AsCatalog(catNode->Data)) continue;
        for (int d = 0; d < catNode->Count() && !m_stop; ++d) {
            TTreeNode* diskNode = catNode->Child(d);
            TDiskRec* disk = AsDisk(diskNode->Data);
            if (!disk || !InScope(diskNode)) continue;
            if (disks) {
                ++m_progress.Checked;
                if (!Listed(disk)) Candidate(disk);
            }
            if (files || folders) {
                // Any missing folders and file lists of the disk are loaded on the main thread
                // before the worker walks them.
                OnMain([&] { LoadDisk(diskNode); });
                Walk(diskNode);
            }
            Report(true);
        }
    }
    // Nothing is listed when the collecting was cancelled.
    if (m_stop)
        for (auto& bucket : m_buckets)
            bucket.clear();
}

// An archive is then treated as one file: its members are neither loaded nor checked one by one.
bool TDuplicatesWorker::SkipsMembers(const TItemRec* rec) const
{
    return ItemIs(rec, ikFolder) && ItemIs(rec, ifArchive) && m_criteria.SearchForCompressed;
}

// Every hand-over to the main thread stops the worker for a thread switch, so a disk's folders
// and the file lists the walk reads come in one.
void TDuplicatesWorker::LoadDisk(TTreeNode* diskNode)
{
    LoadSubfolders(diskNode, true, false);
    if (!m_criteria.SearchForFiles) return;
    // This is a depth-first pass over every loaded node. Nodes that are neither folders nor disks
    // end their branch.
    std::vector<TTreeNode*> pending{diskNode};
    while (!pending.empty()) {
        TTreeNode* node = pending.back();
        pending.pop_back();
        if (!AsFolder(node->Data) && !AsDisk(node->Data)) continue;
        if (!SkipsMembers(node->Data) && !FileListInMemory(node->Data)) LoadFiles(node);
        for (int i = 0; i < node->Count(); ++i)
            pending.push_back(node->Child(i));
    }
}

// Recursion order follows the tree, and a Report is attempted after each folder.
void TDuplicatesWorker::Walk(TTreeNode* node)
{
    TItemRec* rec = node->Data;
    TFolderRec* folder = AsFolder(rec);
    if (!folder && !AsDisk(rec)) return;
    const bool files = m_criteria.SearchForFiles;
    const bool archive = folder && ItemIs(rec, ifArchive);
    const bool skipMembers = SkipsMembers(rec);
    if (folder) {
        ++m_progress.Checked;
        // An archive counts as a candidate file when files are searched; a plain folder counts
        // only when folders are.
        const bool considered = archive ? files : m_criteria.SearchForFolders;
        if (considered && !Listed(folder) && (!m_names.NameOn || NameTest(m_names, node->Text)))
            Candidate(folder);
    }
    if (files) {
        if (skipMembers) {
            // The skipped members are still counted, so Checked keeps pace with Total, which
            // includes archive members. Here folder cannot be null, because SkipsMembers requires
            // a folder.
            m_progress.Checked += folder->FileCount;
        } else {
            for (TFileRec* f = rec->Next; f && !m_stop; f = f->Next) {
                ++m_progress.Checked;
                if (!Listed(f) && (!m_names.NameOn || NameTest(m_names, f->Name()))) Candidate(f);
            }
        }
    }
    Report(false);
    for (int i = 0; i < node->Count() && !m_stop; ++i)
        Walk(node->Child(i));
}

// Before the grouping nothing is handed over, so only the entries from earlier searches count;
// the main thread may change the list meanwhile.
bool TDuplicatesWorker::Listed(const TItemRec* item) const
{
    return m_list.Entries().ContainsShared(item);
}

// Items end up in the found list only through Group. Collecting just fills the buckets.
void TDuplicatesWorker::Candidate(TItemRec* item)
{
    m_buckets[size_t(DuplicateBucket(item))].push_back(item);
    ++m_progress.Collected;
}

void TDuplicatesWorker::Group()
{
    // The forced report switches the status and the bar to the grouping phase at once.
    m_progress.Grouping = true;
    m_grouping = true;
    Report(true);
    for (auto& bucket : m_buckets) {
        if (m_stop) return;
        GroupBucket(bucket);
        m_progress.Processed += int64_t(bucket.size());
        Report(true);
    }
}

// The bucket is stably sorted by size order, with a stop test built from m_stopSorting and m_stop.
// Each run of equal size is then split greedily. The run's first item draws every later item that
// pairs with it forward next to it, and that block becomes a group when it holds at least two
// items. For example, in the run A, B, C, D, where A pairs with C and B with D, the run becomes A,
// C, B, D, giving the groups {A, C} and then {B, D}. Items are tested only against the first item
// of the group.
void TDuplicatesWorker::GroupBucket(std::vector<TItemRec*>& bucket)
{
    const bool archivesAsFolders = ArchivesAsFolders;
    StableSortSteps(
        bucket,
        [&](const TItemRec* a, const TItemRec* b) {
            return CompareBySize(a, b, archivesAsFolders);
        },
        [this] { return m_stopSorting || m_stop; });
    std::vector<TItemRec*> group;
    size_t runStart = 0;
    while (runStart < bucket.size() && !m_stop) {
        size_t runEnd = runStart + 1;
        while (runEnd < bucket.size() &&
               CompareBySize(bucket[runStart], bucket[runEnd], archivesAsFolders) == 0)
            ++runEnd;
        size_t first = runStart;
        while (first < runEnd) {
            size_t members = 1;
            for (size_t j = first + 1; j < runEnd; ++j) {
                if (!DuplicatePair(bucket[first], bucket[j], m_duplicates)) continue;
                std::swap(bucket[first + members], bucket[j]);
                ++members;
            }
            if (members >= 2) {
                group.assign(bucket.begin() + std::ptrdiff_t(first),
                             bucket.begin() + std::ptrdiff_t(first + members));
                AddGroup(group);
            }
            first += members;
        }
        runStart = runEnd;
    }
}

// Each group gets the next number, and each of its items appends that number to m_groups as it
// joins m_pending.
void TDuplicatesWorker::AddGroup(const std::vector<TItemRec*>& group)
{
    ++m_group;
    for (TItemRec* item : group) {
        m_pending.push_back(item);
        m_groups.push_back(m_group);
        ++m_progress.Found;
    }
}

void TDuplicatesWorker::Report(bool force)
{
    const int64_t done = m_progress.Grouping ? m_progress.Processed : m_progress.Checked;
    // For example, after a report at 8192, the next unforced report happens once done reaches
    // 12288.
    if (!force && done - m_lastReport < ReportEvery) return;
    m_lastReport = done;
    OnMain([&] {
        Flush();
        if (Events.Progress) Events.Progress(m_progress);
    });
}

void TDuplicatesWorker::Flush()
{
    TResultList& entries = m_list.Entries();
    entries.AddAll(m_pending);
    // The list holds them now; a batch as long as the whole result is not kept twice.
    std::vector<TItemRec*>().swap(m_pending);
    // The flushed count and FoundCount follow the list, so the progress text and FirstNew match
    // what is shown.
    m_flushedCount = entries.Count();
    m_list.FoundCount = m_progress.Found;
}

} // namespace quorvex
