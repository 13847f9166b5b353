/*
 * Keeps the tree of rows behind the custom report layout: one row per catalog, Disk and folder,
 * each marked checked, unchecked or none, built lazily from catalog tree nodes as rows are
 * expanded and reported to an observer around each change. Catalog and Disk rows are made at once;
 * folder rows appear only when a row's children are made. ProduceItems walks the rows depth-first
 * to list the records a report takes. Save writes the tree as comma-separated lines, and Load
 * matches such lines back onto the loaded catalogs by Disk serial and geometry and by folder name,
 * skipping what it cannot find and stopping at the first damaged line.
 */
#include "reports/ReportLayout.h"

#include "catalog/CatalogReader.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/FileIo.h"
#include "platform/NativeNames.h"
#include "reports/ReportText.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

namespace quorvex
{

namespace
{

// A layout names every disk and folder once; anything far beyond that is not a layout.
constexpr qint64 MaxLayoutFileSize = 256 * 1024 * 1024;
constexpr qsizetype MaxLayoutLineLength = 64 * 1024;

bool IsArchiveFolder(const TTreeNode* node)
{
    return node->Data && ItemIs(node->Data, ikFolder) && ItemIs(node->Data, ifArchive);
}

// A catalog or any other record counts as having no files of its own.
int32_t OwnFileCount(const TItemRec* rec)
{
    if (const auto* folder = AsFolder(const_cast<TItemRec*>(rec))) return folder->FileCount;
    if (const auto* disk = AsDisk(const_cast<TItemRec*>(rec))) return disk->FileCount;
    return 0;
}

// Reads the sub-folders of a folder that are not in memory yet; a damaged index keeps what
// could be read.
void EnsureSubfolders(TTreeNode* node)
{
    if (const TFolderRec* folder = node->Data ? AsFolder(node->Data) : nullptr)
        if (folder->SubfolderOffset > 0) BrowseSubfolders(node);
}

// Also true for a folder that holds only archives; may read the folder's sub-folders from the
// catalog as a side effect.
bool HoldsFilesOrArchives(TTreeNode* node)
{
    if (OwnFileCount(node->Data) > 0) return true;
    EnsureSubfolders(node);
    for (const auto& child : node->Children())
        if (IsArchiveFolder(child.get())) return true;
    return false;
}

QString NodeName(const TTreeNode* node)
{
    return QString::fromStdString(node->Text);
}

// A name with a line break cannot stand on one line of the file; it is written with blanks
// there, so that loading misses that one folder instead of misreading the lines after it.
QByteArray LineName(const std::string& name)
{
    QByteArray bytes = QByteArray::fromStdString(name);
    bytes.replace('\r', ' ');
    bytes.replace('\n', ' ');
    return bytes;
}

// Computed the same way for saving and for matching, so a stored value compares equal to the
// Disk's even when the 64-bit product does not fit in 32 bits.
int32_t DiskClusterSize(const TDiskRec* disk)
{
    return int32_t(uint32_t(int64_t(disk->SectorsPerCluster) * disk->BytesPerSector));
}

// One parsed line; Serial, ClusterSize and Clusters are read only for Disk lines, at level 1.
struct TLayoutLine {
    int Level = 0;
    int State = lcNone;
    int32_t Serial = 0;
    int32_t ClusterSize = 0;
    int32_t Clusters = 0;
    QString Name;
};

// The next comma-separated decimal of text from pos on: an optional minus sign and digits,
// within the signed 32-bit range.
std::optional<int32_t> ReadNumber(const QByteArray& text, qsizetype& pos)
{
    const qsizetype comma = text.indexOf(',', pos);
    if (comma < 0) return std::nullopt;
    const QByteArray field = text.mid(pos, comma - pos);
    qsizetype digitsFrom = field.startsWith('-') ? 1 : 0;
    // An empty field or one of more than 11 characters (a sign and ten digits) fails; "+5" fails
    // too, since only a leading minus is allowed.
    if (field.size() == digitsFrom || field.size() > 11) return std::nullopt;
    for (qsizetype i = digitsFrom; i < field.size(); ++i)
        if (field[i] < '0' || field[i] > '9') return std::nullopt;
    const qint64 value = field.toLongLong();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    // pos moves past the comma only on success: in "-5,0,x" from 0, -5 is read and pos becomes 3.
    pos = comma + 1;
    return int32_t(value);
}

// Accepts "level,state,name", or for level 1 "1,state,serial,clusterSize,clusters,name"; the name
// is the rest of the line and may hold commas. A negative level or an unknown state marks the line
// as damaged.
std::optional<TLayoutLine> ParseLine(const QByteArray& text)
{
    TLayoutLine line;
    qsizetype pos = 0;
    const auto level = ReadNumber(text, pos);
    const auto state = level ? ReadNumber(text, pos) : std::nullopt;
    if (!state || *level < 0 || (*state != lcChecked && *state != lcUnchecked && *state != lcNone))
        return std::nullopt;
    line.Level = *level;
    line.State = *state;
    if (line.Level == 1) {
        const auto serial = ReadNumber(text, pos);
        const auto clusterSize = serial ? ReadNumber(text, pos) : std::nullopt;
        const auto clusters = clusterSize ? ReadNumber(text, pos) : std::nullopt;
        if (!clusters) return std::nullopt;
        line.Serial = *serial;
        line.ClusterSize = *clusterSize;
        line.Clusters = *clusters;
    }
    line.Name = QString::fromUtf8(text.mid(pos));
    return line;
}

// Lines end at CR or LF; a CR LF or LF CR pair is one end.
QList<QByteArray> SplitLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        ++i;
        // Only a pair of different characters merges, so "a\n\nb" gives "a", "" and "b", while
        // "a\r\nb" gives "a" and "b". A trailing end adds no empty last line.
        if (i < text.size() && (text[i] == '\r' || text[i] == '\n') && text[i] != c) ++i;
        start = i;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

// Line numbers here count from 1.
QString DamagedAt(qsizetype line)
{
    return QStringLiteral("The custom report layout is damaged at line %1; the lines before it "
                          "were applied.")
        .arg(line);
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

int TReportLayoutRow::Index() const
{
    // The root reports 0; -1 means the row is not among its parent's children.
    if (!m_parent) return 0;
    for (int i = 0; i < m_parent->Count(); ++i)
        if (m_parent->Child(i) == this) return i;
    return -1;
}

bool TReportLayoutRow::CanExpand() const
{
    if (!m_node) return Count() > 0;
    // A row with a node can expand when the node has children in memory, is flagged as having
    // some, or is a folder whose sub-folder index has not been read yet.
    if (m_node->Count() > 0 || m_node->HasChildren) return true;
    const TFolderRec* folder = m_node->Data ? AsFolder(m_node->Data) : nullptr;
    return folder && folder->SubfolderOffset > 0;
}

TReportLayout::TReportLayout(TCatalogTree& tree) : m_tree(tree)
{
    // The root sits at level -1 so catalogs are 0, Disks 1 and folders 2 and deeper. It counts as
    // already expanded and built, so MakeChildren never builds it from a node.
    m_root.m_level = -1;
    m_root.m_expanded = true;
    m_root.m_childrenMade = true;
}

TReportLayout::~TReportLayout() = default;

void TReportLayout::ClearRows()
{
    m_root.m_children.clear();
}

void TReportLayout::Build()
{
    if (m_observer) m_observer->BeforeReset();
    ClearRows();
    for (int c = 0; c < m_tree.Count(); ++c) {
        TTreeNode* catalog = m_tree.Catalog(c);
        AddRow(&m_root, catalog);
        TReportLayoutRow* row = m_root.m_children.back().get();
        // Disk rows are made for every catalog right away; their folders wait for MakeChildren.
        for (int d = 0; d < catalog->Count(); ++d)
            AddRow(row, catalog->Child(d));
        row->m_childrenMade = true;
        row->m_expanded = true;
    }
    if (m_observer) m_observer->AfterReset();
}

void TReportLayout::AddRow(TReportLayoutRow* parent, TTreeNode* node)
{
    auto row = std::make_unique<TReportLayoutRow>();
    row->m_node = node;
    row->m_parent = parent;
    row->m_level = parent->m_level + 1;
    const bool catalog = node->Data && ItemIs(node->Data, ikCatalog);
    // Rows whose node holds files or archives start checked; catalogs and folders with neither get
    // none, which Toggle cannot change.
    row->m_state = !catalog && HoldsFilesOrArchives(node) ? lcChecked : lcNone;
    parent->m_children.push_back(std::move(row));
}

void TReportLayout::MakeChildren(TReportLayoutRow* row)
{
    if (row->m_childrenMade || !row->m_node) return;
    // The flag is set before the read, so a row whose node turns out to have no children is not
    // read again.
    row->m_childrenMade = true;
    EnsureSubfolders(row->m_node);
    const int count = row->m_node->Count();
    if (count == 0) return;
    // The observer is given the index range 0..count-1 before any row of it exists.
    if (m_observer) m_observer->BeforeAddRows(row, 0, count - 1);
    for (int i = 0; i < count; ++i)
        AddRow(row, row->m_node->Child(i));
    if (m_observer) m_observer->AfterAddRows(row);
}

void TReportLayout::SetExpanded(TReportLayoutRow* row, bool expanded)
{
    // The root never changes, and an unchanged value sends no notification.
    if (row == &m_root || row->m_expanded == expanded) return;
    row->m_expanded = expanded;
    if (m_observer) m_observer->ExpandedChanged(row);
}

void TReportLayout::Expand(TReportLayoutRow* row)
{
    MakeChildren(row);
    SetExpanded(row, true);
}

void TReportLayout::Collapse(TReportLayoutRow* row)
{
    SetExpanded(row, false);
}

void TReportLayout::SetState(TReportLayoutRow* row, int state)
{
    if (row == &m_root || row->m_state == state) return;
    row->m_state = state;
    if (m_observer) m_observer->StateChanged(row);
}

void TReportLayout::Toggle(TReportLayoutRow* row)
{
    if (row->m_state == lcNone) return;
    SetState(row, row->m_state == lcChecked ? lcUnchecked : lcChecked);
}

// levels counts the row itself: 2 on a catalog expands it and its Disks and leaves the Disks'
// folders collapsed, making their rows along the way.
void TReportLayout::ExpandLevels(TReportLayoutRow* row, int levels)
{
    if (levels <= 0) {
        Collapse(row);
        return;
    }
    Expand(row);
    for (int i = 0; i < row->Count(); ++i)
        ExpandLevels(row->Child(i), levels - 1);
}

void TReportLayout::CollapseAll(TReportLayoutRow* row)
{
    // Children are collapsed before the row itself.
    for (int i = 0; i < row->Count(); ++i)
        CollapseAll(row->Child(i));
    Collapse(row);
}

void TReportLayout::MarkFiles(TReportLayoutRow* row, int levels, bool include)
{
    // Catalog rows keep their state; unlike Toggle, this also gives rows in the none state a
    // checked or unchecked mark.
    if (row->m_level >= 1) SetState(row, include ? lcChecked : lcUnchecked);
    if (levels <= 0) return;
    MakeChildren(row);
    for (int i = 0; i < row->Count(); ++i)
        MarkFiles(row->Child(i), levels - 1, include);
}

void TReportLayout::ForEachRow(const std::function<void(TReportLayoutRow*)>& visit)
{
    // Pre-order walk: each row is visited before its children, and the root is never visited.
    std::function<void(TReportLayoutRow*)> walk = [&](TReportLayoutRow* row) {
        for (int i = 0; i < row->Count(); ++i) {
            visit(row->Child(i));
            walk(row->Child(i));
        }
    };
    walk(&m_root);
}

std::vector<TItemRec*> TReportLayout::ProduceItems()
{
    std::vector<TItemRec*> items;
    ForEachRow([&](TReportLayoutRow* row) {
        TTreeNode* node = row->m_node;
        // Every Disk and folder row adds its own record, checked or not; only checked rows add
        // their files.
        if (row->m_level < 1 || !node->Data) return;
        items.push_back(node->Data);
        if (row->m_state != lcChecked) return;
        // Archives with a row of their own are listed when that row is visited.
        if (!row->m_childrenMade) {
            EnsureSubfolders(node);
            for (const auto& child : node->Children())
                if (IsArchiveFolder(child.get())) items.push_back(child->Data);
        }
        // Files are read into the node before its Next chain of file records is walked.
        LoadFiles(node);
        for (TFileRec* file = node->Data->Next; file; file = file->Next)
            items.push_back(file);
    });
    return items;
}

QByteArray TReportLayout::Save() const
{
    QByteArray text;
    std::function<void(const TReportLayoutRow*)> write = [&](const TReportLayoutRow* parent) {
        for (int i = 0; i < parent->Count(); ++i) {
            const TReportLayoutRow* row = parent->Child(i);
            const TTreeNode* node = row->m_node;
            text += QByteArray::number(row->m_level) + ',' + QByteArray::number(row->m_state) + ',';
            const TItemRec* rec = node->Data;
            if (rec && ItemIs(rec, ikCatalog)) {
                const auto* catalog = AsCatalog(rec);
                // A catalog line stores the catalog's name and its file name without a folder;
                // Load ignores level-0 lines, so neither is matched later.
                text += LineName(node->Text) + ',' +
                        LineName(QFileInfo(QString::fromStdString(catalog->FileName))
                                     .fileName()
                                     .toStdString());
            } else if (rec && ItemIs(rec, ikDisk)) {
                const auto* disk = AsDisk(rec);
                // The serial is written as a signed 32-bit number so that ReadNumber's range
                // accepts it on loading.
                text += QByteArray::number(int32_t(disk->SerialNumber)) + ',' +
                        QByteArray::number(DiskClusterSize(disk)) + ',' +
                        QByteArray::number(disk->TotalClusters) + ',' + LineName(node->Text);
            } else {
                text += LineName(node->Text);
            }
            // Every line ends with CR LF, which SplitLines reads as one line end.
            text += "\r\n";
            write(row);
        }
    };
    write(&m_root);
    return text;
}

bool TReportLayout::SaveToFile(const QString& fileName, QString& error) const
{
    // QSaveFile replaces the target only on commit, so a failed save leaves any earlier layout
    // file in place.
    QSaveFile file(fileName);
    QString reason;
    const QByteArray bytes = Save();
    if (!file.open(QIODevice::WriteOnly))
        reason = file.errorString();
    else if (file.write(bytes) != bytes.size()) {
        reason = file.errorString();
        file.cancelWriting();
    } else if (CommitSaveFile(file, reason)) {
        return true;
    }
    error = QStringLiteral("The layout could not be saved to \"%1\": %2").arg(fileName, reason);
    return false;
}

TReportLayoutRow* TReportLayout::FindDiskRow(int32_t serial, int32_t clusterSize, int32_t clusters,
                                             const QString& name) const
{
    // The same disk may stand in several catalogs: the one that also has the stored name wins;
    // without one, the last disk with the same serial number and geometry.
    TReportLayoutRow* candidate = nullptr;
    for (int c = 0; c < m_root.Count(); ++c) {
        const TReportLayoutRow* catalog = m_root.Child(c);
        for (int d = 0; d < catalog->Count(); ++d) {
            TReportLayoutRow* row = catalog->Child(d);
            const TDiskRec* disk = row->m_node->Data ? AsDisk(row->m_node->Data) : nullptr;
            if (!disk || int32_t(disk->SerialNumber) != serial ||
                DiskClusterSize(disk) != clusterSize || disk->TotalClusters != clusters)
                continue;
            // A Disk that also has the stored name, compared case-insensitively, returns at once.
            if (SameName(NodeName(row->m_node), name)) return row;
            candidate = row;
        }
    }
    return candidate;
}

TLayoutLoadResult TReportLayout::Load(const QByteArray& text)
{
    TLayoutLoadResult result;
    for (int c = 0; c < m_root.Count(); ++c) {
        TReportLayoutRow* catalog = m_root.Child(c);
        // Every row is collapsed and only catalogs are reopened, so only rows the file names get
        // expanded; states of rows the file does not name stay as they were.
        CollapseAll(catalog);
        Expand(catalog);
    }
    auto applyState = [&](TReportLayoutRow* row, int state) {
        // Rows in the none state keep it; any stored state other than checked becomes unchecked.
        if (row->m_state != lcNone) SetState(row, state == lcChecked ? lcChecked : lcUnchecked);
    };
    TReportLayoutRow* current = nullptr; // null: no disk found for the lines that follow
    int skipDeeperThan = -1;             // lines below a disk or folder that is missing
    const QList<QByteArray> lines = SplitLines(text);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray& raw = lines[n];
        const std::optional<TLayoutLine> parsed =
            raw.size() <= MaxLayoutLineLength ? ParseLine(raw) : std::nullopt;
        if (!parsed) {
            result.Error = DamagedAt(n + 1);
            break;
        }
        const TLayoutLine& line = *parsed;
        // Catalog lines are ignored: Disks are matched across all loaded catalogs.
        if (line.Level == 0) continue;
        // Lines below a missing Disk or folder are skipped; the first line at or above that level
        // ends the skipping.
        if (skipDeeperThan >= 0 && line.Level > skipDeeperThan) continue;
        skipDeeperThan = -1;
        if (line.Level == 1) {
            current = FindDiskRow(line.Serial, line.ClusterSize, line.Clusters, line.Name);
            if (!current) {
                result.Incomplete = true;
                skipDeeperThan = 1;
                continue;
            }
            applyState(current, line.State);
            ++result.LinesApplied;
            continue;
        }
        // A folder line with no Disk found before it is skipped like the contents of a missing
        // Disk.
        if (!current) {
            result.Incomplete = true;
            skipDeeperThan = 1;
            continue;
        }
        // Climbs until current is no deeper than the line: from a row at level 3, a level-2 line
        // climbs to current's level-2 ancestor and then looks among that row's siblings.
        while (line.Level < current->m_level)
            current = current->m_parent;
        // A line more than one level below current skips a level and marks the file as damaged.
        if (line.Level > current->m_level + 1) {
            result.Error = DamagedAt(n + 1);
            break;
        }
        TReportLayoutRow* parent = current;
        // One level deeper means a child of current, whose rows are made by expanding it; the same
        // level means a sibling, searched under current's parent.
        if (line.Level > current->m_level)
            Expand(current);
        else
            parent = current->m_parent;
        TReportLayoutRow* found = nullptr;
        for (int i = 0; i < parent->Count() && !found; ++i)
            if (SameName(NodeName(parent->Child(i)->m_node), line.Name)) found = parent->Child(i);
        // A folder not found has its whole subtree skipped.
        if (!found) {
            result.Incomplete = true;
            skipDeeperThan = line.Level;
            continue;
        }
        applyState(found, line.State);
        current = found;
        ++result.LinesApplied;
    }
    return result;
}

TLayoutLoadResult TReportLayout::LoadFromFile(const QString& fileName)
{
    TLayoutLoadResult result;
    // A FIFO would wait for a writer and a device would never end: only a regular file is
    // read, and never beyond what a layout can be.
    bool notRegular = false;
    const int fd = OpenRegularForReading(NativeString(fileName), notRegular);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // The reason comes from errno left by the failed open, unless the path was found not to be
        // a regular file.
        const QString reason = notRegular ? QStringLiteral("It is not a regular file.")
                                          : QString::fromLocal8Bit(std::strerror(errno));
        // A descriptor that was opened but not taken by QFile is closed here.
        if (fd >= 0) CloseFile(fd);
        result.Error =
            QStringLiteral("The layout \"%1\" could not be opened: %2").arg(fileName, reason);
        return result;
    }
    // One byte beyond the limit is asked for, so a file larger than the limit can be told from one
    // of exactly that size.
    const QByteArray text = file.read(MaxLayoutFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        result.Error = QStringLiteral("The layout \"%1\" could not be read: %2")
                           .arg(fileName, file.errorString());
        return result;
    }
    if (text.size() > MaxLayoutFileSize) {
        result.Error =
            QStringLiteral("\"%1\" is too large to be a custom report layout.").arg(fileName);
        return result;
    }
    return Load(text);
}

QString LayoutFileFilter()
{
    // Both cases of the extension are listed so the filter matches either on a case-sensitive file
    // system.
    return QStringLiteral("Custom Report Layouts (*.CRP *.crp);;All Files (*)");
}

QString LayoutSaveTitle()
{
    return QStringLiteral("Save Custom Report Layout");
}

QString LayoutOpenTitle()
{
    return QStringLiteral("Open Custom Report Layout");
}

QString LayoutWarningTitle()
{
    return QStringLiteral("Warning");
}

QString LayoutIncompleteText()
{
    return QStringLiteral("Some disks or folders stored in custom report layout\nwere not found "
                          "in currently loaded catalogs.");
}

} // namespace quorvex
