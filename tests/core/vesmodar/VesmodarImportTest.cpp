// Importing databases of the older DOS cataloguer: the selection check, the catalog built
// from the hand-made fixture, the messages for missing files, and damaged databases.

#include "TempDir.h"

#include "base/MediaTypes.h"
#include "catalog/CatalogReader.h"
#include "catalog/CatalogWriter.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "catalog/WriteTarget.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "vesmodar/VesmodarCheck.h"
#include "vesmodar/VesmodarFiles.h"
#include "vesmodar/VesmodarImport.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Each fixture is a base name under this folder, with one file per extension.
const std::string Fixtures = std::string(QUORVEX_FIXTURES) + "/vesmodar/";
// The four files of one database; the lower-case and damage tests go through them in turn.
const char* const Extensions[] = {".DSK", ".FIL", ".CMT", ".FDS"};

// CR and LF become visible \r and \n, so a multi-line description stays on one dump line and
// prints readably on failure.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// One line per item: path, kind and flags, the figures that matter, the description.
void DumpNode(TTreeNode* node, const std::string& path, std::vector<std::string>& lines)
{
    std::ostringstream line;
    TItemRec* rec = node->Data;
    // The marks that loading and saving add are left out.
    const int loaded = ifFilesLinked | (AsDisk(rec) ? ifDescribedFiles : 0);
    line << path << " kind=" << (rec->KindFlags & ~loaded);
    // The capacity is divided by CurrencyScale to give whole bytes, as in cap=1228800 below.
    if (auto* d = AsDisk(rec))
        line << " type=" << int(d->MediaType) << " fs=" << d->FileSystem
             << " files=" << d->TotalFiles << "/" << d->FileCount << " folders=" << d->TotalFolders
             << " members=" << d->TotalArchiveMembers << " date=" << d->Catalogued
             << " cap=" << DiskSize(d, TDiskSizeKind::Capacity) / CurrencyScale
             << " desc=" << Escaped(d->Description.View());
    if (auto* f = AsFolder(rec))
        line << " attr=" << int(f->Attr) << " total=" << f->TotalSize / CurrencyScale
             << " files=" << f->FileCount << " desc=" << Escaped(f->Description.View());
    lines.push_back(line.str());
    // Files hang in a chain from rec->Next and are dumped right after their node's line and before
    // its child nodes. Their kind flags are not masked.
    for (TFileRec* f = rec->Next; f; f = f->Next)
        lines.push_back(path + "/" + std::string(f->Name()) +
                        " kind=" + std::to_string(f->KindFlags) +
                        " attr=" + std::to_string(f->Attr) + " size=" + std::to_string(f->Size) +
                        " desc=" + Escaped(f->Description.View()));
    for (const auto& child : node->Children())
        DumpNode(child.get(), path + "/" + child->Text, lines);
}

// Dump starts at the disks, so the catalog itself gives no line.
std::vector<std::string> Dump(TTreeNode* catalog)
{
    std::vector<std::string> lines;
    for (const auto& disk : catalog->Children())
        DumpNode(disk.get(), disk->Text, lines);
    return lines;
}

// A catalog read back has each disk's subfolders loaded before it is dumped, so its dump can be
// set beside the imported tree's.
void LoadAll(TTreeNode* catalog)
{
    for (const auto& disk : catalog->Children())
        LoadSubfolders(disk.get(), true, true);
}

class VesmodarImport : public ::testing::Test
{
protected:
    // The fixture's files copied under base (all four unless told otherwise).
    std::string Copy(const std::string& fixture,
                     std::vector<std::string> exts = {".DSK", ".FIL", ".CMT", ".FDS"})
    {
        // The base is the fixture name inside the temp dir. A later Copy of the same fixture
        // overwrites those files, and files from an earlier Copy that it doesn't list stay in
        // place.
        const std::string base = dir.Path(fixture);
        for (const std::string& ext : exts)
            WriteFileBytes(base + ext, ReadFileBytes(Fixtures + fixture + ext));
        return base;
    }
    // Each prompt becomes "Caption: Text", so whole messages can be compared as one string.
    std::vector<QString> Messages() const
    {
        std::vector<QString> texts;
        for (const TPromptMessage& m : prompt.Shown)
            texts.push_back(m.Caption + ": " + m.Text);
        return texts;
    }

    TTempDir dir;
    TScriptedPrompt prompt;
    TRecordingProgress progress;
    // Prompt and progress are declared first so they exist when the workspace is built with
    // pointers to them. Every message and wait window then goes to objects the tests can inspect.
    TWorkspace workspace{{.Prompt = &prompt, .Progress = &progress}};
};

TEST_F(VesmodarImport, SelectionCheckNamesTitleAndDiskCount)
{
    const std::string sample = Copy("sample");
    const std::string two = Copy("two", {".DSK", ".CMT"});
    const std::string odd = Copy("odd", {".DSK", ".CMT"});
    // This copies two.DSK again, and then builds base "twox": a 39-byte zero .DSK with no .CMT.
    // The check calls it invalid rather than not a database.
    const std::string noCmt = Copy("two", {".DSK"}) + "x";
    WriteFileBytes(noCmt + ".DSK", std::string(39, '\0'));
    const std::string badLine = dir.Path("bad");
    WriteFileBytes(badLine + ".DSK", std::string(39, '\0'));
    // A comment line whose leading field is not a number makes the files not count as a database.
    WriteFileBytes(badLine + ".CMT", "\xeb T\r\nabcd  not a number\r\n");
    const std::string longLine = dir.Path("long");
    WriteFileBytes(longLine + ".DSK", std::string(39, '\0'));
    // A comment line of 260 characters after its number is rejected.
    WriteFileBytes(longLine + ".CMT", "\xeb T\r\n   1  " + std::string(260, 'x') + "\r\n");
    const std::string lateLine = dir.Path("late");
    WriteFileBytes(lateLine + ".DSK", std::string(39, '\0'));
    std::string late = "\xeb Late\r\n";
    // The bad line comes only after more than 1030 bytes of good lines, and the check still
    // passes. Lines that far in are not examined, and the title "Late" is still read.
    while (late.size() < 1030)
        late += "   1  comment\r\n";
    WriteFileBytes(lateLine + ".CMT", late + "xx  past the window\r\n");

    const struct {
        std::string Dsk;
        bool Valid;
        const char* Title;
        const char* Disks;
    } cases[] = {
        {sample + ".DSK", true, "My Old Catalog", "Disks in database: 4"},
        {two + ".DSK", true, "Two disks", "Disks in database: 2"},
        {odd + ".DSK", false, "(not Vesmodar database)", ""},
        {noCmt + ".DSK", false, "(invalid Vesmodar database)", ""},
        {badLine + ".DSK", false, "(not Vesmodar database)", ""},
        {longLine + ".DSK", false, "(not Vesmodar database)", ""},
        {lateLine + ".DSK", true, "Late", "Disks in database: 1"},
        {"", false, "(no database selected)", ""},
    };
    for (const auto& c : cases) {
        const TVesmodarCheck check = CheckVesmodarDatabase(c.Dsk);
        EXPECT_EQ(check.Valid, c.Valid) << c.Dsk;
        EXPECT_EQ(check.Title, QString::fromUtf8(c.Title)) << c.Dsk;
        EXPECT_EQ(check.DisksText, QString::fromUtf8(c.Disks)) << c.Dsk;
    }
}

// Three fields decide the media type: disk number, medium byte and total size. For number 1 and
// medium 2, the size chooses between DD, HD and EHD 3.5" floppies. Medium bit 5 gives a CD-ROM
// whatever the number or size. Medium 3 alone with number 256 gives a hard disk. Number 256 with
// medium 1 is still an HD 5.25" floppy. Medium 4 is unknown.
TEST(VesmodarMediaTypes, KindBitsCapacityAndClass)
{
    const struct {
        int16_t Number;
        uint8_t Medium;
        int32_t Total;
        uint8_t Type;
    } cases[] = {
        {1, 0, 368640, mtFloppy525DD},    {1, 1, 1228800, mtFloppy525HD},
        {1, 2, 737280, mtFloppy35DD},     {1, 2, 1457664, mtFloppy35HD},
        {1, 2, 2949120, mtFloppy35EHD},   {1, 3 | (1 << 5), 650000000, mtCDROM},
        {256, 3, 20000000, mtHardDisk},   {256, 3 | (1 << 5), 0, mtCDROM},
        {256, 1, 1228800, mtFloppy525HD}, {5, 4, 20000000, mtUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VesmodarMediaType(c.Number, c.Medium, c.Total), c.Type)
            << c.Number << " " << int(c.Medium) << " " << c.Total;
}

// What a view of the tree hears: each insertion with what the new node holds by then.
struct TInsertions : TTreeObserver {
    std::vector<std::string> Seen;
    void BeforeInsert(TTreeNode*, int) override {}
    void AfterInsert(TTreeNode* node) override
    {
        // The child count is recorded at insertion time, so a node inserted before its children
        // would show a smaller number.
        Seen.push_back(node->Text + " with " + std::to_string(node->Count()));
    }
    void BeforeRemove(TTreeNode*) override {}
    void AfterRemove(TTreeNode*, int) override {}
};

TEST_F(VesmodarImport, BuildsDisksFoldersArchivesAndDescriptions)
{
    // The view hears of the catalog once, whole, not of every folder as it comes.
    TInsertions view;
    // The observer is attached only for the import, so the tree walk below records nothing.
    workspace.Tree().Observer = &view;
    TTreeNode* cat = ImportVesmodar(workspace, Copy("sample"));
    workspace.Tree().Observer = nullptr;
    ASSERT_TRUE(cat);
    // A single insertion of the catalog with all 4 disks means the tree was built apart and
    // attached whole.
    EXPECT_EQ(view.Seen, std::vector<std::string>{"My Old Catalog with 4"});
    std::vector<TTreeNode*> nodes{cat};
    // Every node reached from the catalog must point at the workspace tree, the one it was
    // attached to.
    while (!nodes.empty()) {
        TTreeNode* n = nodes.back();
        nodes.pop_back();
        EXPECT_EQ(n->Tree(), &workspace.Tree()) << n->Text;
        for (const auto& child : n->Children())
            nodes.push_back(child.get());
    }
    EXPECT_TRUE(prompt.Shown.empty());
    EXPECT_EQ(cat->Text, "My Old Catalog");
    auto* catRec = static_cast<TCatalogRec*>(cat->Data);
    // The imported catalog is marked modified and has no file name yet.
    EXPECT_EQ(catRec->Modified, 1);
    EXPECT_TRUE(catRec->FileName.empty());
    EXPECT_EQ(catRec->CurrentFormat, 1);

    // Names written in capitals by the DOS program appear with only a leading capital, while
    // Mixed.Txt keeps its case. The expected capacities are the sizes rounded up to a multiple of
    // 512: 650000000 gives 650000384, and 20000000 gives 20000256.
    const std::vector<std::string> expected = {
        "First floppy kind=35 type=1 fs=FAT files=5/2 folders=1 members=3 date=34529 cap=1228800 "
        "desc=Café floppy",
        "First floppy/B.txt kind=1 attr=1 size=200 desc=",
        "First floppy/Mixed.Txt kind=1 attr=0 size=50 desc=Mixed case",
        "First floppy/Docs kind=10 attr=16 total=100 files=1 desc=Documents folder",
        "First floppy/Docs/A.txt kind=1 attr=32 size=100 desc=About A",
        "First floppy/Games.zip kind=18 attr=32 total=5000 files=2 desc=Games archive\\r\\nsecond "
        "line",
        "First floppy/Games.zip/M1.exe kind=17 attr=0 size=3000 desc=",
        "First floppy/Games.zip/M2.dat kind=17 attr=0 size=4000 desc=",
        "First floppy/Tools.arj kind=26 attr=0 total=700 files=1 desc=",
        "First floppy/Tools.arj/T1.com kind=17 attr=0 size=900 desc=Tool one",
        "Small kind=35 type=7 fs=FAT files=1/1 folders=0 members=0 date=34529 cap=1457664 desc=",
        "Small/Readme.txt kind=1 attr=0 size=10 desc=Read me first",
        "(unknown) kind=35 type=10 fs=CDFS files=1/0 folders=1 members=0 date=34529 cap=650000384 "
        "desc=CD of pictures",
        "(unknown)/Photos kind=2 attr=16 total=123456 files=1 desc=",
        "(unknown)/Photos/P1.jpg kind=1 attr=0 size=123456 desc=",
        "HARD DISK kind=35 type=5 fs=FAT files=0/0 folders=0 members=0 date=36161 cap=20000256 "
        "desc=",
    };
    const std::vector<std::string> got = Dump(cat);
    EXPECT_EQ(got, expected);

    // Whatever the import made, the catalog file format holds and gives back.
    const std::string file = dir.Path("imported.ctf");
    {
        // The writer lives in its own scope and is closed before the file is read back.
        TFileWriter out(file);
        WriteCatalog(cat, out);
        out.Close();
    }
    TWorkspace other;
    // A separate workspace reads the file, so the reopened tree shares nothing with the imported
    // one.
    TTreeNode* reopened = ReadCatalogFile(other.Tree(), file);
    ASSERT_TRUE(reopened);
    LoadAll(reopened);
    EXPECT_EQ(Dump(reopened), expected);
}

TEST_F(VesmodarImport, ShowsWaitWindowAndClearsIt)
{
    ASSERT_TRUE(ImportVesmodar(workspace, Copy("sample")));
    EXPECT_FALSE(progress.WaitExists());
    EXPECT_TRUE(progress.StatusIdle());
    const std::vector<QString> expected = {"wait:Importing Vesmodar database...",
                                           "status:Importing Vesmodar database, please wait..."};
    // Only the first two log entries are compared; the later ones are not checked.
    EXPECT_EQ(std::vector<QString>(progress.Log.begin(), progress.Log.begin() + 2), expected);
}

TEST_F(VesmodarImport, MissingFilesEndAsTheirKindSays)
{
    // Without the file list the disks stay and the user is told; comments and descriptions
    // are optional; without the disk list nothing is made.
    TTreeNode* cat = ImportVesmodar(workspace, Copy("sample", {".DSK", ".CMT"}));
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->Count(), 4);
    EXPECT_EQ(Messages(), std::vector<QString>{"Problem: Can't open Vesmodar catalog file!"});
    prompt.Shown.clear();

    // With no .CMT there is no title, so the catalog gets the default name.
    cat = ImportVesmodar(workspace, Copy("two", {".DSK"}));
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->Text, "Vesmodar Catalog");
    EXPECT_EQ(cat->Count(), 2);
    prompt.Shown.clear();

    const int before = workspace.Tree().Count();
    // With no files at all, the result is null, the tree is unchanged, and there is one error
    // prompt and no wait window left behind.
    EXPECT_FALSE(ImportVesmodar(workspace, dir.Path("none")));
    EXPECT_EQ(workspace.Tree().Count(), before);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Error);
    EXPECT_FALSE(progress.WaitExists());
}

// A .FIL record as the DOS program wrote it.
std::string FileRecord(int16_t disk, const std::string& name, int32_t size, uint8_t attr)
{
    std::string r(20, '\0');
    r[0] = char(disk & 0xFF);
    r[1] = char((disk >> 8) & 0xFF);
    r[2] = char(name.size());
    r.replace(3, name.size(), name);
    for (int i = 0; i < 4; ++i)
        r[size_t(15 + i)] = char((size >> (8 * i)) & 0xFF);
    r[19] = char(attr);
    return r;
}

TEST_F(VesmodarImport, FolderInsideArchiveClosesBackIntoIt)
{
    const std::string base = Copy("two", {".DSK", ".CMT"});
    // PACK.ZIP opens and SUB opens inside it. The first ".." closes SUB, so AFTER.TXT lands in the
    // archive. The second ".." closes the archive, so ROOT.TXT lands at the disk root. The third
    // ".." comes at the root and leaves no trace.
    WriteFileBytes(base + ".FIL",
                   FileRecord(1, "PACK.ZIP", 900, 64) + FileRecord(1, "SUB", 0, 16) +
                       FileRecord(1, "IN.TXT", 10, 0) + FileRecord(1, "..", 0, 16) +
                       FileRecord(1, "AFTER.TXT", 20, 0) + FileRecord(1, "..", 0, 16) +
                       FileRecord(1, "ROOT.TXT", 30, 0) + FileRecord(1, "..", 0, 16));
    TTreeNode* cat = ImportVesmodar(workspace, base);
    ASSERT_TRUE(cat);
    // Sub inside the archive gets kind 18, the archive's kind, while Docs in the sample outside
    // any archive gets 10. Root.txt is listed first because a node's files are dumped before its
    // children.
    const std::vector<std::string> expected = {
        "A kind=35 type=0 fs=FAT files=2/1 folders=0 members=2 date=34529 cap=368640 desc=",
        "A/Root.txt kind=1 attr=0 size=30 desc=",
        "A/Pack.zip kind=18 attr=0 total=900 files=1 desc=",
        "A/Pack.zip/After.txt kind=17 attr=0 size=20 desc=",
        "A/Pack.zip/Sub kind=18 attr=16 total=0 files=1 desc=",
        "A/Pack.zip/Sub/In.txt kind=17 attr=0 size=10 desc=",
        "B kind=35 type=2 fs=FAT files=0/0 folders=0 members=0 date=34529 cap=737280 desc=",
    };
    EXPECT_EQ(Dump(cat), expected);
}

// A description the DOS program could not have written costs that description, not the
// database: the rest is imported and the user is told how many were passed over.
TEST_F(VesmodarImport, OverlongDescriptionsAreSkippedAndTold)
{
    // A 6-byte header with the disk number's low byte at offset 0 and the entry number's low byte
    // at 2, then the text and CRLF.
    auto record = [](int16_t disk, int32_t entry, const std::string& text) {
        std::string r(6, '\0');
        r[0] = char(disk);
        r[2] = char(entry);
        return r + text + "\r\n";
    };
    const std::string longText(256, 'x');
    std::string lateComments = "\xeb Title\r\n";
    while (lateComments.size() < 1100)
        lateComments += "   2  short\r\n";
    const struct {
        std::string Fds;
        std::string Cmt; // empty: the sample's
        const char* Message;
    } cases[] = {
        {record(1, 2, "About A") + record(1, 1, longText) + record(1, 9, "Tool one"), "",
         "Vesmodar Import: One description in the Vesmodar database is longer than 255 "
         "characters and was not imported."},
        {record(1, 1, longText) + record(1, 2, "About A") + record(1, 5, longText + "yy") +
             record(1, 9, "Tool one"),
         lateComments + "   1  " + longText + "\r\n",
         "Vesmodar Import: 3 descriptions in the Vesmodar database are longer than 255 "
         "characters and were not imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        prompt.Shown.clear();
        const std::string base = Copy("sample", {".DSK", ".FIL", ".CMT"});
        WriteFileBytes(base + ".FDS", c.Fds);
        if (!c.Cmt.empty()) WriteFileBytes(base + ".CMT", c.Cmt);
        TTreeNode* cat = ImportVesmodar(workspace, base);
        ASSERT_TRUE(cat);
        EXPECT_EQ(Messages(), std::vector<QString>{QString::fromUtf8(c.Message)});
        EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Warning);
        EXPECT_FALSE(progress.WaitExists());
        const std::vector<std::string> lines = Dump(cat);
        auto line = [&](const std::string& start) {
            for (const std::string& l : lines)
                if (l.rfind(start, 0) == 0) return l;
            return std::string();
        };
        // Entry 1 is too long in both cases, and the Docs folder is the one left without a
        // description.
        EXPECT_EQ(line("First floppy/Docs kind"), "First floppy/Docs kind=10 attr=16 total=100 "
                                                  "files=1 desc=");
        EXPECT_EQ(line("First floppy/Docs/A.txt"),
                  "First floppy/Docs/A.txt kind=1 attr=32 size=100 desc=About A");
        EXPECT_EQ(line("First floppy/Tools.arj/T1.com"),
                  "First floppy/Tools.arj/T1.com kind=17 attr=0 size=900 desc=Tool one");
        // Small's description "short" appears only when the rewritten comments file supplies it.
        EXPECT_EQ(line("Small kind").find("desc=short") != std::string::npos, !c.Cmt.empty());
    }
}

// Whatever comment line the selection check lets pass, the import reads the same disk
// number from it.
TEST_F(VesmodarImport, CommentLinesTheCheckPassesDescribeTheirDisk)
{
    // Padded, left-aligned, plus-signed and zero-led numbers must all attach the comment to disk
    // 7, the catalog's third disk.
    for (const char* line : {"   7  CD of pictures", "7     CD of pictures", " 7    CD of pictures",
                             "+7    CD of pictures", "0007  CD of pictures"}) {
        SCOPED_TRACE(line);
        const std::string base = Copy("sample");
        WriteFileBytes(base + ".CMT", std::string("\xeb Title\r\n") + line + "\r\n");
        ASSERT_TRUE(CheckVesmodarDatabase(base + ".DSK").Valid);
        TTreeNode* cat = ImportVesmodar(workspace, base);
        ASSERT_TRUE(cat);
        ASSERT_EQ(cat->Count(), 4);
        EXPECT_EQ(static_cast<TDiskRec*>(cat->Child(2)->Data)->Description.View(),
                  "CD of pictures");
    }
}

TEST_F(VesmodarImport, RefusedWhileSearchRuns)
{
    // While a search runs, the import is refused with a message and nothing is added.
    workspace.Catalogs().Search.Running = true;
    EXPECT_FALSE(ImportVesmodar(workspace, Copy("sample")));
    workspace.Catalogs().Search.Running = false;
    EXPECT_EQ(workspace.Tree().Count(), 0);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_TRUE(prompt.Shown[0].Text.contains("search is in progress"));
}

TEST_F(VesmodarImport, LowerCaseFileNamesAreFound)
{
    const std::string base = dir.Path("lower");
    // Each extension is written in lower case, and the import must still find all four files.
    for (const char* ext : Extensions)
        WriteFileBytes(base + QString::fromLatin1(ext).toLower().toStdString(),
                       ReadFileBytes(Fixtures + "sample" + ext));
    TTreeNode* cat = ImportVesmodar(workspace, base);
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->Text, "My Old Catalog");
    EXPECT_TRUE(prompt.Shown.empty());
}

// xorshift64*, fixed seed: the same damage on every run.
uint64_t NextRandom(uint64_t& s)
{
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return s * 0x2545F4914F6CDD1DULL;
}

std::string Mutate(std::string b, uint64_t& s)
{
    // One to three edits, each at a random position. An edit either overwrites a byte, sets up to
    // four bytes to 0xFF, truncates, inserts up to 39 copies of one byte, or flips a single bit.
    // Editing stops once the text is empty.
    const int edits = 1 + int(NextRandom(s) % 3);
    for (int e = 0; e < edits && !b.empty(); ++e) {
        const size_t at = NextRandom(s) % b.size();
        switch (NextRandom(s) % 5) {
        case 0:
            b[at] = char(NextRandom(s));
            break;
        case 1: // a length or count made huge
            for (size_t i = at; i < std::min(b.size(), at + 4); ++i)
                b[i] = '\xff';
            break;
        case 2:
            b.resize(at);
            break;
        case 3:
            b.insert(at, std::string(size_t(NextRandom(s) % 40), char(NextRandom(s))));
            break;
        default:
            b[at] = char(b[at] ^ (1 << (NextRandom(s) % 8)));
            break;
        }
    }
    return b;
}

// Every outcome of a damaged database is a message or a whole catalog, never a crash; a
// catalog that comes out can be saved and read back, and nothing is left when it fails.
TEST_F(VesmodarImport, DamagedDatabasesEndCleanly)
{
    // The seed is carried through all four files, so every variant differs and the sequence is the
    // same on each run.
    uint64_t seed = 0x9E3779B97F4A7C15ULL;
    int failures = 0, imports = 0;
    for (const char* damaged : Extensions) {
        const std::string original = ReadFileBytes(Fixtures + "sample" + damaged);
        std::vector<std::string> variants;
        // Every prefix in steps of 3, the empty one included, and then 100 random mutations.
        for (size_t cut = 0; cut < original.size(); cut += 3)
            variants.push_back(original.substr(0, cut));
        for (int i = 0; i < 100; ++i)
            variants.push_back(Mutate(original, seed));
        for (const std::string& bytes : variants) {
            // Copy first restores all four good files, so each variant damages exactly one.
            const std::string base = Copy("sample");
            WriteFileBytes(base + damaged, bytes);
            prompt.Shown.clear();
            const int before = workspace.Tree().Count();
            TTreeNode* cat = ImportVesmodar(workspace, base);
            EXPECT_FALSE(progress.WaitExists());
            // On failure the tree count is unchanged and exactly one error prompt was shown.
            if (!cat) {
                ++failures;
                EXPECT_EQ(workspace.Tree().Count(), before);
                ASSERT_EQ(prompt.Shown.size(), 1u);
                EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Error);
                continue;
            }
            ++imports;
            EXPECT_TRUE(static_cast<TCatalogRec*>(cat->Data)->FileName.empty());
            std::ostringstream out;
            const std::string file = dir.Path("damaged.ctf");
            {
                TFileWriter writer(file);
                WriteCatalog(cat, writer);
                writer.Close();
            }
            TWorkspace other;
            TTreeNode* reopened = ReadCatalogFile(other.Tree(), file);
            ASSERT_TRUE(reopened);
            LoadAll(reopened);
            EXPECT_EQ(Dump(reopened), Dump(cat));
            // Each imported catalog is deleted so the next iteration starts from the same tree
            // count.
            workspace.Tree().Delete(cat);
        }
    }
    // Both outcomes must occur, so the variants reach both the failing and the succeeding path.
    EXPECT_GT(failures, 0);
    EXPECT_GT(imports, 0);
}

} // namespace
