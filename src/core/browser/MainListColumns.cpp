/*
 * Gives the titles and alignments of the main list's disk and file column sets. Titles are kept in
 * arrays sized by the column counts; a column outside its set gives an empty title.
 */
#include "browser/MainListColumns.h"

namespace quorvex
{

namespace
{
const char* const DiskTitles[MainDiskColumnCount] = {"Disk Name",  "Media Type", "Volume Name",
                                                     "Capacity",   "Free Space", "Last Updated",
                                                     "Description"};
const char* const FileTitles[MainFileColumnCount] = {"Filename", "Ext",  "Size",        "Date",
                                                     "Time",     "Attr", "Description", "Category"};
} // namespace

QString MainColumnTitle(bool disks, int column)
{
    if (column < 0 || column >= (disks ? MainDiskColumnCount : MainFileColumnCount)) return {};
    return QLatin1String(disks ? DiskTitles[column] : FileTitles[column]);
}

// Disk columns 3 to 5 (capacity, free space, last updated) align right; file columns 2 to 4 (size,
// date, time) align right and 5 (attributes) centred. Every other column, including out-of-range
// ones, aligns left.
TColumnAlign MainColumnAlign(bool disks, int column)
{
    if (disks) return column >= 3 && column <= 5 ? TColumnAlign::Right : TColumnAlign::Left;
    if (column >= 2 && column <= 4) return TColumnAlign::Right;
    if (column == 5) return TColumnAlign::Center;
    return TColumnAlign::Left;
}

} // namespace quorvex
