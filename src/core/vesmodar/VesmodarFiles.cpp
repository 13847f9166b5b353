/*
 * Reads the four files of the DOS cataloguer's database into plain records, and supplies the
 * helpers the import uses on them. Each reader opens its file through a read-ahead stream and
 * refuses a file above 1 GiB before reading anything. Any length, count or size that cannot fit
 * becomes an EVesmodarDamaged whose message names only the file, not its folder. The fixed-record
 * readers (.DSK, .FIL) need the size to be a whole number of records. The line readers (.CMT,
 * .FDS) split on CR through ReadLine and pass over lines longer than 255 characters instead of
 * failing.
 */
#include "vesmodar/VesmodarFiles.h"

#include "base/ByteOrder.h"
#include "base/MediaTypes.h"
#include "catalog/ReadAheadStream.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace quorvex
{

namespace
{

constexpr int32_t StreamBuffer = 0x8000;
// The DOS program kept its comment and description lines in 255-character strings.
constexpr size_t MaxLine = 255;
// No real database comes near this; a larger file is not one.
constexpr int64_t MaxFileSize = int64_t(1) << 30;

std::string FileLabel(const std::string& path)
{
    return QFileInfo(QString::fromLocal8Bit(path.c_str())).fileName().toStdString();
}

[[noreturn]] void Damaged(const std::string& path, const std::string& why)
{
    throw EVesmodarDamaged(FileLabel(path) + ": " + why);
}

int64_t CheckedSize(TReadAheadStream& in, const std::string& path)
{
    const int64_t size = in.Size();
    if (size < 0 || size > MaxFileSize) Damaged(path, "the file is too large");
    return size;
}

// A length-prefixed string of at most max characters from a fixed field.
std::string ShortString(const unsigned char* field, size_t max, const std::string& path,
                        int64_t record, const char* what)
{
    // The first byte of the field is the length and the characters follow it. A disk name with a
    // length byte of 25 fails here rather than reading past its 20 characters, and the record
    // number in the message counts from 1.
    const size_t len = field[0];
    if (len > max)
        Damaged(path, "record " + std::to_string(record + 1) + ": " + what + " of " +
                          std::to_string(len) + " characters in a field of " + std::to_string(max));
    return std::string(reinterpret_cast<const char*>(field + 1), len);
}

// Reads bytes up to the next CR, keeping at most `limit` of them; tooLong tells that there
// were more. False at the end of the file before any byte.
bool ReadLine(TReadAheadStream& in, std::string& line, bool& endedByCr, bool& tooLong, size_t limit)
{
    line.clear();
    endedByCr = false;
    tooLong = false;
    unsigned char c;
    bool any = false;
    while (in.Read(&c, 1) == 1) {
        any = true;
        if (c == '\r') {
            endedByCr = true;
            unsigned char lf;
            in.Read(&lf, 1); // the byte after CR is skipped, whatever it is
            return true;
        }
        // Bytes past the limit are still consumed up to the CR, so the stream stops at the next
        // line and only this one is lost.
        if (line.size() >= limit)
            tooLong = true;
        else
            line += char(c);
    }
    return any;
}

} // namespace

std::vector<TVesmodarDisk> ReadVesmodarDisks(const std::string& path)
{
    TReadAheadStream in(path, StreamBuffer);
    const int64_t size = CheckedSize(in, path);
    if (size % VesmodarDiskRecordSize != 0)
        Damaged(path, "its size is not a whole number of disk records");
    std::vector<TVesmodarDisk> disks;
    disks.reserve(size_t(size / VesmodarDiskRecordSize));
    unsigned char r[VesmodarDiskRecordSize];
    for (int64_t i = 0; i < size / VesmodarDiskRecordSize; ++i) {
        if (in.Read(r, sizeof r) != int32_t(sizeof r)) Damaged(path, "the file could not be read");
        TVesmodarDisk d;
        // Offsets: number at 0, total at 2, free at 6, medium at 14, the name's length byte at 15
        // with up to 20 characters after it, then day, month and year at 36 to 38. Bytes 10 to 13
        // are not read.
        d.Number = int16_t(GetU16(r));
        d.TotalBytes = int32_t(GetU32(r + 2));
        d.FreeBytes = int32_t(GetU32(r + 6));
        d.Medium = r[14];
        d.Name = ShortString(r + 15, 20, path, i, "disk name");
        d.Day = r[36];
        d.Month = r[37];
        d.Year = r[38];
        disks.push_back(std::move(d));
    }
    return disks;
}

std::vector<TVesmodarEntry> ReadVesmodarEntries(const std::string& path)
{
    TReadAheadStream in(path, StreamBuffer);
    const int64_t size = CheckedSize(in, path);
    if (size % VesmodarFileRecordSize != 0)
        Damaged(path, "its size is not a whole number of file records");
    std::vector<TVesmodarEntry> entries;
    entries.reserve(size_t(size / VesmodarFileRecordSize));
    unsigned char r[VesmodarFileRecordSize];
    for (int64_t i = 0; i < size / VesmodarFileRecordSize; ++i) {
        if (in.Read(r, sizeof r) != int32_t(sizeof r)) Damaged(path, "the file could not be read");
        TVesmodarEntry e;
        e.Disk = int16_t(GetU16(r));
        // The name's length byte sits at offset 2 and its 12 characters run up to the size at 15.
        // A record with an empty name makes the whole file damaged.
        e.Name = ShortString(r + 2, 12, path, i, "name");
        e.Size = int32_t(GetU32(r + 15));
        e.Attr = r[19];
        if (e.Name.empty()) Damaged(path, "record " + std::to_string(i + 1) + " has no name");
        entries.push_back(std::move(e));
    }
    return entries;
}

TVesmodarComments ReadVesmodarComments(const std::string& path)
{
    TReadAheadStream in(path, StreamBuffer);
    CheckedSize(in, path);
    TVesmodarComments result;
    std::string line;
    bool cr, tooLong;
    while (ReadLine(in, line, cr, tooLong, MaxLine)) {
        // The DOS program never wrote such a line; it costs the line, not the database.
        if (tooLong) {
            ++result.TooLong;
            continue;
        }
        // The mark and the character after it are dropped, so a line of one or two bytes gives an
        // empty title. A later title line replaces an earlier one.
        if (!line.empty() && static_cast<unsigned char>(line[0]) == VesmodarTitleMark) {
            result.HasTitle = true;
            result.Title = line.size() > 2 ? line.substr(2) : std::string();
            continue;
        }
        // The text starts at index 6, after the four-character number and two more characters.
        // Several lines may name the same disk, and each one is kept.
        int number;
        // Lines that do not begin with a disk number say nothing the import could use.
        if (line.size() >= 7 && VesmodarCommentDisk(line, number))
            result.Disks.push_back({number, line.substr(6)});
    }
    return result;
}

TVesmodarDescriptions ReadVesmodarDescriptions(const std::string& path)
{
    TReadAheadStream in(path, StreamBuffer);
    const int64_t size = CheckedSize(in, path);
    TVesmodarDescriptions result;
    unsigned char head[6];
    // Each record is a 6-byte head (disk number, then the entry's position) and one line. A read
    // of 0 bytes is the clean end; 1 to 5 bytes means a cut-off record.
    for (int32_t got; (got = in.Read(head, sizeof head)) != 0;) {
        if (got != int32_t(sizeof head)) Damaged(path, "the file ends inside a description record");
        TVesmodarDescription d;
        d.Disk = int16_t(GetU16(head));
        d.Entry = int32_t(GetU32(head + 2));
        std::string line;
        bool cr, tooLong;
        ReadLine(in, line, cr, tooLong, MaxLine);
        // Only the last record may lack its CR. A line without one that stops before the end of
        // the file means the read failed.
        if (!cr && in.Position() < size) Damaged(path, "the file could not be read");
        // One description the DOS program could not have written is passed over; the
        // records after it are whole.
        if (tooLong) {
            ++result.TooLong;
            continue;
        }
        // Each NUL in the stored line becomes a CR LF break in Text.
        for (const char c : line) {
            if (c == '\0')
                d.Text += "\r\n";
            else
                d.Text += c;
        }
        result.Records.push_back(std::move(d));
    }
    return result;
}

bool VesmodarCommentDisk(const std::string& line, int& disk)
{
    // Examples: "  -7" trims to "-7" and gives -7. "7 x " trims to "7 x" and fails on the blank.
    // Four blanks leave nothing and fail. With at most four digits, v cannot overflow.
    const std::string head = line.substr(0, 4);
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t first = 0, last = head.size();
    while (first < last && blank(head[first]))
        ++first;
    while (last > first && blank(head[last - 1]))
        --last;
    bool negative = false;
    if (first < last && (head[first] == '-' || head[first] == '+')) negative = head[first++] == '-';
    if (first == last) return false;
    int v = 0;
    for (size_t i = first; i < last; ++i) {
        if (head[i] < '0' || head[i] > '9') return false;
        v = v * 10 + (head[i] - '0');
    }
    disk = negative ? -v : v;
    return true;
}

uint8_t VesmodarMediaType(int16_t diskNumber, uint8_t medium, int32_t totalBytes)
{
    // The default stays only when no branch below matches. Kind wins over class: medium 0x22 has
    // kind 2 and class 1, so it gives a floppy type by size, not CD-ROM.
    uint8_t type = (diskNumber & 0xFF) == 0 ? mtHardDisk : mtUnknown;
    const int kind = medium & 0x1F;
    const int cls = medium >> 5;
    if (kind <= 1)
        type = totalBytes < 614400 ? mtFloppy525DD : mtFloppy525HD;
    else if (kind == 2)
        type = totalBytes < 921600    ? mtFloppy35DD
               : totalBytes < 2048000 ? mtFloppy35HD
                                      : mtFloppy35EHD;
    else if (cls == 1)
        type = mtCDROM;
    return type;
}

std::string VesmodarFilePath(const std::string& base, const std::string& ext)
{
    const std::string exact = base + ext;
    const QFileInfo info(QString::fromLocal8Bit(exact.c_str()));
    // The exact name comes first. Otherwise the scan also takes in hidden and system files, and
    // among names that differ only in case, the first one listed wins.
    if (info.exists()) return exact;
    const QDir dir = info.absoluteDir();
    const QString wanted = info.fileName();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name).toLocal8Bit().toStdString();
    // When nothing matches, the exact path still comes back, so the caller's open fails on the
    // name it asked for.
    return exact;
}

} // namespace quorvex
