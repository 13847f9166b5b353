#pragma once
// Description files found on media: FILE_ID.DIZ, DESCRIPT.ION and FILES.BBS, and where their
// texts go in the catalog.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex
{

struct TItemRec;
class TWorkspace;

// The file names as they are written on media.
inline constexpr std::string_view FileIdDizName = "FILE_ID.DIZ";
inline constexpr std::string_view FilesBbsName = "FILES.BBS";
inline constexpr std::string_view DescriptIonName = "DESCRIPT.ION";

// A description list larger than this is no list made for a medium: a scan reads only this
// much of it.
inline constexpr size_t MaxListFileSize = 64u * 1024 * 1024;

// The cleaned text of a FILE_ID.DIZ (at most 4095 bytes read, up to the first zero byte);
// empty when it cannot be read.
std::string ReadFileIdDiz(const std::string& filePath);

// One entry of a description list file: the name it describes, the text as the scanner stores
// it (wrapped and cleaned), and the lines of the file it is made of (indices, in file order).
struct TDescEntry {
    std::string Name;
    std::string Text;
    std::vector<size_t> Lines;
};

// A list file cut into lines at each LF: Raw holds every line's bytes as they are in the file,
// its line end included; Text the same without the line end (LF, CR LF).
struct TListLines {
    std::vector<std::string_view> Raw;
    std::vector<std::string_view> Text;
};
TListLines SplitListLines(std::string_view bytes);

// The entries of a DESCRIPT.ION, in file order; entries whose text comes out empty are left
// out. lineLimit 0 = unlimited.
std::vector<TDescEntry> ParseDescriptIon(const std::vector<std::string_view>& lines, int lineLimit);
// The entries of a FILES.BBS, in file order, the same way. Besides the classic layout, an entry
// may begin with its name in double quotes alone on a line (names with blanks or longer than
// the 12-column name field), its text following on continuation lines.
std::vector<TDescEntry> ParseFilesBbs(const std::vector<std::string_view>& lines, int lineLimit);

// The same read from a file (at most about MaxListFileSize of it); false in readable when the file
// cannot be opened.
std::vector<TDescEntry> ReadDescriptIonEntries(const std::string& filePath, int lineLimit,
                                               bool* readable = nullptr);
std::vector<TDescEntry> ReadFilesBbsEntries(const std::string& filePath, int lineLimit,
                                            bool* readable = nullptr);

// Applies a DESCRIPT.ION to the files chained from owner and to the child nodes of its
// node. lineLimit 0 = unlimited.
void ApplyDescriptIon(TItemRec* owner, const std::string& filePath, bool replace, int lineLimit);
// Applies a FILES.BBS the same way.
void ApplyFilesBbs(TItemRec* owner, const std::string& filePath, int lineLimit);

// Gives a file, folder or disk record the text when it has no description.
bool SetDescriptionIfEmpty(TItemRec* item, std::string_view text);

// Takes a description file out of an archive into the temporary folder and returns the
// copy's path; empty when it could not be taken out.
std::string TakeOutOfArchive(TWorkspace& workspace, int archiveKind, const std::string& archivePath,
                             const std::string& memberName);

} // namespace quorvex
