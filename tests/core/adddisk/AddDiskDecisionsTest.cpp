/*
 * Tests the add-disk decision logic with no drive or window involved. FindMatchingDisks and
 * MediumMatchesDisk compare a medium's record with the disks of a catalog built in memory.
 * AddDiskStatusLine and NormalizedVirtualRoot build text. ApplySwitchRules enables and ticks
 * switches that depend on each other. SwitchesFromOptions and SaveSwitchesAsDefaults move switches
 * to and from TOptions over a settings store kept in memory. PressOk's questions are answered from
 * TScriptedPrompt's queued answers and a counting select callback, while DecideSerialChange
 * consults an ask callback only where the options call for it.
 */
#include "adddisk/AddDiskFlow.h"
#include "adddisk/DiskMatching.h"
#include "base/Errors.h"
#include "catalog/ItemRoutines.h"
#include "config/Options.h"
#include "platform/Prompt.h"
#include "platform/SettingsStoreMemory.h"

#include "CatalogBuilder.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

TDiskRec* Rec(TTreeNode* node)
{
    // Only valid for disk nodes, whose Data holds a TDiskRec.
    return static_cast<TDiskRec*>(node->Data);
}

// A medium equal to the builder's Disk "A" unless a case changes it.
TDiskRec MediumLike(const TDiskRec& disk)
{
    // Copies the fields that identify a disk from the builder's disk. FreeClusters is set to a
    // fixed value instead of being copied.
    TDiskRec m;
    m.KindFlags = ikDisk;
    m.MediaType = disk.MediaType;
    m.SerialNumber = disk.SerialNumber;
    m.VolumeLabel = disk.VolumeLabel;
    m.BytesPerSector = disk.BytesPerSector;
    m.SectorsPerCluster = disk.SectorsPerCluster;
    m.TotalClusters = disk.TotalClusters;
    m.FreeClusters = 5;
    return m;
}

TEST(DiskMatching, AddModeMatchesSerialLabelTypeAndCapacity)
{
    // Each case changes the medium, disk A or the choice, and then FindMatchingDisks and
    // MediumMatchesDisk must both agree with Matches.
    struct Case {
        const char* What;
        std::function<void(TDiskRec& medium, TDiskRec& disk, TMediumChoice& choice)> Change;
        bool Matches;
    };
    // A label that differs only in case does not match. A compressed disk tolerates a change in
    // capacity. Media types 13 and 14 match each other, while 10 against the disk's own type does
    // not. With a virtual root chosen, the disk must also be virtual and have the same root.
    const Case cases[] = {
        {"same medium", [](TDiskRec&, TDiskRec&, TMediumChoice&) {}, true},
        {"other serial", [](TDiskRec& m, TDiskRec&, TMediumChoice&) { m.SerialNumber ^= 1; },
         false},
        {"label differs in case",
         [](TDiskRec& m, TDiskRec&, TMediumChoice&) { m.VolumeLabel = "label_a"; }, false},
        {"other capacity", [](TDiskRec& m, TDiskRec&, TMediumChoice&) { m.TotalClusters += 1; },
         false},
        {"other capacity, compressed disk",
         [](TDiskRec& m, TDiskRec& d, TMediumChoice&) {
             m.TotalClusters += 1;
             d.KindFlags |= ifCompressed;
         },
         true},
        {"generic removable against ZIP",
         [](TDiskRec& m, TDiskRec& d, TMediumChoice&) {
             m.MediaType = 13;
             d.MediaType = 14;
         },
         true},
        {"CD against hard disk", [](TDiskRec& m, TDiskRec&, TMediumChoice&) { m.MediaType = 10; },
         false},
        {"virtual root chosen, disk not virtual",
         [](TDiskRec&, TDiskRec&, TMediumChoice& c) {
             c.VirtualRootChecked = true;
             c.VirtualRoot = "\\Photos\\";
         },
         false},
        {"both virtual, same root",
         [](TDiskRec& m, TDiskRec& d, TMediumChoice& c) {
             d.KindFlags |= ifVirtualRoot;
             d.VirtualRootPath.Assign("\\Photos\\");
             m.TotalClusters += 7; // a folder's capacity is what it holds
             c.VirtualRootChecked = true;
             c.VirtualRoot = "\\Photos\\";
         },
         true},
        {"both virtual, other root",
         [](TDiskRec&, TDiskRec& d, TMediumChoice& c) {
             d.KindFlags |= ifVirtualRoot;
             d.VirtualRootPath.Assign("\\Photos\\");
             c.VirtualRootChecked = true;
             c.VirtualRoot = "\\Music\\";
         },
         false},
    };
    for (const Case& c : cases) {
        TWorkspace treeWorkspace;
        TCatalogTree& tree = treeWorkspace.Tree();
        TCatalogBuilder b(tree);
        TTreeNode* cat = b.Catalog("C");
        TTreeNode* a = b.Disk(cat, "A");
        // Disk B has its own serial number, so it never matches and the first match must be A.
        b.Disk(cat, "B", 0x11112222);
        TDiskRec medium = MediumLike(*Rec(a));
        // The fields, in order, are the device name, the medium record, whether a virtual root is
        // chosen, and the root.
        TMediumChoice choice{"sdb1", &medium, false, {}};
        c.Change(medium, *Rec(a), choice);
        const auto matches = FindMatchingDisks(cat, choice);
        EXPECT_EQ(!matches.empty(), c.Matches) << c.What;
        // The guard keeps front() from being called on an empty result when a case fails.
        if (c.Matches && !matches.empty()) {
            EXPECT_EQ(matches.front(), a) << c.What;
        }
        EXPECT_EQ(MediumMatchesDisk(*Rec(a), choice), c.Matches) << c.What;
    }
}

TEST(DiskMatching, UpdateModeAcceptsAnyRootOfACompressedDisk)
{
    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    TCatalogBuilder b(tree);
    TTreeNode* a = b.Disk(b.Catalog("C"), "A");
    Rec(a)->KindFlags |= ifCompressed;
    TDiskRec medium = MediumLike(*Rec(a));
    // A virtual root is chosen although A is not virtual, and it still matches because A is marked
    // compressed.
    TMediumChoice choice{"sdb1", &medium, true, "\\x\\"};
    EXPECT_TRUE(MediumMatchesDisk(*Rec(a), choice));
}

TEST(DiskMatching, StatusLine)
{
    TDiskRec medium;
    medium.MediaType = 10;
    medium.SerialNumber = 0x1a2b3c4d;
    TMediumChoice choice{"sr0", &medium, false, {}};
    // A null choice gives the no-drive text. The serial is shown as two groups of four upper-case
    // hex digits, for example 0x1a2b3c4d as 1A2B-3C4D. In Update mode the found flag reads as a
    // media match.
    EXPECT_EQ(AddDiskStatusLine(TAddDiskMode::Add, nullptr, false), "No drive selected");
    EXPECT_EQ(AddDiskStatusLine(TAddDiskMode::Add, &choice, false),
              "CD-ROM (sr0:), Serial num: 1A2B-3C4D, not found in catalog");
    EXPECT_EQ(AddDiskStatusLine(TAddDiskMode::Add, &choice, true),
              "CD-ROM (sr0:), Serial num: 1A2B-3C4D, already exists in catalog");
    EXPECT_EQ(AddDiskStatusLine(TAddDiskMode::Update, &choice, true),
              "CD-ROM (sr0:), media match confirmed, ready to update");
    EXPECT_EQ(AddDiskStatusLine(TAddDiskMode::Update, &choice, false),
              "CD-ROM (sr0:), does NOT match the media selected for update");
    // Forward slashes become backslashes and a trailing separator is added, while a bare root
    // gives the empty string.
    EXPECT_EQ(NormalizedVirtualRoot("/a/b"), "\\a\\b\\");
    EXPECT_EQ(NormalizedVirtualRoot("\\"), "");
}

TEST(AddDiskSwitches, DependencyRules)
{
    TAddDiskSwitches s;
    s.BrowseArchive.Checked = true;
    s.ImportComment.Checked = true;
    // Quick archive scan is enabled only in Update mode, since it needs an old disk.
    ApplySwitchRules(s, TAddDiskMode::Add, TSwitchClick::None);
    EXPECT_TRUE(s.ArchiveDescOnly.Enabled);
    EXPECT_FALSE(s.ArchiveQuickScan.Enabled) << "quick scan needs an old disk";
    ApplySwitchRules(s, TAddDiskMode::Update, TSwitchClick::None);
    EXPECT_TRUE(s.ArchiveQuickScan.Enabled);

    s.BrowseArchive.Checked = false;
    // Clicking BrowseArchive off unticks ImportComment and disables both archive options.
    ApplySwitchRules(s, TAddDiskMode::Update, TSwitchClick::BrowseArchive);
    EXPECT_FALSE(s.ImportComment.Checked);
    EXPECT_FALSE(s.ArchiveDescOnly.Enabled);
    EXPECT_FALSE(s.ArchiveQuickScan.Enabled);

    s.ImportComment.Checked = true;
    // Clicking ImportComment on ticks BrowseArchive again.
    ApplySwitchRules(s, TAddDiskMode::Add, TSwitchClick::ImportComment);
    EXPECT_TRUE(s.BrowseArchive.Checked);

    // After a reset, ArchiveDescOnly stays disabled while no description source is ticked, and
    // ticking KeepCurrent enables description import.
    s = {};
    s.BrowseArchive.Checked = true;
    ApplySwitchRules(s, TAddDiskMode::Add, TSwitchClick::None);
    EXPECT_FALSE(s.ArchiveDescOnly.Enabled) << "no description source ticked";
    s.KeepCurrent.Checked = true;
    ApplySwitchRules(s, TAddDiskMode::Add, TSwitchClick::KeepCurrent);
    EXPECT_TRUE(s.ImportDescEnabled);
}

TEST(AddDiskSwitches, DefaultsComeFromAndGoBackToTheSettings)
{
    TMemorySettingsStore store;
    TOptions options(store);
    options.SetInsideZipCheck(false);
    options.SetDescKeepCurrentCheck(true);
    options.SetDescSourceChecked(TDescSource::FilesBbs, false);
    // Add mode starts with KeepCurrent unticked even though the option is set, while Update mode
    // takes it from the option. ImportBBS follows the FilesBbs source being off.
    TAddDiskSwitches add = SwitchesFromOptions(options, TAddDiskMode::Add);
    EXPECT_FALSE(add.KeepCurrent.Checked) << "adding starts without importing";
    EXPECT_FALSE(add.ImportBBS.Checked);
    EXPECT_TRUE(SwitchesFromOptions(options, TAddDiskMode::Update).KeepCurrent.Checked);

    add.BrowseArchive.Checked = true;
    add.ImportBBS.Checked = true;
    add.KeepCurrent.Checked = false;
    // Clearing the changed flag first lets IsChanged show that SaveSwitchesAsDefaults wrote to the
    // options.
    options.SetChanged(false);
    SaveSwitchesAsDefaults(add, options);
    EXPECT_TRUE(options.InsideZipCheck());
    EXPECT_TRUE(options.DescSourceChecked(TDescSource::FilesBbs));
    EXPECT_FALSE(options.DescKeepCurrentCheck());
    EXPECT_TRUE(options.IsChanged());
}

// Members are initialised in declaration order, so tree, b, cat and the disks can each use the
// ones above. The select callback counts its calls and returns whatever selectAnswer holds at that
// moment.
class PressOkTest : public ::testing::Test
{
protected:
    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    TCatalogBuilder b{tree};
    TTreeNode* cat = b.Catalog("C");
    TTreeNode* a = b.Disk(cat, "A");
    TTreeNode* a2 = b.Disk(cat, "A (2)");
    TScriptedPrompt prompt;
    TAddDiskState state;
    int selects = 0;
    TDiskSelectAnswer selectAnswer;
    TSelectDisk select = [this](const std::vector<TTreeNode*>&) {
        ++selects;
        return selectAnswer;
    };
    std::vector<QString> Captions() const
    {
        std::vector<QString> c;
        for (const auto& m : prompt.Shown)
            c.push_back(m.Caption);
        return c;
    }
};

TEST_F(PressOkTest, OneMatchAsksWhetherToUpdate)
{
    struct Case {
        int Answer;
        bool KeepCurrent;
        TOkOutcome Outcome;
        TTreeNode* Replaced;
        TAddDiskMode Mode;
        int Row;
    };
    // Cancel stays open and replaces nothing, No closes to add a new disk, and Yes switches to
    // Update with A replaced. ImportDescRow is 1 only where KeepCurrent was ticked before OK.
    const Case cases[] = {
        {pbCancel, false, TOkOutcome::StayOpen, nullptr, TAddDiskMode::Add, 0},
        {pbNo, false, TOkOutcome::Close, nullptr, TAddDiskMode::Add, 0},
        {pbYes, false, TOkOutcome::Close, a, TAddDiskMode::Update, 0},
        {pbYes, true, TOkOutcome::Close, a, TAddDiskMode::Update, 1},
    };
    for (const Case& c : cases) {
        state = {};
        state.Matches = {a};
        state.Switches.KeepCurrent.Checked = c.KeepCurrent;
        prompt.Shown.clear();
        prompt.Answers = {c.Answer};
        EXPECT_EQ(PressOk(state, prompt, select), c.Outcome) << c.Answer;
        // Nothing may be recorded as replaced while the dialog stays open.
        EXPECT_EQ(state.ReplacedDisk, c.Outcome == TOkOutcome::StayOpen ? nullptr : c.Replaced);
        EXPECT_EQ(state.Mode, c.Mode);
        EXPECT_EQ(state.Switches.ImportDescRow, c.Row);
        ASSERT_EQ(prompt.Shown.size(), 1u)
            << "no descriptions-lost question after Yes: the box is ticked";
        EXPECT_EQ(prompt.Shown[0].Caption, "Update Old Data?");
        if (c.Answer == pbYes) {
            EXPECT_TRUE(state.Switches.KeepCurrent.Checked);
        }
    }
    // Checks the text from the last case. \r separates the lines of the question.
    EXPECT_EQ(
        prompt.Shown[0].Text,
        "Disk with the same serial number, label and capacity is\ralready in the catalog as \"A\". "
        "\r\rWould like to update the disk currently in the catalog?\r(selecting \"No\" will add a "
        "new "
        "disk to the catalog)");
}

TEST_F(PressOkTest, SeveralMatchesGoThroughSelectDisk)
{
    // Each PressOk call goes through select, 4 calls in all. Cancel stays open, AddAsNew closes
    // without replacing anything and records 2 matches, and Update of a2 with KeepCurrent unticked
    // asks the descriptions-lost Warning: No returns to the KeepCurrent box and Yes closes.
    state.Matches = {a, a2};
    selectAnswer = {TDiskSelectAnswer::Cancel, nullptr};
    EXPECT_EQ(PressOk(state, prompt, select), TOkOutcome::StayOpen);
    selectAnswer = {TDiskSelectAnswer::AddAsNew, nullptr};
    EXPECT_EQ(PressOk(state, prompt, select), TOkOutcome::Close);
    EXPECT_EQ(state.ReplacedDisk, nullptr);
    EXPECT_EQ(state.MatchesAtOk, 2);
    selectAnswer = {TDiskSelectAnswer::Update, a2};
    prompt.Answers = {pbNo, pbYes};
    EXPECT_EQ(PressOk(state, prompt, select), TOkOutcome::StayOpenAtKeepCurrent);
    EXPECT_EQ(PressOk(state, prompt, select), TOkOutcome::Close);
    EXPECT_EQ(state.ReplacedDisk, a2);
    EXPECT_EQ(selects, 4);
    EXPECT_EQ(Captions(), (std::vector<QString>{"Warning", "Warning"}));
    EXPECT_TRUE(prompt.Shown[0].Text.contains("All existing descriptions will be lost!"));
}

TEST_F(PressOkTest, UpdateModeWarnsAboutADifferentMedium)
{
    // With the medium matching, PressOk closes without a question. With a different medium it
    // asks, and No stays open while Yes closes.
    state.Mode = TAddDiskMode::Update;
    state.ReplacedDisk = a;
    state.Switches.KeepCurrent.Checked = true;
    state.MediumMatches = true;
    EXPECT_EQ(PressOk(state, prompt, select), TOkOutcome::Close);
    EXPECT_TRUE(prompt.Shown.empty());
    state.MediumMatches = false;
    prompt.Answers = {pbNo, pbYes};
    EXPECT_EQ(PressOk(state, prompt, select), TOkOutcome::StayOpen);
    EXPECT_EQ(PressOk(state, prompt, select), TOkOutcome::Close);
    EXPECT_TRUE(prompt.Shown[0].Text.endsWith("replace data for \"A\" with the selected media?"));
}

TEST_F(PressOkTest, SerialChangeOnlyForANewDiskBesideMatches)
{
    TMemorySettingsStore store;
    TOptions options(store);
    int asked = 0;
    TSerialAnswer answer{true, false};
    auto ask = [&] {
        ++asked;
        return answer;
    };
    // DecideSerialChange gives false without asking when nothing matched, when a disk is replaced,
    // or when SetSerialCheck is off. Once asking is on, the first answer field decides. The second
    // field turns SerialAskCheck off, after which the serial is changed without another question.
    state.MatchesAtOk = 0;
    EXPECT_FALSE(DecideSerialChange(state, options, ask)) << "nothing matched";
    state.MatchesAtOk = 2;
    state.ReplacedDisk = a;
    EXPECT_FALSE(DecideSerialChange(state, options, ask)) << "a Disk is replaced";
    state.ReplacedDisk = nullptr;
    options.SetSetSerialCheck(false);
    EXPECT_FALSE(DecideSerialChange(state, options, ask));
    EXPECT_EQ(asked, 0);
    options.SetSetSerialCheck(true);
    options.SetSerialAskCheck(true);
    EXPECT_TRUE(DecideSerialChange(state, options, ask));
    answer = {false, true};
    EXPECT_FALSE(DecideSerialChange(state, options, ask));
    EXPECT_FALSE(options.SerialAskCheck()) << "don't ask again";
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(DecideSerialChange(state, options, ask)) << "changed without asking now";
    EXPECT_EQ(asked, 2);
}

} // namespace
