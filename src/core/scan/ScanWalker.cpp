/*
 * Walks a medium's folders depth-first into catalog tree nodes. Walk reads a folder's entries,
 * from the prefetcher when one is set and otherwise itself entry by entry, staging plain files and
 * turning archive files into nodes. PlaceFiles then packs the staged files into one block,
 * WalkSubfolders recurses, ApplyFolderSources imports description files and SortChildren orders
 * the children. The staging buffers are shared by every level, so a folder's files are placed
 * before its subfolders are walked. A folder that vanishes while it is read has what it added to
 * the totals taken back.
 */
#include "scan/ScanWalker.h"

#include "archive/ArchiveKinds.h"
#include "base/Saturating.h"
#include "catalog/CatalogOpener.h"
#include "catalog/CatalogReader.h"
#include "catalog/FileBlockBuild.h"
#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "catalog/TreeNode.h"
#include "scan/DescriptionFiles.h"
#include "scan/NameCase.h"
#include "workspace/Workspace.h"

#include <QCollator>
#include <QString>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>

namespace quorvex
{

namespace
{

// Folds ASCII letters only; names of different length are never equal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// A folder of deleted files: the old "Recycled", or the trash the desktop keeps on a
// medium (".Trash" or ".Trash-<user id>").
bool IsDeletedFilesFolder(std::string_view name)
{
    // "Recycled" matches in any case and ".Trash" only exactly; ".Trash-" needs at least one
    // character after it, all digits, so ".Trash-1000" matches and ".Trash-abc" does not.
    if (EqualsIgnoringCase(name, "Recycled") || name == ".Trash") return true;
    constexpr std::string_view trash = ".Trash-";
    if (!name.starts_with(trash) || name.size() == trash.size()) return false;
    return std::all_of(name.begin() + trash.size(), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Only a short extension that begins like one of the table's can name an archive; the
// others skip the table lookup.
int ArchiveKindOf(const std::string& name)
{
    // Marks each kind's first extension character and the character 32 above it, which for a
    // capital is its lower-case form.
    static const std::array<bool, 256> firstLetters = [] {
        std::array<bool, 256> letters{};
        for (int kind = 1; kind <= ArchiveKindCount; ++kind) {
            const unsigned char c = static_cast<unsigned char>(ArchiveKindRow(kind).Extension[0]);
            letters[c] = letters[c + 32] = true;
        }
        return letters;
    }();
    const size_t dot = name.rfind('.');
    // The extension must be 1 to 3 characters: "A.ZIP" passes, while "name." and "x.jpeg" return
    // akNone; the lookup gets the extension with its dot.
    if (dot == std::string::npos || name.size() - dot - 1 > 3 || dot + 1 == name.size())
        return akNone;
    if (!firstLetters[static_cast<unsigned char>(name[dot + 1])]) return akNone;
    return ArchiveKindOfName(QString::fromUtf8(name.data() + dot, qsizetype(name.size() - dot)));
}

int32_t SaturatedSize(int64_t size)
{
    // Negative sizes pass unchanged; only the upper end is clamped.
    return size > INT32_MAX ? INT32_MAX : int32_t(size);
}

QCollator& NameCollator()
{
    // Built once; a C system locale is replaced by US English, and comparison is case-sensitive.
    static QCollator collator = [] {
        QLocale locale = QLocale::system();
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator c(locale);
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

} // namespace

double TScanWalker::ClustersOf(int64_t bytes) const
{
    // Rounds up to whole clusters: with 4096-byte clusters, 5000 bytes give 2; zero or negative
    // gives 0.
    return bytes <= 0 ? 0.0 : double((bytes + m_clusterBytes - 1) / m_clusterBytes);
}

TFolderRec* TScanWalker::NewFolderRec(const TFolderEntry& entry)
{
    auto* rec = new TFolderRec;
    rec->KindFlags = ikFolder;
    rec->Attr = entry.Attr;
    rec->Created = entry.Created;
    rec->Modified = entry.Modified;
    rec->Accessed = entry.Accessed;
    rec->DiskNode = m_diskNode;
    return rec;
}

bool TScanWalker::Walk(TTreeNode* node, TTreeNode* old, bool& parentOverride, TWalk* parent,
                       const std::string& name, bool enter)
{
    // Counted before reading; the gone path in ReadEntries takes it back.
    ++m_folders;
    // Recomputed for every folder from the disk's geometry; a zero product would divide by zero in
    // ClustersOf.
    m_clusterBytes = int64_t(m_disk->BytesPerSector) * m_disk->SectorsPerCluster;
    if (m_clusterBytes <= 0) throw EFolderReadError("The volume reports a cluster size of 0");
    TWalk walk;
    walk.Node = node;
    walk.Rec = node->Data;
    walk.Folder = AsFolder(node->Data);
    walk.Old = old;
    walk.Parent = parent;
    walk.Name = name;
    // The root's path is its name as given, possibly empty for the file system root; each child
    // appends "/" and its name.
    walk.Path = parent ? parent->Path + "/" + name : name;
    walk.Volumes.reserve(8);
    m_workspace.Progress().SetScanDir(QString::fromStdString(walk.Path + "/"));

    // A folder not entered (another mount, or skipped) still gets a node with no contents; false
    // means it vanished, and the caller deletes its node.
    if (enter && !ReadEntries(walk)) return false;
    PlaceFiles(walk);
    WalkSubfolders(walk);
    if (!m_abort) ApplyFolderSources(walk, parentOverride);
    // Only this folder's own clusters are added here; each subfolder's Walk adds its own.
    m_counted += walk.Clusters;
    ReportCounts();
    m_workspace.Progress().AdvanceScan(walk.Clusters);
    SortChildren(node);
    return true;
}

bool TScanWalker::Skipped(const TFolderEntry& entry) const
{
    const bool hidden = (entry.Attr & faHidden) != 0;
    // Hidden folders and hidden files are dropped by separate options; deleted-files folders only
    // when they are folders.
    return (hidden && entry.IsDirectory && m_options.IgnoreFoldersCheck) ||
           (hidden && !entry.IsDirectory && m_options.IgnoreFilesCheck) ||
           (entry.IsDirectory && m_options.IgnoreRecycleCheck && IsDeletedFilesFolder(entry.Name));
}

bool TScanWalker::Enters(const TFolderEntry& entry) const
{
    // Other file systems and other mounts inside the medium are recorded, not entered.
    return entry.IsDirectory && !Skipped(entry) && SameMount(m_rootFacts, entry);
}

bool TScanWalker::Opened(TWalk& walk, TFolderReader::TOpenResult result, int error)
{
    // True means go on reading, even with nothing to read; false means the folder is gone.
    if (result == TFolderReader::Opened) return true;
    // A folder the user may not read is recorded empty; anything else but a folder gone
    // meanwhile is the medium failing, and the scan must not pass for complete.
    if (walk.Node == m_diskNode || result == TFolderReader::Failed)
        throw EFolderReadError("Cannot open folder " + walk.Path + "/: " + std::strerror(error),
                               error);
    if (result == TFolderReader::Missing) return false;
    m_result.UnreadableFolders.push_back(walk.Path);
    return true;
}

int TScanWalker::FolderFd(TWalk& walk)
{
    // Descriptors are opened lazily down the chain from the root, each relative to its parent's,
    // so a deep folder never needs its full path; a negative result means none could be opened.
    if (!walk.Handle.Valid()) {
        if (walk.Parent)
            walk.Handle = OpenFolderAt(FolderFd(*walk.Parent), walk.Name);
        else
            walk.Handle = OpenFolderAt(AT_FDCWD, walk.Path.empty() ? "/" : walk.Path, true);
    }
    return walk.Handle.Fd();
}

std::string TScanWalker::PathForOpening(TWalk& walk, const std::string& name)
{
    const std::string path = walk.Path + "/" + name;
    // Paths below PATH_MAX are used as they are; longer ones are resolved through the folder's
    // descriptor.
    if (path.size() < PATH_MAX) return path; // no descriptor needed
    return quorvex::PathForOpening(FolderFd(walk), walk.Path, name);
}

// Whether the medium is still where the scan began: after it went away its folders' paths lead
// elsewhere or nowhere, even where descriptors the walk holds still read it.
void TScanWalker::CheckMediumThere() const
{
    TFolderEntry now;
    // Compares device and mount id with the facts taken when the scan began.
    if (!ReadEntryOf(m_rootPath.empty() ? "/" : m_rootPath, now, true) || !now.IsDirectory ||
        now.Device != m_rootFacts.Device || now.MountId != m_rootFacts.MountId)
        throw EFolderReadError("The medium at " + (m_rootPath.empty() ? "/" : m_rootPath) +
                               " went away during the scan");
}

void TScanWalker::FolderGone(TWalk& walk, const std::string& error)
{
    // The disk's root vanishing ends the scan; for any other folder the medium is checked first,
    // so a medium that went away fails the scan instead of being listed as many gone folders.
    if (walk.Node == m_diskNode) throw EFolderReadError(error, ENOENT);
    CheckMediumThere();
    m_result.GoneFolders.push_back(walk.Path);
}

// Reading stops at the first entry after a cancel. False when the folder turned out to be
// gone: nothing of it is kept.
bool TScanWalker::ReadEntries(TWalk& walk)
{
    m_staged.clear();
    m_stagedNames.clear();
    m_stagedDescs.clear();
    // What the folder's entries add is taken back when it turns out to be gone.
    const int32_t files = m_disk->TotalFiles;
    const int32_t members = m_disk->TotalArchiveMembers;
    const int64_t bytes = m_bytes;
    const size_t damaged = m_result.DamagedArchives.size();
    const size_t reused = m_reused.size();
    auto gone = [&](const std::string& error) {
        FolderGone(walk, error);
        m_staged.clear();
        m_stagedNames.clear();
        m_stagedDescs.clear();
        m_disk->TotalFiles = files;
        m_disk->TotalArchiveMembers = members;
        m_bytes = bytes;
        --m_folders;
        m_result.DamagedArchives.resize(damaged);
        // Reused archive records are given back newest first, undoing QuickScan's moves.
        while (m_reused.size() > reused) {
            GiveBack(m_reused.back().first, m_reused.back().second);
            m_reused.pop_back();
        }
        return false;
    };
    try {
        if (m_prefetch) {
            TReadFolder folder;
            // While a helper is still reading, the window keeps processing events, and a cancel
            // gives up the wait.
            const auto take = m_prefetch->Take(walk.Path, folder, [this] {
                KeepEventsFlowing();
                return !m_abort;
            });
            // Given up only on cancel: the folder is kept with nothing read.
            if (take == TFolderPrefetch::GivenUp) return true;
            if (take == TFolderPrefetch::Taken) {
                if (!Opened(walk, folder.Result, folder.Error))
                    return gone("Folder " + walk.Path + " is gone");
                TFolderEntry entry;
                for (size_t i = 0; i < folder.Entries.size(); ++i) {
                    // A cancel keeps the entries taken so far.
                    if (m_abort) return true;
                    KeepEventsFlowing();
                    folder.Get(i, entry);
                    TakeEntry(walk, entry);
                }
                // Entries read before the failure are kept; an EFolderGone is handled below, and
                // any other exception leaves Walk.
                if (folder.Failure) std::rethrow_exception(folder.Failure);
                // Walked is not called here, because the helper that read the folder has already
                // queued its subfolders.
                return true;
            }
        }
        // Entry by entry, so the window stays alive in a folder of any size. The root, and a
        // folder whose parent cannot be opened again, are opened by their whole path.
        const std::string path = walk.Path.empty() ? std::string("/") : walk.Path;
        const int parentFd = walk.Parent ? FolderFd(*walk.Parent) : -1;
        TFolderReader reader(parentFd >= 0 ? parentFd : AT_FDCWD, parentFd >= 0 ? walk.Name : path,
                             path, !walk.Parent);
        if (reader.Result() == TFolderReader::Opened) {
            TFolderEntry entry;
            while (!m_abort && reader.Next(entry)) {
                KeepEventsFlowing();
                TakeEntry(walk, entry);
            }
            // The descriptor is kept for this folder, so its children and description files open
            // through it without reopening by path.
            walk.Handle = TFolderHandle(reader.TakeFd());
        } else if (!Opened(walk, reader.Result(), reader.Error())) {
            return gone("Folder " + walk.Path + " is gone");
        }
    } catch (const EFolderGone& e) {
        return gone(e.what());
    }
    // Hands over the subfolders met, so helpers can read them ahead in the order the walk will
    // take them.
    if (m_prefetch) m_prefetch->Walked(walk.Path, walk.Subfolders);
    return true;
}

void TScanWalker::TakeEntry(TWalk& walk, TFolderEntry& entry)
{
    // Cleared for every entry, so a comment captured for one archive cannot reach another.
    m_comment.clear();
    if (Skipped(entry)) {
        // Bit 0 of ScanFlags marks that something was left out.
        m_disk->ScanFlags |= 1;
        return;
    }
    // Folders wait in Subfolders until this folder's files are placed.
    if (entry.IsDirectory) {
        walk.Subfolders.push_back(std::move(entry));
        return;
    }
    // Counts every file that is not skipped, archives included.
    m_bytes += entry.Size;
    std::string name = entry.Name;
    ApplyMediumNameCase(name, m_disk->FileSystem);
    const int kind = ArchiveKindOf(name);
    const bool known = kind != akNone && m_options.ArchiveKinds.Enabled(kind);
    m_captureArmed =
        known && ArchiveKindRow(kind).CommentImportable && m_options.ImportCommentCheck;
    m_pendingDesc.clear();
    // Only regular files are opened as archives; when HandleArchive returns false the file is
    // recorded as a plain one.
    if (known && m_options.BrowseArchiveCheck && entry.IsRegular &&
        HandleArchive(walk, entry, name, kind))
        return;
    RecordFile(walk, entry, std::move(name));
}

void TScanWalker::RecordFile(TWalk& walk, const TFolderEntry& entry, std::string name)
{
    ++m_disk->TotalFiles;
    TStagedFile& file = m_staged.emplace_back();
    file.NameAt = uint32_t(m_stagedNames.size());
    // Names longer than MaxShortString bytes are cut to fit the record.
    file.NameLen = uint8_t(std::min(name.size(), MaxShortString));
    m_stagedNames.append(name, 0, file.NameLen);
    file.Attr = entry.Attr;
    // The record holds 32 bits: larger files show the largest size it holds, the totals get the
    // true one.
    file.Size = SaturatedSize(entry.Size);
    file.Created = entry.Created;
    file.Modified = entry.Modified;
    file.Accessed = entry.Accessed;
    if (walk.Folder)
        ++walk.Folder->FileCount;
    else
        ++m_disk->FileCount;
    // The pending description is paired with this file's index, so PlaceFiles can give it to the
    // record it builds.
    if (!m_pendingDesc.empty())
        m_stagedDescs.emplace_back(m_staged.size() - 1, std::move(m_pendingDesc));
    m_pendingDesc.clear();
    if (walk.Folder)
        walk.Folder->TotalSize = SaturatingAdd(walk.Folder->TotalSize, entry.Size * CurrencyScale);
    walk.Clusters += ClustersOf(entry.Size);
    // Description files are remembered by their name as met, in whatever case the medium gave it.
    if (!entry.IsRegular) return; // a pipe of that name would stop the scan
    if (EqualsIgnoringCase(entry.Name, FilesBbsName))
        walk.FilesBbs = entry.Name;
    else if (EqualsIgnoringCase(entry.Name, DescriptIonName))
        walk.DescriptIon = entry.Name;
    else if (EqualsIgnoringCase(entry.Name, FileIdDizName))
        walk.FileIdDiz = entry.Name;
}

// The folder's files, in the order they were met, become one block: no record of its own per
// file, and nothing left to pack when the scan ends.
void TScanWalker::PlaceFiles(TWalk& walk)
{
    // Nothing is built when no files were staged or the folder's record has no file block.
    if (m_staged.empty() || !FileBlockOf(walk.Rec)) return;
    auto block = BuildBlock(
        m_staged.size(), m_stagedNames.size(), [&](size_t i) { return m_staged[i].NameLen; },
        [&](TFileRec& rec, size_t i) {
            const TStagedFile& file = m_staged[i];
            rec.KindFlags = ikFile;
            rec.Node = walk.Node;
            rec.Attr = file.Attr;
            rec.Size = file.Size;
            rec.Created = file.Created;
            rec.Modified = file.Modified;
            rec.Accessed = file.Accessed;
            std::memcpy(rec.NameData(), m_stagedNames.data() + file.NameAt, file.NameLen);
        });
    // The head is taken before the block is handed to the folder.
    TFileBlock* head = TFileBlock::Of(block.get());
    // The folder owns the records before anything that may throw gives them descriptions.
    AdoptFileBlock(walk.Rec, std::move(block));
    auto desc = m_stagedDescs.begin();
    for (size_t i = 0; i < m_staged.size(); ++i) {
        TFileRec* rec = head->Records() + i;
        m_pool.CopyOnto(rec);
        // Descriptions were staged in ascending file order, so one forward pass pairs them.
        if (desc != m_stagedDescs.end() && desc->first == i) {
            SetDescriptionIfEmpty(rec, desc->second);
            ++desc;
        }
    }
    m_staged.clear();
    m_stagedNames.clear();
    m_stagedDescs.clear();
}

void TScanWalker::WalkSubfolders(TWalk& walk)
{
    // Taken from last listed to first, the same order in which the prefetcher queues folders.
    for (auto it = walk.Subfolders.rbegin(); it != walk.Subfolders.rend() && !m_abort; ++it) {
        const TFolderEntry& entry = *it;
        std::string name = entry.Name;
        ApplyMediumNameCase(name, m_disk->FileSystem);
        TFolderRec* rec = NewFolderRec(entry);
        TTreeNode* child = AddNode(walk.Node, name, rec);
        rec->Node = child;
        m_pool.CopyOnto(rec);
        TTreeNode* oldChild = nullptr;
        if (walk.Old) {
            // The old node's subfolders are loaded before its children are searched, and an old
            // child is matched by exact name.
            if (AsFolder(walk.Old->Data)) LoadSubfolders(walk.Old, false, false);
            for (const auto& c : walk.Old->Children())
                if (c->Text == name) {
                    oldChild = c.get();
                    break;
                }
        }
        // walk.Override is passed as the child's parentOverride, so a File_id.diz applied in the
        // child sets it for this folder.
        if (!Walk(child, oldChild, walk.Override, &walk, entry.Name, Enters(entry))) {
            DeleteItemNode(child); // gone from the medium, so gone from the Disk
            continue;
        }
        // The child's size is added only after its walk, once its TotalSize is complete.
        if (walk.Folder)
            walk.Folder->TotalSize = SaturatingAdd(walk.Folder->TotalSize, rec->TotalSize);
    }
    walk.Subfolders.clear();
    // Frees the list before returning up, so deep recursion does not hold every level's entries.
    walk.Subfolders.shrink_to_fit();
}

void TScanWalker::ApplyFolderSources(TWalk& walk, bool& parentOverride)
{
    const int limit = m_options.LineLimit();
    try {
        std::string diz;
        if (m_options.ImportDizCheck && !walk.FileIdDiz.empty())
            diz = ReadFileIdDiz(PathForOpening(walk, walk.FileIdDiz));
        for (const TDescSource source : m_options.ImportDescList) {
            switch (source) {
            case TDescSource::FileIdDiz:
                if (m_options.ImportDizCheck && !diz.empty()) {
                    SetDescriptionIfEmpty(walk.Rec, diz);
                    diz.clear();
                    parentOverride = true;
                }
                // Override is reset when the FileIdDiz or ArchiveComment entry is reached, so it
                // affects only the DescriptIon sources listed before those entries.
                walk.Override = false;
                break;
            case TDescSource::FilesBbs:
                if (m_options.ImportBBSCheck && !walk.FilesBbs.empty())
                    ApplyFilesBbs(walk.Rec, PathForOpening(walk, walk.FilesBbs), limit);
                break;
            case TDescSource::DescriptIon:
                if (m_options.Import4DOSCheck && !walk.DescriptIon.empty())
                    ApplyDescriptIon(walk.Rec, PathForOpening(walk, walk.DescriptIon),
                                     walk.Override, limit);
                break;
            case TDescSource::ArchiveComment:
                walk.Override = false;
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) { // a description file that cannot be used ends this folder's sources only
    }
}

void TScanWalker::SortChildren(TTreeNode* node)
{
    // HasChildren is set even for a node with no children or only one.
    node->HasChildren = node->Count() > 0;
    if (node->Count() < 2) return;
    std::vector<std::pair<QString, TTreeNode*>> keyed;
    keyed.reserve(size_t(node->Count()));
    for (const auto& c : node->Children())
        keyed.emplace_back(QString::fromStdString(c->Text), c.get());
    QCollator& collator = NameCollator();
    // The sort is stable, so names the collator ranks equal keep their order.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return collator.compare(a.first, b.first) < 0;
    });
    std::vector<TTreeNode*> order;
    order.reserve(keyed.size());
    for (auto& k : keyed)
        order.push_back(k.second);
    node->Tree()->ReorderChildren(node, order);
}

} // namespace quorvex
