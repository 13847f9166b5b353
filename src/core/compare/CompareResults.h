#pragma once
// The result lists of a comparison, shared by "Compare to Media" (four lists: new, same,
// changed and deleted files) and "Compare Files to Catalog" (three: not found, found, found
// but changed): their rows, names, column texts, sorting and status texts.

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvex
{

struct TItemRec;

enum class TCompareMode { Media, Files };

// A row of a list: a catalogued file (or archive file) with what was found for it, or a file
// found only on the medium (list 0).
struct TCompareRow {
    TItemRec* Item = nullptr; // null: a new file
    std::string Name;         // new file: its name as found, after the name case rule
    int32_t Folder = -1;      // new file: its index in the folder list
    int64_t Size = -1;        // as found; -1 when nothing was found (a deleted file)
    int32_t Modified = 0;     // as found, DOS packed
    uint8_t Attr = 0;         // as found
    int16_t Icon = -1;        // new file: its picture in the shared icon list, once shown
    uint32_t Id = 0;          // fixed for the row's life, so a selection survives sorting
};

// A folder in which new files were found.
struct TCompareFolder {
    std::string Native;   // the folder on the file system, with a trailing "/"
    std::string DiskPath; // the same folder inside the disk, "\" separated ("\" for the root)
};

enum TCompareColumn {
    ccName = 0,
    ccExt = 1,
    ccSize = 2,
    ccDate = 3,
    ccMediaName = 4,
    ccFolder = 5,
    ccDescription = 6,
};
inline constexpr int CompareColumnCount = 7;

class TCompareResults
{
public:
    explicit TCompareResults(TCompareMode mode = TCompareMode::Media) : Mode(mode) {}

    TCompareMode Mode;
    std::array<std::vector<TCompareRow>, 4> Lists;
    std::vector<TCompareFolder> Folders;
    // Folders of the medium that could not be read, as paths inside the disk: the catalogued
    // files below them are in no list.
    std::vector<std::string> UnreadableFolders;
    bool DeletedPassStarted = false;

    int ListCount() const { return Mode == TCompareMode::Media ? 4 : 3; }
    int Count(int list) const { return int(Lists[size_t(list)].size()); }
    // Nothing new, changed or deleted (the medium is as catalogued).
    bool NoChanges() const;
    bool Empty() const;

    TCompareRow& AddRow(int list, TCompareRow row);
    // Sorts the lists by name the way the buckets are (ASCII letters without case).
    void SortByNames();
    // Keeps the first row of each catalogued item that several files found.
    void DropRepeatedItems(int list);
};

// "New files on media, not yet in the catalog", ... and "New files", ...
QString CompareListName(TCompareMode mode, int list);
QString CompareTabName(TCompareMode mode, int list);
// The name + " (3 files)"; the tab "  New files (3)  ".
QString CompareComboText(TCompareMode mode, int list, int count);
QString CompareTabText(TCompareMode mode, int list, int count);

QString CompareColumnTitle(int column);
bool CompareColumnRightAligned(int column);
QString CompareRowName(const TCompareRow& row);
// The row's file inside its disk, "\" separated: "\Docs\Readme.txt".
std::string CompareRowPath(const TCompareResults& results, const TCompareRow& row);
int64_t CompareRowSize(const TCompareRow& row);     // catalogued size, or as found for new files
int32_t CompareRowModified(const TCompareRow& row); // likewise
// Reports ask with shortDescriptions false.
QString CompareCellText(const TCompareResults& results, const TCompareRow& row, int column,
                        bool formattedSizes = true, bool shortDescriptions = true);

// A click on a column header: reverses the list when it is sorted by that column already,
// otherwise sorts it stably by size (2), date and time (3), not at all (6) or the column's
// text without case. sortColumn and reversed follow (sortColumn -1: in no column's order).
void SortCompareList(const TCompareResults& results, std::vector<TCompareRow>& rows, int column,
                     int& sortColumn, bool& reversed);

// Status panels: "Total files: 12"; the row's summary; "Selected: 2 files, 1.5 kB".
QString CompareCountText(int count);
QString CompareRowSummary(const TCompareRow& row);
QString CompareTotalsText(const std::vector<const TCompareRow*>& rows, bool selected);

} // namespace quorvex
