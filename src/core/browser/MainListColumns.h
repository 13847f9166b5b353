#pragma once
// The two column sets of the main window's item list: disks while a catalog is shown, files
// and folders while a disk or folder is. Column i shows field i of the item texts.

#include <QString>
#include <Qt>

namespace quorvex
{

enum class TColumnAlign { Left, Right, Center };

inline Qt::Alignment AlignmentOf(TColumnAlign align)
{
    return align == TColumnAlign::Right    ? Qt::AlignRight
           : align == TColumnAlign::Center ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
}

inline constexpr int MainDiskColumnCount = 7;
inline constexpr int MainFileColumnCount = 8;

QString MainColumnTitle(bool disks, int column); // empty past the set's end
TColumnAlign MainColumnAlign(bool disks, int column);

} // namespace quorvex
