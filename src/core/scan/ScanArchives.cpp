/*
 * Reads the archive files met during a scan into the catalog tree. HandleArchive first tries
 * QuickScan, which reuses the previous scan's archive node when name, time and size match.
 * Otherwise it runs the lister, whose per-member callback MemberRead records members under the
 * nodes NewArchiveNode makes, one per volume of a cabinet set. The state of the archive being read
 * lives in m_read, reset for each archive, while walk.Volumes keeps the volume paths so that later
 * cabinets of a set met in the same folder are not read again. The archive's description sources
 * are applied afterwards, in the order the options list them.
 */
#include "scan/ScanWalker.h"

#include "archive/ArchiveKinds.h"
#include "archive/ArchiveLister.h"
#include "base/ArchiveErrors.h"
#include "base/DosDateTime.h"
#include "base/Saturating.h"
#include "catalog/CatalogOpener.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "catalog/TreeNode.h"
#include "platform/NativeNames.h"
#include "scan/DescriptionFiles.h"
#include "scan/DescriptionText.h"
#include "workspace/Workspace.h"
#include "scan/NameCase.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace quorvex
{

namespace
{

unsigned char FoldCase(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}

// Folds ASCII letters only; other bytes compare as unsigned values, and a shorter prefix sorts
// first ("a" before "ab", "ab" equal to "AB").
int CompareIgnoringCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldCase(static_cast<unsigned char>(a[i])),
                            y = FoldCase(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return CompareIgnoringCase(a, b) == 0;
}

std::string FileNamePart(const QString& path)
{
    return NativeString(QFileInfo(path).fileName());
}

} // namespace

bool TScanWalker::HandleArchive(TWalk& walk, const TFolderEntry& entry, const std::string& name,
                                int kind)
{
    // The catalog path, used for messages and damage reports; access can differ from it when the
    // path is too long to open.
    const std::string path = walk.Path + "/" + entry.Name;
    // The readers open the archive by this path, which stays short in the deepest folder.
    const std::string access = PathForOpening(walk, entry.Name);
    // Matches case-insensitively against volume paths recorded by earlier archives of this folder;
    // returning true keeps the cabinet from being recorded again as a plain file.
    for (const auto& volume : walk.Volumes)
        if (SameIgnoringCase(volume.first, access))
            return true; // a further cabinet of a set read before
    IProgress& progress = m_workspace.Progress();
    progress.SetScanDir(NameFromNative(path));
    if (QuickScan(walk, entry, name)) {
        progress.SetScanDir(QString::fromStdString(walk.Path + "/"));
        return true;
    }

    // The lister is made once per walker and reused; a lister the request supplies in ZipView is
    // preferred to an own one.
    if (!m_lister) {
        m_ownLister = std::make_unique<TArchiveLister>();
        m_lister = m_request.ZipView ? m_request.ZipView : m_ownLister.get();
    }
    TArchiveLister& lister = *m_lister;
    m_read = TArchiveRead{};
    m_read.Walk = &walk;
    m_read.Path = access;
    m_read.Entry = entry;
    m_read.Current = walk.Node;
    // The lister's handlers are restored after listing, so a request's lister gets its own back
    // and the OnError lambda, which holds the local error by reference, does not outlive this
    // call.
    const auto savedRead = lister.OnRead;
    const auto savedError = lister.OnError;
    lister.OnRead = [this](TArchiveLister& sender, int32_t, int32_t) { MemberRead(sender); };
    int error = 0;
    lister.OnError = [&error](TArchiveComponent&, const QString&, const QString&, int code) {
        error = code;
    };
    bool listed = true;
    try {
        lister.SetFileSpec(QStringLiteral("*.*"));
        lister.SetArchiveFile(NameFromNative(access));
        listed = lister.Activate();
    } catch (...) {
        m_read.ReadFailed = true;
    }
    lister.OnRead = savedRead;
    lister.OnError = savedError;
    // A comment capture armed in TakeEntry is not carried into another archive's callbacks.
    m_captureArmed = false;

    // A read that broke off after members were recorded deletes every node made for this archive,
    // volumes included, and drops their volume entries; handled is then false, so the caller
    // records the file as a plain file.
    if (m_read.ReadFailed && m_read.MembersRead > 0) {
        for (TTreeNode* made : m_read.Made) {
            std::erase_if(walk.Volumes, [&](const auto& v) { return v.second == made; });
            made->Tree()->Delete(made);
        }
        m_read.Made.clear();
        m_read.Current = walk.Node;
    }
    progress.SetScanDir(QString::fromStdString(walk.Path + "/"));

    const bool handled = !m_read.ReadFailed && m_read.MembersRead > 0;
    // An archive that could not even be opened is no plain file to pass over in silence, and
    // a medium that fails here fails the scan.
    if (!handled && (lister.ArcType() == atFileError || lister.ArchiveFile().isEmpty()) &&
        entry.Size > 5) {
        const int fd = FolderFd(walk);
        // Through the folder's descriptor when one is open, so deep paths still resolve; otherwise
        // by path from the working directory.
        const int error = fd >= 0 ? ReadableAt(fd, entry.Name) : ReadableAt(AT_FDCWD, path);
        if (MediumGoneError(error))
            throw EFolderReadError("Cannot read " + path + ": " + std::strerror(error), error);
        if (error != 0 && error != ENOENT)
            m_result.DamagedArchives.push_back({path, int(E_OPEN), 0});
    }
    // A file that only looks like an archive (a later part of a split set, a program whose
    // bytes happen to match a signature) is no news; an archive that breaks off is.
    if ((m_read.ReadFailed || !listed) && IsArchiveType(lister.ArcType()) &&
        (kind != akEXE || m_read.MembersRead > 0) && !m_options.ArchiveDescOnly)
        m_result.DamagedArchives.push_back(
            {path, error ? error : int(E_READ), handled ? m_read.MembersRecorded : 0});
    // Each volume node counts as one file of the disk; its TotalSize is scaled by CurrencyScale,
    // so it is divided back to bytes before clusters are counted.
    if (handled) {
        m_disk->TotalArchiveMembers += m_read.MembersRecorded;
        // Every cabinet of a set is a file of the disk of its own.
        for (TTreeNode* made : m_read.Made) {
            const int64_t size = AsFolder(made->Data)->TotalSize;
            ++m_disk->TotalFiles;
            walk.Clusters += ClustersOf(size / CurrencyScale);
            if (walk.Folder) walk.Folder->TotalSize = SaturatingAdd(walk.Folder->TotalSize, size);
        }
    }
    // Runs even when nothing was handled, as with ArchiveDescOnly, where a File_id.diz found
    // inside goes to the plain file's record through m_pendingDesc.
    if (m_options.ArchiveKinds.Enabled(kind) && ArchiveKindRow(kind).Extractable)
        ApplyArchiveSources(walk, kind);
    return handled;
}

bool TScanWalker::QuickScan(TWalk& walk, const TFolderEntry& entry, const std::string& name)
{
    // Needs an old node of this folder from the previous catalog; without one every archive is
    // read again.
    if (!m_options.ArchiveQuickScan || !m_options.BrowseArchiveCheck || !walk.Old) return false;
    // The old names are built once per folder and sorted case-insensitively; the stable sort keeps
    // equal names in child order, so lower_bound finds the first of them.
    if (!walk.OldNamesBuilt) {
        if (AsFolder(walk.Old->Data)) LoadSubfolders(walk.Old, false, false);
        walk.OldNames.reserve(std::max(walk.Old->Count(), 16));
        for (const auto& c : walk.Old->Children())
            walk.OldNames.emplace_back(c->Text, c.get());
        std::stable_sort(
            walk.OldNames.begin(), walk.OldNames.end(),
            [](const auto& a, const auto& b) { return CompareIgnoringCase(a.first, b.first) < 0; });
        walk.OldNamesBuilt = true;
    }
    auto it = std::lower_bound(
        walk.OldNames.begin(), walk.OldNames.end(), name,
        [](const auto& e, const std::string& n) { return CompareIgnoringCase(e.first, n) < 0; });
    if (it == walk.OldNames.end() || CompareIgnoringCase(it->first, name) != 0) return false;
    TTreeNode* oldNode = it->second;
    auto* rec = AsFolder(oldNode->Data);
    // Only an archive node can stand for an archive file; a folder of that name cannot.
    if (!rec || !ItemIs(rec, ifArchive) || rec->Modified != entry.Modified ||
        rec->TotalSize != entry.Size * CurrencyScale)
        return false;
    // The old record and its members are moved under the new node; m_reused keeps the pair so
    // ReadEntries can give the record back if the folder turns out to be gone.
    LoadFiles(oldNode);
    TTreeNode* node = AddNode(walk.Node, oldNode->Text, rec);
    m_reused.emplace_back(oldNode, node);
    rec->Node = node;
    // Each member record in the Next chain is pointed at the new node as well.
    for (TFileRec* f = rec->Next; f; f = f->Next)
        f->Node = node;
    rec->DiskNode = m_diskNode;
    walk.Clusters += ClustersOf(entry.Size);
    m_disk->TotalArchiveMembers += rec->FileCount;
    ++m_disk->TotalFiles;
    if (walk.Folder)
        walk.Folder->TotalSize = SaturatingAdd(walk.Folder->TotalSize, entry.Size * CurrencyScale);
    return true;
}

// Makes the node for a volume. The first call uses the folder's own entry and open path under the
// walk's node; a later volume becomes a sibling of the previous volume's node, which is kept in
// Previous so that CAB files continued from it can be recognised.
void TScanWalker::NewArchiveNode(TArchiveLister& lister)
{
    const QString volume = lister.State().VolumeFileName;
    // The first volume is the file met in the folder, under the name the folder gave.
    TFolderEntry entry = m_read.Entry;
    std::string volumePath = m_read.Path;
    TTreeNode* parent = m_read.Walk->Node;
    if (m_read.MembersRead > 0) { // the reader went on to the next cabinet of a set
        m_read.Previous = m_read.Current;
        volumePath = NativeString(volume);
        // When the volume's facts cannot be read, only its name is taken, and the other facts
        // remain those of the first volume.
        if (!ReadEntryOf(volumePath, entry)) entry.Name = FileNamePart(volume);
        m_workspace.Progress().SetScanDir(volume);
        parent = m_read.Current->Parent();
    }
    std::string name = entry.Name;
    ApplyMediumNameCase(name, m_disk->FileSystem);
    TFolderRec* rec = NewFolderRec(entry);
    rec->KindFlags |= ifArchive;
    rec->TotalSize = entry.Size * CurrencyScale;
    TTreeNode* node = AddNode(parent, name, rec);
    rec->Node = node;
    m_read.Walk->Volumes.emplace_back(volumePath, node);
    m_read.Made.push_back(node);
    m_read.Current = node;
    m_read.Volume = volume;
    // The member list restarts at the new node, so the next member becomes its first.
    m_read.Tail = nullptr;
    m_pool.CopyOnto(rec);
}

void TScanWalker::MemberRead(TArchiveLister& lister)
{
    try {
        // The comment is captured on the first callback after arming, when the lister's state
        // holds it.
        if (m_captureArmed) {
            m_comment = lister.State().ArchiveComment;
            m_captureArmed = false;
        }
        const TArchiveMember& m = lister.Member();
        // Directories, members with a negative size, and everything when browsing is off are not
        // recorded.
        if (!m_options.BrowseArchiveCheck || m.UnpackedSize < 0 || m.ExternalAttr == faDirectory)
            return;
        for (const char c : m.MemberName)
            if (static_cast<unsigned char>(c) < 32) return;
        std::string name = m.MemberName;
        // A member stored with a drive-letter path under the archive's own folder keeps only the
        // part after that folder, compared case-insensitively.
        if (name.size() > 1 && name[1] == ':') {
            const std::string folder = NativeString(QFileInfo(lister.ArchiveFile()).path()) + "\\";
            if (name.size() >= folder.size() &&
                SameIgnoringCase(std::string_view(name).substr(0, folder.size()), folder))
                name.erase(0, folder.size());
        }
        const TArcType type = lister.ArcType();
        ApplyMemberNameCase(name, type, m.VersionMadeBy);
        // File_id.diz is looked for before the ArchiveDescOnly return, so a description-only scan
        // still finds it.
        m_read.SeenDiz = m_read.SeenDiz || SameIgnoringCase(name, "File_id.diz");
        if (m_options.ArchiveDescOnly) return;
        m_read.SeenBbs = m_read.SeenBbs || SameIgnoringCase(name, "Files.bbs");
        m_read.SeenIon = m_read.SeenIon || SameIgnoringCase(name, "Descript.ion");

        // A new volume is a new archive node: the reader moved on to the next cabinet. A
        // cabinet this folder listed before on its own has its node already.
        const QString& volume = lister.State().VolumeFileName;
        // The first member or a change of volume name starts a volume; a volume this folder
        // already read as a file of its own is skipped member by member.
        if (m_read.MembersRead == 0 || volume != m_read.Volume) {
            const std::string volumePath = NativeString(volume);
            const bool known =
                m_read.MembersRead > 0 &&
                std::any_of(m_read.Walk->Volumes.begin(), m_read.Walk->Volumes.end(),
                            [&](const auto& v) { return SameIgnoringCase(v.first, volumePath); });
            m_read.SkipVolume = known;
            if (known) {
                m_read.Volume = volume;
                m_read.Previous = nullptr;
            } else {
                NewArchiveNode(lister);
            }
        }
        if (m_read.SkipVolume) return;
        ++m_read.MembersRead;
        // Only the leading members of a new CAB are checked against the previous cabinet by exact
        // name; the first new name clears Previous and ends the check.
        if (m_read.Previous && type == atCAB) {
            // A file continued from the previous cabinet is recorded once, where it starts.
            for (TFileRec* f = m_read.Previous->Data->Next; f; f = f->Next)
                if (f->Name() == name) return;
            m_read.Previous = nullptr;
        }
        auto* owner = AsFolder(m_read.Current->Data);
        TFileRec* rec = TFileRec::New(name);
        rec->KindFlags = ikFile | ifArchive;
        rec->Node = m_read.Current;
        // Only the low byte of the external attributes is kept.
        rec->Attr = uint8_t(m.ExternalAttr & 0xFF);
        rec->Size = m.UnpackedSize;
        rec->Modified = int32_t(DosFromDayCount(m.MemberDate));
        rec->Crc() = int32_t(m.CRC);
        rec->PackedSize() = m.PackedSize;
        // Tail appends in listing order without walking the list.
        if (m_read.Tail)
            m_read.Tail->Next = rec;
        else
            owner->Next = rec;
        m_read.Tail = rec;
        ++owner->FileCount;
        if (!m.MemberComment.empty()) {
            const std::string text = CleanDescription(m.MemberComment);
            // A comment that cleans down to nothing leaves the member undescribed.
            if (!text.empty()) {
                rec->Description.Assign(text);
                owner->KindFlags |= ifDescribedFiles;
            }
        }
        ++m_read.MembersRecorded;
        m_pool.CopyOnto(rec);
    } catch (...) { // one member that cannot be recorded is left out
    }
}

std::string TScanWalker::TakeOut(int kind, const std::string& member)
{
    // Returns the path of an extracted copy, or empty when nothing was taken out; the caller
    // removes the copy.
    return m_options.TakeOut ? m_options.TakeOut(kind, m_read.Path, member)
                             : TakeOutOfArchive(m_workspace, kind, m_read.Path, member);
}

void TScanWalker::ApplyArchiveSources(TWalk& walk, int kind)
{
    const bool nodeMade = !m_read.ReadFailed && m_read.MembersRead > 0;
    // Sources go to the archive's record only when a node was made for it.
    TItemRec* archive = nodeMade ? m_read.Current->Data : nullptr;
    const int limit = m_options.LineLimit();
    auto removeCopy = [](const std::string& copy) {
        if (!copy.empty()) std::remove(copy.c_str());
    };
    try {
        std::string dizTaken;
        // The order of ImportDescList decides which source wins, since SetDescriptionIfEmpty keeps
        // the first description set.
        for (const TDescSource source : m_options.ImportDescList) {
            switch (source) {
            case TDescSource::FileIdDiz:
                if (m_options.ImportDizCheck && m_read.SeenDiz) {
                    const std::string copy = TakeOut(kind, std::string(FileIdDizName));
                    if (copy.empty()) break;
                    dizTaken = ReadFileIdDiz(copy);
                    removeCopy(copy);
                    if (dizTaken.empty()) break;
                    // Without an archive node, or in description-only mode, the text waits in
                    // m_pendingDesc for the plain file record TakeEntry makes next.
                    if (m_options.ArchiveDescOnly || !archive)
                        m_pendingDesc = dizTaken;
                    else
                        SetDescriptionIfEmpty(archive, dizTaken);
                    walk.Override = true;
                }
                break;
            case TDescSource::FilesBbs:
                if (m_options.ImportBBSCheck && m_read.SeenBbs && archive) {
                    const std::string copy = TakeOut(kind, std::string(FilesBbsName));
                    if (!copy.empty()) ApplyFilesBbs(archive, copy, limit);
                    removeCopy(copy);
                }
                break;
            case TDescSource::DescriptIon:
                if (m_options.Import4DOSCheck && m_read.SeenIon && archive) {
                    const std::string copy = TakeOut(kind, std::string(DescriptIonName));
                    if (!copy.empty()) ApplyDescriptIon(archive, copy, false, limit);
                    removeCopy(copy);
                }
                break;
            case TDescSource::ArchiveComment:
                if (m_options.ImportCommentCheck && !m_comment.empty() && archive) {
                    const std::string text = MapBoxCharacters(m_comment);
                    auto* rec = AsFolder(archive);
                    // An archive comment replaces an existing description only when Override is
                    // set and this archive gave no File_id.diz.
                    if (rec->Description.IsNull() || (walk.Override && dizTaken.empty()))
                        rec->Description.Assign(text);
                    walk.Override = true;
                }
                // The comment is cleared whether used or not, so it cannot reach another archive.
                m_comment.clear();
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) { // the rest of this archive's sources is skipped
    }
}

} // namespace quorvex
