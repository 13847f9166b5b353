/*
 * Builds and searches the catalog side of a comparison. CollectCatalogFiles walks down from a tree
 * node, loading file lists and sub-folders, and Add puts each name into a bucket with a folded
 * 16-byte key and its collection order. After Sort, the entries in each bucket run by name
 * ignoring ASCII case, then by folder node address, then by collection order. That lets Find
 * narrow a name with one binary search and a folder with a second. Names are kept only as
 * pointers, so the records and nodes they point into must outlive the buckets.
 */
#include "compare/CompareBuckets.h"

#include "browser/CommandStates.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

#include <algorithm>
#include <functional>

namespace quorvex
{

namespace
{

// Only ASCII a to z are folded; every other byte, including those above 127, stays as it is.
inline unsigned char Fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}

// Most names differ within their keys, so the rest is looked at rarely.
inline int CompareNames(const TBucketEntry& a, const TBucketEntry& b)
{
    if (a.Key[0] != b.Key[0]) return a.Key[0] < b.Key[0] ? -1 : 1;
    if (a.Key[1] != b.Key[1]) return a.Key[1] < b.Key[1] ? -1 : 1;
    // Equal keys of names that both fit in 16 bytes leave only the length to decide.
    if (a.Length <= NameKeyBytes && b.Length <= NameKeyBytes)
        return a.Length == b.Length ? 0 : (a.Length < b.Length ? -1 : 1);
    return CompareKeyedNames(a.Key, a.NameView(), b.Key, b.NameView());
}

struct TEntryLess {
    bool operator()(const TBucketEntry& a, const TBucketEntry& b) const
    {
        if (const int names = CompareNames(a, b)) return names < 0;
        // Folder addresses are compared with std::less, which gives a total order even for
        // unrelated pointers; TFolderOrder searches this same order.
        if (a.Folder != b.Folder) return std::less<const TTreeNode*>()(a.Folder, b.Folder);
        return a.Order < b.Order;
    }
};

// Ignores folder and order, so equal_range with it yields every entry of a name.
struct TNameLess {
    bool operator()(const TBucketEntry& a, const TBucketEntry& b) const
    {
        return CompareNames(a, b) < 0;
    }
};

// Entries of one name by their folders.
struct TFolderOrder {
    bool operator()(const TBucketEntry& e, const TTreeNode* f) const
    {
        return std::less<const TTreeNode*>()(e.Folder, f);
    }
    bool operator()(const TTreeNode* f, const TBucketEntry& e) const
    {
        return std::less<const TTreeNode*>()(f, e.Folder);
    }
};

// An archive node is added as one entry under its node text without loading its members, and it is
// counted together with them for progress. Other nodes get their file list loaded and their
// non-member files added; the reported count includes skipped members. Sub-folders load only for
// folder records, before recursion. Returns false as soon as keepGoing does.
bool CollectNode(TTreeNode* node, TCompareBuckets& buckets,
                 const std::function<bool(int64_t)>& keepGoing)
{
    TItemRec* rec = node->Data;
    if (!rec) return true;
    if (IsArchiveNode(rec)) {
        buckets.Add(rec, node->Text);
        return !keepGoing || keepGoing(1 + AsFolder(rec)->FileCount);
    }
    LoadFiles(node);
    int64_t looked = 0;
    for (TFileRec* f = rec->Next; f; f = f->Next, ++looked)
        if (!IsArchiveMember(f)) buckets.Add(f, f->Name());
    if (keepGoing && !keepGoing(looked)) return false;
    if (ItemIs(rec, ikFolder)) LoadSubfolders(node, false, false);
    for (int i = 0; i < node->Count(); ++i)
        if (!CollectNode(node->Child(i), buckets, keepGoing)) return false;
    return true;
}

} // namespace

int CompareNamesIgnoringCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = Fold(a[i]), y = Fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualNamesIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNamesIgnoringCase(a, b) == 0;
}

// Packs 16 folded bytes high byte first and zero-pads short names. For example, "readme.txt" gives
// Key[0] of the bytes "README.T" and Key[1] of "XT" followed by six zeros, so comparing the two
// words orders names as their first 16 bytes do.
TNameKey NameKey(std::string_view name)
{
    TNameKey key{};
    for (size_t i = 0; i < NameKeyBytes; ++i)
        key[i / 8] = key[i / 8] << 8 | (i < name.size() ? Fold(name[i]) : 0u);
    return key;
}

int CompareKeyedNames(const TNameKey& ka, std::string_view a, const TNameKey& kb,
                      std::string_view b)
{
    if (ka[0] != kb[0]) return ka[0] < kb[0] ? -1 : 1;
    if (ka[1] != kb[1]) return ka[1] < kb[1] ? -1 : 1;
    if (a.size() <= NameKeyBytes && b.size() <= NameKeyBytes)
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // Equal keys mean the first 16 bytes agree, so only the rest needs comparing.
    return CompareNamesIgnoringCase(a.substr(std::min(NameKeyBytes, a.size())),
                                    b.substr(std::min(NameKeyBytes, b.size())));
}

// For example, "zip" gives 25, "7z" gives 26, and "_x" and an empty name give 27.
int BucketOfName(std::string_view name)
{
    if (name.empty()) return BucketCount - 1;
    const unsigned char c = Fold(name[0]);
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= '0' && c <= '9') return 26;
    return 27;
}

void TCompareBuckets::Add(TItemRec* item, std::string_view name)
{
    TBucketEntry entry;
    entry.Key = NameKey(name);
    entry.Name = name.data();
    entry.Length = uint32_t(name.size());
    entry.Item = item;
    entry.Folder = EntryFolderNode(item);
    // Order counts every Add, so it is unique and follows collection order.
    entry.Order = uint32_t(m_count++);
    m_buckets[size_t(BucketOfName(name))].push_back(entry);
}

bool TCompareBuckets::Sort(const std::function<bool(int64_t sorted)>& keepGoing)
{
    for (auto& bucket : m_buckets) {
        std::sort(bucket.begin(), bucket.end(), TEntryLess());
        if (keepGoing && !keepGoing(int64_t(bucket.size()))) return false;
    }
    return true;
}

std::pair<TBucketEntry*, TBucketEntry*> TCompareBuckets::Find(std::string_view name)
{
    std::vector<TBucketEntry>& bucket = m_buckets[size_t(BucketOfName(name))];
    TBucketEntry probe;
    probe.Key = NameKey(name);
    probe.Name = name.data();
    probe.Length = uint32_t(name.size());
    auto [first, last] = std::equal_range(bucket.begin(), bucket.end(), probe, TNameLess());
    if (first == last) return {nullptr, nullptr};
    // Converts the iterators to pointers into the bucket; they stay valid until the bucket
    // changes.
    return {&*first, &*first + (last - first)};
}

std::pair<TBucketEntry*, TBucketEntry*> TCompareBuckets::Find(std::string_view name,
                                                              const TTreeNode* folder)
{
    auto [first, last] = Find(name);
    if (first == last) return {first, last};
    // Within one name the entries are already ordered by folder address, so a second equal_range
    // finds those of folder.
    const auto [from, to] = std::equal_range(first, last, folder, TFolderOrder());
    return {from, to};
}

std::vector<TItemRec*> TCompareBuckets::Untaken() const
{
    std::vector<TItemRec*> items;
    // Entries whose Item is null are skipped.
    for (const auto& bucket : m_buckets)
        for (const TBucketEntry& e : bucket)
            if (e.Item) items.push_back(e.Item);
    return items;
}

void TCompareBuckets::Clear()
{
    for (auto& bucket : m_buckets) {
        bucket.clear();
        // shrink_to_fit also gives back the memory, not just the entries.
        bucket.shrink_to_fit();
    }
    m_count = 0;
}

TTreeNode* EntryFolderNode(const TItemRec* item)
{
    if (!item || !item->Node) return nullptr;
    // A file record's node is its folder; any other record has its own node, whose parent holds
    // it.
    return ItemIs(item, ikFile) ? item->Node : item->Node->Parent();
}

std::vector<TTreeNode*> SubfoldersNamed(const std::vector<TTreeNode*>& parents,
                                        std::string_view name)
{
    std::vector<TTreeNode*> found;
    for (const TTreeNode* parent : parents)
        for (const auto& child : parent->Children())
            if (ItemIs(child->Data, ikFolder) && !IsArchiveNode(child->Data) &&
                EqualNamesIgnoringCase(child->Text, name))
                found.push_back(child.get());
    return found;
}

bool CollectCatalogFiles(TTreeNode* node, TCompareBuckets& buckets,
                         const std::function<bool(int64_t looked)>& keepGoing)
{
    return node ? CollectNode(node, buckets, keepGoing) : true;
}

} // namespace quorvex
