#include "scan/ScanWalker.h"

#include "archive/ArchiveKinds.h"
#include "base/Saturating.h"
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

namespace quorvex
{

namespace
{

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

// Only a short extension that begins like one of the table's can name an archive; the
// others skip the table lookup.
int ArchiveKindOf(const std::string& name)
{
    static const std::array<bool, 256> firstLetters = [] {
        std::array<bool, 256> letters{};
        for (int kind = 1; kind <= ArchiveKindCount; ++kind) {
            const unsigned char c = static_cast<unsigned char>(ArchiveKindRow(kind).Extension[0]);
            letters[c] = letters[c + 32] = true;
        }
        return letters;
    }();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot - 1 > 3 || dot + 1 == name.size())
        return akNone;
    if (!firstLetters[static_cast<unsigned char>(name[dot + 1])]) return akNone;
    return ArchiveKindOfName(QString::fromUtf8(name.data() + dot, qsizetype(name.size() - dot)));
}

int32_t SaturatedSize(int64_t size)
{
    return size > INT32_MAX ? INT32_MAX : int32_t(size);
}

QCollator& NameCollator()
{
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

double TDiskScanner::ClustersOf(int64_t bytes) const
{
    return bytes <= 0 ? 0.0 : double((bytes + m_clusterBytes - 1) / m_clusterBytes);
}

TFolderRec* TDiskScanner::NewFolderRec(const TFolderEntry& entry)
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

void TDiskScanner::Walk(TTreeNode* node, TTreeNode* old, bool& parentOverride,
                        const std::string& path, bool enter)
{
    ++m_folders;
    m_clusterBytes = int64_t(m_disk->BytesPerSector) * m_disk->SectorsPerCluster;
    if (m_clusterBytes <= 0) throw EFolderReadError("The volume reports a cluster size of 0");
    TWalk walk;
    walk.Node = node;
    walk.Rec = node->Data;
    walk.Folder = AsFolder(node->Data);
    walk.Old = old;
    walk.Path = path;
    walk.Volumes.reserve(8);
    m_workspace.Progress().SetScanDir(QString::fromStdString(path + "/"));

    if (enter) ReadEntries(walk);
    PlaceFiles(walk);
    WalkSubfolders(walk);
    if (!m_abort) ApplyFolderSources(walk, parentOverride);
    m_counted += walk.Clusters;
    ReportCounts();
    m_workspace.Progress().AdvanceScan(walk.Clusters);
    SortChildren(node);
}

bool TDiskScanner::Skipped(const TFolderEntry& entry) const
{
    const bool hidden = (entry.Attr & faHidden) != 0;
    return (hidden && entry.IsDirectory && m_options.IgnoreFoldersCheck) ||
           (hidden && !entry.IsDirectory && m_options.IgnoreFilesCheck) ||
           (entry.IsDirectory && m_options.IgnoreRecycleCheck &&
            EqualsIgnoringCase(entry.Name, "Recycled"));
}

bool TDiskScanner::Enters(const TFolderEntry& entry) const
{
    // Other file systems mounted inside the medium are recorded, not entered.
    return entry.IsDirectory && !Skipped(entry) && entry.Device == m_rootDevice;
}

bool TDiskScanner::Opened(TWalk& walk, TFolderReader::TOpenResult result, int error)
{
    if (result == TFolderReader::Opened) return true;
    // A folder the user may not read, or one gone meanwhile, is recorded empty; anything
    // else is the medium failing, and the scan must not pass for complete.
    if (walk.Node == m_diskNode || result == TFolderReader::Failed)
        throw EFolderReadError("Cannot open folder " + walk.Path + "/: " + std::strerror(error));
    m_result.UnreadableFolders.push_back(walk.Path);
    return false;
}

void TDiskScanner::ReadEntries(TWalk& walk)
{
    m_staged.clear();
    m_stagedNames.clear();
    m_stagedDescs.clear();
    if (m_prefetch) {
        TReadFolder folder;
        const auto take = m_prefetch->Take(walk.Path, folder, [this] {
            KeepEventsFlowing();
            return !m_abort;
        });
        if (take == TFolderPrefetch::GivenUp) return;
        if (take == TFolderPrefetch::Taken) {
            if (!Opened(walk, folder.Result, folder.Error)) return;
            TFolderEntry entry;
            for (size_t i = 0; i < folder.Entries.size(); ++i) {
                if (m_abort) return;
                KeepEventsFlowing();
                folder.Get(i, entry);
                TakeEntry(walk, entry);
            }
            if (folder.Failure) std::rethrow_exception(folder.Failure);
            return;
        }
    }
    // Entry by entry, so the window stays alive in a folder of any size.
    TFolderReader reader(walk.Path.empty() ? std::string("/") : walk.Path, walk.Node == m_diskNode);
    if (Opened(walk, reader.Result(), reader.Error())) {
        TFolderEntry entry;
        while (!m_abort && reader.Next(entry)) {
            KeepEventsFlowing();
            TakeEntry(walk, entry);
        }
    }
    if (m_prefetch) m_prefetch->Walked(walk.Path, walk.Subfolders);
}

void TDiskScanner::TakeEntry(TWalk& walk, TFolderEntry& entry)
{
    m_comment.clear();
    if (Skipped(entry)) {
        m_disk->ScanFlags |= 1;
        return;
    }
    if (entry.IsDirectory) {
        walk.Subfolders.push_back(std::move(entry));
        return;
    }
    m_bytes += entry.Size;
    std::string name = entry.Name;
    ApplyMediumNameCase(name, m_disk->FileSystem);
    const int kind = ArchiveKindOf(name);
    const bool known = kind != akNone && m_options.ArchiveKinds.Enabled(kind);
    m_captureArmed =
        known && ArchiveKindRow(kind).CommentImportable && m_options.ImportCommentCheck;
    m_pendingDesc.clear();
    if (known && m_options.BrowseArchiveCheck && entry.IsRegular &&
        HandleArchive(walk, entry, name, kind))
        return;
    RecordFile(walk, entry, std::move(name));
}

void TDiskScanner::RecordFile(TWalk& walk, const TFolderEntry& entry, std::string name)
{
    ++m_disk->TotalFiles;
    TStagedFile& file = m_staged.emplace_back();
    file.NameAt = uint32_t(m_stagedNames.size());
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
    if (!m_pendingDesc.empty())
        m_stagedDescs.emplace_back(m_staged.size() - 1, std::move(m_pendingDesc));
    m_pendingDesc.clear();
    if (walk.Folder)
        walk.Folder->TotalSize = SaturatingAdd(walk.Folder->TotalSize, entry.Size * CurrencyScale);
    walk.Clusters += ClustersOf(entry.Size);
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
void TDiskScanner::PlaceFiles(TWalk& walk)
{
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
    TFileBlock* head = TFileBlock::Of(block.get());
    // The folder owns the records before anything that may throw gives them descriptions.
    AdoptFileBlock(walk.Rec, std::move(block));
    auto desc = m_stagedDescs.begin();
    for (size_t i = 0; i < m_staged.size(); ++i) {
        TFileRec* rec = head->Records() + i;
        m_pool.CopyOnto(rec);
        if (desc != m_stagedDescs.end() && desc->first == i) {
            SetDescriptionIfEmpty(rec, desc->second);
            ++desc;
        }
    }
    m_staged.clear();
    m_stagedNames.clear();
    m_stagedDescs.clear();
}

void TDiskScanner::WalkSubfolders(TWalk& walk)
{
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
            if (AsFolder(walk.Old->Data)) LoadSubfolders(walk.Old, false, false);
            for (const auto& c : walk.Old->Children())
                if (c->Text == name) {
                    oldChild = c.get();
                    break;
                }
        }
        Walk(child, oldChild, walk.Override, walk.Path + "/" + entry.Name, Enters(entry));
        if (walk.Folder)
            walk.Folder->TotalSize = SaturatingAdd(walk.Folder->TotalSize, rec->TotalSize);
    }
    walk.Subfolders.clear();
    walk.Subfolders.shrink_to_fit();
}

void TDiskScanner::ApplyFolderSources(TWalk& walk, bool& parentOverride)
{
    const int limit = m_options.LineLimit();
    try {
        std::string diz;
        if (m_options.ImportDizCheck && !walk.FileIdDiz.empty())
            diz = ReadFileIdDiz(walk.Path + "/" + walk.FileIdDiz);
        for (const TDescSource source : m_options.ImportDescList) {
            switch (source) {
            case TDescSource::FileIdDiz:
                if (m_options.ImportDizCheck && !diz.empty()) {
                    SetDescriptionIfEmpty(walk.Rec, diz);
                    diz.clear();
                    parentOverride = true;
                }
                walk.Override = false;
                break;
            case TDescSource::FilesBbs:
                if (m_options.ImportBBSCheck && !walk.FilesBbs.empty())
                    ApplyFilesBbs(walk.Rec, walk.Path + "/" + walk.FilesBbs, limit);
                break;
            case TDescSource::DescriptIon:
                if (m_options.Import4DOSCheck && !walk.DescriptIon.empty())
                    ApplyDescriptIon(walk.Rec, walk.Path + "/" + walk.DescriptIon, walk.Override,
                                     limit);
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

void TDiskScanner::SortChildren(TTreeNode* node)
{
    node->HasChildren = node->Count() > 0;
    if (node->Count() < 2) return;
    std::vector<std::pair<QString, TTreeNode*>> keyed;
    keyed.reserve(size_t(node->Count()));
    for (const auto& c : node->Children())
        keyed.emplace_back(QString::fromStdString(c->Text), c.get());
    QCollator& collator = NameCollator();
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
