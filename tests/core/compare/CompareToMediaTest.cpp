// Comparing a catalogued disk or folder with its medium: what is new, the same, changed and
// deleted, each file matched only in its own folder, archives as one file.
#include "CompareFixture.h"

#include "browser/CommandStates.h"

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

using TPaths = std::vector<std::string>;

// After cataloguing, a file is moved, one gets a new time, one a new size, one is removed and one
// is added. The comparison sorts them into list 0 new, 1 same, 2 changed and 3 deleted.
TEST_F(CompareTest, NewSameChangedAndDeletedFilesOfAChangedMedium)
{
    Folder("a");
    File("a/keep.txt", "keep");
    File("a/move.txt", "move");
    File("a/touch.txt", "touch");
    File("a/grow.txt", "grow");
    File("gone.txt", "gone");
    TTreeNode* disk = Catalogue();
    ASSERT_TRUE(disk);

    Folder("b");
    Move("a/move.txt", "b/move.txt");              // moved: new once, deleted once
    SetTimes(At("a/touch.txt"), FixedTime + 3600); // same name and size, another time
    File("a/grow.txt", "grown");                   // another size, the same time
    Remove("gone.txt");
    File("fresh.txt", "fresh");

    TCompareResults results;
    ASSERT_EQ(Compare(disk, results), TCompareOutcome::Done);
    // Here the file at the top of the medium comes before the one in a subfolder, in the new and
    // the deleted list alike.
    EXPECT_EQ(Paths(results, 0), (TPaths{"\\fresh.txt", "\\b\\move.txt"}));
    EXPECT_EQ(Paths(results, 1), (TPaths{"\\a\\keep.txt"}));
    // A changed time and a changed size both count as changed, not as a new file plus a deleted
    // one.
    EXPECT_EQ(Paths(results, 2), (TPaths{"\\a\\grow.txt", "\\a\\touch.txt"}));
    EXPECT_EQ(Paths(results, 3), (TPaths{"\\gone.txt", "\\a\\move.txt"}));
    EXPECT_FALSE(results.NoChanges());
    // New files keep what was found, and where.
    const TCompareRow& fresh = results.Lists[0][0];
    // "fresh" is 5 bytes and was written at the fixture's fixed time, so its time is FixedDos.
    EXPECT_EQ(fresh.Size, 5);
    EXPECT_EQ(fresh.Modified, FixedDos);
    // Folder indexes results.Folders; for a file at the top its native path is the medium root
    // with a trailing slash.
    EXPECT_EQ(results.Folders[size_t(fresh.Folder)].Native, root + "/");
    // Changed rows carry the catalogued item and what the medium holds now.
    const TCompareRow& grown = results.Lists[2][0];
    // The catalog record keeps the 4 bytes of "grow", the row the 5 bytes of "grown".
    EXPECT_EQ(static_cast<TFileRec*>(grown.Item)->Size, 4);
    EXPECT_EQ(grown.Size, 5);
}

// Files of one name in x and y swap contents and times, and a copy of x's old file appears in z.
// Each file is compared only with the record of its own folder.
TEST_F(CompareTest, FilesOfOneNameMatchOnlyInTheirOwnFolder)
{
    Folder("x");
    Folder("y");
    File("x/dup.txt", "xxx");
    File("y/dup.txt", "yyyyy", FixedTime + 7200);
    Folder("z");
    TTreeNode* disk = Catalogue();
    ASSERT_TRUE(disk);

    // The two swap their contents and times, and a third of the name appears.
    File("x/dup.txt", "yyyyy", FixedTime + 7200);
    File("y/dup.txt", "xxx");
    File("z/dup.txt", "xxx");

    TCompareResults results;
    ASSERT_EQ(Compare(disk, results), TCompareOutcome::Done);
    // z/dup.txt is new although x's record has its name, size and time.
    EXPECT_EQ(Paths(results, 0), (TPaths{"\\z\\dup.txt"}));
    EXPECT_EQ(Paths(results, 1), TPaths{});
    // Both differ from their own records in size and time, so both are changed, and neither is
    // matched with the other folder's record.
    EXPECT_EQ(Paths(results, 2), (TPaths{"\\x\\dup.txt", "\\y\\dup.txt"}));
    EXPECT_EQ(Paths(results, 3), TPaths{});
}

TEST_F(CompareTest, NamesThatDifferOnlyInCaseMatchTheirOwnRecords)
{
    // Capitals too: a name case rule applied to names the medium stored as given would make
    // "README" read as "Readme" and take the other file's record.
    File("README", "1");
    File("Readme", "22");
    struct TCase {
        std::vector<std::pair<const char*, int32_t>> Catalogued; // in the catalog's order
        TPaths Same, New;
    };
    for (const TCase& c : {
             TCase{{{"README", 1}, {"Readme", 2}}, {"\\README", "\\Readme"}, {}},
             TCase{{{"Readme", 2}, {"README", 1}}, {"\\README", "\\Readme"}, {}},
             TCase{{{"Readme", 2}}, {"\\Readme"}, {"\\README"}},
             TCase{{{"README", 1}}, {"\\README"}, {"\\Readme"}},
         }) {
        // Labels a failure with the case's only catalogued name, or the first of two.
        SCOPED_TRACE(c.Catalogued.size() == 1 ? c.Same[0] : c.Catalogued[0].first);
        // The count of the catalog's children keeps each case's disk name unique.
        TTreeNode* disk = b.Disk(catalog, "Case" + std::to_string(catalog->Count()));
        AsDisk(disk->Data)->FileSystem = "EXT4"; // stores names as given, as the test folder does
        for (const auto& [name, size] : c.Catalogued)
            b.File(disk, name, size)->Modified = FixedDos;
        TCompareResults results;
        // Compared with the test folder itself, where both README (1 byte) and Readme (2 bytes)
        // exist.
        ASSERT_EQ(CompareToMedia(disk, root, results), TCompareOutcome::Done);
        TPaths same = Paths(results, 1), fresh = Paths(results, 0);
        // Sorted first, so the expectation holds whatever order the same files come in.
        std::sort(same.begin(), same.end());
        EXPECT_EQ(same, c.Same);
        EXPECT_EQ(fresh, c.New);
        EXPECT_EQ(Paths(results, 2), TPaths{}) << "no file is taken for its namesake";
        EXPECT_EQ(Paths(results, 3), TPaths{});
    }
}

// A disk with a folder and a ZIP archive is compared unchanged, then again with the archive
// touched and a file of a member's name added at the top.
TEST_F(CompareTest, UnchangedMediumWithAnArchiveReportsNoChangesAndNoMembers)
{
    Folder("DOCS");
    // The scanner stores this all-capitals name as "Docs\Readme.txt", as the check below shows,
    // yet the comparison still pairs the file on the medium with that record.
    File("DOCS/README.TXT", "capitals on the medium, not in the catalog");
    Fixture("docs.zip", "docs.zip");
    TTreeNode* disk = Catalogue();
    ASSERT_TRUE(disk);
    TTreeNode* zip = ChildNamed(disk, "docs.zip");
    ASSERT_TRUE(zip && IsArchiveNode(zip->Data));

    TCompareResults results;
    ASSERT_EQ(Compare(disk, results), TCompareOutcome::Done);
    EXPECT_TRUE(results.NoChanges());
    // The archive is one row of the same list, pointing at its node's record; none of its members
    // gets a row.
    EXPECT_EQ(Paths(results, 1), (TPaths{"\\docs.zip", "\\Docs\\Readme.txt"}));
    EXPECT_EQ(results.Lists[1][0].Item, zip->Data);

    // The archive changes as a whole; a file named like one of its members is new.
    SetTimes(At("docs.zip"), FixedTime + 60);
    File("README.TXT", "not the member");
    TCompareResults again;
    ASSERT_EQ(Compare(disk, again), TCompareOutcome::Done);
    // The new file is listed in the name form the catalog uses, not as written on the medium.
    EXPECT_EQ(Paths(again, 0), (TPaths{"\\Readme.txt"}));
    // A new time makes the archive as a whole changed; its members count as neither new nor
    // deleted.
    EXPECT_EQ(Paths(again, 2), (TPaths{"\\docs.zip"}));
    EXPECT_EQ(Paths(again, 3), TPaths{});
}

TEST_F(CompareTest, AFolderOfAVirtualRootDiskIsComparedWithItsOwnFolderOnly)
{
    Folder("shelf/INNER/deep");
    File("outside.txt", "not below the root");
    File("shelf/top.txt", "top");
    File("shelf/INNER/one.txt", "one");
    File("shelf/INNER/deep/two.txt", "two");
    TTreeNode* disk = Catalogue("\\shelf\\");
    ASSERT_TRUE(disk);
    TTreeNode* inner = ChildNamed(disk, "Inner");
    ASSERT_TRUE(inner);
    // MediumFolderOf maps the node back to the real folder, with the medium's capitals.
    EXPECT_EQ(MediumFolderOf(drives, "fx", inner), root + "/shelf/INNER");

    // Outside the compared folder, so this change shows in no list.
    File("shelf/top.txt", "changed outside the folder compared");
    Remove("shelf/INNER/one.txt");
    File("shelf/INNER/deep/three.txt", "three");
    TCompareResults results;
    ASSERT_EQ(Compare(inner, results), TCompareOutcome::Done);
    // Paths still start at the disk, not at the compared folder.
    EXPECT_EQ(Paths(results, 0), (TPaths{"\\Inner\\deep\\three.txt"}));
    EXPECT_EQ(Paths(results, 1), (TPaths{"\\Inner\\deep\\two.txt"}));
    EXPECT_EQ(Paths(results, 2), TPaths{});
    EXPECT_EQ(Paths(results, 3), (TPaths{"\\Inner\\one.txt"}));
}

// A folder that cannot be read is listed as unreadable, and the files catalogued in it are not
// reported deleted; a removed file in a readable folder still is.
TEST_F(CompareTest, FilesInAFolderThatCannotBeReadAreNotReportedDeleted)
{
    Folder("open");
    Folder("locked");
    File("open/a.txt", "a");
    File("locked/b.txt", "b");
    TTreeNode* disk = Catalogue();
    ASSERT_TRUE(disk);
    Remove("open/a.txt");
    TRefusedFolders refused;
    // refused is not passed to Compare; it stays in scope across the comparison.
    refused.Refuse(At("locked"));

    TCompareResults results;
    ASSERT_EQ(Compare(disk, results), TCompareOutcome::Done);
    EXPECT_EQ(Paths(results, 3), (TPaths{"\\open\\a.txt"}));
    // The unreadable folder is given by its catalog path.
    EXPECT_EQ(results.UnreadableFolders, (TPaths{"\\locked"}));
}

// KeepGoing answers true the first time and false the second, so the run stops once comparing has
// begun and before the deleted pass.
TEST_F(CompareTest, StopsWhenToldAndCountsTheDeletedPassOnlyOnceItRan)
{
    File("a.txt", "a");
    TTreeNode* disk = Catalogue();
    ASSERT_TRUE(disk);
    std::vector<TCompareStage> stages;
    TCompareEvents events;
    events.StageChanged = [&](TCompareStage s) { stages.push_back(s); };
    int asked = 0;
    events.KeepGoing = [&] { return ++asked < 2; };
    TCompareResults results;
    EXPECT_EQ(Compare(disk, results, events), TCompareOutcome::Cancelled);
    EXPECT_FALSE(results.DeletedPassStarted);
    // Only loading the catalog and comparing were reported before the stop; no sorting.
    EXPECT_EQ(stages, (std::vector{TCompareStage::LoadingCatalog, TCompareStage::Comparing}));

    events.KeepGoing = [] { return true; };
    stages.clear();
    TCompareResults done;
    // With KeepGoing always true the run finishes, the deleted pass runs, and sorting is the last
    // stage reported.
    EXPECT_EQ(Compare(disk, done, events), TCompareOutcome::Done);
    EXPECT_TRUE(done.DeletedPassStarted);
    EXPECT_EQ(stages.back(), TCompareStage::Sorting);
}

// CompareTarget maps the current item to the node to compare and its kind text. A file, an archive
// or an archive member maps to the folder holding it, and a catalog or no item gives no target.
TEST_F(CompareTest, TargetsAndTheirTexts)
{
    TTreeNode* cd = b.Disk(catalog, "Photos");
    // This media type gives the kind text CD-ROM; the disk left as built reads as hard disk.
    static_cast<TDiskRec*>(cd->Data)->MediaType = 10;
    TTreeNode* hd = b.Disk(catalog, "Work");
    TTreeNode* folder = b.Folder(cd, "Trips");
    TTreeNode* zip = b.Folder(folder, "PICS.ZIP", ifArchive);
    TFileRec* member = b.File(zip, "beach.jpg", 10);
    TFileRec* file = b.File(folder, "notes.txt", 10);

    const struct {
        TCurrentItem Item;
        TTreeNode* Target;
        const char* Kind;
    } cases[] = {
        {{cd, nullptr}, cd, "CD-ROM"},
        {{hd, nullptr}, hd, "hard disk"},
        {{folder, nullptr}, folder, "folder"},
        {{folder, file}, folder, "folder"}, // a file: its folder
        {{zip, nullptr}, folder, "folder"}, // an archive: the folder holding it
        {{zip, member}, folder, "folder"},  // a member likewise
        {{catalog, nullptr}, nullptr, ""},  // a catalog is no target
        {{nullptr, nullptr}, nullptr, ""},
    };
    for (const auto& c : cases) {
        const TCompareTarget target = CompareTarget(c.Item);
        EXPECT_EQ(target.Node, c.Target);
        EXPECT_EQ(target.KindText.toStdString(), c.Kind);
    }
    const TCompareTarget photos = CompareTarget(TCurrentItem{cd, nullptr});
    EXPECT_EQ(CompareConfirmText(photos),
              "About to compare CD-ROM \"Photos\" in catalog to original media, please confirm.");
    EXPECT_EQ(NoChangesText(photos), "No changes have been detected on the media. Catalog data "
                                     "for CD-ROM \"Photos\" is up to date.");
    // The second argument is the drive named in the heading; a folder target reads "the same
    // folder on drive" where a disk reads "contents of drive".
    EXPECT_EQ(CompareHeading(photos, "sr0"),
              "Comparing CD-ROM \"Photos\" in catalog with contents of drive sr0:");
    EXPECT_EQ(CompareHeading(CompareTarget(folder), "sdb1"),
              "Comparing folder \"Trips\" in catalog with the same folder on drive sdb1:");
}

} // namespace
