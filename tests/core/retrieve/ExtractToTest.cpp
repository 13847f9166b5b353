// Extract To from archives on a medium that is a real folder.
#include "RetrieveFixture.h"
#include "StoredZip.h"

#include "extract/TempExtractedFiles.h"
#include "extract/UnRAR.h"
#include "platform/SettingsStoreMemory.h"
#include "retrieve/ExtractTo.h"
#include "retrieve/ItemPlace.h"
#include "retrieve/TargetFolder.h"

#include <filesystem>

using namespace quorvex;
using namespace quorvex::testing;
namespace fs = std::filesystem;

namespace
{

// The medium holds a zip archive PACK.ZIP with three members and an ordinary plain.txt.
// ChooseFolder records every request and answers dest with the keep flag taken from keep, which
// tests change between runs.
class ExtractToTest : public RetrieveTest
{
protected:
    void SetUp() override
    {
        RetrieveTest::SetUp();
        WriteStoredZip(medium + "/PACK.ZIP",
                       {{"a.txt", "alpha"}, {"docs/b.txt", "beta"}, {"c.txt", "gamma"}});
        zip = builder.Folder(disk, "PACK.ZIP", ifArchive);
        a = builder.File(zip, "a.txt", 5);
        // The catalog stores member paths with backslashes, while the zip holds docs/b.txt.
        b = builder.File(zip, "docs\\b.txt", 4);
        c = builder.File(zip, "c.txt", 5);
        Put("plain.txt", "plain");
        plain = builder.File(disk, "plain.txt", 5);
        windows.ChooseFolder = [this](const TFolderRequest& request) {
            requests.push_back(request);
            return std::optional<TChosenFolder>(TChosenFolder{QString::fromStdString(dest), keep});
        };
    }

    TTreeNode* zip = nullptr;
    TFileRec *a = nullptr, *b = nullptr, *c = nullptr, *plain = nullptr;
    TRetrieveWindows windows;
    std::vector<TFolderRequest> requests;
    uint32_t keep = 0;
};

} // namespace

TEST_F(ExtractToTest, MembersOnlyEachZipMemberInAPassOfItsOwn)
{
    // plain.txt counts in the caption but is not extracted, keep 0 flattens docs\b.txt to b.txt,
    // and two zip members take two passes.
    EXPECT_TRUE(ExtractTo(workspace, {plain, a, b}, windows));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Caption, "Extract 3 selected items to:");
    EXPECT_EQ(requests[0].Checks, QStringList{"Keep folder structure stored in compressed file"});
    EXPECT_EQ(Tree(dest), (std::set<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(progress.ProgressMax(), 2); // two passes over the archive
    EXPECT_EQ(progress.WaitText(), "Extracting files");
    EXPECT_FALSE(progress.WithCancel());

    // The whole archive, its folders kept; a member of it selected as well comes along.
    fs::remove_all(dest);
    keep = 1;
    // With the whole archive selected a single pass suffices, and keep 1 keeps the docs folder.
    EXPECT_TRUE(ExtractTo(workspace, {a, zip->Data}, windows));
    EXPECT_EQ(progress.ProgressMax(), 1);
    EXPECT_EQ(Tree(dest), (std::set<std::string>{"a.txt", "c.txt", "docs/", "docs/b.txt"}));
    // Only the whole archive is told of at the end.
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Extract Complete");
    EXPECT_TRUE(prompt.Shown[0].Text.startsWith("Extracting 2 selected items was completed"))
        << prompt.Shown[0].Text.toStdString();
    EXPECT_TRUE(prompt.Shown[0].Text.contains("3 files were extracted"))
        << prompt.Shown[0].Text.toStdString();
    // A single item is named in quotes with its catalog path.
    EXPECT_EQ(ExtractCaption({b}), "Extract \"docs\\b.txt\" to:");
}

TEST_F(ExtractToTest, AFailedPassStopsAndSaysSo)
{
    // A second archive that has gone from the medium.
    TTreeNode* gone = builder.Folder(disk, "GONE.ZIP", ifArchive);
    TFileRec* lost = builder.File(gone, "x.txt", 1);
    prompt.Answer = [](const TPromptMessage&) { return pbOK; };
    // The first pass fails on the missing archive and the rest is not run, so a.txt is never
    // extracted and a second message says so.
    EXPECT_FALSE(ExtractTo(workspace, {lost, a}, windows));
    ASSERT_EQ(Captions(), (std::vector<QString>{"Extract Error", "Extract Error"}));
    EXPECT_EQ(prompt.Shown[0].Text, "Sorry, selected file does not exist any more on the media.\r"
                                    "Please update data for this media.");
    EXPECT_EQ(prompt.Shown[1].Text, "Extracting file(s) was NOT completed successfully!");
    EXPECT_EQ(prompt.Shown[1].Icon, TPromptIcon::Warning);
    EXPECT_TRUE(Tree(dest).empty());

    // The last pass failing has its own message only.
    prompt.Shown.clear();
    // Here a.txt is extracted first, and the failing last pass shows only its own error.
    EXPECT_FALSE(ExtractTo(workspace, {a, lost}, windows));
    EXPECT_EQ(Captions(), std::vector<QString>{"Extract Error"});
    EXPECT_EQ(Tree(dest), std::set<std::string>{"a.txt"});
}

TEST_F(ExtractToTest, NothingToExtractOrMediumRefused)
{
    // Without any archive member there is nothing to do, and no folder is asked for.
    EXPECT_FALSE(ExtractTo(workspace, {plain}, windows));
    EXPECT_TRUE(requests.empty());
    // Without the medium's drive the prompt is answered OK and the command ends before the folder
    // question.
    drives.Remove("sdb");
    prompt.Answer = [](const TPromptMessage&) { return pbOK; };
    EXPECT_FALSE(ExtractTo(workspace, {a}, windows));
    EXPECT_TRUE(requests.empty()); // the medium is asked for before the folder
}

TEST_F(ExtractToTest, MembersOfOneRarArchiveInOnePass)
{
    if (!RarExtractionAvailable()) GTEST_SKIP() << "built without the UnRAR library";
    fs::copy_file(QUORVEX_FIXTURES "/rar/folders.rar", medium + "/folders.rar");
    TTreeNode* rar = builder.Folder(disk, "folders.rar", ifArchive);
    TFileRec* readme = builder.File(rar, "readme.txt", 16);
    TFileRec* numbers = builder.File(rar, "docs\\numbers.txt", 13893);
    keep = 1;
    // Two RAR members, one of them in a subfolder, are extracted in one pass, unlike the zip
    // members above.
    EXPECT_TRUE(ExtractTo(workspace, {readme, numbers}, windows));
    EXPECT_EQ(progress.ProgressMax(), 1);
    EXPECT_EQ(Tree(dest), (std::set<std::string>{"readme.txt", "docs/", "docs/numbers.txt"}));
}

// The folder proposed is the one last chosen, else the downloads folder, else home; never the
// program's temporary folder.
TEST_F(ExtractToTest, TheFolderProposedIsTheLastOneChosen)
{
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    // The destructor puts both variables back even when an ASSERT ends the test early.
    struct TRestore {
        QByteArray Home, Config;
        ~TRestore()
        {
            qputenv("HOME", Home);
            qputenv("XDG_CONFIG_HOME", Config);
        }
    } restore{home, config};
    const std::string user = dir.Path("user");
    fs::create_directories(user);
    qputenv("HOME", QByteArray::fromStdString(user));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(user + "/.config"));
    TOptions& options = workspace.Options();
    // HOME has no Downloads folder yet, so home itself is proposed; once Downloads exists it wins.
    EXPECT_EQ(ProposedTargetFolder(options).toStdString(), user);
    fs::create_directories(user + "/Downloads");
    EXPECT_EQ(ProposedTargetFolder(options).toStdString(), user + "/Downloads");

    ASSERT_TRUE(ExtractTo(workspace, {a}, windows));
    ASSERT_TRUE(ExtractTo(workspace, {c}, windows));
    ASSERT_EQ(requests.size(), 2u);
    // The first request starts at Downloads and the second at dest, because the first choice was
    // remembered.
    EXPECT_EQ(requests[0].StartFolder.toStdString(), user + "/Downloads");
    EXPECT_EQ(requests[1].StartFolder.toStdString(), dest);
    // Kept in the settings for the next run; passed over once the folder has gone.
    TMemorySettingsStore store;
    // A store in memory shows that the remembered folder survives a save and a fresh load.
    TOptions saved(store);
    saved.SetLastTargetFolder(options.LastTargetFolder());
    ASSERT_TRUE(saved.Save());
    EXPECT_EQ(TOptions(store).LastTargetFolder().toStdString(), dest);
    fs::remove_all(dest);
    // With dest gone the remembered folder is passed over and Downloads is proposed again.
    EXPECT_EQ(ProposedTargetFolder(options).toStdString(), user + "/Downloads");
}

// At exit only what the program unpacked for itself goes, even from its own temporary
// folder: files the user extracted there on purpose stay.
TEST_F(ExtractToTest, ExitRemovesOnlyWhatWasUnpackedForViewing)
{
    const QString temp = workspace.TemporaryExtractFolder();
    ASSERT_FALSE(temp.isEmpty());
    windows.ChooseFolder = [&](const TFolderRequest&) {
        return std::optional<TChosenFolder>(TChosenFolder{temp, 0});
    };
    windows.ShowInViewer = [](const QString&) { return true; };
    // a.txt is extracted there by the user's choice, while c.txt is unpacked by ViewFile for
    // viewing.
    ASSERT_TRUE(ExtractTo(workspace, {a}, windows));
    ASSERT_TRUE(ViewFile(workspace, CurrentOf(c), windows));
    const std::string folder = temp.toStdString();
    EXPECT_EQ(Tree(folder), (std::set<std::string>{"a.txt", "c.txt"}));

    prompt.Answer = [](const TPromptMessage&) { return pbYes; };
    for (const TTempRemoval setting :
         {TTempRemoval::AskRemoveTemp, TTempRemoval::AlwaysRemoveTemp}) {
        // c.txt is unpacked again on each round, so each removal setting has something to remove.
        ASSERT_TRUE(ViewFile(workspace, CurrentOf(c), windows));
        workspace.Options().SetTempRemoval(setting);
        RemoveTempExtractedFiles(workspace);
        EXPECT_EQ(Tree(folder), std::set<std::string>{"a.txt"}) << int(setting);
        // The temporary folder path ends with its separator, as folder + "a.txt" shows.
        EXPECT_EQ(ReadFileBytes(folder + "a.txt"), "alpha");
    }
}
