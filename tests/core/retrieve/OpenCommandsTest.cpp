// Open in File Manager, Launch File and View File on a medium that is a real folder, with the
// shell recording what it would start.
#include "RetrieveFixture.h"
#include "StoredZip.h"

#include "retrieve/ItemPlace.h"
#include "retrieve/OpenCommands.h"

#include <filesystem>

using namespace quorvex;
using namespace quorvex::testing;
namespace fs = std::filesystem;

namespace
{

// ChooseFolder records each request and returns chosen, which stays empty unless a test sets it;
// ShowInViewer records each path and reports success, standing for the internal viewer.
class OpenCommandsTest : public RetrieveTest
{
protected:
    void SetUp() override
    {
        RetrieveTest::SetUp();
        windows.ChooseFolder = [this](const TFolderRequest& request) {
            folderRequests.push_back(request);
            return chosen;
        };
        windows.ShowInViewer = [this](const QString& path) {
            viewed.push_back(path);
            return true;
        };
    }
    QString OnMedium(const std::string& relative) const
    {
        return QString::fromStdString(medium + "/" + relative);
    }

    TRetrieveWindows windows;
    std::vector<TFolderRequest> folderRequests;
    std::optional<TChosenFolder> chosen;
    std::vector<QString> viewed;
};

} // namespace

TEST_F(OpenCommandsTest, OpenInFileManagerShowsTheFolderWithTheItemPicked)
{
    Put("docs/a.txt", "a");
    Put("docs/SRC.ZIP", "zip");
    TTreeNode* docs = builder.Folder(disk, "docs");
    TFileRec* file = builder.File(docs, "a.txt", 1);
    TTreeNode* zip = builder.Folder(docs, "SRC.ZIP", ifArchive);
    TFileRec* member = builder.File(zip, "x.c", 1);
    TTreeNode* gone = builder.Folder(disk, "gone");

    // A disk or folder is opened itself with nothing picked; a file opens its parent with the file
    // picked; an archive and any of its members open the folder holding the archive with the
    // archive picked.
    const struct {
        TCurrentItem Item;
        QString Folder;
        QString Picked;
    } cases[] = {
        {{disk, nullptr}, QString::fromStdString(medium), ""},
        {{docs, nullptr}, OnMedium("docs"), ""},
        {CurrentOf(file), OnMedium("docs"), OnMedium("docs/a.txt")},
        {{zip, nullptr}, OnMedium("docs"), OnMedium("docs/SRC.ZIP")},
        {CurrentOf(member), OnMedium("docs"), OnMedium("docs/SRC.ZIP")},
    };
    for (const auto& c : cases) {
        shell.Calls.clear();
        EXPECT_TRUE(OpenInFileManager(workspace, c.Item));
        ASSERT_EQ(shell.Calls.size(), 1u);
        EXPECT_EQ(shell.Calls[0].Kind, "show");
        EXPECT_EQ(shell.Calls[0].Path, c.Folder);
        EXPECT_EQ(shell.Calls[0].Folder, c.Picked);
    }
    EXPECT_TRUE(prompt.Shown.empty());

    shell.Calls.clear();
    // The catalogued folder is not on the medium, so nothing is started and the user is told.
    EXPECT_FALSE(OpenInFileManager(workspace, {gone, nullptr}));
    EXPECT_TRUE(shell.Calls.empty());
    ASSERT_EQ(Captions(), std::vector<QString>{"Folder not found"});
    EXPECT_EQ(prompt.Shown[0].Text, "Sorry, this folder does not exist any more on the media.\r"
                                    "Please update data for this media.");

    // The user's own file manager gets the folder as its one argument.
    prompt.Shown.clear();
    // The program string keeps its spaces and options and is passed as it stands, with the folder
    // as its one argument.
    workspace.Options().SetShellEdit("/opt/my files/fm --new-window");
    EXPECT_TRUE(OpenInFileManager(workspace, CurrentOf(file)));
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].Kind, "start");
    EXPECT_EQ(shell.Calls[0].Program, "/opt/my files/fm --new-window");
    EXPECT_EQ(shell.Calls[0].Path, OnMedium("docs"));
    // ProgramNotFound gives false and a prompt quoting the program string.
    shell.StartResult = TShellResult::ProgramNotFound;
    EXPECT_FALSE(OpenInFileManager(workspace, CurrentOf(file)));
    ASSERT_EQ(Captions(), std::vector<QString>{"Can't start external program"});
    EXPECT_EQ(prompt.Shown[0].Text, "Specified external program (/opt/my files/fm --new-window) "
                                    "can not be found. Please check your settings.");
}

TEST_F(OpenCommandsTest, LaunchFailuresOfTheShellAsTheUserReadsThem)
{
    Put("notes.odt", "x");
    TFileRec* file = builder.File(disk, "notes.odt", 1);
    // Each shell failure maps to its own caption, text and icon; for NoAssociation the extension
    // of notes.odt appears in capitals.
    const struct {
        TShellResult Result;
        const char* Caption;
        const char* Text;
        TPromptIcon Icon;
    } cases[] = {
        {TShellResult::OutOfResources, "Out of Memory",
         "There is not enough memory or resources to execute program.", TPromptIcon::Information},
        {TShellResult::FileNotFound, "File not found",
         "Sorry, selected file does not exist any more on the media.\rPlease update data for "
         "this media.",
         TPromptIcon::Warning},
        {TShellResult::AccessDenied, "Access Denied",
         "Access to this file was denied by operating system.", TPromptIcon::Warning},
        {TShellResult::SharingError, "Access Denied",
         "Sharing error occurred on this file.\rPlease close first all programs currently using "
         "this file.",
         TPromptIcon::Warning},
        {TShellResult::NoAssociation, "Can't launch file",
         "No program is associated with this file type (ODT).", TPromptIcon::Information},
    };
    for (const auto& c : cases) {
        prompt.Shown.clear();
        shell.OpenResult = c.Result;
        EXPECT_FALSE(LaunchFile(workspace, CurrentOf(file), windows));
        ASSERT_EQ(prompt.Shown.size(), 1u) << c.Caption;
        EXPECT_EQ(prompt.Shown[0].Caption, c.Caption);
        EXPECT_EQ(prompt.Shown[0].Text, c.Text);
        EXPECT_EQ(prompt.Shown[0].Icon, c.Icon);
    }
    prompt.Shown.clear();
    shell.Calls.clear();
    shell.OpenResult = TShellResult::Ok;
    // On success the file is opened with the folder holding it, here the medium root, as its
    // working folder.
    EXPECT_TRUE(LaunchFile(workspace, CurrentOf(file), windows));
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].Path, OnMedium("notes.odt"));
    EXPECT_EQ(shell.Calls[0].Folder, QString::fromStdString(medium));
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(OpenCommandsTest, ProgramsInsideArchivesAskFirst)
{
    WriteStoredZip(medium + "/PACK.ZIP", {{"SETUP.EXE", "setup"},
                                          {"TOOL.EXE", "tool"},
                                          {"DISK1/SETUP.EXE", "disk one"},
                                          {"README.TXT", "read me"}});
    TTreeNode* zip = builder.Folder(disk, "PACK.ZIP", ifArchive);
    TFileRec* setup = builder.File(zip, "SETUP.EXE", 5);
    TFileRec* tool = builder.File(zip, "TOOL.EXE", 4);
    TFileRec* disk1 = builder.File(zip, "DISK1\\SETUP.EXE", 8);
    TFileRec* readme = builder.File(zip, "README.TXT", 7);

    prompt.Answer = [](const TPromptMessage&) { return pbCancel; };
    // DISK1\SETUP.EXE has the same file name as SETUP.EXE yet is called an executable, so the
    // wording depends on the member's path, not only its name.
    for (const auto& [member, word] :
         {std::pair{setup, "installation"}, std::pair{tool, "executable"},
          std::pair{disk1, "executable"}}) {
        prompt.Shown.clear();
        EXPECT_FALSE(LaunchFile(workspace, CurrentOf(member), windows));
        ASSERT_EQ(prompt.Shown.size(), 1u);
        EXPECT_EQ(prompt.Shown[0].Caption, QString("Launching ") + word + " File");
        EXPECT_TRUE(
            prompt.Shown[0].Text.startsWith(QString("You have selected to launch a program ") +
                                            word + " file from inside compressed archive"));
        EXPECT_EQ(prompt.Shown[0].Buttons, pbYes | pbNo | pbCancel);
    }
    EXPECT_TRUE(shell.Calls.empty());

    // README.TXT asks nothing: unpacked into the temporary folder, recorded, opened there.
    prompt.Shown.clear();
    // The member is recorded in TempFiles, so it is removed at exit along with other files
    // unpacked for viewing.
    EXPECT_TRUE(LaunchFile(workspace, CurrentOf(readme), windows));
    EXPECT_TRUE(prompt.Shown.empty());
    ASSERT_EQ(shell.Calls.size(), 1u);
    const QString temp = workspace.TemporaryExtractFolder();
    EXPECT_EQ(shell.Calls[0].Path, temp + "README.TXT");
    EXPECT_EQ(ReadFileBytes(shell.Calls[0].Path.toStdString()), "read me");
    EXPECT_TRUE(workspace.Extraction().TempFiles.contains(temp + "README.TXT"));

    // No: only that member, temporary.
    shell.Calls.clear();
    // No unpacks only the chosen member into the temporary folder.
    prompt.Answer = [](const TPromptMessage&) { return pbNo; };
    EXPECT_TRUE(LaunchFile(workspace, CurrentOf(tool), windows));
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].Path, temp + "TOOL.EXE");
    EXPECT_FALSE(fs::exists((temp + "SETUP.EXE").toStdString()));

    // Yes: a folder is asked for, everything unpacked there (kept) and the member opened.
    shell.Calls.clear();
    prompt.Answer = [](const TPromptMessage&) { return pbYes; };
    const std::string whole = dir.Path("whole");
    chosen = TChosenFolder{QString::fromStdString(whole), 1};
    // The last chosen folder is set to dest, so the proposal can be checked to be dest rather than
    // the temporary folder.
    workspace.Options().SetLastTargetFolder(QString::fromStdString(dest));
    EXPECT_TRUE(LaunchFile(workspace, CurrentOf(disk1), windows));
    ASSERT_EQ(folderRequests.size(), 1u);
    EXPECT_EQ(folderRequests[0].Caption, "Extract \"PACK.ZIP\" to:");
    EXPECT_EQ(folderRequests[0].Checks,
              QStringList{"Keep folder structure stored in compressed file"});
    // Proposed: the folder last chosen, not the temporary folder; the new choice is kept.
    EXPECT_EQ(folderRequests[0].StartFolder.toStdString(), dest);
    EXPECT_EQ(workspace.Options().LastTargetFolder().toStdString(), whole);
    EXPECT_EQ(Tree(whole), (std::set<std::string>{"SETUP.EXE", "TOOL.EXE", "DISK1/",
                                                  "DISK1/SETUP.EXE", "README.TXT"}));
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].Path, QString::fromStdString(whole + "/DISK1/SETUP.EXE"));
    // Files extracted into a folder the user chose are not recorded as temporary, so cleanup at
    // exit leaves them.
    EXPECT_FALSE(
        workspace.Extraction().TempFiles.contains(QString::fromStdString(whole + "/TOOL.EXE")));

    // A member catalogued in the scan's case is opened as the archive names it.
    WriteStoredZip(medium + "/CAPS.ZIP", {{"NOTES.TXT", "caps"}});
    // The catalog spells the member Notes.txt, but the file opened is named as inside the archive.
    TTreeNode* caps = builder.Folder(disk, "Caps.zip", ifArchive);
    TFileRec* notes = builder.File(caps, "Notes.txt", 4);
    shell.Calls.clear();
    EXPECT_TRUE(LaunchFile(workspace, CurrentOf(notes), windows));
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].Path, temp + "NOTES.TXT");

    // A member of a kind nothing unpacks is left alone.
    TTreeNode* cab = builder.Folder(disk, "DATA.CAB", ifArchive);
    TFileRec* inCab = builder.File(cab, "a.txt", 1);
    shell.Calls.clear();
    prompt.Shown.clear();
    EXPECT_FALSE(LaunchFile(workspace, CurrentOf(inCab), windows));
    EXPECT_FALSE(ViewFile(workspace, CurrentOf(inCab), windows));
    EXPECT_TRUE(shell.Calls.empty());
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(OpenCommandsTest, ViewUsesTheChosenViewerAndFallsBackToTheInternalOne)
{
    Put("a.txt", "text");
    TFileRec* file = builder.File(disk, "a.txt", 4);
    TTreeNode* zip = builder.Folder(disk, "GONE.ZIP", ifArchive);
    TFileRec* member = builder.File(zip, "b.txt", 1);

    // By default the file goes to the internal viewer and the shell is not used.
    EXPECT_TRUE(ViewFile(workspace, CurrentOf(file), windows));
    EXPECT_EQ(viewed, std::vector<QString>{OnMedium("a.txt")});
    EXPECT_TRUE(shell.Calls.empty());

    TOptions& options = workspace.Options();
    options.SetExternalViewerCheck(true);
    options.SetViewerEdit(""); // chosen but empty: the internal viewer
    EXPECT_TRUE(ViewFile(workspace, CurrentOf(file), windows));
    EXPECT_EQ(viewed.size(), 2u);

    // A named external viewer is started through the shell, and the internal viewer is not used.
    options.SetViewerEdit("less");
    EXPECT_TRUE(ViewFile(workspace, CurrentOf(file), windows));
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].Program, "less");
    EXPECT_EQ(shell.Calls[0].Path, OnMedium("a.txt"));
    EXPECT_EQ(viewed.size(), 2u);

    // When the external viewer cannot be found, the internal viewer is used without a prompt and
    // the command still succeeds.
    shell.StartResult = TShellResult::ProgramNotFound; // a wrong path
    EXPECT_TRUE(ViewFile(workspace, CurrentOf(file), windows));
    EXPECT_EQ(viewed.size(), 3u);
    EXPECT_TRUE(prompt.Shown.empty());

    // The archive of the member was deleted from the medium.
    EXPECT_FALSE(ViewFile(workspace, CurrentOf(member), windows));
    ASSERT_EQ(Captions(), std::vector<QString>{"File not found"});
    EXPECT_EQ(prompt.Shown[0].Text, "Sorry, selected file does not exist any more on the media.\r"
                                    "Please update data for this media.");
    EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Warning);
    EXPECT_EQ(viewed.size(), 3u);
}

TEST_F(OpenCommandsTest, NothingWithoutTheMedium)
{
    Put("a.txt", "text");
    TFileRec* file = builder.File(disk, "a.txt", 4);
    // The medium's drive is removed; each command answers the prompt and ends without starting or
    // viewing anything.
    drives.Remove("sdb");
    prompt.Answer = [](const TPromptMessage&) { return pbOK; };
    EXPECT_FALSE(ViewFile(workspace, CurrentOf(file), windows));
    EXPECT_FALSE(LaunchFile(workspace, CurrentOf(file), windows));
    EXPECT_FALSE(OpenInFileManager(workspace, CurrentOf(file)));
    EXPECT_TRUE(shell.Calls.empty());
    EXPECT_TRUE(viewed.empty());
    // A fixed disk that is not there is said so, and the command ends.
    for (const QString& caption : Captions())
        EXPECT_EQ(caption, "Non-Removable Media");
}
