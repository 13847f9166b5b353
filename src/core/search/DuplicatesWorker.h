#pragma once
// The duplicates search: items of the searched disks gathered into 28 buckets by the first
// character of their names, each bucket sorted by size, cut into runs of equal size, and the
// runs split into groups of items that look like copies of each other.

#include "platform/Prompt.h"
#include "search/SearchCriteria.h"
#include "search/SearchSnapshot.h"
#include "search/SearchWorker.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace quorvex
{

class ISearchHost;
class TCatalogTree;
class TFoundList;
class TTreeNode;
struct TItemRec;

// "Files or folders are considered the same when they have the same:"
struct TDuplicateCriteria {
    bool Name = true;
    bool Size = true;
    bool DateTime = false;
    bool Attributes = false;
    bool Any() const { return Name || Size || DateTime || Attributes; }
};

// The message shown when none of the four boxes is ticked.
TPromptMessage NoDuplicateCriteriaMessage();

// Whether two candidates of one run are duplicates of each other.
bool DuplicatePair(const TItemRec* a, const TItemRec* b, const TDuplicateCriteria& criteria);
// 0..25 for "A".."Z", 26 for a digit, 27 for anything else.
int DuplicateBucket(const TItemRec* item);

struct TDuplicatesProgress {
    bool Grouping = false;  // phase 2
    int64_t Collected = 0;  // candidates gathered
    int64_t Processed = 0;  // candidates of the buckets done (phase 2)
    int64_t Checked = 0;    // phase 1: items walked
    int64_t Total = 0;      // phase 1: items to walk
    int Found = 0;          // entries listed
    QString Status() const; // "Collecting all items: N" / "Duplicates: X of Y"
    int Bar() const;        // 0..1000
};

struct TDuplicatesEvents {
    std::function<void(bool on)> TreeNotifications;
    std::function<void(const TDuplicatesProgress&)> Progress;
};

class TDuplicatesWorker
{
public:
    // criteria: the name group, the kinds to search and the archive-members switch
    // (SearchForCompressed) of the search window.
    TDuplicatesWorker(TCatalogTree& tree, TFoundList& list, ISearchHost& host,
                      TSearchCriteria criteria, TDuplicateCriteria duplicates, bool useScopeFlags);

    void Run(); // the worker's thread

    void RequestStop() { m_stop = true; }
    bool StopRequested() const { return m_stop; }
    // Any thread. While the buckets are being sorted (the grouping phase).
    bool Grouping() const { return m_grouping; }
    // Any thread. The sorts stop where they are and the grouping goes on with what they left:
    // partial results, as a stopped list sort gives.
    void StopSorting() { m_stopSorting = true; }
    TCatalogTree& Tree() const { return m_tree; }
    const TSearchOutcome& Outcome() const { return m_outcome; }
    // Group number of each entry added by the last run, by entry (1, 1, 2, 2, 2, ...).
    const std::vector<int>& Groups() const { return m_groups; }

    TDuplicatesEvents Events;
    // "Sort archive files as folders": whether an archive and a file can share a run.
    bool ArchivesAsFolders = true;

private:
    void Collect();
    bool InScope(const TTreeNode* disk) const;
    void LoadDisk(TTreeNode* diskNode); // main thread
    bool SkipsMembers(const TItemRec* rec) const;
    void Walk(TTreeNode* node);
    bool Listed(const TItemRec* item) const;
    void Candidate(TItemRec* item);
    void Group();
    void GroupBucket(std::vector<TItemRec*>& bucket);
    void AddGroup(const std::vector<TItemRec*>& group);
    void Report(bool force);
    void Flush(); // main thread
    void OnMain(const std::function<void()>& work);

    TCatalogTree& m_tree;
    TFoundList& m_list;
    ISearchHost& m_host;
    TSearchCriteria m_criteria;
    TDuplicateCriteria m_duplicates;
    bool m_useScope;
    TSearchSnapshot m_names;
    std::array<std::vector<TItemRec*>, 28> m_buckets;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_grouping{false};
    std::atomic<bool> m_stopSorting{false};
    TDuplicatesProgress m_progress;
    std::vector<TItemRec*> m_pending;
    std::vector<int> m_groups;
    int m_group = 0;
    int m_flushedCount = 0;
    int64_t m_lastReport = 0;
    TSearchOutcome m_outcome;
};

// Runs the duplicates search on the calling thread (command line, tests).
TSearchOutcome RunDuplicatesHere(TDuplicatesWorker& worker);

} // namespace quorvex
