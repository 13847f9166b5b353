/*
 * Tests folder creation, renaming and deletion in a real temporary root, plus the packing of
 * browse check boxes into a settings value. A scripted prompt records every message shown, so each
 * test can check the caption, text and icon of an error. Success paths must show nothing. SetUp
 * creates root on disk before each test. LastText returns an empty string when nothing was shown,
 * so text checks never read past an empty list.
 */
#include "fileops/FolderOps.h"

#include "platform/Prompt.h"
#include "platform/SettingsStoreMemory.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class FolderOpsTest : public ::testing::Test
{
protected:
    TTempDir temp;
    TScriptedPrompt prompt;
    // temp is declared before root, so it already exists when root is initialised from it.
    QString root = QString::fromStdString(temp.Path("root"));
    void SetUp() override { QDir().mkpath(root); }
    QString Path(const QString& name) const { return root + "/" + name; }
    QString LastText() const { return prompt.Shown.empty() ? QString() : prompt.Shown.back().Text; }
};

TEST_F(FolderOpsTest, NewFolderTakesTheFirstFreeName)
{
    EXPECT_EQ(CreateNewFolder(root, prompt), Path("New Folder"));
    EXPECT_EQ(CreateNewFolder(root, prompt), Path("New Folder (1)"));
    EXPECT_EQ(CreateNewFolder(root, prompt), Path("New Folder (2)"));
    // The link points at a missing target, yet (3) is skipped, so a name counts as taken by the
    // link itself and not by its target.
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("New Folder (3)")));
    EXPECT_EQ(CreateNewFolder(root, prompt), Path("New Folder (4)"))
        << "a dangling link holds its name";
    EXPECT_TRUE(prompt.Shown.empty());

    // A parent that does not exist makes creation fail, and the failure is reported through the
    // prompt as an error.
    EXPECT_FALSE(CreateNewFolder(Path("missing"), prompt));
    EXPECT_EQ(prompt.Shown.back().Caption, "Error");
    EXPECT_EQ(LastText(), "Can't create new folder!");
    EXPECT_EQ(prompt.Shown.back().Icon, TPromptIcon::Error);
}

TEST_F(FolderOpsTest, RenameRefusesTakenAndBadNames)
{
    QDir().mkpath(Path("a"));
    QDir().mkpath(Path("b"));
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("link")));
    EXPECT_TRUE(RenameFolder(Path("a"), "c", prompt));
    EXPECT_TRUE(QFileInfo(Path("c")).isDir());
    // A name taken by a folder or a dangling link, an empty name, one with a separator and .. all
    // give the same denial; clearing Shown makes LastText show this attempt's message only.
    for (const QString bad : {"b", "link", "", "x/y", ".."}) {
        prompt.Shown.clear();
        EXPECT_FALSE(RenameFolder(Path("c"), bad, prompt)) << bad.toStdString();
        EXPECT_EQ(LastText(), "Operating system has denied renaming this folder");
    }
    // Failed renames must leave both c and b in place.
    EXPECT_TRUE(QFileInfo(Path("c")).isDir());
    EXPECT_TRUE(QFileInfo(Path("b")).isDir());
}

TEST_F(FolderOpsTest, DeleteOnlyEmptyFolders)
{
    QDir().mkpath(Path("outer/inner"));
    EXPECT_EQ(DeleteFolder(Path("outer"), prompt), TDeleteFolderResult::NotEmpty);
    EXPECT_EQ(LastText(), "Selected folder is not empty, deleting denied!");
    EXPECT_EQ(prompt.Shown.back().Icon, TPromptIcon::Warning);
    // A folder holding only a dot file still counts as not empty, so hidden entries are counted.
    QDir().mkpath(Path("hidden"));
    QFile f(Path("hidden/.dot"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(DeleteFolder(Path("hidden"), prompt), TDeleteFolderResult::NotEmpty);
    EXPECT_EQ(DeleteFolder(Path("outer/inner"), prompt), TDeleteFolderResult::Deleted);
    EXPECT_FALSE(QFileInfo::exists(Path("outer/inner")));
    // A folder that does not exist gives Failed, not NotEmpty, with the denial text.
    EXPECT_EQ(DeleteFolder(Path("gone"), prompt), TDeleteFolderResult::Failed);
    EXPECT_EQ(LastText(), "Operating system has denied deleting this folder!");
}

TEST(BrowseChecks, StoredWithEveryOtherBitSet)
{
    TMemorySettingsStore store;
    // With no stored value the default 7 comes back, all three boxes ticked.
    EXPECT_EQ(LoadBrowseChecks(store, "CopyTo", 7), 7u) << "all three ticked without a value";
    SaveBrowseChecks(store, "CopyTo", 0b101);
    // 0b101 is stored as 0xFFFFFFFD, with bit 1 clear and every other bit of the 32-bit value set,
    // and it reads back sign-extended as a negative int64.
    EXPECT_EQ(store.ReadInteger({}, "CopyTo"), int64_t(int32_t(0xFFFFFFFDu)));
    // Masking with 7 limits the check to the three boxes, whatever the higher bits hold.
    EXPECT_EQ(LoadBrowseChecks(store, "CopyTo", 7) & 7u, 0b101u);
}

} // namespace
