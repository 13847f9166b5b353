/*
 * Pools the file and folder records of catalog disks that hold a description, a category or flags,
 * so that records without a description can take them from a pooled record of the same name. Build
 * walks each disk tree, loading subfolders and files as it goes. SortAndIndex then sorts the pool
 * by name, ignoring A to Z case, and notes where each initial letter starts. CopyOnto relies on
 * that order and index for its binary search, so it has to follow SortAndIndex. Empty clears both
 * the pool and the index.
 */
#include "scan/DescriptionPool.h"

#include "catalog/CatalogContext.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "catalog/TreeNode.h"

#include <algorithm>

namespace quorvex
{

namespace
{

std::string_view NameOf(const TItemRec* item)
{
    // Files carry their own name; folders and disks use their tree node's text, or an empty name
    // without a node.
    if (ItemIs(item->KindFlags, ikFile)) return AsFile(item)->Name();
    return item->Node ? std::string_view(item->Node->Text) : std::string_view();
}

unsigned char Upper(unsigned char c)
{
    // Only a to z are raised, so bytes of 0x80 and above sort by their plain value.
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}

// Compares ignoring the case of the letters A to Z only.
int CompareNames(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = Upper(static_cast<unsigned char>(a[i])),
                            y = Upper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // A name that is a prefix of the other sorts first: "READ" before "README".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

const TText& DescriptionOf(const TItemRec* item)
{
    if (ItemIs(item->KindFlags, ikFile)) return AsFile(item)->Description;
    // Any record that is not a file is read as a folder here.
    return AsFolder(item)->Description;
}

// Whatever the user gave an item and would not want to lose: a description, a category or
// flags, and for folders the byte the program carries over for them.
bool HasWhatIsKept(const TItemRec* item)
{
    if (ItemIs(item->KindFlags, ikFile)) {
        auto* file = AsFile(item);
        return !file->Description.View().empty() || file->CategoryByte != 0;
    }
    auto* folder = AsFolder(item);
    return !folder->Description.View().empty() || folder->CategoryByte != 0 ||
           folder->Reserved57 != 0;
}

// A catalog that names no category and no flag has nothing to keep in files without a
// description, which are the files of folders without ifDescribedFiles.
bool FilesWithoutDescriptionsHoldNothing(const TCatalogRec* cat)
{
    // A missing catalog, or one with any category or flag name, counts as holding something, so
    // flags are not trusted.
    if (!cat || !cat->Categories.empty()) return false;
    for (const TText& name : cat->FlagNames)
        if (!name.View().empty()) return false;
    return true;
}

bool SameKindPasses(const TItemRec* entry, const TItemRec* item)
{
    if (ItemIs(item->KindFlags, ikFile)) {
        auto* a = AsFile(entry);
        auto* b = AsFile(item);
        return a->Size == b->Size && a->Modified == b->Modified;
    }
    return AsFolder(entry)->Modified == AsFolder(item)->Modified;
}

} // namespace

void TDescriptionPool::Empty()
{
    m_items.clear();
    // -1 marks a letter at or after which no name starts.
    m_start.fill(-1);
}

void TDescriptionPool::AddFiles(TItemRec* owner)
{
    for (TFileRec* f = owner->Next; f; f = f->Next)
        if (HasWhatIsKept(f)) m_items.push_back(f);
}

void TDescriptionPool::Visit(TTreeNode* node, bool trustFlags)
{
    // Subfolders are loaded before the child loop, so Count includes them. Children are visited
    // first, so a folder is pooled after everything beneath it.
    if (ItemIs(node->Data, ikFolder)) LoadSubfolders(node, false, false);
    for (int i = 0; i < node->Count(); ++i)
        Visit(node->Child(i), trustFlags);
    if (auto* folder = AsFolder(node->Data)) {
        // With trustFlags set, only folders marked ifDescribedFiles have their files loaded and
        // pooled; otherwise every folder does.
        if (!trustFlags || ItemIs(folder, ifDescribedFiles)) {
            LoadFiles(node);
            AddFiles(folder);
        }
        if (HasWhatIsKept(folder)) m_items.push_back(folder);
    } else if (auto* disk = AsDisk(node->Data)) {
        // Each disk reports progress and lets events run; a disk's own files are always loaded and
        // pooled.
        IProgress& progress = ContextOf(node).Progress();
        progress.SetScanDir(QString::fromStdString(node->Text));
        progress.SetScanDescFound(QStringLiteral("( Descriptions found so far: %1 )").arg(Size()));
        progress.ProcessEvents();
        LoadFiles(node);
        AddFiles(disk);
    }
}

void TDescriptionPool::Build(const std::vector<TTreeNode*>& diskNodes)
{
    m_items.reserve(1024);
    for (TTreeNode* disk : diskNodes) {
        TCatalogRec* cat = OwningCatalogRec(disk);
        // Flags are trusted only for catalogs whose CurrentFormat is 1 and that name no category
        // or flag.
        Visit(disk, cat && cat->CurrentFormat == 1 && FilesWithoutDescriptionsHoldNothing(cat));
    }
}

void TDescriptionPool::SortAndIndex()
{
    std::sort(m_items.begin(), m_items.end(), [](const TItemRec* a, const TItemRec* b) {
        return CompareNames(NameOf(a), NameOf(b)) < 0;
    });
    m_start.fill(-1);
    size_t pos = 0;
    // For each letter, pos moves past names whose upper-cased first byte is below it. m_start thus
    // holds the first index whose name starts at or after that letter, or -1 when none does.
    // Example: "ALPHA", "BETA", "ZED" give A 0, B 1 and C to Z 2.
    for (int letter = 0; letter < 26; ++letter) {
        const unsigned char l = static_cast<unsigned char>('A' + letter);
        while (pos < m_items.size()) {
            const std::string_view name = NameOf(m_items[pos]);
            const unsigned char c = name.empty() ? 0 : Upper(static_cast<unsigned char>(name[0]));
            if (c >= l) break;
            ++pos;
        }
        if (pos < m_items.size()) m_start[size_t(letter)] = static_cast<int>(pos);
    }
}

bool TDescriptionPool::CopyOnto(TItemRec* item) const
{
    if (m_items.empty() || !item) return false;
    const TText& own =
        ItemIs(item->KindFlags, ikFile) ? AsFile(item)->Description : AsFolder(item)->Description;
    if (!own.IsNull()) return false;
    const std::string_view name = NameOf(item);
    if (name.empty()) return false;
    const unsigned char c = Upper(static_cast<unsigned char>(name[0]));
    const int last = Size() - 1;
    int lo, hi;
    // Names below "A" lie before m_start[0], A to Y run up to the next letter's start, and "Z" or
    // any higher byte runs from m_start[25] to the end.
    if (c < 'A') {
        lo = 0;
        hi = m_start[0] - 1;
    } else if (c < 'Z') {
        lo = m_start[size_t(c - 'A')];
        hi = m_start[size_t(c - 'A' + 1)] - 1;
    } else {
        lo = m_start[25];
        hi = last;
    }
    if (lo < 0) return false;
    // A negative hi means the next letter has no start, so the search runs to the last entry.
    if (hi < 0) hi = last;
    int hit = -1;
    while (lo <= hi) {
        // Writing the midpoint as lo + (hi - lo) / 2 keeps the sum from overflowing int.
        const int mid = lo + (hi - lo) / 2;
        const int cmp = CompareNames(NameOf(m_items[size_t(mid)]), name);
        if (cmp == 0) {
            hit = mid;
            break;
        }
        if (cmp < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    if (hit < 0) return false;
    const bool itemIsFile = ItemIs(item->KindFlags, ikFile);
    const TItemRec* found = nullptr;
    // Names that differ only in case sort together in any order ("README.TXT" of an archive
    // beside "Readme.txt"): each of them is looked at, and only the exact name is taken.
    while (hit > 0 && CompareNames(NameOf(m_items[size_t(hit - 1)]), name) == 0)
        --hit;
    // An entry is taken only with exactly the same bytes. It must also be of the other kind, or of
    // the same kind with equal modification time (plus equal size for files).
    for (int i = hit; i <= last && CompareNames(NameOf(m_items[size_t(i)]), name) == 0; ++i) {
        if (NameOf(m_items[size_t(i)]) != name) continue;
        const TItemRec* entry = m_items[size_t(i)];
        const bool entryIsFile = ItemIs(entry->KindFlags, ikFile);
        if (entryIsFile != itemIsFile || SameKindPasses(entry, item)) {
            found = entry;
            break;
        }
    }
    if (!found) return false;
    const bool foundIsFile = ItemIs(found->KindFlags, ikFile);
    const uint8_t category =
        foundIsFile ? AsFile(found)->CategoryByte : AsFolder(found)->CategoryByte;
    // An entry pooled for its category alone leaves the item without a description.
    const bool described = !DescriptionOf(found).View().empty();
    if (itemIsFile) {
        auto* file = AsFile(item);
        if (described) file->Description = DescriptionOf(found);
        // The category is copied even when the entry brings no description.
        file->CategoryByte = category;
        // Marking the file's folder with ifDescribedFiles lets a later walk with trusted flags
        // load and pool its files.
        if (described && file->Node && AsFolder(file->Node->Data))
            SetItemBits(file->Node->Data, ifDescribedFiles, true);
    } else {
        auto* folder = AsFolder(item);
        if (described) folder->Description = DescriptionOf(found);
        folder->CategoryByte = category;
        // A folder takes Reserved57 from a folder entry and gets 0 from a file entry.
        folder->Reserved57 = foundIsFile ? 0 : AsFolder(found)->Reserved57;
    }
    return true;
}

} // namespace quorvex
