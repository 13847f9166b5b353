// Files and archive members put into a folder with nobody to ask, from a request.
#include "RetrieveFixture.h"
#include "StoredZip.h"

#include "medium/MediumSource.h"
#include "retrieve/RetrieveItems.h"

#include <filesystem>
#include <utility>
#include <vector>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

using TTold = std::vector<std::pair<TRetrieveEvent, std::string>>; // event, file name

// PACK.ZIP on the medium holds a.txt with "alpha" and is catalogued as an archive with member a.
// plain.txt lies at the disk root with its record.
class RetrieveItemsTest : public RetrieveTest
{
protected:
    void SetUp() override
    {
        RetrieveTest::SetUp();
        WriteStoredZip(medium + "/PACK.ZIP", {{"a.txt", "alpha"}});
        zip = builder.Folder(disk, "PACK.ZIP", ifArchive);
        a = builder.File(zip, "a.txt", 5);
        Put("plain.txt", "plain");
        plain = builder.File(disk, "plain.txt", 5);
    }

    // The request sends the items to dest and records each reported event with only the file name
    // of its path. The medium source lives for this one call.
    TRetrieveOutcome Retrieve(std::vector<TItemRec*> items, bool overwrite)
    {
        TRetrieveRequest request;
        request.Items = std::move(items);
        request.Destination = QString::fromStdString(dest);
        request.Overwrite = overwrite;
        request.Report = [this](TRetrieveEvent event, const std::string& path) {
            told.emplace_back(event, std::filesystem::path(path).filename().string());
        };
        TMediumInDrive media(workspace);
        return RetrieveItems(workspace, media, request);
    }

    TTreeNode* zip = nullptr;
    TFileRec *a = nullptr, *plain = nullptr;
    TTold told;
};

} // namespace

// Without overwrite, both the copy and the member report Exists and keep "old". With overwrite,
// plain is Copied and a is Extracted with their medium contents. Both runs count as fully
// retrieved, and no message is shown.
TEST_F(RetrieveItemsTest, ExistingTargetsAreKeptOrReplacedAsRequestedForCopiesAndMembersAlike)
{
    const struct {
        bool Overwrite;
        TTold Told;
        std::string Plain, A;
    } cases[] = {
        {false,
         {{TRetrieveEvent::Exists, "plain.txt"}, {TRetrieveEvent::Exists, "a.txt"}},
         "old",
         "old"},
        {true,
         {{TRetrieveEvent::Copied, "plain.txt"}, {TRetrieveEvent::Extracted, "a.txt"}},
         "plain",
         "alpha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Overwrite);
        // Targets are rewritten before each case so the second case meets existing files too.
        WriteFileBytes(dest + "/plain.txt", "old");
        WriteFileBytes(dest + "/a.txt", "old");
        told.clear();
        const TRetrieveOutcome outcome = Retrieve({plain, a}, c.Overwrite);
        EXPECT_TRUE(outcome.AllRetrieved);
        EXPECT_EQ(told, c.Told);
        EXPECT_EQ(ReadFileBytes(dest + "/plain.txt"), c.Plain);
        EXPECT_EQ(ReadFileBytes(dest + "/a.txt"), c.A);
    }
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(RetrieveItemsTest, AMediumNotInADriveStopsTheRunBeforeAnythingIsWritten)
{
    // The blank disk is catalogued from a medium with an empty label and serial 0. The drive is
    // then emptied, so neither disk's medium is present.
    drives.Insert("sdb", FakeMachineTest::Medium("", 0));
    TTreeNode* blank = NewDisk("Blank", "sdb");
    TFileRec* other = builder.File(blank, "other.txt", 1);
    drives.Remove("sdb");

    const TRetrieveOutcome outcome = Retrieve({plain, a, other}, true);
    // Each missing disk is listed once, in the order its items came, and nothing is reported or
    // written.
    EXPECT_EQ(outcome.MissingMedia, (std::vector<TTreeNode*>{disk, blank}));
    EXPECT_FALSE(outcome.AllRetrieved);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(Tree(dest), std::set<std::string>());
    EXPECT_TRUE(prompt.Shown.empty()) << "nobody is asked to insert it";
    // Only a medium with a label or serial number can be waited for.
    EXPECT_EQ(WhyMediumMissing(disk), TMediumMissing::NotInDrive);
    EXPECT_EQ(WhyMediumMissing(blank), TMediumMissing::Unrecognisable);
}

// Members of a CAB are refused while the CAB file itself and ZIP members are not.
TEST_F(RetrieveItemsTest, OnlyMembersOfArchivesWithoutAnExtractorAreRefused)
{
    TTreeNode* cab = builder.Folder(disk, "PACK.CAB", ifArchive);
    EXPECT_FALSE(CanRetrieve(builder.File(cab, "x.txt", 1)));
    EXPECT_TRUE(CanRetrieve(cab->Data)); // the archive itself is copied
    EXPECT_TRUE(CanRetrieve(a));
    EXPECT_TRUE(CanRetrieve(plain));
}
