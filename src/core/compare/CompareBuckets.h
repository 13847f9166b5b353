#pragma once
// The catalog side of a comparison: the catalogued files (and archive files, compared as one
// file each) in 28 buckets by the first character of their names, one per letter A to Z, one
// for digits and one for everything else, each sorted by name ignoring ASCII case so that a
// name is found by binary search. Entries of one name are kept in the order of the folders
// holding them, so a file is also found among many of its name by the folder it is in.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace quorvex
{

class TTreeNode;
struct TItemRec;

inline constexpr int BucketCount = 28;

// Compares names byte by byte with the ASCII letters folded to capitals.
int CompareNamesIgnoringCase(std::string_view a, std::string_view b);
bool EqualNamesIgnoringCase(std::string_view a, std::string_view b);
// 0..25 for the letters, 26 for a digit, 27 for anything else (and an empty name).
int BucketOfName(std::string_view name);

// The first sixteen bytes of a name folded, high byte first: keys order as the names do, so
// most comparisons of names end at their keys.
using TNameKey = std::array<uint64_t, 2>;
inline constexpr size_t NameKeyBytes = 16;
TNameKey NameKey(std::string_view name);
// CompareNamesIgnoringCase for names with their keys.
int CompareKeyedNames(const TNameKey& ka, std::string_view a, const TNameKey& kb,
                      std::string_view b);

struct TBucketEntry {
    TNameKey Key{};
    const char* Name = nullptr;
    TItemRec* Item = nullptr;          // a file record or an archive folder record; null once taken
    const TTreeNode* Folder = nullptr; // the folder or disk whose files list holds it
    uint32_t Length = 0;
    uint32_t Order = 0; // place in collection order, which settles the rest

    std::string_view NameView() const { return {Name, Length}; }
};

class TCompareBuckets
{
public:
    // name must live as long as the buckets (the record's own name, the node's text).
    void Add(TItemRec* item, std::string_view name);
    int64_t Count() const { return m_count; }
    const std::vector<TBucketEntry>& Bucket(int b) const { return m_buckets[size_t(b)]; }

    // Sorts every bucket; between buckets keepGoing may stop it (false: not sorted).
    bool Sort(const std::function<bool(int64_t sorted)>& keepGoing = {});

    // The entries of exactly that name (ignoring case) as [first, last) of its bucket, in
    // bucket order; empty when there are none. The buckets must be sorted.
    std::pair<TBucketEntry*, TBucketEntry*> Find(std::string_view name);
    // Those of them whose files list is folder's.
    std::pair<TBucketEntry*, TBucketEntry*> Find(std::string_view name, const TTreeNode* folder);

    // Every entry not yet taken, bucket by bucket in bucket order.
    std::vector<TItemRec*> Untaken() const;

    void Clear();

private:
    std::array<std::vector<TBucketEntry>, BucketCount> m_buckets;
    int64_t m_count = 0;
};

// The folder or disk node whose files list holds the entry's item: a file's own folder, an
// archive's parent.
TTreeNode* EntryFolderNode(const TItemRec* item);
// The folder nodes below any of parents whose names equal name ignoring case (archives are
// files, not folders here). Tree order; the sub-folders must be loaded.
std::vector<TTreeNode*> SubfoldersNamed(const std::vector<TTreeNode*>& parents,
                                        std::string_view name);

// Adds the catalogued files of node and of every node below it, loading file lists and
// sub-folders on the way: archive members are left out, an archive node is added as one file
// under its tree text. keepGoing hears how many items each file list held (an archive node
// counts with its members) and may stop the collection: false then.
bool CollectCatalogFiles(TTreeNode* node, TCompareBuckets& buckets,
                         const std::function<bool(int64_t looked)>& keepGoing = {});

} // namespace quorvex
