// Copy To from a medium (a real folder in a fake drive) into a destination folder.
#include "RetrieveFixture.h"

#include "medium/MediumSource.h"
#include "retrieve/CopyJob.h"

#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorvex;
using namespace quorvex::testing;
namespace fs = std::filesystem;

namespace
{

// Stands in for the copy window: it records what the job reports and answers the job's questions
// from fields the test fills in beforehand, ContinueMissing for the missing-items question and the
// Replies queue for overwrite questions.
class TRecordingView : public ICopyView
{
public:
    // Each medium the job announces is appended, so the vector shows both the order and the number
    // of times media were visited.
    void ShowMedium(const QString& diskName) override { Media.push_back(diskName); }
    // Only the latest status text is kept; the cancel test reads it inside OnEvents to tell which
    // file is being written.
    void ShowStatus(const QString& text) override { Status = text; }
    // Keeps only the last totals reported, which the tests compare with the number and summed
    // sizes of the files actually on the medium.
    void ShowCopied(int64_t files, int64_t bytes) override
    {
        Files = files;
        Bytes = bytes;
    }
    void ShowProgress(int64_t done, int64_t total) override
    {
        Done = done;
        Total = total;
    }
    void SetAnimation(bool) override {}
    // Appends every missing path and returns ContinueMissing; returning false plays the user
    // choosing Abort, after which the tests expect the job to finish aborted with nothing copied.
    bool ContinueWithoutMissing(const QStringList& missing) override
    {
        Missing << missing;
        return ContinueMissing;
    }
    // Each question becomes one string of the form "existing-name details [folder] incoming-name
    // details", so tests can match the size and date parts by substring. Replies are consumed from
    // the front in the order asked.
    TOverwriteReply AskOverwrite(const TOverwriteItem& existing, bool folder,
                                 const TOverwriteItem& incoming) override
    {
        Questions.push_back(existing.Name + " " + existing.Details + (folder ? " folder " : " ") +
                            incoming.Name + " " + incoming.Details);
        // With no replies queued the answer is Cancel, so a test that queues nothing ends the copy
        // at its first overwrite question, as the folder case relies on.
        if (Replies.empty()) return {TOverwriteReply::Cancel, false};
        const TOverwriteReply reply = Replies.front();
        Replies.erase(Replies.begin());
        return reply;
    }
    // Returning true asks the job to report each finished file, and FileCopied collects the target
    // paths.
    bool ReportsFiles() const override { return true; }
    void FileCopied(const QString&, const QString& target) override { Copied << target; }
    // The test's hook runs whenever the job yields; the cancel test presses Cancel from here while
    // a file is still being written.
    void ProcessEvents() override
    {
        if (OnEvents) OnEvents();
    }
    void Finished(const QString& message, bool aborted) override
    {
        Message = message;
        Aborted = aborted;
    }

    std::vector<QString> Media;
    QString Status;
    int64_t Files = 0, Bytes = 0, Done = 0, Total = 0;
    QStringList Missing;
    bool ContinueMissing = true;
    std::vector<TOverwriteReply> Replies;
    std::vector<QString> Questions;
    QStringList Copied;
    std::function<void()> OnEvents;
    QString Message;
    bool Aborted = false;
};

// Returns the modification time in whole seconds, or -1 when stat fails, so a missing file can
// never match an expected date.
int64_t ModifiedOf(const std::string& path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_mtim.tv_sec) : -1;
}

// Sets access and modification time to the same second with zero nanoseconds; a failing utimensat
// is not reported.
void SetModified(const std::string& path, int64_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Each Copy call builds a new TCopyJob and replaces job, so after a run job still holds that run
// for inspection, as MediumNotFound is read at the end. The view is shared across calls, which is
// why tests reset it with view = TRecordingView() between runs.
class CopyJobTest : public RetrieveTest
{
protected:
    // Runs a copy of items into dest (or into target).
    void Copy(const std::vector<TItemRec*>& items, TCopyOptions options = {},
              const std::string& target = {}, const std::function<void(TCopyJob&)>& prepare = {})
    {
        // The copy list is built from the items with the job's CopySubfolders flag, and an empty
        // target falls back to dest. prepare runs between construction and Run, the only point
        // where a test can replace hooks such as FreeSpace, TickInterval or Media.
        job = std::make_unique<TCopyJob>(
            workspace, view, BuildCopyList(items, options.CopySubfolders),
            QString::fromStdString(target.empty() ? dest : target), options);
        if (prepare) prepare(*job);
        job->Run();
    }
    std::string At(const std::string& relative) const { return dest + "/" + relative; }

    TRecordingView view;
    std::unique_ptr<TCopyJob> job;
};

} // namespace

TEST_F(CopyJobTest, FilesAndFoldersWithWhatTheMediumHoldsNowDatesKept)
{
    // The medium holds more than the catalog knows: builder lists only docs/a.txt and tool.sh, so
    // extra.txt and sub/ reaching dest show that the job copies what the medium holds now.
    Put("docs/a.txt", "alpha");
    Put("docs/extra.txt", "not in the catalog yet");
    Put("docs/sub/b.txt", "beta");
    Put("tool.sh", "#!/bin/sh\n");
    ::chmod((medium + "/tool.sh").c_str(), 0755);
    SetModified(medium + "/docs/a.txt", 1000000000);
    SetModified(medium + "/tool.sh", 1200000000);
    TTreeNode* docs = builder.Folder(disk, "docs");
    builder.File(docs, "a.txt", 5);
    TFileRec* tool = builder.File(disk, "tool.sh", 10);

    Copy({docs->Data, tool});
    EXPECT_EQ(Tree(dest), (std::set<std::string>{"docs/", "docs/a.txt", "docs/extra.txt",
                                                 "docs/sub/", "docs/sub/b.txt", "tool.sh"}));
    EXPECT_EQ(ReadFileBytes(At("docs/extra.txt")), "not in the catalog yet");
    EXPECT_EQ(ModifiedOf(At("docs/a.txt")), 1000000000);
    EXPECT_EQ(ModifiedOf(At("tool.sh")), 1200000000);
    EXPECT_NE(fs::status(At("tool.sh")).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(view.Message, "All files were successfully copied.");
    EXPECT_FALSE(view.Aborted);
    EXPECT_EQ(view.Files, 4);
    // Four files, 41 bytes: "alpha" is 5, "not in the catalog yet" is 22, "beta" is 4 and
    // "#!/bin/sh\n" is 10.
    EXPECT_EQ(view.Bytes, 5 + 22 + 4 + 10);
    EXPECT_EQ(view.Media, std::vector<QString>{"Data"});
    EXPECT_EQ(view.Status, "Finished.");
    EXPECT_TRUE(prompt.Shown.empty());

    // Without "Copy all sub-folders" a folder brings its own files only.
    fs::remove_all(At("docs"));
    // Only the third option is off here; docs/sub is not brought, and tool.sh is still there from
    // the first run because only docs was removed.
    Copy({docs->Data}, {true, true, false});
    EXPECT_EQ(Tree(dest),
              (std::set<std::string>{"docs/", "docs/a.txt", "docs/extra.txt", "tool.sh"}));
}

TEST_F(CopyJobTest, CopiesTakeTheNamesTheMediumHas)
{
    // The scan catalogues names in capitals with the case rule: "DOCS" as "Docs".
    Put("DOCS/README.TXT", "r");
    // The catalog has Docs, Readme.txt and Setup.exe while the medium has DOCS, README.TXT and
    // SETUP.EXE; the copies must keep the medium's spelling.
    Put("SETUP.EXE", "s");
    TTreeNode* docs = builder.Folder(disk, "Docs");
    builder.File(docs, "Readme.txt", 1);
    TFileRec* setup = builder.File(disk, "Setup.exe", 1);
    Copy({docs->Data, setup});
    EXPECT_EQ(Tree(dest), (std::set<std::string>{"DOCS/", "DOCS/README.TXT", "SETUP.EXE"}));
    EXPECT_EQ(view.Message, "All files were successfully copied.");
}

TEST_F(CopyJobTest, ItemsMissingOnTheMediumAreReportedAndSkipped)
{
    Put("here.txt", "1");
    TFileRec* here = builder.File(disk, "here.txt", 1);
    TFileRec* gone = builder.File(disk, "gone.txt", 1);
    TTreeNode* zip = builder.Folder(disk, "A.ZIP", ifArchive);
    // gone.txt is not on the medium at all, and the archive member never exists as a path there,
    // so two of the three items are missing.
    TFileRec* member = builder.File(zip, "inside.txt", 1); // members are never on the medium

    Copy({here, gone, member});
    // Missing items are reported as full paths on the medium, in the order the items were given.
    EXPECT_EQ(view.Missing, (QStringList{QString::fromStdString(medium + "/gone.txt"),
                                         QString::fromStdString(medium + "/A.ZIP/inside.txt")}));
    EXPECT_EQ(Tree(dest), std::set<std::string>{"here.txt"});
    EXPECT_EQ(view.Message, "Warning: 2 files or folders were skipped.");

    fs::remove(At("here.txt"));
    view = TRecordingView();
    // The second option off stops the question about missing items, but the message still counts
    // them, here in its singular form.
    Copy({here, gone}, {true, false, true}); // not reported: skipped all the same
    EXPECT_TRUE(view.Missing.isEmpty());
    EXPECT_EQ(view.Message, "Warning: 1 file or folder was skipped.");

    fs::remove(At("here.txt"));
    view = TRecordingView();
    view.ContinueMissing = false; // "Abort"
    // Even here.txt, which does exist, is not copied: the missing-items answer comes before any
    // file is written.
    Copy({here, gone});
    EXPECT_TRUE(view.Aborted);
    EXPECT_TRUE(Tree(dest).empty());
}

TEST_F(CopyJobTest, OverwriteQuestionAndItsDoNotAskAgain)
{
    // Each medium file holds "new N.txt" (9 bytes) while dest already holds a 3-byte "old" of the
    // same name, so every item meets an existing target.
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) {
        Put(name, std::string("new ") + name);
        WriteFileBytes(At(name), "old");
    }
    Put("f/x.txt", "x");
    fs::create_directories(At("f"));
    std::vector<TItemRec*> items;
    for (const char* name : {"1.txt", "2.txt", "3.txt"})
        items.push_back(builder.File(disk, name, 5));
    TTreeNode* folder = builder.Folder(disk, "f");

    // Not asked: replaced.
    Copy(items, {false, true, true});
    EXPECT_TRUE(view.Questions.empty());
    EXPECT_EQ(ReadFileBytes(At("3.txt")), "new 3.txt");

    // Yes to the first, No with "Do not ask this again" to the second: the third is kept
    // without a question, and both count as skipped.
    for (const char* name : {"1.txt", "2.txt", "3.txt"})
        WriteFileBytes(At(name), "old");
    view = TRecordingView();
    // Replies are used in order: Yes for 1.txt, then No with "do not ask again" for 2.txt, which
    // also settles 3.txt.
    view.Replies = {{TOverwriteReply::Yes, false}, {TOverwriteReply::No, true}};
    Copy(items);
    ASSERT_EQ(view.Questions.size(), 2u);
    // The existing file is named first with its 3-byte size, the incoming one second with its
    // 9-byte size; the dates vary, so only the framing is checked.
    EXPECT_TRUE(
        view.Questions[0].startsWith(QString::fromStdString(At("1.txt")) + " (size: 3 B, date: "))
        << view.Questions[0].toStdString();
    EXPECT_TRUE(view.Questions[0].contains(
        QString::fromStdString(" " + medium + "/1.txt (size: 9 B, date: ")))
        << view.Questions[0].toStdString();
    EXPECT_TRUE(view.Questions[0].endsWith(")")) << view.Questions[0].toStdString();
    EXPECT_EQ(ReadFileBytes(At("1.txt")), "new 1.txt");
    EXPECT_EQ(ReadFileBytes(At("2.txt")), "old");
    EXPECT_EQ(ReadFileBytes(At("3.txt")), "old");
    // Two skipped: 2.txt by its No and 3.txt by the remembered No.
    EXPECT_EQ(view.Message, "Warning: 2 files or folders were skipped.");

    // An existing folder is asked about as a folder; Cancel ends the copy.
    view = TRecordingView();
    Copy({folder->Data});
    ASSERT_EQ(view.Questions.size(), 1u);
    EXPECT_TRUE(view.Questions[0].contains(" (folder, date: ")) << view.Questions[0].toStdString();
    EXPECT_TRUE(view.Aborted);
    EXPECT_FALSE(fs::exists(At("f/x.txt")));
}

TEST_F(CopyJobTest, CopyingOntoItselfDoesNothing)
{
    Put("same.txt", "keep me");
    Put("docs/a.txt", "a");
    TFileRec* same = builder.File(disk, "same.txt", 7);
    TTreeNode* docs = builder.Folder(disk, "docs");

    // Into the medium's own root: the file and the folder are their own targets.
    Copy({same, docs->Data}, {}, medium);
    EXPECT_TRUE(view.Questions.empty());
    EXPECT_EQ(ReadFileBytes(medium + "/same.txt"), "keep me");
    EXPECT_EQ(Tree(medium), (std::set<std::string>{"same.txt", "docs/", "docs/a.txt"}));
    EXPECT_EQ(view.Message, "All files were successfully copied.");

    // A folder into a folder of its own would never end: refused.
    view = TRecordingView();
    // The target lies inside the folder being copied; the job shows a "Can't copy folder" prompt
    // and counts the folder as one skipped item instead of aborting.
    Copy({docs->Data}, {}, medium + "/docs");
    EXPECT_EQ(Captions(), std::vector<QString>{"Can't copy folder"});
    EXPECT_EQ(Tree(medium), (std::set<std::string>{"same.txt", "docs/", "docs/a.txt"}));
    EXPECT_EQ(view.Message, "Warning: 1 file or folder was skipped.");
}

TEST_F(CopyJobTest, CancelHalfwayDeletesOnlyThePartialFile)
{
    // Two 8 MiB files, large enough that the second is still being written when Cancel is pressed;
    // dest already holds an older 2.bin.
    const std::string big(8 << 20, 'x');
    Put("1.bin", big);
    Put("2.bin", big);
    WriteFileBytes(At("2.bin"), "what was there before");
    const std::set<std::string> mediumBefore = Tree(medium);
    const int64_t mediumTime = ModifiedOf(medium + "/2.bin");
    TFileRec* first = builder.File(disk, "1.bin", int32_t(big.size()));
    TFileRec* second = builder.File(disk, "2.bin", int32_t(big.size()));

    // The Yes answer confirms the abort question that CancelPressed raises.
    prompt.Answer = [](const TPromptMessage& m) {
        EXPECT_EQ(m.Text, "Would you really like to abort copying?");
        return pbYes;
    };
    // Cancel is pressed while the second file is being written.
    view.OnEvents = [&] {
        // The condition becomes true only once 1.bin exists in dest and the status names 2.bin,
        // that is, during the second file.
        if (view.Status.endsWith("2.bin") && fs::exists(At("1.bin"))) job->CancelPressed();
    };
    // The first option off lets 2.bin replace the existing file without a question, and the zero
    // TickInterval is set before Run so the hook can run while 2.bin is written.
    Copy({first, second}, {false, true, true}, {},
         [](TCopyJob& j) { j.TickInterval = std::chrono::milliseconds(0); });

    EXPECT_TRUE(view.Aborted);
    EXPECT_EQ(Captions(), std::vector<QString>{"Confirmation"});
    EXPECT_EQ(ReadFileBytes(At("1.bin")), big);
    // The partial 2.bin is removed and the earlier file is left as it was; the medium's copy keeps
    // its bytes and time, so cancelling touches only the destination.
    EXPECT_EQ(ReadFileBytes(At("2.bin")), "what was there before");
    EXPECT_EQ(Tree(dest), (std::set<std::string>{"1.bin", "2.bin"})); // no temporary left
    EXPECT_EQ(Tree(medium), mediumBefore);
    EXPECT_EQ(ReadFileBytes(medium + "/2.bin"), big);
    EXPECT_EQ(ModifiedOf(medium + "/2.bin"), mediumTime);
}

TEST_F(CopyJobTest, OutOfDiskSpaceAsksToRetryOrCancel)
{
    Put("a.txt", "small");
    Put("b.bin", std::string(10 << 20, 'b'));
    TFileRec* small = builder.File(disk, "a.txt", 5);
    TFileRec* big = builder.File(disk, "b.bin", 10 << 20);
    // The 5-byte a.txt fits within the 5 MiB of free space, but the 10 MiB b.bin does not, so the
    // question comes before the second file.
    int64_t free = 5 << 20;
    const auto fake = [&](TCopyJob& j) {
        // The hook also checks that free space is asked for the destination folder itself.
        j.FreeSpace = [&](const std::string& folder) {
            EXPECT_EQ(folder, dest);
            return free;
        };
    };

    prompt.Answer = [](const TPromptMessage&) { return pbCancel; };
    Copy({small, big}, {}, {}, fake);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    const TPromptMessage& m = prompt.Shown[0];
    EXPECT_EQ(m.Caption, "Out of Disk Space");
    EXPECT_EQ(m.Text, "Destination drive does not have enough free space to\rhold the next file to "
                      "be copied. Please free some space\rand try again, or cancel copying and "
                      "skip the rest of files.");
    EXPECT_EQ(m.Buttons, pbRetry | pbCancel);
    EXPECT_EQ(m.Icon, TPromptIcon::Error);
    EXPECT_TRUE(view.Aborted);
    EXPECT_EQ(Tree(dest), std::set<std::string>{"a.txt"});

    // Space freed meanwhile: Retry goes on.
    fs::remove(At("a.txt"));
    prompt.Shown.clear();
    view = TRecordingView();
    // Retry first raises the free space to 50 MiB, so the next check passes; one prompt in all is
    // expected.
    prompt.Answer = [&](const TPromptMessage&) {
        free = 50 << 20;
        return pbRetry;
    };
    Copy({small, big}, {}, {}, fake);
    EXPECT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(Tree(dest), (std::set<std::string>{"a.txt", "b.bin"}));
    EXPECT_EQ(view.Message, "All files were successfully copied.");
}

// The same on a real file system of 5 MB, mounted in a mount namespace of a child process of
// its own so that nothing shows in the machine's mount table. Needs root; skipped without.
TEST_F(CopyJobTest, OutOfDiskSpaceOnASmallFileSystem)
{
    // Exit code kept for a failed setup, apart from 0 and 1 used for the result, so the parent can
    // skip rather than fail.
    constexpr int CannotMount = 77;
    Put("a.txt", "small");
    Put("b.bin", std::string(10 << 20, 'b'));
    TFileRec* small = builder.File(disk, "a.txt", 5);
    TFileRec* big = builder.File(disk, "b.bin", 10 << 20);
    prompt.Answer = [](const TPromptMessage&) { return pbCancel; };
    // The child gets a mount namespace of its own, marks every mount private so nothing propagates
    // back, and mounts a 5 MB tmpfs over dest.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dest.c_str(), "tmpfs", 0, "size=5m") != 0)
            ::_exit(CannotMount);
        // No FreeSpace hook here, so the job must find the lack of space on the tmpfs itself; the
        // result leaves the child only as its exit code.
        Copy({small, big});
        const bool asked = Captions() == std::vector<QString>{"Out of Disk Space"};
        const bool kept = Tree(dest) == std::set<std::string>{"a.txt"};
        ::_exit(asked && kept && view.Aborted ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // An exit code other than CannotMount is checked as the copy's result.
    if (WEXITSTATUS(status) == CannotMount) GTEST_SKIP() << "no right to mount a file system";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy onto 5 MB did not stop at the 10 MB file";
}

TEST_F(CopyJobTest, NamesFromTheCatalogNeverLeadOutOfTheDestination)
{
    const std::string outside = dir.Path("outside");
    fs::create_directories(outside);
    WriteFileBytes(outside + "/victim.txt", "untouched");
    Put("docs/a.txt", "a");
    Put("root.txt", "root");
    // Names a damaged or hostile catalog may hold.
    std::vector<TItemRec*> items;
    // Five file names that must never become a path inside dest, plus two folders below; together
    // they are the 7 missing items expected at the end.
    for (const char* name : {"..", ".", "../outside/victim.txt", "/etc/hostname", ""})
        items.push_back(builder.File(disk, name, 1));
    items.push_back(builder.Folder(disk, "..")->Data);
    items.push_back(builder.Folder(disk, "../outside")->Data);
    TTreeNode* docs = builder.Folder(disk, "docs");
    items.push_back(docs->Data);
    items.push_back(builder.File(disk, "root.txt", 4));
    // Links in the destination do not carry writes elsewhere.
    fs::create_directory_symlink(outside, At("docs"));
    fs::create_symlink(outside + "/victim.txt", At("root.txt"));
    const std::set<std::string> before = Tree(dir.Path(""));

    // The docs link keeps the folder from being created; answering No goes on with the remaining
    // items.
    prompt.Answer = [](const TPromptMessage& m) {
        EXPECT_EQ(m.Caption, "Can't create folder");
        return pbNo;
    };
    // Yes with "do not ask again" answers the overwrite question about root.txt.
    view.Replies = {{TOverwriteReply::Yes, true}};
    Copy(items);

    EXPECT_EQ(ReadFileBytes(outside + "/victim.txt"), "untouched");
    EXPECT_EQ(Tree(outside), std::set<std::string>{"victim.txt"});
    // Only root.txt changed: the link of that name was replaced by the copy.
    EXPECT_FALSE(fs::is_symlink(At("root.txt")));
    EXPECT_EQ(ReadFileBytes(At("root.txt")), "root");
    std::set<std::string> after = Tree(dir.Path(""));
    // The set of names is unchanged: root.txt is still there, now as a regular file, and nothing
    // was added inside or outside dest.
    EXPECT_EQ(after, before);
    EXPECT_EQ(Captions(), std::vector<QString>{"Can't create folder"});
    EXPECT_EQ(view.Missing.size(), 7);
}

TEST_F(CopyJobTest, EachMediumAskedForOnceInDiskNameOrder)
{
    // fd0 is a removable drive whose root is the medium folder; each fake medium is inserted in
    // turn only to register its disk, and the drive is empty again before the copy.
    drives.Add("fd0", dtRemovable, 7).Root = QString::fromStdString(medium);
    const TFakeMedium alphaMedium = FakeMachineTest::Medium("ALPHA", 0xA);
    const TFakeMedium betaMedium = FakeMachineTest::Medium("BETA", 0xB);
    drives.Insert("fd0", betaMedium);
    TTreeNode* beta = NewDisk("Beta", "fd0");
    drives.Insert("fd0", alphaMedium);
    TTreeNode* alpha = NewDisk("alpha", "fd0");
    drives.Remove("fd0");
    Put("b1.txt", "b1");
    Put("b2.txt", "b2");
    Put("a.txt", "a");
    TFileRec* b1 = builder.File(beta, "b1.txt", 2);
    TFileRec* a = builder.File(alpha, "a.txt", 1);
    // The items alternate between the disks, yet each disk is to be asked for once.
    TFileRec* b2 = builder.File(beta, "b2.txt", 2);

    std::vector<QString> asked;
    // Answers Insert Media by reading the disk name from the second line of the text and inserting
    // the matching medium; any other prompt gets No.
    prompt.Answer = [&](const TPromptMessage& m) {
        if (m.Caption != "Insert Media") return pbNo;
        asked.push_back(m.Text.section('\r', 1, 1));
        drives.Insert("fd0", asked.back() == "alpha" ? alphaMedium : betaMedium);
        return pbOK;
    };
    Copy({b1, a, b2});
    // alpha comes before Beta although 'B' sorts before 'a' by byte value, so the order ignores
    // case.
    EXPECT_EQ(asked, (std::vector<QString>{"alpha", "Beta"}));
    EXPECT_EQ(view.Media, (std::vector<QString>{"alpha", "Beta"}));
    EXPECT_EQ(Tree(dest), (std::set<std::string>{"a.txt", "b1.txt", "b2.txt"}));

    // A medium that does not come: the user is asked whether to stop.
    drives.Remove("fd0");
    fs::remove_all(dest);
    prompt.Shown.clear();
    view = TRecordingView();
    // The Insert Media question is cancelled, and the Confirmation that follows is answered Yes,
    // which ends the copy.
    prompt.Answer = [](const TPromptMessage& m) {
        return m.Caption == "Confirmation" ? pbYes : pbCancel;
    };
    Copy({a});
    EXPECT_EQ(Captions(), (std::vector<QString>{"Insert Media", "Confirmation"}));
    EXPECT_TRUE(view.Aborted);

    // Without a user (the command line) the job stops and names the disk.
    prompt.Shown.clear();
    TMediumInDrive inDrive(workspace);
    // Replacing Media with TMediumInDrive removes the user: no prompt is shown, and the job keeps
    // the disk it could not find for the caller to name.
    Copy({a}, {}, {}, [&inDrive](TCopyJob& j) { j.Media = &inDrive; });
    EXPECT_TRUE(prompt.Shown.empty());
    EXPECT_EQ(job->MediumNotFound(), alpha);
}
