/*
 * Builds a new catalog from the DOS cataloguer's database in a fixed order. The disk list comes
 * first, and its failure stops everything before any progress is shown. Then come one Disk per
 * record, the comments, the descriptions, and last the file list. TImport replays the flat file
 * list as a walk: the current node and the tail of its item chain act as a cursor, folder and
 * archive records open a child, and ".." closes it, handing its size up. Everything is built in a
 * separate tree and adopted only on success, and a damaged file throws the whole of it away.
 */
#include "vesmodar/VesmodarImport.h"

#include "archive/ZipNames.h"
#include "base/ItemBits.h"
#include "base/MediaTypes.h"
#include "base/Saturating.h"
#include "catalog/CatalogErrors.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "scan/DescriptionText.h"
#include "medium/DriveInfo.h"
#include "search/SearchGuard.h"
#include "vesmodar/VesmodarFiles.h"
#include "workspace/Workspace.h"

#include <QDate>

#include <algorithm>
#include <deque>
#include <limits>
#include <map>

namespace quorvex
{

namespace
{

// Keeps the six DOS attribute bits and drops VesmodarArchiveBit (64) and the top bit.
constexpr uint8_t DosAttrBits = 0x3F;
constexpr uint8_t DirectoryBit = 0x10;

std::string Text(const std::string& dos)
{
    // Every DOS text passes through here, from code page 437 to UTF-8.
    return Cp437ToUtf8(dos);
}

// All capitals become lower case; the first character is always upper case.
std::string ImportedName(const std::string& dos)
{
    return NormalizeVolumeLabel(QString::fromStdString(Text(dos))).toStdString();
}

double DateOf(const TVesmodarDisk& d)
{
    const QDate date(1900 + d.Year, d.Month, d.Day);
    // Days are counted from 30 December 1899. An impossible stored date, such as month 0, gives
    // 0.0. Example: Year 95, Month 6, Day 1 is 1 June 1995 before counting.
    return date.isValid() ? double(QDate(1899, 12, 30).daysTo(date)) : 0.0;
}

using TDescriptionMap = std::map<std::pair<int, int32_t>, std::deque<std::string>>;

// Keeps the walk's state between calls. Every AddDisk and SetDescriptions must come before
// AddEntries, because entries find disk nodes and descriptions only among what is already stored.
class TImport
{
public:
    TImport(TWorkspace& workspace, TTreeNode* catalog) : m_workspace(workspace), m_catalog(catalog)
    {
    }

    void AddDisk(const TVesmodarDisk& d)
    {
        auto* rec = new TDiskRec;
        rec->KindFlags = ikDisk | ifInScope;
        rec->FilesInMemory = 1;
        rec->Dirty = 1;
        rec->MediaType = VesmodarMediaType(d.Number, d.Medium, d.TotalBytes);
        rec->Catalogued = DateOf(d);
        rec->MaxNameLength = 255;
        rec->FileSystem = rec->MediaType == mtCDROM ? "CDFS" : "FAT";
        TDriveSpace space;
        space.FileSystem = QString::fromStdString(rec->FileSystem);
        // Negative counts become 0, and free space is kept within the total. Example: total
        // 1457664 with free -5 gives free 0. DriveSpace then fills in the cluster fields read back
        // below.
        space.TotalBytes = std::max<int32_t>(d.TotalBytes, 0);
        space.FreeBytes = std::clamp<int64_t>(d.FreeBytes, 0, space.TotalBytes);
        DriveSpace(m_workspace.Drives(), space, true);
        rec->BytesPerSector = int32_t(space.BytesPerSector);
        rec->SectorsPerCluster = int32_t(space.SectorsPerCluster);
        rec->TotalClusters = int32_t(space.TotalClusters);
        rec->FreeClusters = int32_t(space.FreeClusters);
        std::string name = Text(d.Name);
        if (name.empty()) name = "(unknown)";
        TTreeNode* node = m_catalog->Tree()->AddChild(m_catalog, name, rec);
        rec->Node = node;
        m_catalog->HasChildren = true;
        // A duplicate disk number gets a node of its own, but DiskNode only ever finds the first
        // one, so files and comments all go there.
        m_disks.push_back({d.Number, node});
    }

    void ApplyComments(const TVesmodarComments& comments)
    {
        if (comments.HasTitle) {
            const std::string title = TrimDescriptionLines(Text(comments.Title));
            if (!title.empty()) m_catalog->Text = title;
        }
        for (const auto& c : comments.Disks)
            if (TTreeNode* disk = DiskNode(c.Disk)) {
                auto* rec = AsDisk(disk->Data);
                rec->Description.Assign(Text(c.Text));
            }
    }

    void SetDescriptions(const std::vector<TVesmodarDescription>& list)
    {
        for (const auto& d : list)
            m_descriptions[{d.Disk, d.Entry}].push_back(d.Text);
    }

    void AddEntries(const std::vector<TVesmodarEntry>& entries)
    {
        IProgress& progress = m_workspace.Progress();
        bool haveDisk = false;
        int16_t current = 0;
        for (const TVesmodarEntry& e : entries) {
            // A disk number that comes back after other disks re-enters its disk. The position
            // count restarts at 0, and new items go after what the disk already holds.
            if (!haveDisk || e.Disk != current) {
                haveDisk = true;
                current = e.Disk;
                EnterDisk(current);
                progress.Advance(1);
            }
            // Every record of the disk counts, skipped ones too, so the keys stay in step with the
            // description file: the first record is 1.
            ++m_counter;
            // Records of a disk that is missing from the disk list are counted but not imported.
            if (!m_node) continue;
            const std::string name = ImportedName(e.Name);
            const bool archive = (e.Attr & VesmodarArchiveBit) != 0;
            if ((e.Attr & DirectoryBit) || archive) {
                const bool up = e.Name == "..";
                // When the current node is an archive, the next archive record closes it first.
                // Two archives listed one after the other therefore end up side by side, not one
                // inside the other.
                if (up || (m_inArchive && archive)) CloseNode();
                if (!up) OpenFolder(e, name, archive);
            } else {
                AddFile(e, name);
            }
        }
        CloseAll();
    }

private:
    TTreeNode* DiskNode(int number) const
    {
        for (const auto& [n, node] : m_disks)
            if (n == number) return node;
        return nullptr;
    }

    void EnterDisk(int16_t number)
    {
        // The previous disk's open folders close first, so their sizes reach their parents before
        // the cursor moves.
        CloseAll();
        m_node = DiskNode(number);
        m_disk = m_node ? AsDisk(m_node->Data) : nullptr;
        m_number = number;
        m_counter = 0;
        m_inArchive = false;
        m_tail = m_node ? TailOf(m_node->Data) : nullptr;
    }

    // The last record of a chain, so a disk met again in the file list keeps what it has.
    static TItemRec* TailOf(TItemRec* owner)
    {
        TItemRec* tail = owner;
        while (tail->Next)
            tail = tail->Next;
        return tail;
    }

    void CloseNode()
    {
        // The Disk is as far up as a file list can climb.
        if (m_node == m_disk->Node) return;
        TTreeNode* parent = m_node->Parent();
        if (auto* up = AsFolder(parent->Data))
            up->TotalSize = SaturatingAdd(up->TotalSize, AsFolder(m_node->Data)->TotalSize);
        m_node = parent;
        // A folder stored inside an archive closes back into that archive.
        m_inArchive = ItemIs(parent->Data, ifArchive);
        // Files after ".." go on the end of the parent's chain, after any it already holds.
        m_tail = TailOf(parent->Data);
    }

    // Folders and archives the file list leaves open when a disk's records end give their
    // sizes to the folders around them, as if closed by "..".
    void CloseAll()
    {
        while (m_node && m_disk && m_node != m_disk->Node)
            CloseNode();
    }

    void OpenFolder(const TVesmodarEntry& e, const std::string& name, bool archive)
    {
        auto* rec = new TFolderRec;
        rec->KindFlags = ikFolder;
        rec->Attr = e.Attr & DosAttrBits;
        rec->DiskNode = m_disk->Node;
        // As a scan counts them: an archive file is a file of the disk, one inside an archive
        // a member of it.
        if (archive) Count(m_inArchive ? m_disk->TotalArchiveMembers : m_disk->TotalFiles);
        m_inArchive = m_inArchive || archive;
        if (m_inArchive) {
            rec->KindFlags |= ifArchive;
            // The archive's own size, clamped at 0 and scaled by CurrencyScale, becomes its
            // TotalSize, because members add nothing to sizes.
            rec->TotalSize = int64_t(std::max<int32_t>(e.Size, 0)) * CurrencyScale;
        }
        // Archive nodes are no folders of the medium.
        if (!m_inArchive && m_disk->TotalFolders < std::numeric_limits<uint16_t>::max())
            ++m_disk->TotalFolders;
        // Taken before the node is made, for the record position just counted.
        TakeDescription(rec->Description);
        TTreeNode* node = m_node->Tree()->AddChild(m_node, name, rec);
        rec->Node = node;
        m_node->HasChildren = true;
        m_node = node;
        // The new folder's record heads the chain its files will hang from.
        m_tail = rec;
    }

    void AddFile(const TVesmodarEntry& e, const std::string& name)
    {
        TFileRec* rec = TFileRec::New(name);
        rec->KindFlags = ikFile;
        if (m_inArchive) rec->KindFlags |= ifArchive;
        rec->Node = m_node;
        rec->Attr = e.Attr & DosAttrBits;
        rec->Size = e.Size;
        // Files are chained from the current tail in file-list order.
        m_tail->Next = rec;
        m_tail = rec;
        auto* folder = AsFolder(m_node->Data);
        if (folder)
            ++folder->FileCount;
        else
            ++m_disk->FileCount;
        // Members are counted apart from files, as a scan of the medium counts them.
        Count(m_inArchive ? m_disk->TotalArchiveMembers : m_disk->TotalFiles);
        if (folder && !m_inArchive)
            folder->TotalSize = SaturatingAdd(
                folder->TotalSize, int64_t(std::max<int32_t>(e.Size, 0)) * CurrencyScale);
        if (TakeDescription(rec->Description) && folder)
            SetItemBits(folder, ifDescribedFiles, true);
    }

    static void Count(int32_t& total)
    {
        // Stops at the int32 maximum instead of wrapping.
        if (total < std::numeric_limits<int32_t>::max()) ++total;
    }

    bool TakeDescription(TText& target)
    {
        // Example: the third record of disk 5 looks up the key (5, 3).
        const auto it = m_descriptions.find({m_number, m_counter});
        if (it == m_descriptions.end() || it->second.empty()) return false;
        const std::string text = Text(it->second.front());
        it->second.pop_front();
        // A text that is empty after conversion is used up but sets nothing.
        if (text.empty()) return false;
        target.Assign(text);
        return true;
    }

    TWorkspace& m_workspace;
    TTreeNode* m_catalog;
    std::vector<std::pair<int, TTreeNode*>> m_disks;
    TDescriptionMap m_descriptions;
    TTreeNode* m_node = nullptr;
    TDiskRec* m_disk = nullptr;
    TItemRec* m_tail = nullptr;
    int m_number = 0;
    int32_t m_counter = 0;
    bool m_inArchive = false;
};

// Removes the wait window and the status text however the import ends.
struct TProgressGuard {
    IProgress& Progress;
    ~TProgressGuard()
    {
        Progress.CloseWait();
        Progress.SetStatus(QString(), 0);
    }
};

QString TooLongMessage(int count)
{
    return count == 1 ? QStringLiteral("One description in the Vesmodar database is longer than "
                                       "255 characters and was not imported.")
                      : QStringLiteral("%1 descriptions in the Vesmodar database are longer than "
                                       "255 characters and were not imported.")
                            .arg(count);
}

} // namespace

TPromptMessage VesmodarImportQuestion()
{
    return {QStringLiteral("Vesmodar Import"),
            QStringLiteral("Quorvex can import catalog data from its predecessor, Vesmodar 3.5, "
                           "\rdisk catalog program for DOS, but imported catalog will lack some "
                           "information\r missing in the old database.\r\rAre you sure you "
                           "want to import Vesmodar database?"),
            pbYes | pbNo, TPromptIcon::Question, pbYes};
}

TTreeNode* ImportVesmodar(TWorkspace& workspace, const std::string& base)
{
    IPrompt& prompt = workspace.Prompt();
    // A new catalog in the tree changes what a running search walks.
    if (RefuseWhileSearching(workspace.Catalogs(), TSearchBlocked::OpenCatalog)) return nullptr;
    std::vector<TVesmodarDisk> disks;
    try {
        // Only this file is required; without it nothing is imported.
        disks = ReadVesmodarDisks(VesmodarFilePath(base, ".DSK"));
    } catch (const EReadBufferError&) {
        prompt.Inform(QStringLiteral("Error"),
                      QStringLiteral("Cannot open file ") +
                          QString::fromLocal8Bit(VesmodarFilePath(base, ".DSK").c_str()),
                      TPromptIcon::Error);
        return nullptr;
    } catch (const EVesmodarDamaged& e) {
        prompt.Inform(QStringLiteral("Problem"),
                      QStringLiteral("The Vesmodar database is damaged and was not imported.\r\n") +
                          QString::fromLocal8Bit(e.what()),
                      TPromptIcon::Error);
        return nullptr;
    }

    IProgress& progress = workspace.Progress();
    TProgressGuard guard{progress};
    progress.ShowWait(QStringLiteral("Importing Vesmodar database..."), true, false);
    // At least 1, so an empty disk list still gives a usable maximum.
    progress.SetProgressMax(double(std::max<size_t>(disks.size(), 1)));
    progress.ShowWaitWindow();
    progress.SetStatus(QStringLiteral("Importing Vesmodar database, please wait..."), StatusBusy);

    auto* cat = new TCatalogRec;
    cat->KindFlags = ikCatalog;
    cat->CurrentFormat = 1;
    // Built in a tree of its own, so a view of the main tree is not told of every folder as
    // it comes; it hears of the whole catalog at the end. Whatever goes wrong on the way, the
    // half-made catalog goes with this tree.
    TCatalogTree building(workspace.Tree().Context());
    TTreeNode* catNode = building.AddChild(nullptr, "Vesmodar Catalog", cat);
    cat->Node = catNode;

    TImport import(workspace, catNode);
    int tooLong = 0; // descriptions and comments passed over
    try {
        for (const TVesmodarDisk& d : disks)
            import.AddDisk(d);
        try {
            const TVesmodarComments comments = ReadVesmodarComments(VesmodarFilePath(base, ".CMT"));
            import.ApplyComments(comments);
            // .CMT and .FDS are optional. A file that cannot be opened is passed over without a
            // message, but a damaged one reaches the outer handler and throws the catalog away.
            tooLong += comments.TooLong;
        } catch (const EReadBufferError&) {
        }
        try {
            const TVesmodarDescriptions descriptions =
                ReadVesmodarDescriptions(VesmodarFilePath(base, ".FDS"));
            import.SetDescriptions(descriptions.Records);
            tooLong += descriptions.TooLong;
        } catch (const EReadBufferError&) {
        }
        std::vector<TVesmodarEntry> entries;
        bool filesOpened = true;
        try {
            // A .FIL that cannot be opened keeps the disks and comments and reports the gap, and
            // the catalog is still returned.
            entries = ReadVesmodarEntries(VesmodarFilePath(base, ".FIL"));
        } catch (const EReadBufferError&) {
            filesOpened = false;
        }
        if (filesOpened) {
            import.AddEntries(entries);
            PackFileLists(catNode);
        } else {
            prompt.Inform(QStringLiteral("Problem"),
                          QStringLiteral("Can't open Vesmodar catalog file!"), TPromptIcon::Error);
        }
    } catch (const EVesmodarDamaged& e) {
        // Half a database is no catalog: nothing of it stays.
        building.Delete(catNode);
        // Closed before the message so the prompt does not sit behind the wait window.
        progress.CloseWait();
        prompt.Inform(QStringLiteral("Problem"),
                      QStringLiteral("The Vesmodar database is damaged and was not imported.\r\n") +
                          QString::fromLocal8Bit(e.what()),
                      TPromptIcon::Error);
        return nullptr;
    }
    // Only now do the workspace tree and its views see the catalog.
    workspace.Tree().Adopt(building, catNode);
    MarkCatalogModified(catNode, true);
    if (tooLong > 0) {
        // Closed before the warning for the same reason as above.
        progress.CloseWait();
        prompt.Inform(QStringLiteral("Vesmodar Import"), TooLongMessage(tooLong),
                      TPromptIcon::Warning);
    }
    return catNode;
}

} // namespace quorvex
