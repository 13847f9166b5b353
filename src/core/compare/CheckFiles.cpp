/*
 * Checks the files of a folder tree against the catalogued files of the chosen disks, in three
 * stages shown in a wait window. Run first collects every file of the disks into TCompareBuckets,
 * reporting progress through TThrottledAdvance. It then sorts the buckets and walks the folder
 * with TCheckWalk, which looks each file up by name and files it as new, same or changed in the
 * results. Afterwards every list is sorted by name, and a catalog item that several files matched
 * keeps only its first row in the same and changed lists. CheckFilesAgainstCatalog wraps Run so
 * the wait window and status are reset on every exit, and a cancelled run leaves empty results of
 * the same mode.
 */
#include "compare/CheckFiles.h"

#include "base/Saturating.h"
#include "browser/DisplayText.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "compare/CompareBuckets.h"
#include "compare/FolderWalk.h"
#include "platform/Progress.h"

#include <QChar>

#include <algorithm>
#include <chrono>
#include <climits>
#include <exception>

namespace quorvex
{

namespace
{

// Wraps text in double quotes for the wait and message texts, e.g. abc becomes "abc".
QString Quoted(const QString& text)
{
    return u'"' + text + u'"';
}
constexpr auto AdvanceEvery = std::chrono::milliseconds(20);

// Advances the wait window's bar at most every few milliseconds: each advance lets the
// program's pending work run, which costs more than reading a file list.
class TThrottledAdvance
{
public:
    // m_last starts at construction, so the first flush happens only once 20 ms have passed since
    // then.
    explicit TThrottledAdvance(IProgress& progress) : m_progress(progress) {}
    // False once Cancel was pressed.
    bool Add(double amount)
    {
        // Amounts pile up between flushes, so none is lost while the bar is not advanced.
        m_pending += amount;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last >= AdvanceEvery) Flush();
        return !m_progress.Canceled();
    }
    // Hands the whole pending amount to the bar and restarts the interval; callers flush after
    // each stage so the bar shows all the work done.
    void Flush()
    {
        m_progress.Advance(m_pending);
        m_pending = 0;
        m_last = std::chrono::steady_clock::now();
    }

private:
    IProgress& m_progress;
    double m_pending = 0;
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

class TCheckWalk : public TFolderWalk
{
public:
    TCheckWalk(TCompareBuckets& buckets, TCompareResults& results,
               const TCheckFilesRequest& request, std::function<bool()> keepGoing)
        : TFolderWalk(std::move(keepGoing)), m_buckets(buckets), m_results(results),
          m_request(request)
    {
    }

protected:
    // A name with no catalog entry gives one row in list 0, carrying the disk file's own name and
    // folder index. Otherwise each catalog entry of that name gives a row in list 1 when the
    // ticked properties agree, or in list 2 when they don't. The same row is reused, with only
    // Item replaced before each copy.
    void FoundFile(const TFolderEntry& entry, const std::string& name,
                   TWalkedFolder& folder) override
    {
        TCompareRow row;
        row.Size = entry.Size;
        row.Modified = entry.Modified;
        row.Attr = entry.Attr;
        const auto [first, last] = m_buckets.Find(name);
        if (first == last) {
            row.Name = name;
            row.Folder = FolderIndex(m_results, folder);
            m_results.AddRow(0, std::move(row));
            return;
        }
        // Catalogued files of one name in the order the disks were read.
        m_found.clear();
        for (const TBucketEntry* e = first; e != last; ++e)
            m_found.push_back(e);
        // The bucket keeps the entries of one name ordered by folder, so sorting by Order restores
        // collection order.
        std::sort(m_found.begin(), m_found.end(),
                  [](const TBucketEntry* a, const TBucketEntry* b) { return a->Order < b->Order; });
        for (const TBucketEntry* e : m_found) {
            row.Item = e->Item;
            m_results.AddRow(Same(e->Item, entry) ? 1 : 2, row);
        }
    }

private:
    // Only the properties the request ticks are compared; an unticked one always agrees. A file
    // record's size is compared with the disk size capped at INT32_MAX, so a larger file matches a
    // record holding INT32_MAX. An archive record's TotalSize is compared with the disk size
    // multiplied by CurrencyScale with saturation.
    bool Same(const TItemRec* item, const TFolderEntry& entry) const
    {
        int64_t size = 0;
        int32_t modified = 0;
        uint8_t attr = 0;
        bool sameSize = false;
        if (const auto* file = AsFile(const_cast<TItemRec*>(item))) {
            modified = file->Modified;
            attr = file->Attr;
            size = file->Size;
            sameSize = size == (entry.Size > INT32_MAX ? INT32_MAX : entry.Size);
        } else {
            const auto* archive = AsFolder(item);
            modified = archive->Modified;
            attr = archive->Attr;
            sameSize = archive->TotalSize == SaturatingMul(entry.Size, CurrencyScale);
        }
        return (!m_request.SameSize || sameSize) &&
               (!m_request.SameDate || modified == entry.Modified) &&
               (!m_request.SameAttr || attr == entry.Attr);
    }

    TCompareBuckets& m_buckets;
    TCompareResults& m_results;
    const TCheckFilesRequest& m_request;
    std::vector<const TBucketEntry*> m_found;
};

// The loading stage's maximum is the disks' file and archive-member counts together, which matches
// what CollectCatalogFiles reports, since it counts skipped members too. Returns Cancelled as soon
// as any stage sees Cancel.
TCheckOutcome Run(IProgress& progress, const TCheckFilesRequest& request, TCompareResults& results)
{
    double total = 0;
    for (TTreeNode* disk : request.Disks)
        if (const TDiskRec* d = AsDisk(disk->Data))
            total += double(d->TotalFiles) + double(d->TotalArchiveMembers);
    progress.ShowWait(QStringLiteral("Loading catalog data, please wait..."), true, true);
    progress.SetProgressMax(total);
    progress.ShowWaitWindow();

    TCompareBuckets buckets;
    TThrottledAdvance advance(progress);
    for (TTreeNode* disk : request.Disks) {
        progress.SetWaitText("Loading disk " + Quoted(DisplayText(disk->Text)));
        // CollectCatalogFiles returns false once Add reports that Cancel was pressed.
        if (!CollectCatalogFiles(
                disk, buckets, [&advance](int64_t looked) { return advance.Add(double(looked)); }))
            return TCheckOutcome::Cancelled;
        // The flush shows the disk's remaining count before the next disk's text appears.
        advance.Flush();
        if (progress.Canceled()) return TCheckOutcome::Cancelled;
    }

    progress.ShowWait(QStringLiteral("Sorting files, please wait..."), true, true);
    // Sort reports each bucket's size, so this stage's maximum is the entry count.
    progress.SetProgressMax(double(buckets.Count()));
    TThrottledAdvance sorted(progress);
    if (!buckets.Sort([&sorted](int64_t n) { return sorted.Add(double(n)); }))
        return TCheckOutcome::Cancelled;
    sorted.Flush();
    if (progress.Canceled()) return TCheckOutcome::Cancelled;

    progress.ShowWait(QStringLiteral("Searching for files, please wait..."), false, true);
    // The walk's keepGoing lets pending events run on each call, so Cancel can be pressed during
    // the search.
    TCheckWalk walk(buckets, results, request, [&progress] {
        progress.ProcessEvents();
        return !progress.Canceled();
    });
    if (!walk.Run(request.Folder, "\\", request.Subfolders) || progress.Canceled())
        return TCheckOutcome::Cancelled;
    results.UnreadableFolders = walk.Unreadable();

    progress.SetWaitText(QStringLiteral("Sorting lists, please wait..."));
    // Rows of one item share its name, so after this sort they stay in adding order and
    // DropRepeatedItems keeps the first one added.
    results.SortByNames();
    // One catalog item can be matched by same-named files in several folders; only its first row
    // stays in the same and changed lists.
    results.DropRepeatedItems(1);
    results.DropRepeatedItems(2);
    return TCheckOutcome::Done;
}

} // namespace

// The wait window is closed and the status reset both on a normal return and on an exception,
// before it is rethrown. A cancelled run replaces the results with empty ones of the same Mode,
// dropping any rows added before Cancel.
TCheckOutcome CheckFilesAgainstCatalog(IProgress& progress, const TCheckFilesRequest& request,
                                       TCompareResults& results)
{
    progress.SetStatus(QStringLiteral("Checking if files exist in the catalog, please wait"),
                       StatusBusy);
    TCheckOutcome outcome = TCheckOutcome::Cancelled;
    try {
        outcome = Run(progress, request, results);
    } catch (...) {
        progress.CloseWait();
        progress.SetStatus({}, 0);
        throw;
    }
    progress.CloseWait();
    progress.SetStatus({}, 0);
    if (outcome == TCheckOutcome::Cancelled) results = TCompareResults(results.Mode);
    return outcome;
}

// Only a trailing '/' counts: "C:/docs" becomes "C:/docs/", while "C:/docs/" stays as it is.
QString FolderWithSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString MissingFolderText(const QString& folder)
{
    return "Folder " + Quoted(folder) + " does not exist!";
}

QString NoFilesFoundText(const QString& folder)
{
    return "No files were found at specified location (" + Quoted(folder) + ").";
}

QString CheckFilesHeading(const QString& folder)
{
    return "Checking if files at " + Quoted(folder) + " are present in selected catalogs or disks:";
}

} // namespace quorvex
