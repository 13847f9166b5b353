/*
 * Builds every text the item lists, status bar and tooltips show from catalog item records.
 * ItemText picks a formatter by item kind (files and folders share one, disks and catalogs have
 * their own), and these call the small formatters for sizes, DOS dates and times, attributes and
 * shortened descriptions. Date and time texts are cached per thread, keyed on their half of the
 * packed value, so repeated rows skip locale formatting. ListSizes and ListTotals sum list sizes
 * with saturation, FindItemByPrefix serves type-to-find, and DescriptionTip wraps descriptions for
 * tooltips.
 */
#include "browser/ItemText.h"

#include "base/DosDateTime.h"
#include "base/MediaTypes.h"
#include "base/Saturating.h"
#include "browser/BackItem.h"
#include "browser/BrowserOptions.h"
#include "browser/DisplayText.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace quorvex
{

namespace
{

QLocale NumberLocale()
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::DefaultNumberOptions); // keep the thousands separators
    return locale;
}

// Adds "s" for every count but 1, so 0 gives "0 files" and 1 gives "1 file".
QString Plural(qint64 n, const char* word)
{
    return QString::number(n) + ' ' + QLatin1String(word) + (n == 1 ? "" : "s");
}

} // namespace

QString FormatSize(double x)
{
    static const char* const units[] = {"B", "kB", "MB", "GB", "TB"};
    int unit = 0;
    double remainder = 0;
    while (x >= 1024 && unit < 4) {
        remainder = std::fmod(x, 1024);
        x = std::floor(x / 1024);
        ++unit;
    }
    QString text = QString::number(static_cast<qint64>(std::floor(x)));
    if (text.size() <= 2 && x != 0 && unit > 0 && remainder > 0) {
        QString fraction = QString::number(remainder / 1024, 'f', 12);
        while (fraction.endsWith('0'))
            fraction.chop(1);
        fraction = fraction.mid(fraction.indexOf('.') + 1).left(text.size() == 1 ? 2 : 1);
        if (!fraction.isEmpty()) text += QLocale::system().decimalPoint() + fraction;
    }
    return text + ' ' + QLatin1String(units[unit]);
}

QString ExactSize(int64_t bytes)
{
    return NumberLocale().toString(static_cast<qlonglong>(bytes));
}

QString ListSizeText(int64_t bytes, bool formatted)
{
    return formatted ? FormatSize(static_cast<double>(bytes)) : ExactSize(bytes);
}

QDateTime DosDateTimeValue(int32_t dos)
{
    // A packed value of 0 means no date. An impossible date gives an invalid value, while an
    // impossible time on a valid date falls back to midnight.
    if (dos == 0) return {};
    const QDate date = DosDate(static_cast<uint32_t>(dos));
    const QTime time = DosTime(static_cast<uint32_t>(dos));
    if (!date.isValid()) return {};
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

// Formatting through the locale costs more than everything else a row needs, and the same
// dates and times come back row after row (a report of a million files asks for each twice):
// recent texts are kept by their half of the packed value, dates and times apart.
namespace
{
// A 256-slot table indexed by the low byte of a 16-bit word; Word -1 marks an empty slot since
// words are 0..65535. Two words sharing a low byte overwrite each other, and the text is formatted
// again on the next miss.
struct TWordTexts {
    struct TEntry {
        int32_t Word = -1;
        QString Text;
    };
    std::array<TEntry, 256> Entries;

    template <typename Format> QString Get(uint16_t word, Format&& format)
    {
        TEntry& entry = Entries[word & 0xFFu];
        if (entry.Word != word) {
            entry.Text = format();
            entry.Word = word;
        }
        return entry.Text;
    }
};
} // namespace

QString DosDateText(int32_t dos)
{
    // The date half is the high 16 bits of the packed value, so every time of one day hits the
    // same cache slot.
    if (dos == 0) return {};
    const QDate date = DosDate(uint32_t(dos));
    if (!date.isValid()) return {};
    thread_local TWordTexts texts;
    return texts.Get(uint16_t(uint32_t(dos) >> 16),
                     [&] { return QLocale::system().toString(date, QLocale::ShortFormat); });
}

QString DosTimeText(int32_t dos)
{
    // No time is shown unless the date is valid; an impossible time on a valid date shows as
    // midnight.
    if (dos == 0 || !DosDate(uint32_t(dos)).isValid()) return {};
    QTime time = DosTime(uint32_t(dos));
    if (!time.isValid()) time = QTime(0, 0);
    thread_local TWordTexts texts;
    return texts.Get(uint16_t(uint32_t(dos) & 0xFFFFu),
                     [&] { return QLocale::system().toString(time, QLocale::ShortFormat); });
}

// Zero means never catalogued and gives an empty text; non-finite values or magnitudes past the
// bound give "(unknown)". The fraction of the day becomes milliseconds, and a time is appended
// only when strictly inside the day: 45000.5 gives the date plus 12:00, while a fraction rounding
// to 0 or to a full day shows the date alone.
QString CataloguedText(double days)
{
    if (days == 0) return {};
    if (!std::isfinite(days) || std::fabs(days) > 2958465.0) return QStringLiteral("(unknown)");
    const double whole = std::floor(days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    const auto msecs = static_cast<int>(std::lround((days - whole) * 86400000.0));
    const QLocale locale = QLocale::system();
    QString text = locale.toString(date, QLocale::ShortFormat);
    if (msecs > 0 && msecs < 86400000)
        text +=
            ", " + locale.toString(QTime::fromMSecsSinceStartOfDay(msecs), QLocale::ShortFormat);
    return text;
}

// Letters come in the fixed order d, r, h, s, a, so a directory with the archive bit gives "da";
// no bits give an empty text.
QString AttrText(uint8_t attr)
{
    QString text;
    if (attr & faDirectory) text += 'd';
    if (attr & faReadOnly) text += 'r';
    if (attr & faHidden) text += 'h';
    if (attr & faSysFile) text += 's';
    if (attr & faArchive) text += 'a';
    return text;
}

static bool IsTrimmed(QChar c)
{
    return c == ' ' || c == '\t' || c == QChar(0x1A) || c == QChar(0xFF);
}

// Leading CR and LF are skipped first. The cut c is just past the first line break, or the whole
// length, capped at 70; when nothing would be dropped the text comes back as it is. Otherwise the
// first c-1 characters are trimmed of IsTrimmed characters and " (more...)" added:
// "Hello\r\nWorld" gives "Hello (more...)".
QString ShortDescription(const QString& full)
{
    qsizetype start = 0;
    while (start < full.size() && (full[start] == '\r' || full[start] == '\n'))
        ++start;
    const QString text = full.mid(start);
    qsizetype c = text.size();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') {
            c = i + 1;
            break;
        }
    c = std::min<qsizetype>(c, 70);
    if (c >= text.size()) return text;
    QString head = text.left(c - 1);
    qsizetype b = 0, e = head.size();
    while (b < e && IsTrimmed(head[b]))
        ++b;
    while (e > b && IsTrimmed(head[e - 1]))
        --e;
    return head.mid(b, e - b) + " (more...)";
}

QString MediaTypeText(uint8_t mediaType, uint8_t kindFlags)
{
    return MediaTypeName(mediaType, kindFlags);
}

QString ItemName(const TItemRec* rec)
{
    if (!rec) return {};
    if (ItemIs(rec->KindFlags, ikFile)) return DisplayText(AsFile(rec)->Name());
    return rec->Node ? DisplayText(rec->Node->Text) : QString();
}

QString ItemDescription(const TItemRec* rec)
{
    if (!rec) return {};
    switch (ItemKind(rec->KindFlags)) {
    case ikFile:
        return DisplayText(AsFile(rec)->Description.View());
    case ikFolder:
        return DisplayText(AsFolder(rec)->Description.View());
    case ikDisk:
        return DisplayText(AsDisk(rec)->Description.View());
    case ikCatalog:
        return DisplayText(AsCatalog(rec)->Description.View());
    default:
        return {};
    }
}

// rec must not be null, since rec->Node is read. The category number is the low five bits of the
// byte, 1 to 31, and 0 means none; the name is found by matching that number in the owning
// catalog's Categories.
QString CategoryName(const TItemRec* rec)
{
    uint8_t byte = 0;
    if (ItemIs(rec, ikFile))
        byte = AsFile(rec)->CategoryByte;
    else if (ItemIs(rec, ikFolder))
        byte = AsFolder(rec)->CategoryByte;
    const int number = byte & 31;
    if (number == 0 || !rec->Node) return {};
    const TCatalogRec* cat = OwningCatalogRec(rec->Node);
    if (!cat) return {};
    for (const auto& [name, n] : cat->Categories)
        if (n == number) return DisplayText(name);
    return {};
}

// Folder totals and disk capacities are held scaled by CurrencyScale and are divided back to
// bytes; file sizes are already bytes. The back item counts as 0.
int64_t ItemSizeBytes(const TItemRec* rec)
{
    if (!rec || IsBackItem(rec)) return 0;
    switch (ItemKind(rec->KindFlags)) {
    case ikFile:
        return AsFile(rec)->Size;
    case ikFolder:
        return AsFolder(rec)->TotalSize / CurrencyScale;
    case ikDisk:
        return DiskSize(AsDisk(rec), TDiskSizeKind::Capacity) / CurrencyScale;
    default:
        return 0;
    }
}

// The extension starts after the last dot only when no backslash follows it: "a.tar.gz" gives
// "gz", "dir.x\\file" gives empty, and "name." gives an empty extension.
QString ExtensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    const qsizetype sep = name.lastIndexOf('\\');
    return dot < 0 || dot < sep ? QString() : name.mid(dot + 1);
}

// A folder's own DiskNode is preferred; otherwise the owning disk is found from the record's node.
static TTreeNode* DiskNodeOf(const TItemRec* rec)
{
    if (ItemIs(rec, ikFolder)) {
        auto* folder = AsFolder(rec);
        return folder->DiskNode ? folder->DiskNode : OwningDisk(rec->Node);
    }
    return OwningDisk(rec->Node);
}

static QString FileOrFolderText(const TItemRec* rec, int field, bool shortDescriptions,
                                bool formattedSizes)
{
    const bool isFile = ItemIs(rec, ikFile);
    // Both views of the same record are taken, but only the one matching isFile is read below.
    auto* file = AsFile(rec);
    auto* folder = AsFolder(rec);
    const int32_t modified = isFile ? file->Modified : folder->Modified;
    switch (field) {
    case fdName:
        return ItemName(rec);
    case fdExt:
        return ExtensionOf(ItemName(rec));
    case fdSize:
        if (isFile) return ListSizeText(file->Size, formattedSizes);
        // The back item shows no size; other folders show their total in bytes.
        return IsBackItem(rec) ? QString()
                               : ListSizeText(folder->TotalSize / CurrencyScale, formattedSizes);
    case fdDate:
        return DosDateText(modified);
    case fdTime:
        return DosTimeText(modified);
    case fdAttr:
        return AttrText(isFile ? file->Attr : folder->Attr);
    case fdDescription: {
        const QString d = ItemDescription(rec);
        return shortDescriptions ? ShortDescription(d) : d;
    }
    case fdCategory:
        return CategoryName(rec);
    case fdDiskName: {
        TTreeNode* disk = DiskNodeOf(rec);
        return disk ? DisplayText(disk->Text) : QString();
    }
    case fdMediaType: {
        TTreeNode* disk = DiskNodeOf(rec);
        auto* d = disk ? AsDisk(disk->Data) : nullptr;
        return d ? MediaTypeText(d->MediaType, d->KindFlags) : QString();
    }
    case fdPath:
        if (IsBackItem(rec)) return {};
        // ItemPath takes a non-const record, hence the const_cast.
        return PathText(ItemPath(const_cast<TItemRec*>(rec), false, false));
    default:
        return {};
    }
}

// Field numbers are disk columns; 11, 12 and 13 repeat capacity, free space and description, and
// 10 shows the parent catalog's name when that node has data. Sizes here are always formatted,
// whatever the list's setting.
static QString DiskText(const TDiskRec* disk, int field, bool shortDescriptions)
{
    switch (field) {
    case 0:
        return disk->Node ? DisplayText(disk->Node->Text) : QString();
    case 1:
        return MediaTypeText(disk->MediaType, disk->KindFlags);
    case 2:
        return DisplayText(disk->VolumeLabel);
    case 3:
    case 11:
        return FormatSize(double(DiskSize(disk, TDiskSizeKind::Capacity) / CurrencyScale));
    case 4:
    case 12:
        return FormatSize(double(DiskSize(disk, TDiskSizeKind::Free) / CurrencyScale));
    case 5:
        return CataloguedText(disk->Catalogued);
    case 6:
    case 13: {
        const QString d = DisplayText(disk->Description.View());
        return shortDescriptions ? ShortDescription(d) : d;
    }
    case 10: {
        TTreeNode* cat = disk->Node ? disk->Node->Parent() : nullptr;
        return cat && cat->Data ? DisplayText(cat->Text) : QString();
    }
    default:
        return {};
    }
}

QString ItemText(const TItemRec* rec, int field, bool shortDescriptions, bool formattedSizes)
{
    if (!rec) return {};
    switch (ItemKind(rec->KindFlags)) {
    case ikFile:
    case ikFolder:
        return FileOrFolderText(rec, field, shortDescriptions, formattedSizes);
    case ikDisk:
        return DiskText(AsDisk(rec), field, shortDescriptions);
    case ikCatalog: {
        TTreeNode* node = rec->Node;
        if (!node) return {};
        if (field == 0) return DisplayText(node->Text);
        // A catalog's field 10 is its disk count and field 2 the summed capacity of child nodes
        // that hold disk data, saturated before scaling to bytes.
        if (field == 10) return QString::number(node->Count());
        if (field == 2) {
            int64_t total = 0;
            for (int i = 0; i < node->Count(); ++i)
                if (auto* d = AsDisk(node->Child(i)->Data))
                    total = SaturatingAdd(total, DiskSize(d, TDiskSizeKind::Capacity));
            return FormatSize(double(total / CurrencyScale));
        }
        return {};
    }
    default:
        return {};
    }
}

QString StatusItemText(TItemRec* rec, const QString& name)
{
    if (!rec) return {};
    switch (ItemKind(rec->KindFlags)) {
    case ikFile: {
        auto* file = AsFile(rec);
        QString text = name + (ItemIs(rec, ifArchive) ? " (compressed file)" : "") + ", " +
                       FormatSize(file->Size);
        const QString date = DosDateText(file->Modified);
        if (!date.isEmpty()) text += ", " + date;
        return text;
    }
    case ikFolder: {
        if (IsBackItem(rec)) return QStringLiteral("Previous folder...");
        auto* folder = AsFolder(rec);
        const bool archive = ItemIs(rec, ifArchive);
        QString text = name + " (" + (archive ? "compressed archive file" : "folder") + "), " +
                       FormatSize(double(folder->TotalSize / CurrencyScale));
        // Children are loaded first so they can be counted; any exception from loading is
        // swallowed so the status text still appears. Archive-flagged children count as files,
        // others as subfolders, giving e.g. "Docs (folder), 1.5 MB in 3 subfolders, 12 files".
        if (folder->TotalSize != 0 && rec->Node) {
            try {
                BrowseSubfolders(rec->Node);
            } catch (...) {
            }
            qint64 subfolders = 0, archives = 0;
            for (const auto& child : rec->Node->Children()) {
                if (child->Data && ItemIs(child->Data, ifArchive))
                    ++archives;
                else
                    ++subfolders;
            }
            text += QString(archive ? " includes " : " in ") + Plural(subfolders, "subfolder") +
                    ", " + Plural(folder->FileCount + archives, "file");
        }
        return text;
    }
    case ikDisk: {
        auto* disk = AsDisk(rec);
        return name + " (" + MediaTypeText(disk->MediaType, disk->KindFlags) + "), " +
               FormatSize(double(DiskSize(disk, TDiskSizeKind::Capacity) / CurrencyScale)) +
               ", free " + FormatSize(double(DiskSize(disk, TDiskSizeKind::Free) / CurrencyScale));
    }
    case ikCatalog: {
        auto* cat = AsCatalog(rec);
        // A catalog without a file name shows "no filename"; the disk count is its node's child
        // count, or 0 without a node.
        const QString file = cat->FileName.empty() ? QStringLiteral("no filename")
                                                   : QString::fromStdString(cat->FileName);
        return name + " (" + file +
               "), total disks: " + QString::number(rec->Node ? rec->Node->Count() : 0);
    }
    default:
        return {};
    }
}

TListSizes ListSizes(const std::vector<TItemRec*>& items)
{
    TListSizes sizes;
    // A sorted list's records lie all over memory: the one some places on is fetched meanwhile.
    constexpr size_t ahead = 16;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i + ahead < items.size()) __builtin_prefetch(items[i + ahead]);
        const int64_t size = ItemSizeBytes(items[i]);
        sizes.Sum = SaturatingAdd(sizes.Sum, size);
        // Largest starts at 0, so it is never negative.
        sizes.Largest = std::max(sizes.Largest, size);
    }
    return sizes;
}

QString ListTotals(qint64 count, int64_t bytes, bool selected)
{
    return QString(selected ? "Selected: " : "Total: ") + Plural(count, "item") + ", " +
           FormatSize(double(bytes));
}

QString ListTotals(const std::vector<TItemRec*>& counted, bool selected)
{
    // Every entry is counted, including a back item, which adds 0 bytes.
    return ListTotals(static_cast<qint64>(counted.size()), ListSizes(counted).Sum, selected);
}

// An empty list gives -1 and start is clamped into range. With 5 items and start 3 the order tried
// is 3, 4, 0, 1, 2. An empty text matches the item at start.
int FindItemByPrefix(const std::vector<TItemRec*>& store, const QString& text, int start)
{
    const int count = static_cast<int>(store.size());
    if (count == 0) return -1;
    start = std::clamp(start, 0, count - 1);
    for (int k = 0; k < count; ++k) {
        const int i = (start + k) % count;
        if (ItemName(store[size_t(i)]).startsWith(text, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

// CRLF and lone CR become LF, so each line break starts a new paragraph; an empty paragraph adds
// an empty line.
QString DescriptionTip(const QString& text)
{
    constexpr int MaxLine = 80, MaxLines = 15;
    QStringList out;
    const QStringList paragraphs =
        QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    for (const QString& paragraph : paragraphs) {
        QString rest = paragraph;
        do {
            // Once 15 lines are out and more text remains, "(more...)" is added as a last line and
            // the rest is dropped.
            if (out.size() == MaxLines) {
                out << QStringLiteral("(more...)");
                return out.join('\n');
            }
            if (rest.size() <= MaxLine) {
                out << rest;
                break;
            }
            qsizetype cut = -1;
            // Looks back from position 80 for a space, comma, dash or period; the line ends before
            // that character, which begins the next line unless it is a space, dropped below. With
            // no break found the cut is hard at 80. rest[80] exists because rest is longer than 80
            // here.
            for (qsizetype i = MaxLine; i > 0 && cut < 0; --i) {
                const QChar c = rest[i];
                if (c == ' ' || c == ',' || c == '-' || c == '.') cut = i;
            }
            if (cut <= 0) cut = MaxLine;
            out << rest.left(cut);
            rest = rest.mid(cut);
            if (rest.startsWith(' ')) rest.remove(0, 1);
        } while (!rest.isEmpty());
    }
    return out.join('\n');
}

} // namespace quorvex
