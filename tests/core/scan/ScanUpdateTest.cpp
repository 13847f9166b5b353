/*
 * Tests that rescanning a disk already in the catalog keeps what the user gave its items, and that
 * a cancelled rescan leaves the old disk as it was. The fixture's medium holds a zip, a top readme
 * and folders A, B and C. Each folder has an X.TXT of its own size. FirstScan catalogs the medium
 * once, and most tests then Reopen the catalog so the update runs against a disk read back from
 * file. TCancelAtFolder hooks the progress display's folder notice to look at the half-built state
 * and then press cancel.
 */
#include "ScanTestSupport.h"

#include "catalog/CatalogOpener.h"
#include "workspace/Workspace.h"

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class ScanUpdateTest : public ScanTest
{
protected:
    void SetUp() override
    {
        ScanTest::SetUp();
        Fixture("docs.zip", "DOCS.ZIP");
        File("README.TXT", "Top readme.\n");
        int length = 0;
        // length goes 1, 2, 3, so A/X.TXT holds "A", B/X.TXT "BB" and C/X.TXT "CCC"; the three
        // files share a name but never a size.
        for (const char* f : {"A", "B", "C"}) { // X.TXT of another size in each
            Folder(f);
            File(std::string(f) + "/X.TXT", std::string(size_t(++length), *f));
        }
        StampFolders({"A", "B", "C"});
    }

    TTreeNode* FirstScan()
    {
        // Default options; the returned disk is the catalog's first and only child, which the
        // tests take as the old disk.
        const TScanResult result = Run(TScanOptions{});
        EXPECT_EQ(result.Outcome, TScanOutcome::Finished);
        return result.NewDisk;
    }
};

// Cancels once the walk has reached a given folder; sees what the scan built until then.
class TCancelAtFolder : public TRecordingProgress
{
public:
    void SetScanDir(const QString& dir) override
    {
        TRecordingProgress::SetScanDir(dir);
        // Matching on "/B/" with endsWith picks the walk's entry into folder B alone. AtCancel
        // runs before PressScanCancel so it sees what the scan had built up to that point.
        if (dir.endsWith(Folder)) {
            if (AtCancel) AtCancel();
            PressScanCancel();
        }
    }
    QString Folder;
    std::function<void()> AtCancel;
};

} // namespace

TEST_F(ScanUpdateTest, CancelHalfwayLeavesTheOldDiskAsItWas)
{
    FirstScan();
    // The reopened catalog leaves its file lists on the file; a second copy read fully into its
    // own workspace gives the expected dump, and the raw bytes give a byte-for-byte baseline.
    const std::string file = Reopen();
    TWorkspace beforeWorkspace;
    TCatalogTree& before = beforeWorkspace.Tree();
    TTreeNode* beforeCat = ReadCatalogFile(before, file);
    LoadEverything(beforeCat);
    const std::vector<std::string> expected = StableDump(beforeCat);
    const std::string bytes = ReadFileBytes(file);

    TTreeNode* old = catalog->Child(0);
    TCancelAtFolder cancel;
    cancel.Folder = "/B/";
    bool takenOver = false;
    cancel.AtCancel = [&] {
        TTreeNode* oldZip = ChildNamed(old, "Docs.zip");
        // While the scan runs, the new disk is a second child of the catalog; the Count guard
        // keeps Child(1) from being read before it exists.
        TTreeNode* newZip =
            catalog->Count() == 2 ? ChildNamed(catalog->Child(1), "Docs.zip") : nullptr;
        // Taken over means both nodes share one folder record and that record's Node already
        // points at the new disk's node.
        takenOver =
            oldZip && newZip && oldZip->Data == newZip->Data && oldZip->Data->Node == newZip;
    };
    TScanOptions options;
    options.ArchiveQuickScan = true;
    options.KeepCurrentCheck = true;
    const TScanResult result = Run(options, old, {}, &cancel);

    // After the abort the takeover must be undone: only the old disk remains, the catalog is not
    // marked modified, and the zip record, its member records and its DiskNode all point back at
    // the old nodes.
    EXPECT_EQ(result.Outcome, TScanOutcome::Aborted);
    EXPECT_TRUE(takenOver) << "the quick archive scan had taken the archive over before the cancel";
    ASSERT_EQ(catalog->Count(), 1);
    EXPECT_EQ(catalog->Child(0), old);
    EXPECT_EQ(static_cast<TCatalogRec*>(catalog->Data)->Modified, 0);
    TTreeNode* oldZip = ChildNamed(old, "Docs.zip");
    ASSERT_TRUE(oldZip);
    EXPECT_EQ(oldZip->Data->Node, oldZip);
    for (TFileRec* f = oldZip->Data->Next; f; f = f->Next)
        EXPECT_EQ(f->Node, oldZip);
    EXPECT_EQ(static_cast<TFolderRec*>(oldZip->Data)->DiskNode, old);
    // Reopen left the lists on the file, so they are loaded before dumping.
    LoadEverything(catalog);
    EXPECT_EQ(StableDump(catalog), expected);

    // Saving again must reproduce the first file exactly.
    const std::string again = dir.Path("again.ctf");
    {
        TFileWriter out(again);
        WriteCatalog(catalog, out);
        out.Close();
    }
    EXPECT_EQ(ReadFileBytes(again), bytes) << "the old disk is copied unchanged";
}

TEST_F(ScanUpdateTest, DescriptionsSurviveARescan)
{
    TTreeNode* first = FirstScan();
    // A second disk whose descriptions are offered only when every disk is the source.
    TTreeNode* other = b.Disk(catalog, "Other");
    // The copy matches B's X.txt in name, size and modified time, so its description is offered
    // when ImportDescCombo is 1.
    TFileRec* elsewhere = FileNamed(ChildNamed(first, "B"), "X.txt");
    TFileRec* copy = b.File(other, "X.txt", elsewhere->Size, "from the other disk");
    copy->Modified = elsewhere->Modified;
    FileNamed(first, "Readme.txt")->Description.Assign("kept readme");
    FileNamed(first, "Readme.txt")->CategoryByte = 0x25;
    static_cast<TFolderRec*>(ChildNamed(first, "A")->Data)->Description.Assign("folder A");
    TTreeNode* zip = ChildNamed(first, "Docs.zip");
    static_cast<TFolderRec*>(zip->Data)->Description.Assign("kept archive");
    FileNamed(zip, "DOCS\\READ.ME")->Description.Assign("kept member");
    // C's X.TXT is rewritten below with a new size, 18 bytes instead of 3, so this description is
    // expected to be dropped.
    FileNamed(ChildNamed(first, "C"), "X.txt")->Description.Assign("lost: the file changes");
    // Saved and reopened before the change on disk, so every round starts from a catalog read back
    // from file.
    Reopen();
    File("C/X.TXT", "C text, longer now");

    // Four rounds cover each mix of the quick archive scan and the description source, 0 or 1.
    for (const bool quick : {false, true}) {
        for (const int source : {0, 1}) {
            TTreeNode* old = catalog->Child(0);
            TScanOptions options;
            options.KeepCurrentCheck = true;
            options.ImportDescCombo = source;
            options.ArchiveQuickScan = quick;
            options.DiskName = old->Text;
            const TScanResult result = Run(options, old);
            ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
            ASSERT_EQ(catalog->Count(), 2) << "the old disk is gone, the other one stays";
            EXPECT_EQ(catalog->Child(0), result.NewDisk) << "the updated disk keeps its place";
            EXPECT_EQ(result.NewDisk->Text, "Medium");
            TTreeNode* disk = result.NewDisk;
            EXPECT_EQ(FileNamed(disk, "Readme.txt")->Description.Str(), "kept readme");
            EXPECT_EQ(FileNamed(disk, "Readme.txt")->CategoryByte, 0x25);
            EXPECT_EQ(static_cast<TFolderRec*>(ChildNamed(disk, "A")->Data)->Description.Str(),
                      "folder A");
            TTreeNode* newZip = ChildNamed(disk, "Docs.zip");
            ASSERT_TRUE(newZip);
            EXPECT_EQ(static_cast<TFolderRec*>(newZip->Data)->Description.Str(), "kept archive");
            EXPECT_EQ(FileNamed(newZip, "DOCS\\READ.ME")->Description.Str(), "kept member");
            // The changed file comes back with a null description, not an empty one.
            EXPECT_TRUE(FileNamed(ChildNamed(disk, "C"), "X.txt")->Description.IsNull());
            EXPECT_EQ(FileNamed(ChildNamed(disk, "B"), "X.txt")->Description.Str(),
                      source == 1 ? "from the other disk" : "");
            // Put the new disk first again, saved, for the next round.
            FileNamed(ChildNamed(disk, "B"), "X.txt")->Description.Reset();
            tree.Move(disk, catalog, 0);
            Reopen();
            // Reopen left the lists on the file, so they are loaded before the check.
            LoadFiles(catalog->Child(0));
            EXPECT_EQ(FileNamed(catalog->Child(0), "Readme.txt")->Description.Str(), "kept readme");
        }
    }
}

// Items the user gave only a category, flags or a carried-over byte, and no description, keep
// them through an update, in folders without described files too.
TEST_F(ScanUpdateTest, CategoriesAndFlagsWithoutDescriptionsSurviveAnUpdate)
{
    TTreeNode* first = FirstScan();
    // Category and flag names live on the catalog record; the items below carry only bytes
    // pointing into them.
    auto* cat = static_cast<TCatalogRec*>(catalog->Data);
    cat->Categories = {{"Work", 1}, {"Home", 2}};
    cat->FlagNames[0].Assign("Urgent");
    FileNamed(first, "Readme.txt")->CategoryByte = 0x21;             // Work, flag 1
    FileNamed(ChildNamed(first, "A"), "X.txt")->CategoryByte = 0x40; // flag 2 alone
    static_cast<TFolderRec*>(ChildNamed(first, "B")->Data)->CategoryByte = 2;
    // Reserved57 is set on C alone, with no category and no description.
    static_cast<TFolderRec*>(ChildNamed(first, "C")->Data)->Reserved57 = 9;
    TTreeNode* zip = ChildNamed(first, "Docs.zip");
    FileNamed(zip, "DOCS\\READ.ME")->CategoryByte = 1;
    Reopen();

    TTreeNode* old = catalog->Child(0);
    TScanOptions options;
    options.KeepCurrentCheck = true;
    options.DiskName = old->Text;
    const TScanResult result = Run(options, old);
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
    TTreeNode* disk = result.NewDisk;
    TFileRec* readme = FileNamed(disk, "Readme.txt");
    EXPECT_EQ(readme->CategoryByte, 0x21);
    EXPECT_TRUE(readme->Description.IsNull()) << "no description is made up";
    EXPECT_EQ(FileNamed(ChildNamed(disk, "A"), "X.txt")->CategoryByte, 0x40);
    // A holds a file with a category byte but no description, and the folder must not be marked as
    // holding described files.
    EXPECT_FALSE(ItemIs(ChildNamed(disk, "A")->Data, ifDescribedFiles));
    EXPECT_EQ(static_cast<TFolderRec*>(ChildNamed(disk, "B")->Data)->CategoryByte, 2);
    EXPECT_EQ(static_cast<TFolderRec*>(ChildNamed(disk, "C")->Data)->Reserved57, 9);
    EXPECT_EQ(FileNamed(ChildNamed(disk, "Docs.zip"), "DOCS\\READ.ME")->CategoryByte, 1);
}
