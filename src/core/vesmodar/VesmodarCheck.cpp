/*
 * Decides whether a .DSK file and its companion .CMT comment file form a database, and reports the
 * title and disk count. LookAtComments checks the start of the comment file line by line.
 * CheckVesmodarDatabase adds the .DSK size test and turns the outcome into the texts shown.
 */
#include "vesmodar/VesmodarCheck.h"

#include "archive/ZipNames.h"
#include "scan/DescriptionText.h"
#include "vesmodar/VesmodarFiles.h"

#include <QFileInfo>

#include <cstdio>

namespace quorvex
{

namespace
{

constexpr size_t CheckedBytes = 1024;
constexpr size_t MaxLine = 255;

enum class TCmtLook { Unreadable, Invalid, NoTitle, Valid };

// The complete lines among the first 1024 bytes of the comment file.
TCmtLook LookAtComments(const std::string& path, std::string& title)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return TCmtLook::Unreadable;
    char buf[CheckedBytes];
    const size_t n = std::fread(buf, 1, sizeof buf, f);
    // Reading one more byte tells whether the window held the whole file; EOF means nothing lies
    // beyond the n bytes.
    const bool wholeFile = std::fgetc(f) == EOF;
    std::fclose(f);
    bool found = false;
    size_t pos = 0;
    while (pos < n) {
        size_t end = pos;
        while (end < n && buf[end] != '\r')
            ++end;
        // A line cut off by the 1024-byte window is not judged, unless the file ends there.
        if (end == n && !wholeFile) {
            if (end - pos > MaxLine) return TCmtLook::Invalid;
            break;
        }
        const std::string line(buf + pos, end - pos);
        // A CR as the window's last byte makes pos pass n, which ends the loop.
        pos = end + 2; // CR and the byte after it
        if (line.size() > MaxLine) return TCmtLook::Invalid;
        if (!line.empty() && static_cast<unsigned char>(line[0]) == VesmodarTitleMark) {
            // The title starts two bytes after the mark, so a title line of one or two bytes gives
            // an empty title.
            title = line.size() > 2 ? line.substr(2) : std::string();
            found = true;
            continue;
        }
        // The import reads the disk number the same way, so a line passed here is used there.
        int disk;
        // Every other line, an empty one included, must be at least 4 bytes and carry a disk
        // number, so a blank line makes the file invalid.
        if (line.size() < 4 || !VesmodarCommentDisk(line, disk)) return TCmtLook::Invalid;
    }
    return found ? TCmtLook::Valid : TCmtLook::NoTitle;
}

} // namespace

std::string VesmodarBaseOf(const std::string& dskPath)
{
    const size_t slash = dskPath.rfind('/');
    const size_t dot = dskPath.rfind('.');
    // A dot before the last slash belongs to a folder, so /a.b/db stays whole while /x/DB.DSK
    // gives /x/DB.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return dskPath;
    return dskPath.substr(0, dot);
}

TVesmodarCheck CheckVesmodarDatabase(const std::string& dskPath)
{
    TVesmodarCheck check;
    if (dskPath.empty()) {
        check.Title = QStringLiteral("(no database selected)");
        return check;
    }
    const std::string base = VesmodarBaseOf(dskPath);
    std::string title;
    const TCmtLook look = LookAtComments(VesmodarFilePath(base, ".CMT"), title);
    if (look == TCmtLook::Unreadable) {
        check.Title = QStringLiteral("(invalid Vesmodar database)");
        return check;
    }
    const QFileInfo dsk(QString::fromLocal8Bit(dskPath.c_str()));
    // The .DSK file must hold whole records: a size of three records plus one byte fails, while an
    // empty file passes with 0 disks.
    if (look != TCmtLook::Valid || !dsk.isFile() || dsk.size() % VesmodarDiskRecordSize != 0) {
        check.Title = QStringLiteral("(not Vesmodar database)");
        return check;
    }
    check.Valid = true;
    check.Title = QString::fromStdString(TrimDescriptionLines(Cp437ToUtf8(title)));
    check.Disks = int(dsk.size() / VesmodarDiskRecordSize);
    check.DisksText = QStringLiteral("Disks in database: ") + QString::number(check.Disks);
    return check;
}

} // namespace quorvex
