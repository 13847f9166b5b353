/*
 * Compares a catalogued disk or folder with its folder on the medium and builds the texts shown
 * around that comparison. CompareToMedia loads the catalogued files into buckets, sorts them, and
 * walks the medium with TMediumMatch. TMediumMatch gathers each folder's files and matches them
 * against the buckets of the same catalog folders: first by exact spelling, then ignoring case.
 * Each match takes the item out of its bucket and files the row as unchanged or changed; files
 * left unmatched are new. After a complete walk, the items still in buckets are reported deleted,
 * except those below folders that could not be read. FolderBelow and MediumFolderOf map a catalog
 * path onto the medium, fitting each folder name to the file system's own spelling.
 */
#include "compare/MediaCompare.h"

#include "base/MediaTypes.h"
#include "base/Saturating.h"
#include "browser/CommandStates.h"
#include "browser/DisplayText.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "compare/CompareBuckets.h"
#include "compare/FolderWalk.h"
#include "platform/Drives.h"
#include "platform/FolderReader.h"
#include "platform/NativeNames.h"
#include "scan/NameCase.h"

#include <QChar>

#include <climits>
#include <utility>
#include <vector>

namespace quorvex
{

namespace
{

QString Quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// The root "/" is not doubled: ("/", "a") gives "/a", ("/mnt", "a") gives "/mnt/a".
std::string JoinNative(const std::string& folder, std::string_view name)
{
    std::string path = folder == "/" ? std::string() : folder;
    path += '/';
    path += name;
    return path;
}

// The entry of folder named part, spelt as the file system spells it: the exact name when it
// is there, else the first whose name (or whose name after the case rule) differs only in
// ASCII case. part itself when there is none.
std::string FolderNamed(const std::string& folder, std::string_view part)
{
    TFolderEntry entry;
    // A direct lookup of the exact name first; the folder is only read when that fails.
    if (ReadEntryOf(JoinNative(folder, part), entry) && entry.IsDirectory) return std::string(part);
    try {
        TFolderReader reader(folder, true);
        while (reader.Result() == TFolderReader::Opened && reader.Next(entry)) {
            if (!entry.IsDirectory) continue;
            std::string ruled = entry.Name;
            ApplyNameCaseRule(ruled);
            if (EqualNamesIgnoringCase(entry.Name, part) || EqualNamesIgnoringCase(ruled, part))
                return entry.Name;
        }
    } catch (const EFolderReadError&) {
    }
    return std::string(part);
}

// Looks every file found up among the catalogued files of its own folder (the catalog's
// folders of the same path, compared without ASCII case): a match is taken out of its bucket
// and is unchanged or changed; anything else is new. A folder's files are matched together,
// names spelt exactly alike first, so that "a.txt" and "A.txt" each find their own record
// whatever order the folder lists them in.
class TMediumMatch : public TFolderWalk
{
public:
    TMediumMatch(TCompareBuckets& buckets, TCompareResults& results,
                 std::function<bool()> keepGoing)
        : TFolderWalk(std::move(keepGoing)), m_buckets(buckets), m_results(results)
    {
    }

protected:
    // Files are only collected here; matching waits until the whole folder is read, so exact
    // spellings win over case-blind ones across the folder.
    void FoundFile(const TFolderEntry& entry, const std::string& name, TWalkedFolder&) override
    {
        TFound& found = m_found.emplace_back();
        // Copies the entry's size, date and attributes into the base part of the collected record.
        static_cast<TEntryFacts&>(found) = entry;
        found.Name = name;
    }

    void FolderRead(TWalkedFolder& folder) override
    {
        // Two passes over the folder: exact names first, then names that differ only in case, each
        // pass skipping files already matched.
        for (const bool exact : {true, false})
            for (TFound& found : m_found)
                if (!found.Matched) found.Matched = Match(found, folder, exact);
        // Whatever neither pass matched is new (list 0); its folder joins results.Folders on the
        // first such file.
        for (TFound& found : m_found) {
            if (found.Matched) continue;
            TCompareRow row;
            row.Name = std::move(found.Name);
            row.Folder = FolderIndex(m_results, folder);
            row.Size = found.Size;
            row.Modified = found.Modified;
            row.Attr = found.Attr;
            m_results.AddRow(0, std::move(row));
        }
        // Emptied so the next folder starts with none of this folder's files.
        m_found.clear();
    }

private:
    struct TFound : TEntryFacts {
        std::string Name;
        bool Matched = false;
    };

    bool Match(const TFound& found, const TWalkedFolder& folder, bool exact)
    {
        // folder.Nodes may hold several catalog folders of the same path; each is searched in turn
        // until one yields an item.
        for (const TTreeNode* node : folder.Nodes) {
            const auto [first, last] = m_buckets.Find(found.Name, node);
            for (TBucketEntry* e = first; e != last; ++e) {
                if (!e->Item || (exact && e->NameView() != found.Name)) continue;
                TCompareRow row;
                // The entry's item is set to null, so no later file can match it and it is no
                // longer left over as deleted.
                row.Item = std::exchange(e->Item, nullptr);
                row.Size = found.Size;
                row.Modified = found.Modified;
                row.Attr = found.Attr;
                // List 1 takes unchanged files, list 2 changed ones.
                m_results.AddRow(Unchanged(row.Item, found) ? 1 : 2, std::move(row));
                return true;
            }
        }
        return false;
    }

    static bool Unchanged(const TItemRec* item, const TEntryFacts& entry)
    {
        // A file record compares size and date; any other item here is taken as an archive, whose
        // TotalSize is checked against the found size scaled by CurrencyScale with saturation.
        if (const auto* file = AsFile(const_cast<TItemRec*>(item)))
            // The record holds 32 bits, as the scan saturated them.
            return file->Size == SaturatedSize(entry.Size) && file->Modified == entry.Modified;
        const auto* archive = AsFolder(item);
        return archive->TotalSize == SaturatingMul(entry.Size, CurrencyScale) &&
               archive->Modified == entry.Modified;
    }

    static int32_t SaturatedSize(int64_t size)
    {
        // A 3,000,000,000-byte file compares as 2147483647, the value its record holds.
        return size > INT32_MAX ? INT32_MAX : int32_t(size);
    }

    TCompareBuckets& m_buckets;
    TCompareResults& m_results;
    std::vector<TFound> m_found;
};

// Whether the folder node is one of the folders, or below one.
bool BelowAny(TTreeNode* node, const std::vector<std::string>& folders)
{
    // A null node or no unreadable folders means nothing is skipped.
    if (folders.empty() || !node) return false;
    const std::string path = ItemPath(node->Data, true, false);
    for (const std::string& folder : folders) {
        // "\" stands for the whole disk, so it covers every node.
        if (folder == "\\" || EqualNamesIgnoringCase(path, folder)) return true;
        // A prefix only counts when a "\" follows it: "\Docs\Old" is below "\Docs", while "\Docsx"
        // is not.
        if (path.size() > folder.size() && path[folder.size()] == '\\' &&
            EqualNamesIgnoringCase(std::string_view(path).substr(0, folder.size()), folder))
            return true;
    }
    return false;
}

} // namespace

TCompareTarget CompareTarget(TTreeNode* node)
{
    // Archive nodes are climbed past to the folder or disk that holds them.
    while (node && IsArchiveNode(node->Data))
        node = node->Parent();
    if (!node || !node->Data) return {};
    TCompareTarget target;
    if (const TDiskRec* disk = AsDisk(node->Data)) {
        target.KindText = MediaTypeName(disk->MediaType, disk->KindFlags);
        // Kind names are lower-cased for use mid-sentence, except the CD-ROM and RAM disk names,
        // which keep their spelling.
        if (disk->MediaType != mtCDROM && disk->MediaType != mtRamDisk)
            target.KindText = target.KindText.toLower();
        target.IsDisk = true;
    } else if (ItemIs(node->Data, ikFolder)) {
        target.KindText = QStringLiteral("folder");
    } else {
        return {};
    }
    target.Node = node;
    target.Name = DisplayText(node->Text);
    return target;
}

TCompareTarget CompareTarget(const TCurrentItem& item)
{
    return CompareTarget(item.Node);
}

QString CompareConfirmText(const TCompareTarget& target)
{
    return "About to compare " + target.KindText + u' ' + Quoted(target.Name) +
           " in catalog to original media, please confirm.";
}

QString NoChangesText(const TCompareTarget& target)
{
    return "No changes have been detected on the media. Catalog data for " + target.KindText +
           u' ' + Quoted(target.Name) + " is up to date.";
}

QString CompareHeading(const TCompareTarget& target, const QString& drive)
{
    if (!target.IsDisk)
        return "Comparing folder " + Quoted(target.Name) +
               " in catalog with the same folder on drive " + drive + u':';
    return "Comparing " + target.KindText + u' ' + Quoted(target.Name) +
           " in catalog with contents of drive " + drive + u':';
}

std::string FolderBelow(const std::string& root, std::string_view catalogPath)
{
    std::string folder = root;
    // Trailing slashes are dropped, but a lone "/" is kept and an empty root becomes "/".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty()) folder.assign(1, '/');
    size_t start = 0;
    while (start < catalogPath.size()) {
        size_t end = catalogPath.find('\\', start);
        if (end == std::string_view::npos) end = catalogPath.size();
        const std::string_view part = catalogPath.substr(start, end - start);
        // Empty, "." and ".." parts are skipped, so "\\Docs\..\Old" walks into Docs and then Old.
        // Each part is spelt as the medium has it: catalog "\Docs" against a medium folder "DOCS"
        // gives ".../DOCS".
        if (!part.empty() && part != "." && part != "..")
            folder = JoinNative(folder, FolderNamed(folder, part));
        start = end + 1;
    }
    return folder;
}

std::string MediumFolderOf(IDrives& drives, const QString& drive, TTreeNode* node)
{
    const QString root = DriveRoot(drives, drive);
    if (root.isEmpty() || !node) return {};
    std::string folder = NativeString(root);
    const TDiskRec* disk = OwningDiskRec(node);
    // A disk with a virtual root has that path applied first; the node's own path is then taken
    // below it.
    if (disk && ItemIs(disk->KindFlags, ifVirtualRoot) && !disk->VirtualRootPath.IsNull())
        folder = FolderBelow(folder, disk->VirtualRootPath.View());
    return FolderBelow(folder, ItemPath(node->Data, true, false));
}

QString CompareStageText(TCompareStage stage)
{
    switch (stage) {
    case TCompareStage::LoadingCatalog:
        return QStringLiteral("Loading catalog data, please wait...");
    case TCompareStage::Comparing:
        return QStringLiteral("Comparing to media, please wait...");
    case TCompareStage::Sorting:
        return QStringLiteral("Sorting lists, please wait...");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

TCompareOutcome CompareToMedia(TTreeNode* node, const std::string& folder, TCompareResults& results,
                               const TCompareEvents& events)
{
    auto stage = [&events](TCompareStage s) {
        if (events.StageChanged) events.StageChanged(s);
    };
    stage(TCompareStage::LoadingCatalog);
    TCompareBuckets buckets;
    TAskEvery keepGoing(events.KeepGoing);
    const bool collected =
        CollectCatalogFiles(node, buckets, [&keepGoing](int64_t) { return keepGoing(); });
    if (!collected) return TCompareOutcome::Cancelled;
    // Sorted before the walk starts looking names up in the buckets.
    buckets.Sort();

    stage(TCompareStage::Comparing);
    TMediumMatch walk(buckets, results, events.KeepGoing);
    // The owning disk's file system gives the walked names the same case rule the scan gave them.
    if (const TDiskRec* disk = OwningDiskRec(node)) walk.SetMediumFileSystem(disk->FileSystem);
    // Passing node lets the walk follow the catalog's sub-folders by name alongside the medium's.
    if (!walk.Run(folder, ItemPath(node->Data, true, false), true, node))
        return TCompareOutcome::Cancelled;

    // Set only after a complete walk; a cancelled comparison returns before this point.
    results.DeletedPassStarted = true;
    results.UnreadableFolders = walk.Unreadable();
    for (TItemRec* item : buckets.Untaken()) {
        // Items below an unreadable folder were never looked for, so they are left out rather than
        // reported deleted.
        if (BelowAny(EntryFolderNode(item), results.UnreadableFolders)) continue;
        TCompareRow row;
        row.Item = item;
        results.AddRow(3, std::move(row));
    }
    stage(TCompareStage::Sorting);
    results.SortByNames();
    return TCompareOutcome::Done;
}

} // namespace quorvex
