#include "compare/CompareBuckets.h"

#include "browser/CommandStates.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

#include <algorithm>

namespace quorvex
{

namespace
{

inline unsigned char Fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}

uint64_t KeyOf(std::string_view name)
{
    uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i)
        key = key << 8 | (i < name.size() ? Fold(name[i]) : 0u);
    return key;
}

// The order of two entries whose keys are equal: the rest of the names, then collection.
int CompareTails(const TBucketEntry& a, const TBucketEntry& b)
{
    if (a.Length <= 8 && b.Length <= 8) return int(a.Length) - int(b.Length);
    return CompareNamesIgnoringCase(a.NameView().substr(std::min<size_t>(8, a.Length)),
                                    b.NameView().substr(std::min<size_t>(8, b.Length)));
}

bool EntryLess(const TBucketEntry& a, const TBucketEntry& b)
{
    if (a.Key != b.Key) return a.Key < b.Key;
    const int tails = CompareTails(a, b);
    return tails != 0 ? tails < 0 : a.Order < b.Order;
}

bool NameLess(const TBucketEntry& a, const TBucketEntry& b)
{
    if (a.Key != b.Key) return a.Key < b.Key;
    return CompareTails(a, b) < 0;
}

bool CollectNode(TTreeNode* node, TCompareBuckets& buckets,
                 const std::function<bool(int64_t)>& keepGoing)
{
    TItemRec* rec = node->Data;
    if (!rec) return true;
    if (IsArchiveNode(rec)) {
        buckets.Add(rec, node->Text);
        return !keepGoing || keepGoing(1 + static_cast<TFolderRec*>(rec)->FileCount);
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
    entry.Key = KeyOf(name);
    entry.Name = name.data();
    entry.Length = uint32_t(name.size());
    entry.Item = item;
    entry.Order = uint32_t(m_count++);
    m_buckets[size_t(BucketOfName(name))].push_back(entry);
}

bool TCompareBuckets::Sort(const std::function<bool(int64_t sorted)>& keepGoing)
{
    for (auto& bucket : m_buckets) {
        std::sort(bucket.begin(), bucket.end(), EntryLess);
        if (keepGoing && !keepGoing(int64_t(bucket.size()))) return false;
    }
    return true;
}

std::pair<TBucketEntry*, TBucketEntry*> TCompareBuckets::Find(std::string_view name)
{
    std::vector<TBucketEntry>& bucket = m_buckets[size_t(BucketOfName(name))];
    TBucketEntry probe;
    probe.Key = KeyOf(name);
    probe.Name = name.data();
    probe.Length = uint32_t(name.size());
    auto [first, last] = std::equal_range(bucket.begin(), bucket.end(), probe, NameLess);
    if (first == last) return {nullptr, nullptr};
    return {&*first, &*first + (last - first)};
}

std::vector<TItemRec*> TCompareBuckets::Untaken() const
{
    std::vector<TItemRec*> items;
    for (const auto& bucket : m_buckets)
        for (const TBucketEntry& e : bucket)
            if (e.Item) items.push_back(e.Item);
    return items;
}

void TCompareBuckets::Clear()
{
    for (auto& bucket : m_buckets) {
        bucket.clear();
        bucket.shrink_to_fit();
    }
    m_count = 0;
}

TTreeNode* EntryFolderNode(const TItemRec* item)
{
    if (!item || !item->Node) return nullptr;
    return ItemIs(item, ikFile) ? item->Node : item->Node->Parent();
}

bool CollectCatalogFiles(TTreeNode* node, TCompareBuckets& buckets,
                         const std::function<bool(int64_t looked)>& keepGoing)
{
    return node ? CollectNode(node, buckets, keepGoing) : true;
}

} // namespace quorvex
