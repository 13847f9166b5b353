/*
 * Drives the disk scanner end to end over a real folder tree built by the ScanTest fixture and
 * compares the catalog it builds, saves and reopens with expected dumps. The cases cover how names
 * are cased, which folders are left out, how archives become folder nodes holding their members,
 * how description sources are ranked, how cluster counts and progress bases are derived, and how
 * refused, vanished or failing folders and media either leave an empty record or roll the whole
 * scan back. Cases that need mount rights skip themselves without them. Plain tests check the
 * name-case rule and the DOS time conversion alone.
 */
#include "ScanTestSupport.h"

#include "../archive/HandBuilt.h"

#include "base/ArchiveErrors.h"
#include "catalog/CatalogOpener.h"
#include "platform/FolderReader.h"
#include "scan/NameCase.h"

#include <filesystem>
#include <set>
#include <ftw.h>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// A medium with everything the scan treats in its own way.
class DiskScanTest : public ScanTest
{
protected:
    // Puts one example of each special case on the medium: names in all cases, a hidden file and
    // folder, a trash folder, a FIFO, files dated outside the DOS time range, every description
    // source, archive fixtures and a symlink. StampFolders runs last because adding entries to a
    // folder changes its times.
    void MakeTree()
    {
        File("README.TXT", "Top readme.\n");
        File("MixedCase.TXT", "mixed");
        File("lower.txt", "lower");
        File("My Long Name.txt", "long");
        File(".hidden", "hidden file");
        Folder(".HIDDIR");
        File(".HIDDIR/INSIDE.TXT", "never seen");
        Folder("RECYCLED");
        File("RECYCLED/GONE.TXT", "deleted");
        // The FIFO is recorded as an empty file with an attribute of its own, as the dump shows.
        ASSERT_EQ(mkfifo(At("PIPE").c_str(), 0644), 0);
        SetTimes(At("PIPE"), FixedTime);
        // Both out-of-range times are saved as modified 0 in the dump.
        File("OLD1979.TXT", "old", 283996800);  // 1979-01-01
        File("NEW2100.TXT", "new", 4107542400); // 2100-03-01
        File("FILE_ID.DIZ", "Disk text\r\n");
        // A quoted name may hold spaces; readme.txt still matches README.TXT, and lower.txt, with
        // no text after its name, gets an empty description.
        File("DESCRIPT.ION",
             "\"My Long Name.txt\" A text file\r\nreadme.txt   Read me first\r\nlower.txt\r\n"
             "SUB From the descript file\r\n");
        Fixture("docs.zip", "DOCS.ZIP");
        Fixture("data.tar", "DATA.TAR");
        Fixture("notes.txt.gz", "notes.txt.gz");
        Fixture("comment.zip", "comment.zip");
        Folder("SUB");
        File("SUB/FILE_ID.DIZ", "Sub folder text");
        // Only folders named like the trash are left out; a file of that name stays.
        File("SUB/Recycled", "a file of that name is kept");
        Folder("BBS");
        // The indented second line continues FOO.ZIP's entry and is joined to it with CR LF.
        File("BBS/FILES.BBS",
             "FOO.ZIP     First line\r\n            second line\r\nBAR.TXT     Bar text\r\n");
        // Named like an archive but not one: it stays a plain file and is not reported as damaged.
        File("BBS/FOO.ZIP", "not an archive at all");
        File("BBS/BAR.TXT", "bar");
        Folder("EMPTY");
        ASSERT_EQ(symlink("SUB", At("LINK").c_str()), 0); // recorded, never followed
        SetTimes(At("LINK"), FixedTime);
        StampFolders({"SUB", "BBS", "EMPTY", "RECYCLED", ".HIDDIR"});
    }
};

// "@" stands for the time every entry of the tree was given.
const char* const ExpectedTree[] = {
    "disk\tMedium"
    "\tkind=0x2B\tfiles=10\tdescBytes=44\tmediaType=5\tscanFlags=0x01\tbytesPerSector="
    "512\tsectorsPerCluster=16\tmaxNameLength=255\ttotalFiles=19\ttotalArchiveMembers="
    "6\ttotalFolders=3\ttotalClusters=50000\tfreeClusters=20000\totherClusters=0\tserial="
    "0x1A2B3C4D\treserved91=0\tlabel=Medium\tfileSystem=FAT\tvirtualRoot=\tdescription=Disk text",
    "file\t\\Bbs\\Bar.txt\tkind=0x01\tattr=0x20\tmodified=@\tsize=3\tcategory=0x00\tdescription="
    "Bar text",
    "file\t\\Bbs\\Files.bbs\tkind=0x01\tattr=0x20\tmodified=@\tsize=71\tcategory="
    "0x00\tdescription=",
    "file\t\\Bbs\\Foo.zip\tkind=0x01\tattr=0x20\tmodified=@\tsize=21\tcategory=0x00\tdescription="
    "First line\\x0d\\x0asecond line",
    "file\t\\Data.tar\\DOCS\\READ.ME\tkind=0x11\tattr=0x00\tcreated=0x00001564\tmodified="
    "0x52CF528F\taccessed=0x00000009\tsize=9\tcategory=0x00\tdescription=",
    "file\t\\Descript.ion\tkind=0x01\tattr=0x20\tmodified=@\tsize=99\tcategory=0x00\tdescription=",
    "file\t\\Docs.zip\\DOCS\\READ.ME\tkind=0x11\tattr=0x00\tcreated=0x314130BF\tmodified="
    "0x52CF528F\taccessed=0x00000009\tsize=9\tcategory=0x00\tdescription=",
    "file\t\\Docs.zip\\FILE_ID.DIZ\tkind=0x11\tattr=0x00\tcreated=0x1AB9D27F\tmodified="
    "0x52CF528F\taccessed=0x0000001F\tsize=31\tcategory=0x00\tdescription=",
    "file\t\\Docs.zip\\README.TXT\tkind=0x11\tattr=0x00\tcreated=0x075FFC23\tmodified="
    "0x52CF528F\taccessed=0x0000000C\tsize=12\tcategory=0x00\tdescription=member note",
    "file\t\\File_id.diz\tkind=0x01\tattr=0x20\tmodified=@\tsize=11\tcategory=0x00\tdescription=",
    "file\t\\Link\tkind=0x01\tattr=0x20\tmodified=@\tsize=3\tcategory=0x00\tdescription=",
    "file\t\\MixedCase.TXT\tkind=0x01\tattr=0x20\tmodified=@\tsize=5\tcategory=0x00\tdescription=",
    "file\t\\My Long "
    "Name.txt\tkind=0x01\tattr=0x20\tmodified=@\tsize=4\tcategory=0x00\tdescription=A text file",
    "file\t\\New2100.txt\tkind=0x01\tattr=0x20\tmodified=0x00000000\tsize=3\tcategory="
    "0x00\tdescription=",
    "file\t\\Old1979.txt\tkind=0x01\tattr=0x20\tmodified=0x00000000\tsize=3\tcategory="
    "0x00\tdescription=",
    "file\t\\Pipe\tkind=0x01\tattr=0x04\tmodified=@\tsize=0\tcategory=0x00\tdescription=",
    "file\t\\Readme.txt\tkind=0x01\tattr=0x20\tmodified=@\tsize=12\tcategory=0x00\tdescription="
    "Read me first",
    "file\t\\Sub\\File_id.diz\tkind=0x01\tattr=0x20\tmodified=@\tsize=15\tcategory="
    "0x00\tdescription=",
    "file\t\\Sub\\Recycled\tkind=0x01\tattr=0x20\tmodified=@\tsize=27\tcategory=0x00\tdescription=",
    "file\t\\comment.zip\\README.TXT\tkind=0x11\tattr=0x00\tcreated=0x075FFC23\tmodified="
    "0x52CF528F\taccessed=0x0000000C\tsize=12\tcategory=0x00\tdescription=",
    "file\t\\lower.txt\tkind=0x01\tattr=0x20\tmodified=@\tsize=5\tcategory=0x00\tdescription=",
    "file\t\\notes.txt.gz\\notes.txt\tkind=0x11\tattr=0x20\tcreated=0x075FFC23\tmodified="
    "0x52CF528F\taccessed=0x00000022\tsize=12\tcategory=0x00\tdescription=",
    "folder\t\\Bbs\tdepth=1\tkind=0x0A\tfiles=3\tdescBytes=37\ttotalSize=950000\tattr="
    "0x10\tmodified=@\treserved57=0\tcategory=0x00\tdescription=",
    "folder\t\\Data.tar\tdepth=1\tkind=0x12\tfiles=1\tdescBytes=2\ttotalSize=102400000\tattr="
    "0x20\tmodified=@\treserved57=0\tcategory=0x00\tdescription=",
    "folder\t\\Docs.zip\tdepth=1\tkind=0x1A\tfiles=3\tdescBytes=17\ttotalSize=3940000\tattr="
    "0x20\tmodified=@\treserved57=0\tcategory=0x00\tdescription=The docs archive\\x0d\\x0asecond "
    "line",
    "folder\t\\Empty\tdepth=1\tkind=0x02\tfiles=0\tdescBytes=0\ttotalSize=0\tattr=0x10\tmodified=@"
    "\treserved57=0\tcategory=0x00\tdescription=",
    "folder\t\\Sub\tdepth=1\tkind=0x02\tfiles=2\tdescBytes=4\ttotalSize=420000\tattr="
    "0x10\tmodified=@\treserved57=0\tcategory=0x00\tdescription=Sub folder text",
    "folder\t\\comment.zip\tdepth=1\tkind=0x12\tfiles=1\tdescBytes=2\ttotalSize=1420000\tattr="
    "0x20\tmodified=@\treserved57=0\tcategory=0x00\tdescription=Comment only",
    "folder\t\\notes.txt.gz\tdepth=1\tkind=0x12\tfiles=1\tdescBytes=2\ttotalSize=420000\tattr="
    "0x20\tmodified=@\treserved57=0\tcategory=0x00\tdescription=",
};

// Every file list of a scanned disk lies in one block of its own, holding just its records.
void ExpectListsInOneBlockEach(TTreeNode* node)
{
    // Only a node whose record heads a file chain is checked: every record of the chain must lie
    // in the block found from the first one, and the block's count must equal the chain's length,
    // so no list is split over blocks or shares one.
    if (TItemRec* rec = node->Data; rec->Next) {
        EXPECT_TRUE(ItemIs(rec, ifFilesLinked)) << node->Text;
        const TFileBlock* block = TFileBlock::Of(FileBlockOf(rec)->get());
        ASSERT_TRUE(block) << node->Text;
        uint32_t count = 0;
        for (const TFileRec* f = rec->Next; f; f = f->Next, ++count)
            EXPECT_TRUE(block->Holds(f)) << node->Text << "\\" << f->Name();
        EXPECT_EQ(count, block->Count) << node->Text;
    }
    for (const auto& child : node->Children())
        ExpectListsInOneBlockEach(child.get());
}

} // namespace

TEST_F(DiskScanTest, TreeSavedAndReopenedHoldsExactlyTheExpectedItems)
{
    MakeTree();
    const TScanResult result = Run(TScanOptions{});
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
    ASSERT_EQ(catalog->Count(), 1);
    EXPECT_EQ(result.NewDisk, catalog->Child(0));
    // The catalog is marked modified, and the new disk dirty, once a scan adds a disk.
    EXPECT_EQ(static_cast<TCatalogRec*>(catalog->Data)->Modified, 1);
    auto* disk = static_cast<TDiskRec*>(result.NewDisk->Data);
    EXPECT_EQ(disk->Dirty, 1);
    // 30000 clusters in use, 19 of them (8 KiB each) taken by the scanned files.
    EXPECT_EQ(disk->OtherClusters, 30000 - 19);
    EXPECT_TRUE(result.UnreadableFolders.empty());
    EXPECT_TRUE(result.DamagedArchives.empty()) << "a file only named like an archive is no news";

    std::vector<std::string> expected;
    char dos[16];
    std::snprintf(dos, sizeof dos, "0x%08X", uint32_t(FixedDos));
    // Each line has at most one "@", replaced by the fixed DOS time in the dump's hex form;
    // sorting lets the table be written in any order.
    for (std::string line : ExpectedTree) {
        const size_t at = line.find('@');
        if (at != std::string::npos) line.replace(at, 1, dos);
        expected.push_back(line);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SavedDump(), expected);
}

// Folders read ahead by other threads give the catalog the walk alone gives, byte for byte,
// whatever the order in which the readers get to the folders.
TEST_F(DiskScanTest, ReadingAheadSavesTheSameBytes)
{
    MakeTree();
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 5; ++b) {
            const std::string folder = "DEEP/A" + std::to_string(a) + "/b" + std::to_string(b);
            Folder(folder + "/c/d");
            for (int f = 0; f < 7; ++f)
                File(folder + "/FILE" + std::to_string(f) + ".TXT", std::string(size_t(f), 'x'));
            File(folder + "/c/d/leaf.txt", "leaf");
        }
    Folder("DEEP/.hidden/x");
    Folder("DEEP/Recycled/x");
    std::vector<std::string> saved;
    // Zero threads means the walk alone reads every folder; the other counts read folders ahead.
    for (const int threads : {0, 1, 2, 3}) {
        SCOPED_TRACE(threads);
        // Reading a file or a folder may have set its last access to now.
        nftw(
            root.c_str(),
            [](const char* path, const struct stat*, int, FTW*) {
                // Every entry, links included (AT_SYMLINK_NOFOLLOW, FTW_PHYS), is reset to the
                // fixed time before each run so no access time moved by an earlier run reaches the
                // saved bytes.
                const timespec times[2] = {{time_t(FixedTime), 0}, {time_t(FixedTime), 0}};
                return utimensat(AT_FDCWD, path, times, AT_SYMLINK_NOFOLLOW);
            },
            16, FTW_DEPTH | FTW_PHYS);
        TScanRequest request;
        request.Catalog = catalog;
        request.Drive = "fx";
        request.ReadAheadThreads = threads;
        const TScanResult result = Scan(workspace, request, TScanOptions{});
        ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
        ExpectListsInOneBlockEach(result.NewDisk);
        // Set to the same value in every run so the comparison covers only what the scan found.
        static_cast<TDiskRec*>(result.NewDisk->Data)->Catalogued = 46000;
        const std::string file = dir.Path("threads" + std::to_string(threads) + ".ctf");
        {
            TFileWriter out(file);
            WriteCatalog(catalog, out);
            out.Close();
        }
        saved.push_back(ReadFileBytes(file));
        // Removing the new disk leaves the catalog empty for the next run, so each saved file
        // holds one disk.
        DeleteItemNode(result.NewDisk);
    }
    for (size_t i = 1; i < saved.size(); ++i)
        EXPECT_TRUE(saved[i] == saved[0]) << "read ahead by " << i << " threads";
    // Guards against every run saving an almost empty catalog and still comparing equal.
    EXPECT_GT(saved[0].size(), 5000u);
}

TEST_F(DiskScanTest, DescriptIonAboveFileIdDizReplacesWhatTheDizFilesGave)
{
    MakeTree();
    using S = TDescSource;
    // Only the order with DESCRIPT.ION at the top gives Sub the text from the root's DESCRIPT.ION;
    // the other two orders keep the text of SUB's own FILE_ID.DIZ.
    const struct {
        TDescSourceOrder Order;
        const char* Sub;
    } cases[] = {
        {{S::FileIdDiz, S::FilesBbs, S::DescriptIon, S::ArchiveComment}, "Sub folder text"},
        {{S::DescriptIon, S::FileIdDiz, S::FilesBbs, S::ArchiveComment}, "From the descript file"},
        {{S::ArchiveComment, S::DescriptIon, S::FileIdDiz, S::FilesBbs}, "Sub folder text"},
    };
    for (const auto& c : cases) {
        TScanOptions options;
        options.ImportDescList = c.Order;
        const TScanResult result = Run(options);
        ASSERT_EQ(result.Outcome, TScanOutcome::Finished);
        TTreeNode* sub = nullptr;
        for (const auto& child : result.NewDisk->Children())
            if (child->Text == "Sub") sub = child.get();
        ASSERT_TRUE(sub);
        EXPECT_EQ(static_cast<TFolderRec*>(sub->Data)->Description.Str(), c.Sub);
        DeleteItemNode(result.NewDisk);
    }
}

// The archive holds file_id.diz in lower case: taken out under that name, it is found all the
// same.
TEST_F(DiskScanTest, DescriptionFileOfAnyLetterCaseTakenOutOfTheArchive)
{
    Fixture("lower.zip", "LOWER.ZIP");
    const TScanResult result = Run(TScanOptions{});
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
    // The single archive is the disk's only child node, and its folder record takes the text of
    // the lower-case file_id.diz.
    ASSERT_EQ(result.NewDisk->Count(), 1);
    EXPECT_EQ(static_cast<TFolderRec*>(result.NewDisk->Child(0)->Data)->Description.Str(),
              "Lower case name");
}

TEST_F(DiskScanTest, DescriptionFilesTakenOutOfArchives)
{
    Fixture("docs.zip", "DOCS.ZIP");
    TScanOptions options;
    std::vector<std::string> asked;
    // The callback gets the archive kind, the archive path and the member name and returns the
    // path of a copy it wrote; the scanner reads that copy and then deletes it.
    options.TakeOut = [&](int kind, const std::string& archive, const std::string& member) {
        EXPECT_EQ(kind, akZIP);
        asked.push_back(archive.substr(archive.rfind('/') + 1) + ":" + member);
        const std::string copy = dir.Path("out-" + member);
        WriteFileBytes(copy, "Text of the DIZ\r\n");
        return copy;
    };
    TScanResult result = Run(options);
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished);
    // Of docs.zip's members only FILE_ID.DIZ is asked for.
    EXPECT_EQ(asked, std::vector<std::string>{"DOCS.ZIP:FILE_ID.DIZ"});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.Path("out-FILE_ID.DIZ"))))
        << "the copy is removed";
    ASSERT_EQ(result.NewDisk->Count(), 1);
    // The comment ranks below FILE_ID.DIZ and does not replace its text.
    EXPECT_EQ(static_cast<TFolderRec*>(result.NewDisk->Child(0)->Data)->Description.Str(),
              "Text of the DIZ");
    DeleteItemNode(result.NewDisk);

    // Each archive's text goes to its own record among the folder's other files.
    File("FIRST.TXT", "first");
    Fixture("docs.zip", "MORE.ZIP");
    File("LAST.TXT", "last");
    // With ArchiveDescOnly, archives are read only for their descriptions: they stay plain files
    // carrying the text and add no members.
    options.ArchiveDescOnly = true;
    result = Run(options);
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished);
    EXPECT_EQ(result.NewDisk->Count(), 0) << "the archives are plain files";
    int files = 0;
    for (const TFileRec* file = result.NewDisk->Data->Next; file; file = file->Next, ++files) {
        const bool archive = file->Name() == "Docs.zip" || file->Name() == "More.zip";
        EXPECT_EQ(file->Description.Str(), archive ? "Text of the DIZ" : "") << file->Name();
    }
    // FIRST.TXT, Docs.zip, More.zip and LAST.TXT, each once in the folder's chain.
    EXPECT_EQ(files, 4);
    EXPECT_EQ(static_cast<TDiskRec*>(result.NewDisk->Data)->TotalArchiveMembers, 0);
    DeleteItemNode(result.NewDisk);

    // Without a description source there is nothing to read them for: the archives are listed.
    options.ImportDizCheck = options.ImportBBSCheck = options.Import4DOSCheck = false;
    options.ImportCommentCheck = false;
    result = Run(options);
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished);
    // Two copies of docs.zip with three members each give 6.
    EXPECT_EQ(static_cast<TDiskRec*>(result.NewDisk->Data)->TotalArchiveMembers, 6);
}

TEST_F(DiskScanTest, CapacityFromTheScannedClusters)
{
    File("A.BIN", std::string(20000, 'a')); // 3 clusters of 8 KiB
    // Each row gives the total and free clusters the drive reports, an optional virtual root and
    // what the disk record must hold. In the first row other clusters are the 30000 in use less
    // the 3 that A.BIN takes; in the third the walk finds more than the volume holds, so the
    // record is marked compressed and keeps no free or other clusters.
    const struct {
        int64_t Total, Free;
        QString VirtualRoot;
        int32_t Files, TotalClusters, FreeClusters, Other;
        bool Compressed;
    } cases[] = {
        {100000, 40000, {}, 1, 50000, 20000, 30000 - 3, false},
        {100000, 100000, {}, 0, 50000, 50000, 0, false}, // nothing in use: not walked
        {4, 2, {}, 1, 40, 0, 0, true}, // 512-byte clusters: more found than the volume says it
                                       // holds
        {100000, 40000, "\\", 1, 50000, 20000, 30000 - 3, false},
    };
    for (const auto& c : cases) {
        drives.Find("fx")->Medium->TotalClusters = c.Total;
        drives.Find("fx")->Medium->FreeClusters = c.Free;
        const TScanResult result = Run(TScanOptions{}, nullptr, c.VirtualRoot);
        ASSERT_EQ(result.Outcome, TScanOutcome::Finished);
        auto* d = static_cast<TDiskRec*>(result.NewDisk->Data);
        EXPECT_EQ(d->TotalFiles, c.Files) << c.Total;
        EXPECT_EQ(d->TotalClusters, c.TotalClusters) << c.Total;
        EXPECT_EQ(d->FreeClusters, c.FreeClusters) << c.Total;
        EXPECT_EQ(d->OtherClusters, c.Other) << c.Total;
        EXPECT_EQ(ItemIs(d, ifCompressed), c.Compressed) << c.Total;
        EXPECT_EQ(ItemIs(d, ifVirtualRoot), !c.VirtualRoot.isEmpty());
        if (!c.VirtualRoot.isEmpty()) {
            // Under a virtual root the capacity is the scanned clusters alone: 3 × 8192 bytes,
            // scaled by CurrencyScale.
            EXPECT_EQ(DiskSize(d, TDiskSizeKind::Capacity), 3 * 8192 * CurrencyScale);
        }
        DeleteItemNode(result.NewDisk);
    }
}

TEST_F(DiskScanTest, VirtualRootPathsHaveNoDoubledSeparators)
{
    Folder("SUB/INNER");
    File("SUB/INNER/A.TXT", "a");
    struct TDirs : TRecordingProgress {
        std::vector<QString> Dirs;
        // Records every path the scan window shows so the loop can look for doubled separators.
        void SetScanDir(const QString& dir) override
        {
            Dirs.push_back(dir);
            TRecordingProgress::SetScanDir(dir);
        }
    } dirs;
    // A drive root given with its closing separator, as the file system's own root "/" is.
    for (const QString& driveRoot :
         {QString::fromStdString(root), QString::fromStdString(root) + "/"}) {
        // Both forms of the drive root must give the same paths, with one separator between the
        // root and the virtual root.
        drives.Find("fx")->Root = driveRoot;
        dirs.Dirs.clear();
        const TScanResult result = Run(TScanOptions{}, nullptr, "\\SUB\\", &dirs);
        ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << driveRoot.toStdString();
        EXPECT_NE(std::find(dirs.Dirs.begin(), dirs.Dirs.end(),
                            QString::fromStdString(root) + "/SUB/INNER/"),
                  dirs.Dirs.end());
        for (const QString& d : dirs.Dirs)
            EXPECT_FALSE(d.contains("//")) << d.toStdString();
        EXPECT_EQ(static_cast<TDiskRec*>(result.NewDisk->Data)->TotalFiles, 1);
        DeleteItemNode(result.NewDisk);
    }
}

TEST_F(DiskScanTest, FilesOfTwoGigabytesAndMoreKeepTheLargestSizeTheRecordHolds)
{
    Folder("BIG");
    // 3 GiB plus 5 bytes, past what a signed 32-bit size holds; ftruncate gives the size without
    // writing the data.
    const int64_t size = (int64_t(3) << 30) + 5;
    const int fd = ::open(At("BIG/HUGE.BIN").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    File("BIG/SMALL.TXT", "x");
    const TScanResult result = Run(TScanOptions{});
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished);
    auto* big = static_cast<TFolderRec*>(result.NewDisk->Child(0)->Data);
    int32_t hugeSize = 0;
    for (TFileRec* f = big->Next; f; f = f->Next)
        if (f->Name() == "Huge.bin") hugeSize = f->Size;
    // The record's 32-bit size saturates at INT32_MAX rather than wrapping.
    EXPECT_EQ(hugeSize, INT32_MAX);
    // The folder total keeps the true sizes, 3 GiB + 5 plus SMALL.TXT's one byte, scaled by
    // CurrencyScale, so only the per-file field saturates.
    EXPECT_EQ(big->TotalSize, (size + 1) * CurrencyScale);
}

TEST_F(DiskScanTest, UnreadableFoldersAreRecordedEmpty)
{
    // Root may read a folder of mode 0, so the case cannot happen there.
    if (geteuid() == 0) GTEST_SKIP() << "every folder is readable for root";
    Folder("LOCKED");
    File("LOCKED/X.TXT", "x");
    ASSERT_EQ(chmod(At("LOCKED").c_str(), 0), 0);
    const TScanResult result = Run(TScanOptions{});
    // The mode is restored before any assertion can return early, so the folder can be removed
    // afterwards.
    chmod(At("LOCKED").c_str(), 0755);
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished);
    EXPECT_EQ(result.UnreadableFolders, std::vector<std::string>{At("LOCKED")});
    ASSERT_EQ(result.NewDisk->Count(), 1);
    // The locked folder keeps its node but has no file chain.
    EXPECT_EQ(result.NewDisk->Child(0)->Data->Next, nullptr);
}

TEST_F(DiskScanTest, DamagedArchivesKeepWhatWasReadAndAreTold)
{
    Fixture("damaged.zip", "DAMAGED.ZIP"); // two members, then a header running past the end
    const std::string docs = ReadFileBytes(std::string(QUORVEX_FIXTURES) + "/scan/docs.zip");
    File("CUT.ZIP", docs.substr(0, 300)); // cut inside the central directory
    File("PROGRAM.EXE", "MZ" + std::string(600, '\0'));
    File("FOO.ZIP", "not an archive at all");
    const TScanResult result = Run(TScanOptions{});
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
    std::vector<TDamagedArchive> damaged = result.DamagedArchives;
    std::sort(damaged.begin(), damaged.end(),
              [](const auto& a, const auto& b) { return a.Path < b.Path; });
    // Sorted by path so the order found does not matter: CUT.ZIP fails on a header id with no
    // member read, DAMAGED.ZIP on a read after two members.
    EXPECT_EQ(damaged, (std::vector<TDamagedArchive>{{At("CUT.ZIP"), E_HEADERID, 0},
                                                     {At("DAMAGED.ZIP"), E_READ, 2}}));

    TTreeNode* node = ChildNamed(result.NewDisk, "Damaged.zip");
    ASSERT_TRUE(node);
    EXPECT_TRUE(FileNamed(node, "FILE_ID.DIZ"));
    EXPECT_TRUE(FileNamed(node, "DOCS\\READ.ME"));
    EXPECT_FALSE(ChildNamed(result.NewDisk, "Cut.zip"));
    // With no member read, the cut archive is listed as a plain file and gets no node.
    EXPECT_TRUE(FileNamed(result.NewDisk, "Cut.zip")) << "no member: a plain file";
    // A program file is neither an archive node nor a damaged archive.
    EXPECT_TRUE(FileNamed(result.NewDisk, "Program.exe"));
}

TEST_F(DiskScanTest, RefusedFoldersAreRecordedEmptyAndFailingOnesRollBack)
{
    struct TCase {
        int Error;
        bool Finished;
        int ReadAhead;
    };
    // Refusals (EACCES, EPERM) leave an empty folder record and the scan finishes; an I/O error
    // (EIO) fails the whole scan and leaves no disk, with and without reading ahead.
    for (const TCase c : {TCase{EACCES, true, 0}, TCase{EPERM, true, 0}, TCase{EIO, false, 0},
                          TCase{EACCES, true, 2}, TCase{EIO, false, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.Error << " read ahead by " << c.ReadAhead);
        readAhead = c.ReadAhead;
        Folder("A/LOCKED");
        File("A/LOCKED/X.TXT", "x");
        File("A/KEPT.TXT", "kept");
        TRefusedFolders refused;
        refused.Refuse(At("A/LOCKED"), c.Error);
        const TScanResult result = Run(TScanOptions{});
        if (!c.Finished) {
            EXPECT_EQ(result.Outcome, TScanOutcome::Failed);
            // The error text names the folder that failed.
            EXPECT_NE(result.Error.find("A/LOCKED"), std::string::npos) << result.Error;
            EXPECT_EQ(catalog->Count(), 0) << "an I/O error rolls the scan back";
            continue;
        }
        ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
        EXPECT_EQ(result.UnreadableFolders, std::vector<std::string>{At("A/LOCKED")});
        TTreeNode* a = result.NewDisk->Child(0);
        ASSERT_EQ(a->Count(), 1);
        EXPECT_EQ(a->Child(0)->Text, "Locked");
        EXPECT_EQ(a->Child(0)->Data->Next, nullptr) << "recorded as an empty folder";
        ASSERT_NE(a->Data->Next, nullptr);
        EXPECT_EQ(a->Data->Next->Name(), "Kept.txt");
        DeleteItemNode(result.NewDisk);
    }
}

TEST_F(DiskScanTest, ProgressBaseFitsWhatIsScanned)
{
    Folder("Photos/Old");
    File("Photos/A.JPG", std::string(5000, 'a')); // one cluster of 8 KiB
    File("Photos/Old/B.JPG", std::string(100, 'b'));
    File("OTHER.TXT", "elsewhere");

    progress.ShowScan();
    ASSERT_EQ(Run(TScanOptions{}).Outcome, TScanOutcome::Finished);
    // Here the base is the 30000 clusters the medium reports in use.
    EXPECT_EQ(progress.ScanProgressMax(), 30000) << "a whole medium goes by its used clusters";

    TScanOptions options;
    options.DiskName = "Photos";
    progress.ShowScan();
    const TScanResult added = Run(options, nullptr, "\\Photos\\");
    ASSERT_EQ(added.Outcome, TScanOutcome::Finished) << added.Error;
    EXPECT_EQ(progress.ScanProgressMax(), 0) << "a folder of a large drive: no base, a busy bar";
    EXPECT_EQ(progress.ScanBarPosition(), 0);
    EXPECT_EQ(progress.ScanCounts().Files, 2);
    EXPECT_EQ(progress.ScanCounts().Folders, 1);
    // 5000 plus 100 bytes, counted under the virtual root only; OTHER.TXT lies outside it.
    EXPECT_EQ(progress.ScanCounts().Bytes, 5100);

    File("Photos/C.JPG", std::string(4096, 'c'));
    progress.ShowScan();
    // Updating the disk just added, now that Photos holds C.JPG as well.
    const TScanResult updated = Run(options, added.NewDisk, "\\Photos\\");
    ASSERT_EQ(updated.Outcome, TScanOutcome::Finished) << updated.Error;
    EXPECT_EQ(progress.ScanProgressMax(), 2) << "an update goes by the clusters the old disk held";
    // Three clusters found against a base of 2 give 3 / 2 × 100 = 150.
    EXPECT_EQ(progress.ScanBarPosition(), 150) << "the folder grew; the window shows 100 at most";
    EXPECT_EQ(progress.ScanCounts().Files, 3);
}

TEST_F(DiskScanTest, MissingRootFailsAndLeavesNothing)
{
    const TScanResult result = Run(TScanOptions{}, nullptr, "\\NOT-THERE\\");
    EXPECT_EQ(result.Outcome, TScanOutcome::Failed);
    EXPECT_FALSE(result.Error.empty());
    EXPECT_EQ(catalog->Count(), 0);
    // A failed start leaves the catalog unmarked as well as without a disk.
    EXPECT_EQ(static_cast<TCatalogRec*>(catalog->Data)->Modified, 0);
}

TEST_F(DiskScanTest, NotReadyDriveCreatesNothing)
{
    // With the drive gone the scan ends as NotReady before adding anything.
    drives.Remove("fx");
    const TScanResult result = Run(TScanOptions{});
    EXPECT_EQ(result.Outcome, TScanOutcome::NotReady);
    EXPECT_EQ(catalog->Count(), 0);
}

TEST(NameCaseRule, CapitalsOnly)
{
    // A name in capitals only is lowered after the first character of each path part; any
    // lower-case letter in the name leaves it as given, and digits and one-letter names do not
    // change.
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"README.TXT", "Readme.txt"},
        {"DOCS\\READ.ME", "Docs\\Read.me"},
        {"ReadMe.TXT", "ReadMe.TXT"},
        {"A", "A"},
        {"AB", "Ab"},
        {"123.TXT", "123.txt"},
        {"ÄRGER.TXT", "Ärger.txt"},
        {"ÉTÉ\\ÀB", "Été\\Àb"},
        {"Ärger.TXT", "Ärger.TXT"},
        {"\xFF\xFE"
         "ABC",
         "\xFF\xFE"
         "abc"},
    };
    for (const auto& c : cases) {
        std::string name = c.In;
        ApplyNameCaseRule(name);
        EXPECT_EQ(name, c.Out) << c.In;
    }
}

TEST(FolderTimes, DosDateTimesInLocalTime)
{
    // UTC makes the local-time conversion give the same results on every machine.
    setenv("TZ", "UTC", 1);
    tzset();
    // Times outside the range the conversion accepts, and negative ones, give 0; seconds are kept
    // in two-second steps, so an odd second rounds down.
    const struct {
        int64_t Unix;
        int32_t Dos;
    } cases[] = {
        {FixedTime, FixedDos},
        {315532800, int32_t(0x00210000)},  // 1980-01-01 00:00:00
        {315536462, int32_t(0x00210821)},  // 01:01:02 of the same day
        {315532799, 0},                    // the last second of 1979
        {315446405, 0},                    // and earlier that day
        {4102444799, int32_t(0xEF9FBF7D)}, // 2099-12-31 23:59:58 (two-second steps)
        {4102444800, 0},                   // 2100-01-01
        {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DosDateTimeFromUnix(c.Unix), c.Dos) << c.Unix;
}

TEST_F(DiskScanTest, NewSerialBeforeTheVolumeIsReadAndEjectAfterwards)
{
    File("A.TXT", "a");
    TScanRequest request;
    request.Catalog = catalog;
    request.Drive = "fx";
    // The new serial is written before the volume is read, so the record no longer holds the
    // medium's old serial.
    request.ChangeSerial = true;
    TScanOptions options;
    options.EjectMediaCheck = true;
    options.DiskName = "Backup (3)";
    const TScanResult result = Scan(workspace, request, options);
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished);
    // The name given with a counter in parentheses is recorded without it: "Backup (3)" becomes
    // "Backup".
    EXPECT_EQ(result.NewDisk->Text, "Backup");
    EXPECT_NE(static_cast<TDiskRec*>(result.NewDisk->Data)->SerialNumber, 0x1A2B3C4Du);
    EXPECT_FALSE(drives.Find("fx")->Medium.has_value()) << "ejected";
    EXPECT_EQ(progress.ScanTop(), "Finished, ejecting media...");
}

// With hidden folders kept, the trash folders still go when deleted files are to be left out.
TEST_F(DiskScanTest, FoldersOfDeletedFilesAreLeftOutByTheirOwnSwitch)
{
    // Only these exact names count as trash: .Trash-x, .Trashcan, .Trash- and Trash stay even when
    // deleted files are left out.
    const char* const deleted[] = {"Recycled", ".Trash", ".Trash-1000"};
    const char* const kept[] = {".Trash-x", ".Trashcan", ".Trash-", "Trash"};
    for (const char* name : deleted)
        Folder(name);
    for (const char* name : kept)
        Folder(name);
    for (const bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        TScanOptions options;
        // Hidden folders are kept, so the dot-named trash folders can only go through
        // IgnoreRecycleCheck.
        options.IgnoreFoldersCheck = false;
        options.IgnoreRecycleCheck = ignore;
        const TScanResult result = Run(options);
        ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
        std::set<std::string> folders;
        for (const auto& child : result.NewDisk->Children())
            folders.insert(child->Text);
        for (const char* name : kept)
            EXPECT_EQ(folders.count(name), 1u) << name;
        for (const char* name : deleted)
            EXPECT_EQ(folders.count(name), ignore ? 0u : 1u) << name;
        DeleteItemNode(result.NewDisk);
    }
}

TEST_F(DiskScanTest, AFolderCataloguedAsADiskLeavesItsMediumIn)
{
    Folder("SUB");
    File("SUB/A.TXT", "a");
    TScanOptions options;
    options.EjectMediaCheck = true;
    // Scanning just a folder of the drive never ejects the medium, even with ejecting asked for.
    const TScanResult result = Run(options, nullptr, "\\SUB\\");
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
    EXPECT_TRUE(drives.Find("fx")->Medium.has_value());
    EXPECT_NE(progress.ScanTop(), "Finished, ejecting media...");
}

namespace
{

// Runs a step once, when the scan window first shows a path that ends as given: a folder's
// path with "/" as the walk enters it, an archive's path as it is opened.
class TAtScanDir : public TRecordingProgress
{
public:
    TAtScanDir(std::string ending, std::function<void()> step)
        : m_ending(std::move(ending)), m_step(std::move(step))
    {
    }
    void SetScanDir(const QString& dir) override
    {
        TRecordingProgress::SetScanDir(dir);
        // std::exchange empties the step before calling it, so it runs once even if running it
        // leads to more SetScanDir calls.
        if (m_step && dir.toStdString().ends_with(m_ending)) std::exchange(m_step, {})();
    }

private:
    std::string m_ending;
    std::function<void()> m_step;
};

// Undoes a mount made by a test, whether or not the test undid it already.
struct TUnmountAtEnd {
    std::string At;
    // MNT_DETACH unmounts lazily; the call's result is ignored, so a mount already undone does no
    // harm.
    ~TUnmountAtEnd() { ::umount2(At.c_str(), MNT_DETACH); }
};

} // namespace

TEST_F(DiskScanTest, FolderDeletedWhileTheScanReadsItIsLeftOutAndTheScanGoesOn)
{
    struct TCase {
        const char* When;
        std::string Ending; // where the folder is deleted
    };
    // Far more entries than one read of the folder returns, so it is deleted halfway.
    const std::string longName(100, 'n');
    for (const TCase& c :
         {TCase{"before the walk opens it", "/GONE/"}, TCase{"while the walk reads it", ".ZIP"}}) {
        SCOPED_TRACE(c.When);
        Folder("GONE/SUB");
        File("GONE/SUB/DEEP.TXT", "deep");
        for (int i = 0; i < 1500; ++i)
            WriteFileBytes(At("GONE/" + std::to_string(i) + longName + ".ZIP"), "not an archive");
        Folder("KEPT");
        File("KEPT/K.TXT", "kept");
        File("TOP.TXT", "top");
        readAhead = 0; // read ahead, the folder would be read before it goes
        TAtScanDir deleted(c.Ending, [&] { std::filesystem::remove_all(At("GONE")); });
        const TScanResult result = Run(TScanOptions{}, nullptr, {}, &deleted);
        ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
        EXPECT_EQ(result.GoneFolders, std::vector<std::string>{At("GONE")});
        EXPECT_TRUE(result.UnreadableFolders.empty());
        // The gone folder is not recorded at all, unlike a refused one.
        ASSERT_EQ(result.NewDisk->Count(), 1) << "not recorded as an empty folder";
        EXPECT_EQ(result.NewDisk->Child(0)->Text, "Kept");
        const auto* disk = static_cast<TDiskRec*>(result.NewDisk->Data);
        // Only K.TXT and TOP.TXT are counted, and KEPT is the one folder.
        EXPECT_EQ(disk->TotalFiles, 2) << "nothing of the gone folder is counted";
        EXPECT_EQ(disk->TotalFolders, 1);
        DeleteItemNode(result.NewDisk);
    }
}

TEST_F(DiskScanTest, MediumThatGoesAwayDuringTheScanFailsAndRollsBack)
{
    // The tree is built inside a small tmpfs mounted over the root, so the test can take the whole
    // medium away.
    if (::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "no right to mount a file system";
    TUnmountAtEnd unmount{root};
    Folder("A");
    File("A/X.TXT", "x");
    Folder("B");
    File("B/Y.TXT", "y");
    Fixture("docs.zip", "B/DOCS.ZIP");
    readAhead = 0;
    // Unmounted lazily as the walk enters a folder: what the walk has not opened yet is out
    // of reach by path.
    TAtScanDir pulled("/A/", [&] { ::umount2(root.c_str(), MNT_DETACH); });
    const TScanResult result = Run(TScanOptions{}, nullptr, {}, &pulled);
    EXPECT_EQ(result.Outcome, TScanOutcome::Failed);
    // The error says the medium went away, and the scan rolls back.
    EXPECT_NE(result.Error.find("went away"), std::string::npos) << result.Error;
    EXPECT_EQ(catalog->Count(), 0) << "nothing of a medium read in part is kept";
}

TEST_F(DiskScanTest, ArchiveThatCannotBeOpenedIsTold)
{
    // Not even root may read a write-only file of the system; bound over the archive's name,
    // it stands for an archive the medium refuses to give.
    File("LOCKED.ZIP", "placeholder");
    Fixture("docs.zip", "DOCS.ZIP");
    // The bind mount lays the system file over LOCKED.ZIP, so opening the archive fails.
    if (::mount("/sys/bus/platform/drivers_probe", At("LOCKED.ZIP").c_str(), nullptr, MS_BIND,
                nullptr) != 0)
        GTEST_SKIP() << "no right to bind a file";
    TUnmountAtEnd unmount{At("LOCKED.ZIP")};
    const TScanResult result = Run(TScanOptions{});
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
    EXPECT_EQ(result.DamagedArchives,
              (std::vector<TDamagedArchive>{{At("LOCKED.ZIP"), E_OPEN, 0}}));
    // The unopened archive stays a plain file while DOCS.ZIP beside it still becomes a node.
    EXPECT_TRUE(FileNamed(result.NewDisk, "Locked.zip"));
    EXPECT_TRUE(ChildNamed(result.NewDisk, "Docs.zip"));
}

TEST_F(DiskScanTest, CabinetSetGivesOneArchiveNodePerCabinet)
{
    using quorvex::test::Built;
    using quorvex::test::Cabinet;
    using quorvex::test::TBuiltCabFile;
    // Each entry's data is its name plus " data"; a nonzero last goes into the last entry's Folder
    // field.
    auto files = [](std::initializer_list<const char*> names, uint16_t last) {
        std::vector<TBuiltCabFile> out;
        for (const char* name : names)
            out.push_back({Built(name, QByteArray(name) + " data")});
        if (last) out.back().Folder = last;
        return out;
    };
    // Sets under several names: the folders list their entries in an order of their own, so
    // some meet the second cabinet first.
    constexpr int Sets = 8;
    std::vector<int64_t> secondSizes;
    for (int i = 0; i < Sets; ++i) {
        const std::string a = "SET" + std::to_string(i) + "A.CAB",
                          b = "SET" + std::to_string(i) + "B.CAB";
        // B.TXT starts in the first cabinet and goes on in the second.
        const QByteArray first =
            Cabinet(files({"A.TXT", "B.TXT"}, 0xFFFE), 0, {}, QByteArray::fromStdString(b));
        const QByteArray second =
            Cabinet(files({"B.TXT", "C.TXT"}, 0), 1, QByteArray::fromStdString(a), {}, 1);
        Folder("F" + std::to_string(i));
        File("F" + std::to_string(i) + "/" + a, first.toStdString());
        File("F" + std::to_string(i) + "/" + b, second.toStdString());
        secondSizes.push_back(second.size());
    }
    const TScanResult result = Run(TScanOptions{});
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished);
    auto* d = static_cast<TDiskRec*>(result.NewDisk->Data);
    EXPECT_EQ(d->TotalFiles, 2 * Sets) << "every cabinet is a file of its own, recorded once";
    int members = 0;
    for (int i = 0; i < Sets; ++i) {
        const std::string folder = "F" + std::to_string(i);
        TTreeNode* node = ChildNamed(result.NewDisk, folder);
        ASSERT_TRUE(node);
        // Both cabinets become archive nodes, so no plain file stays in the folder.
        EXPECT_EQ(node->Data->Next, nullptr) << folder;
        ASSERT_EQ(node->Count(), 2) << folder;
        TTreeNode* one = ChildNamed(node, "Set" + std::to_string(i) + "a.cab");
        TTreeNode* two = ChildNamed(node, "Set" + std::to_string(i) + "b.cab");
        ASSERT_TRUE(one && two) << folder;
        EXPECT_TRUE(FileNamed(one, "A.TXT"));
        EXPECT_TRUE(FileNamed(one, "B.TXT"));
        // B.TXT, which goes on into the second cabinet, is checked only in the first.
        EXPECT_TRUE(FileNamed(two, "C.TXT"));
        // The second cabinet's total size is its own file size, scaled by CurrencyScale.
        EXPECT_EQ(static_cast<TFolderRec*>(two->Data)->TotalSize,
                  secondSizes[size_t(i)] * CurrencyScale);
        for (TTreeNode* n : {one, two})
            for (TFileRec* f = n->Data->Next; f; f = f->Next)
                ++members;
    }
    // Members counted over every cabinet node must equal the disk's total.
    EXPECT_EQ(d->TotalArchiveMembers, members);
}
