/*
 * Produces a tab-separated text listing of a catalog tree. DumpCatalog loads every part of the
 * tree, writes one catalog line, and then for each disk writes a disk line, its root files and its
 * folders. Each folder line is followed by that folder's files and then by its sub-folders. TLine
 * builds one line by appending to a shared output string: the constructor writes the kind and the
 * escaped name, each chained call adds a key=value pair, and the destructor ends the line. Every
 * value passes through DumpEscaped, so a tab or line break inside the data cannot split a field or
 * a line.
 */
#include "catalog/CatalogDump.h"

#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

#include <cinttypes>
#include <cstdio>

namespace quorvex
{

// Control characters (tab and line breaks among them) become \xNN, so every item stays on
// one line and fields stay apart; backslashes are kept, as they separate path parts.
std::string DumpEscaped(std::string_view s)
{
    // This reserves only the plain size; each escaped byte grows the output by three more, because
    // one byte becomes four ("a\tb" becomes "a\x09b").
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // Bytes from 0x80 up pass unchanged, so multi-byte UTF-8 text stays as it is; only bytes
        // below 0x20 and DEL are escaped.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

namespace
{

// The line ends when the object is destroyed, so it is meant to be used as a temporary chained in
// one expression: the newline is then written at the semicolon. A named TLine would end its line
// only at scope exit, after any lines written in between.
class TLine
{
public:
    TLine(std::string& out, const char* kind, std::string_view name) : m_out(out)
    {
        m_out += kind;
        m_out += '\t';
        m_out += DumpEscaped(name);
    }
    ~TLine() { m_out += '\n'; }
    TLine& Field(const char* key, std::string_view value)
    {
        m_out += '\t';
        m_out += key;
        m_out += '=';
        m_out += DumpEscaped(value);
        return *this;
    }
    TLine& Num(const char* key, int64_t v) { return Field(key, std::to_string(v)); }
    TLine& Hex(const char* key, uint32_t v, int digits = 2)
    {
        char buf[16];
        // The width comes from digits, and PRIX32 gives upper-case hex. For example, digits 8 and
        // value 0x1F write "0x0000001F". The 16-byte buffer holds "0x", eight digits and the
        // terminator.
        std::snprintf(buf, sizeof buf, "0x%0*" PRIX32, digits, v);
        return Field(key, buf);
    }
    TLine& Real(const char* key, double v)
    {
        char buf[40];
        // %.10g writes at most ten significant digits and drops trailing zeros, so 45000.5 is
        // written as "45000.5".
        std::snprintf(buf, sizeof buf, "%.10g", v);
        return Field(key, buf);
    }

private:
    std::string& m_out;
};

// Walks the file chain that starts at owner->Next. The root "\\" is not doubled: "a.txt" under
// "\\" gives "\\a.txt", and under "\\docs" it gives "\\docs\\a.txt".
void DumpFiles(std::string& out, TItemRec* owner, const std::string& folderPath)
{
    for (TFileRec* f = owner->Next; f; f = f->Next) {
        const std::string path =
            (folderPath == "\\" ? folderPath : folderPath + "\\") + std::string(f->Name());
        // The ifFilesLinked bit is masked out of the kind, so it never shows in the listing. Time
        // stamps are cast to uint32 and printed as eight hex digits, so a negative value appears
        // in two's complement rather than with a minus sign.
        TLine(out, "file", path)
            .Hex("kind", f->KindFlags & ~ifFilesLinked)
            .Hex("attr", f->Attr)
            .Hex("created", static_cast<uint32_t>(f->Created), 8)
            .Hex("modified", static_cast<uint32_t>(f->Modified), 8)
            .Hex("accessed", static_cast<uint32_t>(f->Accessed), 8)
            .Num("size", f->Size)
            .Hex("category", f->CategoryByte)
            .Field("description", f->Description.View());
    }
}

// Pre-order walk: the folder line, then its files, then each child at depth + 1. The folders
// directly under a disk are at depth 1.
void DumpFolder(std::string& out, TTreeNode* node, int depth)
{
    auto* f = AsFolder(node->Data);
    // This path is also the prefix that DumpFiles puts before each file name.
    const std::string path = ItemPath(f, true, false);
    TLine(out, "folder", path)
        .Num("depth", depth)
        .Hex("kind", f->KindFlags & ~ifFilesLinked)
        .Num("files", f->FileCount)
        .Num("filesOffset", f->FilesOffset)
        .Num("filesLength", f->FilesLength)
        .Num("descBytes", f->FileDescBytes)
        .Num("totalSize", f->TotalSize)
        .Hex("attr", f->Attr)
        .Hex("created", static_cast<uint32_t>(f->Created), 8)
        .Hex("modified", static_cast<uint32_t>(f->Modified), 8)
        .Hex("accessed", static_cast<uint32_t>(f->Accessed), 8)
        .Num("reserved57", f->Reserved57)
        .Hex("category", f->CategoryByte)
        .Field("description", f->Description.View());
    DumpFiles(out, f, path);
    for (int i = 0; i < node->Count(); ++i)
        DumpFolder(out, node->Child(i), depth + 1);
}

void DumpDisk(std::string& out, TTreeNode* node)
{
    auto* d = AsDisk(node->Data);
    // The disk line is named after the tree node's text.
    TLine(out, "disk", node->Text)
        .Hex("kind", d->KindFlags & ~ifFilesLinked)
        .Num("recordOffset", d->RecordOffset)
        .Num("recordLength", d->RecordLength)
        .Num("folderIndexOffset", d->FolderIndexOffset)
        .Num("filesOffset", d->FilesOffset)
        .Num("filesLength", d->FilesLength)
        .Num("files", d->FileCount)
        .Num("descBytes", d->FileDescBytes)
        .Num("mediaType", d->MediaType)
        .Hex("scanFlags", d->ScanFlags)
        .Num("bytesPerSector", d->BytesPerSector)
        .Num("sectorsPerCluster", d->SectorsPerCluster)
        .Num("maxNameLength", d->MaxNameLength)
        .Num("totalFiles", d->TotalFiles)
        .Num("totalArchiveMembers", d->TotalArchiveMembers)
        .Num("totalFolders", d->TotalFolders)
        .Num("totalClusters", d->TotalClusters)
        .Num("freeClusters", d->FreeClusters)
        .Num("otherClusters", d->OtherClusters)
        .Real("catalogued", d->Catalogued)
        .Hex("serial", d->SerialNumber, 8)
        .Num("reserved91", d->Reserved91)
        .Field("label", d->VolumeLabel)
        .Field("fileSystem", d->FileSystem)
        .Field("virtualRoot", d->VirtualRootPath.View())
        .Field("description", d->Description.View());
    // A disk's root files are listed under "\\", before any of its folders.
    DumpFiles(out, d, "\\");
    for (int i = 0; i < node->Count(); ++i)
        DumpFolder(out, node->Child(i), 1);
}

} // namespace

std::string DumpCatalog(TTreeNode* catNode)
{
    // Loads every part first, so that the walk below sees the whole tree.
    LoadEverything(catNode);
    auto* cat = AsCatalog(catNode->Data);
    std::string out;
    {
        std::string categories;
        // Joined as number:name and separated by "|", in the map's iteration order. For example,
        // 3→"Music" and 5→"Docs" give "3:Music|5:Docs".
        for (const auto& [name, number] : cat->Categories)
            categories += (categories.empty() ? "" : "|") + std::to_string(number) + ":" + name;
        std::string flags;
        for (size_t i = 0; i < cat->FlagNames.size(); ++i)
            flags += (i ? "|" : "") + cat->FlagNames[i].Str();
        // The enclosing block only limits how long the joined texts live. The catalog line itself
        // ends at its semicolon, before any disk line is written.
        TLine(out, "catalog", catNode->Text)
            .Num("format", cat->CurrentFormat)
            .Num("modified", cat->Modified)
            .Num("disks", catNode->Count())
            .Field("categories", categories)
            .Field("flags", flags)
            .Field("description", cat->Description.View());
    }
    for (int i = 0; i < catNode->Count(); ++i)
        DumpDisk(out, catNode->Child(i));
    return out;
}

} // namespace quorvex
