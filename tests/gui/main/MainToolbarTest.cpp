// The main toolbar as the settings arrange it, the other things Apply pushes into the main
// window, and the file list's context menu.

#include "GuiFixture.h"

#include "gui/main/MainToolbarTags.h"
#include "gui/settings/OptionsForm.h"
#include "config/Options.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class MainToolbarTest : public TMainFormTest
{
protected:
    // The settings object the form's store holds; tests change it here and then call Apply to push
    // the changes into the window.
    TOptions& options() { return form->Store().Options(); }
    // Looked up by object name, so this returns null if the toolbar is ever given another name.
    QToolBar* toolbar() { return form->findChild<QToolBar*>("Toolbar"); }

    // The toolbar's entries in the layout's terms: a tag per button, 0 per separator.
    std::vector<uint8_t> Shown()
    {
        // Each action becomes one entry: 0 for a separator, or the tag whose ToolbarAction is this
        // very action. An action that matches no tag adds nothing, so the result can be shorter
        // than the action list.
        std::vector<uint8_t> shown;
        for (QAction* action : toolbar()->actions()) {
            if (action->isSeparator()) {
                shown.push_back(0);
                continue;
            }
            // Tags run from 1 to MainToolbarTagCount because 0 is taken by separators.
            for (int tag = 1; tag <= MainToolbarTagCount; ++tag)
                if (form->ToolbarAction(uint8_t(tag)) == action) shown.push_back(uint8_t(tag));
        }
        return shown;
    }
};

TEST_F(MainToolbarTest, LayoutEditedInTheDialogShapesTheToolbarAndIsKept)
{
    // The layout a fresh settings file gives, with 0 for each separator. The later expectations
    // are built from slices of it.
    const std::vector<uint8_t> design = {tbNew,
                                         tbOpen,
                                         tbSave,
                                         tbReport,
                                         0,
                                         tbAddDisk,
                                         tbCompare,
                                         tbSearch,
                                         tbUserList,
                                         0,
                                         tbBack,
                                         0,
                                         tbEditDesc,
                                         tbProperties,
                                         tbSetCategory,
                                         0,
                                         tbExplorer,
                                         tbView,
                                         tbLaunch,
                                         tbCopyTo,
                                         tbExtract,
                                         tbAddToUserList,
                                         0,
                                         tbLargeIcons,
                                         tbSmallIcons,
                                         tbIconList,
                                         tbDetails,
                                         0,
                                         tbSortName,
                                         tbSortSecond,
                                         tbSortSize,
                                         tbSortFourth,
                                         tbReverse,
                                         0,
                                         tbHelp};
    EXPECT_EQ(Shown(), design);
    std::vector<uint8_t> layout = design;
    // The stored layout is one entry longer than what is shown. The Divider follows the last shown
    // entry, and unused buttons would come after it. With none unused, the 35 design entries
    // become 36 stored.
    layout.resize(design.size() + 1, TToolbarLayout::Divider);
    EXPECT_EQ(options().ToolbarLayout().Entries(), layout);
    // A shown button is a QToolButton named after its command, which lets later checks reach a
    // button's style.
    EXPECT_TRUE(toolbar()->findChild<QToolButton*>("ButtonAddDisk"));

    // The dialog is modal once the settings action fires. The edits are therefore queued with a
    // zero-delay timer, so they run inside the dialog's own event loop.
    TOptionsForm* dialog = form->OptionsWindow();
    QTimer::singleShot(0, [&] {
        QListWidget* list = dialog->ToolbarList;
        // One list row per stored entry, the Divider included, which is why the last row reads
        // "Unused Buttons".
        ASSERT_EQ(list->count(), int(layout.size()));
        // A button row shows a placeholder text; the command's name is in its tooltip.
        EXPECT_EQ(list->item(1)->text(), "(button)");
        EXPECT_EQ(list->item(1)->toolTip(), "Open Catalog");
        EXPECT_FALSE(list->item(1)->icon().isNull());
        EXPECT_EQ(list->item(list->count() - 1)->text(), "Unused Buttons");
        list->setCurrentRow(1);
        dialog->Control<QPushButton>("ToolbarRemove")->click(); // Open goes behind the divider
        // Row 0 is New, and Open's removal has left Save at row 1. Moving New down one row
        // therefore gives Save, New.
        list->setCurrentRow(0);
        dialog->Control<QPushButton>("ToolbarDown")->click(); // New after Save
        // Switches to the old raised button style, which is checked through autoRaise below.
        dialog->Control<QCheckBox>("OldButtonsCheck")->click();
        // Apply comes before reject, so the edits reach the window even though the dialog itself
        // is cancelled.
        dialog->ApplyBtn->click();
        dialog->reject();
    });
    form->SettingsActions[2]->trigger();

    // Save and New swapped, Open left out, and the rest of the design unchanged from tbReport on.
    std::vector<uint8_t> expected = {tbSave, tbNew};
    expected.insert(expected.end(), design.begin() + 3, design.end());
    EXPECT_EQ(Shown(), expected);
    // If no button is named ButtonSave the loop checks nothing; Shown above has already proved
    // Save is on the toolbar.
    for (QToolButton* button : toolbar()->findChildren<QToolButton*>("ButtonSave"))
        EXPECT_FALSE(button->autoRaise()) << "old style buttons are raised";
    EXPECT_TRUE(form->MenuOpen->isEnabled()) << "a hidden button keeps its menu command";

    // The next start reads the layout back; a stored tag naming no command is dropped.
    form->close();
    // Dropping and recreating the form makes it read the layout back from the settings Apply
    // wrote.
    form.reset();
    NewForm();
    EXPECT_EQ(Shown(), expected);
    std::vector<uint8_t> stored = options().ToolbarLayout().Entries();
    stored.insert(stored.begin(), uint8_t(MainToolbarTagCount + 1));
    options().SetToolbarEntries(stored);
    // The edited list has to reach the file, because the next NewForm reads its settings from
    // there.
    ASSERT_TRUE(options().Save());
    form->close();
    form.reset();
    NewForm();
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(options().ToolbarLayout().Entries().front(), tbSave);
}

TEST_F(MainToolbarTest, DraggedToolbarStaysWhereItIsWhenSettingsAreApplied)
{
    // Moves the toolbar directly, leaving the settings behind, as a user's drag would.
    form->addToolBar(Qt::LeftToolBarArea, toolbar()); // as a drag leaves it
    TOptionsForm* dialog = form->OptionsWindow();
    bool left = false;
    QTimer::singleShot(0, [&] {
        // Read before anything changes: the dialog's side buttons must reflect where the toolbar
        // now is.
        left = dialog->Control<QAbstractButton>("Toolbar3")->isChecked();
        // An unrelated change, so that OK applies something; the toolbar must stay on the side the
        // dialog read.
        dialog->Control<QCheckBox>("CreateBakCheck")->click();
        dialog->OKBtn->click();
    });
    form->SettingsActions[2]->trigger();
    EXPECT_TRUE(left) << "the dialog shows the side the toolbar is on";
    EXPECT_EQ(form->toolBarArea(toolbar()), Qt::LeftToolBarArea);
}

TEST_F(MainToolbarTest, FloatingSettingFloatsAndDocksTheToolbar)
{
    // The bottom dock is set along with floating, so that undocking later has a side to return to.
    options().SetToolbarDock(ToolbarBottom);
    options().SetToolbarFloating(true);
    options().Apply();
    EXPECT_TRUE(toolbar()->isFloating());
    EXPECT_TRUE(toolbar()->isVisible());

    options().SetToolbarFloating(false);
    options().Apply();
    EXPECT_FALSE(toolbar()->isFloating());
    // Unfloating docks the toolbar on the side the settings name, not back at the top.
    EXPECT_EQ(form->toolBarArea(toolbar()), Qt::BottomToolBarArea);
    EXPECT_TRUE(toolbar()->isVisible());
    // Minus one for the Divider: the default layout has no unused buttons, so every other stored
    // entry is on the toolbar.
    EXPECT_EQ(Shown().size(), options().ToolbarLayout().Entries().size() - 1)
        << "every button stays";
}

TEST_F(MainToolbarTest, ApplyPushesTheListSettingsIntoTheWindow)
{
    // The queued answer stands in for the file dialog, so MenuOpenClick opens the showcase catalog
    // with no window shown.
    dialogs.OpenAnswers = {{ShowcaseFile()}};
    form->MenuOpenClick();
    TTreeNode* music = Find(Find(form->Tree().Catalog(0), "Photos 2003"), "Music");
    form->SelectNode(music);
    // The ".." row comes first while ShowPrevCheck is on, as it is by default.
    EXPECT_EQ(ListNames().front(), "..");

    options().SetShowPrevCheck(false);
    options().Apply();
    // Apply rebuilds the list at once: without ".." only Music's two files remain.
    EXPECT_EQ(ListNames(), (std::vector<QString>{"track01.mp3", "track02.ogg"}));
    options().SetShowPrevCheck(true);
    options().Apply();
    EXPECT_EQ(ListNames().front(), "..");

    // A custom list font and the way back to the system font.
    const QFont system = form->ListView->font();
    TFontSlot slot = options().FontSlot(fsFileList);
    slot.UseCustom = true;
    slot.Face = "Courier New";
    // A negative height is read as a pixel size, so -19 gives pixelSize 19.
    slot.Height = -19;
    options().SetFontSlot(fsFileList, slot);
    options().Apply();
    EXPECT_EQ(form->ListView->font().pixelSize(), 19);
    slot.UseCustom = false;
    options().SetFontSlot(fsFileList, slot);
    options().Apply();
    // The whole font is compared with the one captured before, so turning UseCustom off must
    // restore it entirely.
    EXPECT_EQ(form->ListView->font(), system);

    options().SetButtonSizeBar(5);
    options().Apply();
    // Bar position 5 is pinned to a 31 by 31 icon size.
    EXPECT_EQ(toolbar()->iconSize(), QSize(31, 31));
}

TEST_F(MainToolbarTest, ListMenuOffersWhatTheFocusedItemAllows)
{
    dialogs.OpenAnswers = {{ShowcaseFile()}};
    form->MenuOpenClick();
    form->SetViewStyle(3);
    TTreeNode* cat = form->Tree().Catalog(0);
    // Queues a reader for the popup, then raises the view's context-menu signal at the centre of
    // the row. The popup runs its own loop inside that call. The reader therefore sees it open,
    // marks the default action with "*", and closes it before texts is returned.
    auto menuTexts = [&](int row) {
        QStringList texts;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction* a : menu->actions())
                texts << (a == menu->defaultAction() ? "*" + a->text() : a->text());
            menu->close();
        });
        const QRect rect = form->ListView->visualRect(form->ListModel()->index(row, 0));
        QMetaObject::invokeMethod(form->ListView, "customContextMenuRequested",
                                  Q_ARG(QPoint, rect.center()));
        return texts;
    };
    // The catalog's list has a disk at row 0.
    const QStringList diskMenu = menuTexts(0);
    EXPECT_EQ(diskMenu.value(0), "*Move To...");
    for (const char* text : {"Rename", "Update Disk Image", "Delete Disk"})
        EXPECT_TRUE(diskMenu.contains(text)) << text;
    // Asking for the menu also makes the clicked row current.
    EXPECT_EQ(form->ListModel()->Item(form->ListView->currentIndex().row()),
              form->ListModel()->Item(0));

    form->SelectNode(Find(cat, "Photos 2003"));
    // The row is found through the folder node's record, which is the same object the list model
    // holds.
    const int folder = form->ListModel()->RowOf(Find(Find(cat, "Photos 2003"), "Games")->Data);
    const QStringList folderMenu = menuTexts(folder);
    EXPECT_EQ(folderMenu.value(0), "*Move To...");
    // Disk-only commands are left off a folder's menu, while the default is still Move To.
    for (const char* text : {"Rename", "Update Disk Image", "Delete Disk"})
        EXPECT_FALSE(folderMenu.contains(text)) << text;
    bool opened = false;
    // This time the default action itself is triggered, to show that it opens the folder.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        opened = true;
        menu->defaultAction()->trigger();
        menu->close();
    });
    const QRect rect = form->ListView->visualRect(form->ListModel()->index(folder, 0));
    QMetaObject::invokeMethod(form->ListView, "customContextMenuRequested",
                              Q_ARG(QPoint, rect.center()));
    EXPECT_TRUE(opened);
    // Data is compared because the selected node and the Find result are two lookups of the same
    // folder record.
    EXPECT_EQ(form->SelectedNode()->Data, Find(Find(cat, "Photos 2003"), "Games")->Data);
}

} // namespace
