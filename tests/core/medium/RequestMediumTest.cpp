/*
 * Drives RequestMedium and RequestMediumRoot against fake drives, prompts, mounters and file
 * dialogs, to pin down how a catalogued disk is found again. The fixture's Catalogue reads a
 * medium through a scratch drive with ReadDriveInfo and hangs the record under one catalog node,
 * so the stored data looks like a real catalogue entry. The tests then fill the shared drives
 * object with what is inserted now. Scripted prompt answers run inside RequestMedium's loop and
 * may change the drives between rounds, which is how a user inserting media is modelled. Each test
 * checks the outcome, the drive chosen and which messages were shown.
 */
#include "FakeMachine.h"

#include "catalog/ItemRecords.h"
#include "catalog/TreeNode.h"
#include "medium/DriveInfo.h"
#include "medium/MediaType.h"
#include "platform/Mounter.h"
#include "platform/FileDialogs.h"
#include "platform/MediumPrompt.h"
#include "medium/MediumRoot.h"
#include "medium/RequestMedium.h"

#include <QTemporaryDir>

#include <map>

using namespace quorvex;

namespace
{

class RequestMediumTest : public quorvex::testing::FakeMachineTest
{
protected:
    void SetUp() override
    {
        FakeMachineTest::SetUp();
        // The catalog node carries a TCatalogRec, not a TDiskRec, so it also serves as a node that
        // lies outside any disk.
        catalogNode = tree.AddChild(nullptr, "Archive", new TCatalogRec);
    }

    // Catalogues medium as it reads in a drive of the given kind, then takes it out again.
    TTreeNode* Catalogue(const std::string& name, const TFakeMedium& medium, TDriveType type,
                         uint8_t deviceType = 255, const QString& product = {})
    {
        // A separate drives object keeps the test's own drives untouched, and the medium leaves
        // with it when scratch goes out of scope.
        TFakeDrives scratch;
        scratch.Add("x", type, deviceType, product);
        scratch.Insert("x", medium);
        auto* disk = new TDiskRec;
        // ReadDriveInfo fills the record as a real catalogue run would, including the media type
        // derived from the drive kind, deviceType and product.
        ReadDriveInfo(scratch, "x", *disk);
        return tree.AddChild(catalogNode, name, disk);
    }
    // Valid only for nodes made by Catalogue, whose Data is a TDiskRec.
    static TDiskRec& DiskOf(TTreeNode* node) { return *static_cast<TDiskRec*>(node->Data); }

    // Captions of every prompt shown so far, in order, so a test can compare the whole sequence at
    // once.
    std::vector<QString> Captions() const
    {
        std::vector<QString> c;
        for (const TPromptMessage& m : prompt.Shown)
            c.push_back(m.Caption);
        return c;
    }

    // Bound to the workspace's tree, so the nodes added here are the ones RequestMedium climbs
    // through.
    TCatalogTree& tree = workspace.Tree();
    TTreeNode* catalogNode = nullptr;
};

// Shared by several tests; its serial is reused below for a fixed disk with another label.
const TFakeMedium floppy = quorvex::testing::FakeMachineTest::Medium("BACKUP 1", 0x11112222);

} // namespace

TEST_F(RequestMediumTest, FoundAtOnceInTheDriveHoldingIt)
{
    // The request is made from a child node, so RequestMedium must climb to the disk record above
    // it.
    TTreeNode* disk = Catalogue("Backups", floppy, dtRemovable, 7);
    tree.AddChild(disk, "docs", nullptr);
    drives.Add("hd", dtFixed);
    // Same serial as floppy but a different label: a matching serial alone does not make this
    // fixed disk the wanted medium.
    drives.Insert("hd", Medium("SYSTEM", 0x11112222));
    // fd0 stays empty and fd1 holds the medium, so the search must go past an empty drive of the
    // right kind.
    drives.Add("fd0", dtRemovable, 7);
    drives.Add("fd1", dtRemovable, 7);
    drives.Insert("fd1", floppy);

    const TRequestedMedium r = RequestMedium(workspace, disk->Child(0), true, true);
    EXPECT_EQ(r.Outcome, TRequestedMedium::Found);
    EXPECT_EQ(r.Drive, "fd1");
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(RequestMediumTest, InsertMediaDialogUntilInsertedCancelledOrManual)
{
    TTreeNode* disk = Catalogue("Backups", floppy, dtRemovable, 7);
    drives.Add("fd0", dtRemovable, 2); // a 720 KB drive takes 1.44 MB media
    drives.Insert("fd0", Medium("OTHER", 5));

    int rounds = 0;
    // Runs once per prompt round. Round 1 answers OK with the wrong medium still in; round 2
    // inserts floppy and answers OK; round 3 cancels. In this first run the drive type rules out a
    // match, so all three rounds happen.
    prompt.Answer = [&](const TPromptMessage& m) {
        EXPECT_EQ(m.Caption, "Insert Media");
        EXPECT_EQ(m.Text, "Please insert media labeled:\rBackups\r(Media type: Floppy 3.5\" HD)");
        EXPECT_EQ(m.Buttons, pbOK | pbCancel | pbManualSelect);
        ++rounds;
        if (rounds == 2) drives.Insert("fd0", floppy);
        return rounds < 3 ? pbOK : pbCancel;
    };
    // The drive is 720 KB: it may hold the medium, but a medium read there is not the
    // catalogued 1.44 MB one (the stored types differ).
    TRequestedMedium r = RequestMedium(workspace, disk, true, true);
    EXPECT_EQ(r.Outcome, TRequestedMedium::NotFound);
    EXPECT_EQ(rounds, 3);

    // Same drive family and the same stored type: found after the second OK.
    drives.Find("fd0")->DeviceType = 7;
    ClearMediaTypeCache(drives);
    drives.Remove("fd0");
    rounds = 0;
    r = RequestMedium(workspace, disk, true, true);
    EXPECT_EQ(r.Outcome, TRequestedMedium::Found);
    EXPECT_EQ(r.Drive, "fd0");
    EXPECT_EQ(rounds, 2);

    // With fd0 empty each fixed answer ends the request at once: Cancel gives NotFound,
    // ManualSelect gives ManualSelect, and with manual selection disallowed (last argument false)
    // that button is not offered.
    drives.Remove("fd0");
    prompt.Answer = [](const TPromptMessage&) { return pbCancel; };
    EXPECT_EQ(RequestMedium(workspace, disk, true, true).Outcome, TRequestedMedium::NotFound);
    prompt.Answer = [](const TPromptMessage&) { return pbManualSelect; };
    EXPECT_EQ(RequestMedium(workspace, disk, true, true).Outcome, TRequestedMedium::ManualSelect);
    prompt.Answer = [](const TPromptMessage& m) {
        EXPECT_FALSE(m.Buttons & pbManualSelect);
        return pbCancel;
    };
    EXPECT_EQ(RequestMedium(workspace, disk, true, false).Outcome, TRequestedMedium::NotFound);

    // With prompting off (third argument false) nothing is shown and the result is NotFound.
    prompt.Shown.clear();
    EXPECT_EQ(RequestMedium(workspace, disk, false, true).Outcome, TRequestedMedium::NotFound);
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(RequestMediumTest, NeverEndingOkOnTheConsoleIsNotPossible)
{
    // Without a scripted answer a prompt gives its default button, which must end the loop.
    TTreeNode* disk = Catalogue("Backups", floppy, dtRemovable, 7);
    // An empty drive of the right kind keeps the medium absent, so only the prompt's default
    // answer can end the request.
    drives.Add("fd0", dtRemovable, 7);
    TScriptedPrompt scripted;
    TWorkspace console({.Prompt = &scripted, .Drives = &drives});
    EXPECT_EQ(RequestMedium(console, disk, true, true).Outcome, TRequestedMedium::NotFound);
    // One message shown: the default answer ended the loop instead of asking again.
    EXPECT_EQ(scripted.Shown.size(), 1u);
}

TEST_F(RequestMediumTest, AbsentNonRemovableMedia)
{
    // Catalogued with serial 0xABCD; the fixed drive now reports 0xABCE, so it is not that medium.
    TTreeNode* disk = Catalogue("System", Medium("SYSTEM", 0xABCD), dtFixed);
    drives.Add("hd", dtFixed);
    drives.Insert("hd", Medium("SYSTEM", 0xABCE));

    // A non-removable medium gets no insert loop: one informational message, then ManualSelect
    // when that is allowed.
    EXPECT_EQ(RequestMedium(workspace, disk, true, true).Outcome, TRequestedMedium::ManualSelect);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Non-Removable Media");
    EXPECT_EQ(prompt.Shown[0].Text,
              "The media you requested (Hard disk) was not found\r\nand does not seem to be "
              "removable. Please select \rthe appropriate drive yourself if available.");
    EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Information);

    prompt.Shown.clear();
    // Without manual selection the invitation to choose a drive is dropped from the text and the
    // result is NotFound.
    EXPECT_EQ(RequestMedium(workspace, disk, true, false).Outcome, TRequestedMedium::NotFound);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(
        prompt.Shown[0].Text,
        "The media you requested (Hard disk) was not found\r\nand does not seem to be removable.");

    prompt.Shown.clear();
    EXPECT_EQ(RequestMedium(workspace, disk, false, true).Outcome, TRequestedMedium::NotFound);
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(RequestMediumTest, NoDriveCouldTakeTheMedium)
{
    // The product "ZIP 100" alone makes the catalogued type mtZip100, with device type 255.
    TTreeNode* disk = Catalogue("Zip", Medium("ZIPPY", 1), dtRemovable, 255, "ZIP 100");
    ASSERT_EQ(DiskOf(disk).MediaType, mtZip100);
    drives.Add("hd", dtFixed);
    drives.Add("cd", dtCDROM);
    // None of these can take a ZIP medium: a fixed drive, an optical drive and a removable drive
    // whose product names another device.
    drives.Add("jaz", dtRemovable, 255, "JAZ 1GB");

    EXPECT_EQ(RequestMedium(workspace, disk, true, true).Outcome, TRequestedMedium::NotFound);
    // No insert loop here: a single apology and NotFound.
    ASSERT_EQ(Captions(), std::vector<QString>{"No such device"});
    EXPECT_EQ(prompt.Shown[0].Text,
              "Sorry, there is no such device installed that could accept this media type.");
    prompt.Shown.clear();
    EXPECT_EQ(RequestMedium(workspace, disk, false, true).Outcome, TRequestedMedium::NotFound);
    EXPECT_TRUE(prompt.Shown.empty());

    // A plain removable drive takes a ZIP medium, and recognises it.
    drives.Add("sdc", dtRemovable, 255, "Flash Reader");
    drives.Insert("sdc", Medium("ZIPPY", 1));
    const TRequestedMedium r = RequestMedium(workspace, disk, true, true);
    EXPECT_EQ(r.Outcome, TRequestedMedium::Found);
    EXPECT_EQ(r.Drive, "sdc");
}

TEST_F(RequestMediumTest, RecognitionRules)
{
    drives.Add("sdb", dtRemovable);
    TTreeNode* disk = Catalogue("Stick", Medium("Stick", 42, 5000), dtRemovable);
    // Each check cancels any prompt and disallows manual selection, so IsFound shows only
    // automatic recognition of what sdb holds.
    const auto found = [&] {
        prompt.Answer = [](const TPromptMessage&) { return pbCancel; };
        return RequestMedium(workspace, disk, true, false).IsFound();
    };

    // Label, serial and capacity all match; changing the serial to 43 or the capacity to 5001
    // below breaks recognition.
    drives.Insert("sdb", Medium("Stick", 42, 5000));
    EXPECT_TRUE(found());
    drives.Insert("sdb", Medium("stick", 42, 5000)); // becomes "Stick" too when read
    EXPECT_TRUE(found());
    drives.Insert("sdb", Medium("StiCK", 42, 5000)); // labels compare case-sensitively
    EXPECT_FALSE(found());
    drives.Insert("sdb", Medium("Stick", 43, 5000));
    EXPECT_FALSE(found());
    drives.Insert("sdb", Medium("Stick", 42, 5001));
    EXPECT_FALSE(found());
    // A compressed volume changes its capacity: it is not compared.
    DiskOf(disk).KindFlags |= ifCompressed;
    EXPECT_TRUE(found());

    // A virtual root is recognised by its folder.
    TDiskRec& d = DiskOf(disk);
    // Replacing the flags drops ifCompressed again; the capacity 9999 differs, so below only the
    // folder decides.
    d.KindFlags = ikDisk | ifInScope | ifVirtualRoot;
    d.VirtualRootPath.Assign("\\photos\\2020\\");
    TFakeMedium withFolder = Medium("Stick", 42, 9999);
    drives.Insert("sdb", withFolder);
    EXPECT_FALSE(found());
    withFolder.Folders.insert("\\photos\\2020");
    drives.Insert("sdb", withFolder);
    EXPECT_TRUE(found());
    // Missing folder: only the compressed flag lets it match.
    withFolder.Folders.clear();
    drives.Insert("sdb", withFolder);
    d.KindFlags |= ifCompressed;
    EXPECT_TRUE(found());
}

TEST_F(RequestMediumTest, MediaWithoutLabelOrSerialAreNotTakenForOneAnotherBySize)
{
    // Two memory file systems of one size, neither with label nor serial number.
    TFakeMedium memory = Medium("", 0, 5000);
    memory.FileSystem = QStringLiteral("TMPFS");
    drives.Add("a", dtRamDisk);
    drives.Add("b", dtRamDisk);
    drives.Insert("b", memory);
    TTreeNode* whole = Catalogue("A", memory, dtRamDisk);
    TTreeNode* folder = Catalogue("A photos", memory, dtRamDisk);
    DiskOf(folder).KindFlags |= ifVirtualRoot;
    DiskOf(folder).VirtualRootPath.Assign("\\photos\\");

    const struct {
        TTreeNode* Disk;
        uint8_t Extra;
        bool Found;
    } cases[] = {
        {whole, 0, false},            // the size is all there is to compare
        {whole, ifCompressed, false}, // and a compressed volume not even that
        {folder, 0, true},            // its catalogued folder is there
    };
    // Only the folder record can be told apart from any memory disk of the same size, since
    // \photos now exists on drive b.
    memory.Folders.insert("\\photos");
    drives.Insert("b", memory);
    for (const auto& c : cases) {
        // The extra flag is set for one case and cleared after it, so cases do not leak into one
        // another.
        DiskOf(c.Disk).KindFlags |= c.Extra;
        EXPECT_EQ(RequestMedium(workspace, c.Disk, false, false).IsFound(), c.Found)
            << c.Disk->Text << " " << int(c.Extra);
        DiskOf(c.Disk).KindFlags &= uint8_t(~c.Extra);
    }
    // Asked for, it is found only by the user's own choice.
    prompt.Answer = [](const TPromptMessage&) { return pbOK; };
    // Asked with a prompt, the whole-medium record is reached only through the non-removable
    // message and ManualSelect.
    EXPECT_EQ(RequestMedium(workspace, whole, true, true).Outcome, TRequestedMedium::ManualSelect);
    EXPECT_EQ(Captions().back(), "Non-Removable Media");

    // Getting a file back offers that choice: the folder the user names is where it is
    // mounted; cancelled or not a folder, nothing is reached.
    TScriptedFileDialogs dialogs;
    // File dialogs let RequestMediumRoot turn ManualSelect into a folder the user picks.
    TWorkspace picking{
        {.Prompt = &prompt, .Progress = &progress, .Drives = &drives, .FileDialogs = &dialogs}};
    const QTemporaryDir mounted;
    // The first answer is an existing folder and the second a path that does not exist; the third
    // call finds no answer left and counts as cancelled.
    dialogs.FolderAnswers = {mounted.path().toStdString(), mounted.path().toStdString() + "/none"};
    EXPECT_EQ(RequestMediumRoot(picking, whole), mounted.path().toStdString());
    ASSERT_EQ(dialogs.FolderRequests.size(), 1u);
    EXPECT_NE(dialogs.FolderRequests[0].Title.find("A"), std::string::npos);
    EXPECT_EQ(RequestMediumRoot(picking, whole), std::nullopt);
    EXPECT_EQ(RequestMediumRoot(picking, whole), std::nullopt) << "cancelled";
    EXPECT_EQ(RequestMediumRoot(picking, whole, false), std::nullopt) << "nobody to ask";
    // Three dialogs for four calls: the call not allowed to ask opens none.
    EXPECT_EQ(dialogs.FolderRequests.size(), 3u);
}

TEST_F(RequestMediumTest, NodeOutsideAnyDisk)
{
    // The catalog node has no disk record above it and nullptr has no node at all; both give
    // NotFound without a prompt.
    EXPECT_EQ(RequestMedium(workspace, catalogNode, true, true).Outcome,
              TRequestedMedium::NotFound);
    EXPECT_EQ(RequestMedium(workspace, nullptr, true, true).Outcome, TRequestedMedium::NotFound);
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(RequestMediumTest, DriveThatAppearsLaterIsTried)
{
    TTreeNode* disk = Catalogue("Stick", Medium("Stick", 42), dtRemovable);
    drives.Add("sdb", dtRemovable);
    // The first prompt adds a new drive holding the medium, so the next round must list drives
    // afresh instead of checking only sdb.
    prompt.Answer = [&](const TPromptMessage&) {
        drives.Add("sdc", dtRemovable);
        drives.Insert("sdc", Medium("Stick", 42));
        return pbOK;
    };
    const TRequestedMedium r = RequestMedium(workspace, disk, true, false);
    EXPECT_EQ(r.Drive, "sdc");
}

namespace
{

// Mounts what the test put in the drive, as the system bus would.
class TFakeMounter : public IMounter
{
public:
    // Keeps a reference: the drives object must outlive the mounter.
    explicit TFakeMounter(TFakeDrives& drives) : m_drives(drives) {}
    // Records every drive it is asked about, and mounts only what the test left in InDrive, moving
    // it into the drives so the next search sees it, once per entry.
    bool MountMedium(const QString& drive) override
    {
        Asked.push_back(drive);
        auto it = InDrive.find(drive);
        if (it == InDrive.end()) return false;
        m_drives.Insert(drive, it->second);
        InDrive.erase(it);
        return true;
    }
    std::map<QString, TFakeMedium> InDrive; // present, not mounted
    std::vector<QString> Asked;

private:
    TFakeDrives& m_drives;
};

// A medium request that shows nothing: it records what it was asked and lets the test act.
class TWatchingMediumPrompt : public IMediumPrompt
{
public:
    // OnAsk runs first, so a test can insert the medium while the request is open; the answer is
    // OK only if Present exists and reports the medium there at that moment, otherwise Cancel.
    int AskForMedium(const TMediumRequest& request) override
    {
        Requests.push_back(request);
        if (OnAsk) OnAsk();
        return request.Present && request.Present() ? pbOK : pbCancel;
    }
    std::function<void()> OnAsk;
    std::vector<TMediumRequest> Requests;
};

} // namespace

TEST_F(RequestMediumTest, PresentButUnmountedMediumIsMountedAndAwaitedMediumFoundByItself)
{
    TTreeNode* disk = Catalogue("Backups", floppy, dtRemovable, 7);
    drives.Add("fd0", dtRemovable, 7);
    TFakeMounter mounter(drives);
    TWatchingMediumPrompt request;
    TWorkspace watching(
        {.Prompt = &prompt, .Drives = &drives, .Mounter = &mounter, .MediumPrompt = &request});

    // The medium is in fd0 but not mounted; it is found through the mounter, with no request to
    // the user.
    mounter.InDrive["fd0"] = floppy;
    TRequestedMedium found = RequestMedium(watching, disk, true, true);
    EXPECT_EQ(found.Outcome, TRequestedMedium::Found);
    EXPECT_EQ(found.Drive, "fd0");
    EXPECT_TRUE(request.Requests.empty()) << "nothing to ask: the medium was in the drive";

    drives.Remove("fd0");
    request.OnAsk = [&] { mounter.InDrive["fd0"] = floppy; }; // put in while the dialog is up
    // Manual selection is disallowed here, which the request reports as AllowManual false.
    found = RequestMedium(watching, disk, true, false);
    EXPECT_EQ(found.Outcome, TRequestedMedium::Found);
    ASSERT_EQ(request.Requests.size(), 1u);
    const TMediumRequest& asked = request.Requests[0];
    EXPECT_EQ(asked.DiskName, "Backups");
    // The label arrives as ReadDriveInfo stored it, and the serial as two groups of four hex
    // digits.
    EXPECT_EQ(asked.Label, "Backup 1");
    EXPECT_EQ(asked.Serial, "1111-2222");
    EXPECT_EQ(asked.MediaTypeName, MediaTypeName(DiskOf(disk).MediaType));
    EXPECT_FALSE(asked.AllowManual);
    // The medium prompt takes the place of the generic prompt, so nothing goes through the latter.
    EXPECT_TRUE(prompt.Shown.empty());
}
