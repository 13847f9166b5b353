#pragma once
// The quick look the selection dialog takes at a chosen .DSK file: the database title from
// the start of its comment file and the number of disks.

#include <QString>

#include <string>

namespace quorvex
{

struct TVesmodarCheck {
    bool Valid = false;
    QString Title;     // the title, or why the file is not usable
    QString DisksText; // "Disks in database: n", empty when not valid
    int Disks = 0;
};

// dskPath: the chosen .DSK file; empty when none is selected.
TVesmodarCheck CheckVesmodarDatabase(const std::string& dskPath);

// The database's base name: the .DSK path without its extension.
std::string VesmodarBaseOf(const std::string& dskPath);

} // namespace quorvex
