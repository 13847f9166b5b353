// The custom report group: the layout tree in a real tree view, check marks by click and by
// the space bar, the macros, and layouts saved and loaded with the warning shown once.
#include "gui/reports/CustomReportPanel.h"

#include "CatalogBuilder.h"
#include "TempDir.h"
#include "platform/Prompt.h"
#include "workspace/Workspace.h"

#include <QDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Builds one catalog with a disk holding nested folders and files, a folder with nothing in it,
// and a second disk with no files.
class CustomReport : public ::testing::Test
{
protected:
    CustomReport()
    {
        TCatalogBuilder b(workspace.Tree());
        TTreeNode* cat = b.Catalog("Shelf");
        disk = b.Disk(cat, "Photos 2003");
        TTreeNode* music = b.Folder(disk, "Music");
        b.File(music, "track01.mp3", 4200000);
        TTreeNode* albums = b.Folder(music, "Albums");
        b.File(albums, "cover.jpg", 1000);
        b.Folder(disk, "Empty");
        b.File(disk, "README.TXT", 2300);
        b.Disk(cat, "Drivers", 0x1111);
    }
    // Searches every depth from the first root row for an exact display-text match. It returns an
    // invalid index when nothing matches, and Check then yields an invalid QVariant.
    QModelIndex Index(const QString& text) const
    {
        const auto found =
            panel->Tree->model()->match(panel->Tree->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                        Qt::MatchRecursive | Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    // An invalid result means the row has no check box, as for a disk or folder without files.
    QVariant Check(const QString& text) const { return Index(text).data(Qt::CheckStateRole); }

    TScriptedPrompt prompt;
    // The prompt is declared first, so it outlives the workspace that points to it; members are
    // destroyed in reverse order.
    TWorkspace workspace{{.Prompt = &prompt}};
    TTreeNode* disk = nullptr;
    // Declared after the workspace, so the panel is destroyed before the workspace it was built
    // from.
    std::unique_ptr<TCustomReportPanel> panel;
    TTempDir dir;
};

TEST_F(CustomReport, MarksMacrosAndLayoutFiles)
{
    panel = std::make_unique<TCustomReportPanel>(workspace);
    panel->resize(420, 360);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    EXPECT_TRUE(panel->Tree->isExpanded(Index("Shelf")));
    EXPECT_EQ(Check("Photos 2003"), Qt::Checked);
    EXPECT_FALSE(Check("Drivers").isValid()); // no files: no check box

    // Expanding in the view makes the rows below.
    panel->Tree->expand(Index("Photos 2003"));
    EXPECT_EQ(Check("Music"), Qt::Checked);
    EXPECT_FALSE(Check("Empty").isValid());

    panel->Tree->setCurrentIndex(Index("Music"));
    panel->Tree->setFocus();
    QTest::keyClick(panel->Tree, Qt::Key_Space);
    EXPECT_EQ(Check("Music"), Qt::Unchecked);

    panel->Tree->setCurrentIndex(Index("Photos 2003"));
    panel->ExpandFromSelected(LayoutAllLevels);
    EXPECT_TRUE(panel->Tree->isExpanded(Index("Music")));
    EXPECT_EQ(Check("Albums"), Qt::Checked);
    // The results show that this clears the selected disk and Empty while the deeper Albums keeps
    // its mark.
    panel->MarkFromSelected(1, false);
    EXPECT_EQ(Check("Photos 2003"), Qt::Unchecked);
    EXPECT_EQ(Check("Empty"), Qt::Unchecked);
    EXPECT_EQ(Check("Albums"), Qt::Checked);
    const QString shots = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        panel->grab().save(shots + "/custom-report.png");
    }

    const QString file = QString::fromStdString(dir.Path("mine"));
    // Replaces the file dialog. The name is given without an extension, and saving adds ".CRP".
    panel->ChooseFile = [&](bool) { return file; };
    panel->SaveLayout();
    ASSERT_TRUE(QFileInfo::exists(file + ".CRP"));
    panel->ChooseFile = [&](bool) { return file + ".CRP"; };

    // The disk renamed and a folder gone: the rest applies and the warning shows once.
    disk->Text = "Photos (old)";
    // The tree is changed after saving, so the load must cope with a renamed disk and a missing
    // folder.
    workspace.Tree().Delete(disk->Child(0)->Child(0)); // Albums
    // The layout is rebuilt from the changed tree before the saved marks are applied to it.
    panel->Layout().Build();
    panel->LoadLayout();
    EXPECT_EQ(Check("Photos (old)"), Qt::Unchecked);
    EXPECT_EQ(Check("Music"), Qt::Unchecked);
    EXPECT_TRUE(panel->Tree->isExpanded(Index("Photos (old)")));
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Warning");
    EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Warning);

    panel->Tree->setCurrentIndex(Index("Shelf"));
    panel->CollapseFromSelected();
    EXPECT_FALSE(panel->Tree->isExpanded(Index("Shelf")));
    // Only disks and folders become items here: the two disks and the two folders left after
    // Albums was deleted.
    EXPECT_EQ(panel->ProduceItems().size(), 4u); // two disks and two folders, no files
}

} // namespace
