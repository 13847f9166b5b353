/*
 * Holds and presents the rows of a comparison. Rows are added to numbered lists with Id set to
 * their place; SortByNames and DropRepeatedItems reorder or thin the lists and renumber Id to
 * match. Rows naming a catalog item take their name, size, date and path from the item. Rows of
 * disk files not in the catalog use their own Name, Size, Modified and Folder index. The remaining
 * functions turn rows into the window's list names, cell texts, sort orders, summaries and totals.
 */
#include "compare/CompareResults.h"

#include "base/Saturating.h"
#include "browser/DisplayText.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "compare/CompareBuckets.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace quorvex
{

namespace
{

struct TListNames {
    const char* Combo;
    const char* Tab;
};

// Media mode has four lists and the other mode three; NamesOf gives null outside those ranges,
// which becomes empty text.
const TListNames MediaLists[4] = {
    {"New files on media, not yet in the catalog", "New files"},
    {"Files that did not change since last cataloguing", "Same files"},
    {"Files that have changed since last cataloguing", "Changed files"},
    {"Deleted files since last cataloguing", "Deleted files"},
};

const TListNames FilesLists[3] = {
    {"Files not found in selected catalog", "New files"},
    {"Files found to be the same as in selected catalog", "Found files"},
    {"Files found in the catalog, but only matching file name", "Found, but changed"},
};

const TListNames* NamesOf(TCompareMode mode, int list)
{
    if (mode == TCompareMode::Media) return list >= 0 && list < 4 ? &MediaLists[list] : nullptr;
    return list >= 0 && list < 3 ? &FilesLists[list] : nullptr;
}

// A row without an item uses its own name, a file item its record name, and any other item its
// node's text, or empty when it has no node.
std::string_view RowNameBytes(const TCompareRow& row)
{
    if (!row.Item) return row.Name;
    if (ItemIs(row.Item, ikFile)) return AsFile(row.Item)->Name();
    return row.Item->Node ? std::string_view(row.Item->Node->Text) : std::string_view();
}

// For example, 1 gives "1 file", while 0 and 2 give "0 files" and "2 files".
QString Plural(qint64 n, const char* word)
{
    return QString::number(n) + u' ' + QString::fromLatin1(word) + (n == 1 ? "" : "s");
}

QString DateTimeText(int32_t dos)
{
    const QString date = DosDateText(dos);
    // When the date text is empty, the time is left out too.
    return date.isEmpty() ? date : date + u' ' + DosTimeText(dos);
}

} // namespace

// The same-files list does not count as a change; only new, changed and deleted files do.
bool TCompareResults::NoChanges() const
{
    return Lists[0].empty() && Lists[2].empty() && Lists[3].empty();
}

bool TCompareResults::Empty() const
{
    return std::all_of(Lists.begin(), Lists.end(), [](const auto& l) { return l.empty(); });
}

// Id is the row's place in its list when added; the returned reference lasts only until the list
// grows again.
TCompareRow& TCompareResults::AddRow(int list, TCompareRow row)
{
    auto& rows = Lists[size_t(list)];
    row.Id = uint32_t(rows.size());
    rows.push_back(std::move(row));
    return rows.back();
}

// Each row's key and name are worked out once. Ties keep their old order through the index, and
// Ids are renumbered to the new places.
void TCompareResults::SortByNames()
{
    struct TKeyed {
        TNameKey Key;
        std::string_view Name;
        uint32_t Index;
    };
    std::vector<TKeyed> keyed;
    for (auto& rows : Lists) {
        keyed.clear();
        keyed.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string_view name = RowNameBytes(rows[i]);
            keyed.push_back({NameKey(name), name, uint32_t(i)});
        }
        std::sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) {
            const int names = CompareKeyedNames(a.Key, a.Name, b.Key, b.Name);
            return names != 0 ? names < 0 : a.Index < b.Index;
        });
        std::vector<TCompareRow> sorted;
        sorted.reserve(rows.size());
        for (const TKeyed& k : keyed) {
            // Each index appears once in keyed, so no row is read after being moved from.
            sorted.push_back(std::move(rows[k.Index]));
            sorted.back().Id = uint32_t(sorted.size() - 1);
        }
        rows = std::move(sorted);
    }
}

// Keeps the first row of each item, so items A, B, A leave A, B; rows without an item are all
// kept. Ids are renumbered afterwards.
void TCompareResults::DropRepeatedItems(int list)
{
    auto& rows = Lists[size_t(list)];
    std::unordered_set<const TItemRec*> seen;
    seen.reserve(rows.size());
    const auto end = std::remove_if(rows.begin(), rows.end(), [&seen](const TCompareRow& row) {
        return row.Item && !seen.insert(row.Item).second;
    });
    rows.erase(end, rows.end());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].Id = uint32_t(i);
}

QString CompareListName(TCompareMode mode, int list)
{
    const TListNames* names = NamesOf(mode, list);
    return names ? QString::fromLatin1(names->Combo) : QString();
}

QString CompareTabName(TCompareMode mode, int list)
{
    const TListNames* names = NamesOf(mode, list);
    return names ? QString::fromLatin1(names->Tab) : QString();
}

QString CompareComboText(TCompareMode mode, int list, int count)
{
    return CompareListName(mode, list) + " (" + Plural(count, "file") + ")";
}

QString CompareTabText(TCompareMode mode, int list, int count)
{
    return "  " + CompareTabName(mode, list) + " (" + QString::number(count) + ")  ";
}

QString CompareColumnTitle(int column)
{
    static const char* const titles[CompareColumnCount] = {
        "File or Folder", "Ext", "Item Size", "Item Date", "Media Name", "Folder", "Description",
    };
    return column >= 0 && column < CompareColumnCount ? QString::fromLatin1(titles[column])
                                                      : QString();
}

bool CompareColumnRightAligned(int column)
{
    return column == ccSize || column == ccDate;
}

QString CompareRowName(const TCompareRow& row)
{
    return row.Item ? ItemName(row.Item) : DisplayText(row.Name);
}

std::string CompareRowPath(const TCompareResults& results, const TCompareRow& row)
{
    std::string folder;
    if (row.Item) {
        folder = ItemPath(row.Item, false, false);
    } else if (row.Folder >= 0 && size_t(row.Folder) < results.Folders.size()) {
        folder = results.Folders[size_t(row.Folder)].DiskPath;
    }
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder + std::string(RowNameBytes(row));
}

int64_t CompareRowSize(const TCompareRow& row)
{
    // A negative stored size counts as zero.
    if (!row.Item) return std::max<int64_t>(row.Size, 0);
    return ItemSizeBytes(row.Item);
}

int32_t CompareRowModified(const TCompareRow& row)
{
    if (!row.Item) return row.Modified;
    if (ItemIs(row.Item, ikFile)) return AsFile(row.Item)->Modified;
    if (ItemIs(row.Item, ikFolder)) return AsFolder(row.Item)->Modified;
    // Items that are neither files nor folders have no date here.
    return 0;
}

QString CompareCellText(const TCompareResults& results, const TCompareRow& row, int column,
                        bool formattedSizes, bool shortDescriptions)
{
    switch (column) {
    case ccName:
        return CompareRowName(row);
    case ccExt:
        return ExtensionOf(CompareRowName(row));
    case ccSize:
        return ListSizeText(CompareRowSize(row), formattedSizes);
    case ccDate:
        return DateTimeText(CompareRowModified(row));
    case ccMediaName:
        return row.Item ? ItemText(row.Item, fdDiskName) : QStringLiteral("(none)");
    case ccFolder:
        if (row.Item) return ItemText(row.Item, fdPath);
        // A row without an item, whose folder index lies outside Folders, gets an empty cell.
        if (row.Folder < 0 || size_t(row.Folder) >= results.Folders.size()) return {};
        return DisplayText(results.Folders[size_t(row.Folder)].Native);
    case ccDescription:
        return row.Item ? ItemText(row.Item, fdDescription, shortDescriptions) : QString();
    default:
        return {};
    }
}

void SortCompareList(const TCompareResults& results, std::vector<TCompareRow>& rows, int column,
                     int& sortColumn, bool& reversed)
{
    if (column < 0 || column >= CompareColumnCount) return;
    // Clicking the sorted column again only reverses the rows and flips reversed, whatever order
    // they are in.
    if (column == sortColumn) {
        std::reverse(rows.begin(), rows.end());
        reversed = !reversed;
        return;
    }
    sortColumn = column;
    reversed = false;
    // The description column is recorded as sorted, but the rows are left as they are.
    if (column == ccDescription) return;
    if (column == ccSize) {
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return CompareRowSize(a) < CompareRowSize(b);
        });
        return;
    }
    if (column == ccDate) {
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            // Dates compare as unsigned, so a negative value sorts after every non-negative one.
            return uint32_t(CompareRowModified(a)) < uint32_t(CompareRowModified(b));
        });
        return;
    }
    // Each text once, not once per comparison.
    std::vector<QString> texts;
    texts.reserve(rows.size());
    for (const TCompareRow& row : rows)
        texts.push_back(CompareCellText(results, row, column));
    // Sorting indexes keeps the texts matched to their rows; the stable sort leaves equal texts in
    // their present order.
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&texts](size_t a, size_t b) {
        return texts[a].compare(texts[b], Qt::CaseInsensitive) < 0;
    });
    std::vector<TCompareRow> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

QString CompareCountText(int count)
{
    return "Total files: " + QString::number(count);
}

QString CompareRowSummary(const TCompareRow& row)
{
    if (row.Item) return StatusItemText(row.Item, ItemName(row.Item));
    // A new file shows its name, "(file)" and its size, plus the date when there is one.
    QString text =
        DisplayText(row.Name) + " (file), " + FormatSize(double(std::max<int64_t>(row.Size, 0)));
    const QString date = DosDateText(row.Modified);
    if (!date.isEmpty()) text += ", " + date;
    return text;
}

QString CompareTotalsText(const std::vector<const TCompareRow*>& rows, bool selected)
{
    int64_t sum = 0;
    // Saturating adds keep a huge total from overflowing.
    for (const TCompareRow* row : rows)
        sum = SaturatingAdd(sum, CompareRowSize(*row));
    return QString(selected ? "Selected: " : "Total: ") + Plural(qint64(rows.size()), "file") +
           ", " + FormatSize(double(sum));
}

} // namespace quorvex
