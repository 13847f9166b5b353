// Column layouts on real views: applying and capturing a header, the main list's two column
// sets and the found list through the "Columns Setup" dialog, header drags, and what survives
// a restart.

#include "gui/common/ColumnViews.h"
#include "gui/settings/ColumnsForm.h"
#include "GuiFixture.h"
#include "gui/search/SearchForm.h"
#include "browser/ItemText.h"
#include "config/ColumnLayouts.h"
#include "search/FoundListColumns.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Builds a layout from a display order of column numbers and one shown flag per position, so the
// test cases below can be written inline.
TColumnLayout Layout(std::array<int32_t, LayoutColumnCount> order,
                     std::array<bool, LayoutColumnCount> shown)
{
    TColumnLayout layout;
    layout.Order = order;
    layout.Shown = shown;
    return layout;
}

// Y and N keep each shown array lined up under its order, one letter per position.
constexpr bool Y = true;
constexpr bool N = false;

TEST(ColumnLayoutView, AppliedLayoutsReadBackFromTheHeader)
{
    // An eight-column view, as the files list has; the layout also names the three columns the
    // view does not have, which must keep their places.
    const TColumnLayout cases[] = {
        DefaultColumnLayout(clFiles),
        Layout({7, 6, 5, 4, 3, 2, 1, 0, 8, 9, 10}, {Y, Y, N, Y, Y, Y, Y, Y, Y, Y, Y}),
        Layout({0, 8, 1, 9, 2, 10, 3, 4, 5, 6, 7}, {Y, N, N, Y, Y, Y, Y, N, Y, N, Y}),
        Layout({3, 0, 1, 2, 4, 5, 6, 7, 10, 9, 8}, {Y, Y, Y, Y, Y, Y, Y, N, Y, Y, N}),
    };
    for (const TColumnLayout& layout : cases) {
        QStandardItemModel model(3, 8);
        QTreeView view;
        view.setModel(&model);
        view.resize(800, 200);
        view.show();
        QHeaderView& header = *view.header();
        header.setSectionsMovable(true);
        header.setStretchLastSection(false);
        // The header is left disturbed before the apply, with section 5 moved and section 2
        // hidden, so the checks below only pass if ApplyColumnLayout overwrites both the order and
        // the visibility rather than building on them.
        header.moveSection(5, 1); // whatever the user left behind
        header.hideSection(2);
        // The width callback gives each column 40 plus its number, so column 3 should come out 43
        // pixels wide once shown.
        ApplyColumnLayout(header, layout, [](int column) { return 40 + column; });

        // The visual index counts only positions whose column the view has. In the second case,
        // order 7 down to 0 lands on visual indices 0 to 7, and columns 8, 9 and 10 are skipped.
        int visual = 0;
        for (int p = 0; p < LayoutColumnCount; ++p) {
            const int column = layout.Order[size_t(p)];
            if (column >= 8) continue;
            EXPECT_EQ(header.logicalIndex(visual++), column) << "position " << p;
            EXPECT_EQ(header.isSectionHidden(column), !layout.Shown[size_t(p)]) << column;
            // Widths are checked only for shown columns, since a hidden section need not keep the
            // size the callback gave.
            if (layout.Shown[size_t(p)]) {
                EXPECT_EQ(header.sectionSize(column), 40 + column);
            }
        }
        // Capturing with the applied layout as the template must give it back whole, including the
        // three columns the header lacks. The encode and decode round trip must keep it as well.
        EXPECT_EQ(CaptureColumnLayout(header, layout), layout);
        EXPECT_EQ(DecodeColumnLayout(EncodeColumnLayout(CaptureColumnLayout(header, layout))),
                  layout);
    }
}

TEST(ColumnLayoutView, ACapturedZeroWidthColumnCountsAsHidden)
{
    QStandardItemModel model(1, 4);
    QTreeView view;
    view.setModel(&model);
    // The minimum section size is lowered to zero first, or the resize to zero would be clamped
    // and the section would keep a visible width.
    view.header()->setMinimumSectionSize(0);
    view.header()->resizeSection(1, 0);
    // Section 1 is not hidden in the header, only zero wide, yet the capture reports it as not
    // shown. The order matches the default because no section was moved.
    const TColumnLayout layout = CaptureColumnLayout(*view.header(), DefaultColumnLayout(clSearch));
    EXPECT_EQ(layout.Order, DefaultColumnLayout(clSearch).Order);
    EXPECT_TRUE(layout.Shown[0]);
    EXPECT_FALSE(layout.Shown[1]);
    EXPECT_TRUE(layout.Shown[2]);
}

class ColumnsSetupTest : public TMainFormTest
{
protected:
    // The showcase catalog is the only tree node after OpenShowcase, so index 0 is it, and Disk
    // looks up "Photos 2003" beneath it.
    TTreeNode* Catalog() { return form->Tree().Catalog(0); }
    TTreeNode* Disk() { return Find(Catalog(), "Photos 2003"); }
    void OpenShowcase()
    {
        form->OpenCatalogFiles({ShowcaseFile()}, false);
        // An ASSERT in a void helper returns only from the helper, so a failure here is reported
        // but the test body carries on.
        ASSERT_EQ(form->Tree().Count(), 1);
    }
    void Show(TTreeNode* node)
    {
        form->SelectNode(node);
        // Processing events lets the list fill and take its column layout before the header is
        // read.
        QApplication::processEvents();
    }
    QHeaderView* Header() const { return form->ListView->header(); }
    // The headings the main list shows, in display order.
    QStringList ShownHeadings(QHeaderView* header) const
    {
        QStringList texts;
        for (int visual = 0; visual < header->count(); ++visual) {
            // Walking visual positions and mapping each to its logical column gives the headings
            // in the order the user sees them.
            const int column = header->logicalIndex(visual);
            if (!header->isSectionHidden(column))
                texts << header->model()->headerData(column, Qt::Horizontal).toString();
        }
        return texts;
    }
    static QStringList Entries(TColumnsForm* dialog)
    {
        QStringList texts;
        for (int r = 0; r < dialog->ColumnList->count(); ++r) {
            QListWidgetItem* item = dialog->ColumnList->item(r);
            // Each entry is written as "+" or "-" for its check state followed by its text, for
            // example "+Filename".
            texts << (item->checkState() == Qt::Checked ? "+" : "-") + item->text();
        }
        return texts;
    }
    static void Select(TColumnsForm* dialog, const QString& text)
    {
        const auto items = dialog->ColumnList->findItems(text, Qt::MatchExactly);
        // The exact match must be unique, so a heading that appears twice fails here instead of
        // selecting the wrong row.
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        dialog->ColumnList->setCurrentItem(items[0]);
    }
    // Opens the dialog from the View menu and runs act in it.
    void InDialog(const std::function<void(TColumnsForm*)>& act)
    {
        bool ran = false;
        WhenModal<TColumnsForm>([&](TColumnsForm* dialog) {
            act(dialog);
            ran = true;
            // Rejecting a dialog that act left open lets trigger return. The ran flag then shows
            // the dialog did appear.
            if (dialog->isVisible()) dialog->reject();
        });
        form->MenuColumnsSetup->trigger();
        EXPECT_TRUE(ran);
    }
};

TEST_F(ColumnsSetupTest, HidingDescriptionOfTheFilesListLastsAcrossSetsAndRestarts)
{
    OpenShowcase();
    Show(Disk());
    InDialog([](TColumnsForm* d) {
        // The dialog opens on the list the main view currently shows, here the files of a disk.
        EXPECT_EQ(d->ListCombo->currentText(), "Main Window - Files and Folders List");
        EXPECT_EQ(Entries(d), QStringList({"+Filename", "+Ext", "+Size", "+Date", "+Time", "+Attr",
                                           "+Category", "+Description"}));
        EXPECT_EQ(d->ColumnList->currentRow(), 0);
        // Apply stays off until an entry changes, and unchecking Description turns on both Apply
        // and Revert.
        EXPECT_FALSE(d->ApplyBtn->isEnabled());
        d->ColumnList->findItems("Description", Qt::MatchExactly)[0]->setCheckState(Qt::Unchecked);
        EXPECT_TRUE(d->ApplyBtn->isEnabled());
        EXPECT_TRUE(d->RevertBtn->isEnabled());
        d->OkBtn->click();
    });
    const QStringList withoutDescription = {"Filename", "Ext",  "Size",    "Date",
                                            "Time",     "Attr", "Category"};
    EXPECT_EQ(ShownHeadings(Header()), withoutDescription);

    // The disks list has its own layout, so hiding Description in the files list does not reach
    // it.
    Show(Catalog()); // the disks list keeps its description
    EXPECT_TRUE(ShownHeadings(Header()).contains("Description"));
    EXPECT_TRUE(form->ListView->updatesEnabled()); // laid out while the window was suspended
    // Another folder on the disk uses the same files layout and so shows the same headings.
    Show(Find(Disk(), "Music"));
    EXPECT_EQ(ShownHeadings(Header()), withoutDescription);

    // NewForm builds a fresh main window over the same workspace, so the layout can only come back
    // from the settings store.
    NewForm();
    const auto stored = workspace->Core().SettingsStore().ReadBinary("Columns", "ListView1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), ColumnLayoutSize);
    // The stored record must be exactly ColumnLayoutSize bytes long, and the byte checked here
    // must be zero now that Description is hidden.
    EXPECT_EQ(stored->at(44 + 7), 0); // Description, last by default
    OpenShowcase();
    Show(Disk());
    EXPECT_EQ(ShownHeadings(Header()), withoutDescription);
}

TEST_F(ColumnsSetupTest, UpAndDownMoveTheSelectedEntryWithinTheList)
{
    OpenShowcase();
    Show(Catalog());
    InDialog([](TColumnsForm* d) {
        EXPECT_EQ(d->CurrentList(), clDisks);
        // Up on the first entry and Down on the last leave the list unchanged and do not mark it
        // changed.
        d->UpBtn->click(); // the first entry goes nowhere
        EXPECT_FALSE(d->Changed());
        EXPECT_EQ(Entries(d).first(), "+Disk Name");
        Select(d, "Description");
        d->DownBtn->click(); // nor does the last
        EXPECT_FALSE(d->Changed());
        // Two Ups take Description from index 6 to index 4, so Free Space and Last Updated each
        // shift down one place.
        d->UpBtn->click();
        d->UpBtn->click();
        EXPECT_TRUE(d->Changed());
        EXPECT_EQ(d->ColumnList->currentItem()->text(), "Description");
        EXPECT_EQ(Entries(d), QStringList({"+Disk Name", "+Media Type", "+Volume Name", "+Capacity",
                                           "+Description", "+Free Space", "+Last Updated"}));
        // Revert restores the entries to the view's current layout, so Free Space is back at index
        // 4.
        d->RevertBtn->click(); // back to what the view shows
        EXPECT_FALSE(d->Changed());
        EXPECT_EQ(Entries(d)[4], "+Free Space");
        Select(d, "Volume Name");
        d->UpBtn->click();
        // Volume Name moved up swaps places with Media Type. Applying clears Changed because the
        // view now matches the dialog.
        d->ApplyBtn->click();
        EXPECT_FALSE(d->Changed());
    });
    // Only the first three headings are compared, since the move affected only them.
    EXPECT_EQ(ShownHeadings(Header()).mid(0, 3),
              QStringList({"Disk Name", "Volume Name", "Media Type"}));
    // The files list was not touched.
    EXPECT_EQ(workspace->Columns().Layout(clFiles), DefaultColumnLayout(clFiles));
}

TEST_F(ColumnsSetupTest, RevertAfterApplyRestoresTheLayoutFromBeforeTheDialog)
{
    OpenShowcase();
    Show(Catalog());
    const QStringList before = ShownHeadings(Header());
    InDialog([&](TColumnsForm* d) {
        const QStringList entries = Entries(d);
        Select(d, "Volume Name");
        d->UpBtn->click();
        d->ApplyBtn->click();
        d->ColumnList->item(1)->setCheckState(Qt::Unchecked);
        // Revert returns to the layout from before the dialog opened, not to the one from the last
        // Apply, so the second Apply is used to show this.
        d->ApplyBtn->click(); // a second Apply still goes back to the start
        EXPECT_NE(ShownHeadings(Header()), before);
        ASSERT_TRUE(d->RevertBtn->isEnabled());
        d->RevertBtn->click();
        EXPECT_EQ(ShownHeadings(Header()), before);
        EXPECT_EQ(Entries(d), entries);
        EXPECT_FALSE(d->RevertBtn->isEnabled());
        d->OkBtn->click();
    });
    EXPECT_EQ(ShownHeadings(Header()), before);
    // After Revert and OK, the stored disks layout is the default again.
    EXPECT_EQ(workspace->Columns().Layout(clDisks), DefaultColumnLayout(clDisks));
}

TEST_F(ColumnsSetupTest, ChangesOfOneListAreAppliedWhenAnotherIsChosen)
{
    OpenShowcase();
    Show(Disk());
    InDialog([this](TColumnsForm* d) {
        // The files list is shown; the disks list comes from its stored layout.
        d->ListCombo->setCurrentIndex(clDisks);
        EXPECT_EQ(Entries(d).size(), 7);
        d->ColumnList->item(1)->setCheckState(Qt::Unchecked); // Media Type
        // The search window does not exist yet: choosing its list makes it, hidden.
        d->ListCombo->setCurrentIndex(clSearch);
        ASSERT_TRUE(form->SearchWindow());
        EXPECT_FALSE(form->SearchWindow()->isVisible());
        EXPECT_FALSE(d->Changed());
        Select(d, "Category");
        d->DownBtn->click(); // past Description
        // Cancel drops only the unapplied search edit. The disks change was already applied when
        // the list was switched.
        d->CancelBtn->click();
    });
    EXPECT_FALSE(workspace->Columns().Layout(clDisks).Shown[1]);
    EXPECT_EQ(workspace->Columns().Layout(clSearch), DefaultColumnLayout(clSearch));
    Show(Catalog());
    EXPECT_FALSE(ShownHeadings(Header()).contains("Media Type"));

    // A second dialog moves Description up on the search list and confirms with OK, so it reaches
    // the found view.
    InDialog([](TColumnsForm* d) {
        d->ListCombo->setCurrentIndex(clSearch);
        Select(d, "Description");
        d->UpBtn->click();
        d->OkBtn->click();
    });
    // Per the comment below, section 9 is Description and section 8 is Category; after the move
    // their visual indices swap.
    QHeaderView* found = form->SearchWindow()->FoundView->header();
    EXPECT_EQ(found->visualIndex(9), 8); // Description before Category
    EXPECT_EQ(found->visualIndex(8), 9);
    EXPECT_EQ(workspace->Columns().Layout(clFiles), DefaultColumnLayout(clFiles));
}

TEST_F(ColumnsSetupTest, DraggedHeadingsStayInPlaceAndAClickBesideThemOpensTheDialog)
{
    form->resize(1600, 640); // room beside the headings
    OpenShowcase();
    Show(Disk());
    // moveSection gives the same result as dragging "Size" to the front of the header.
    Header()->moveSection(Header()->visualIndex(fdSize), 0); // as a drag of "Size" does
    Show(Catalog());
    // Visiting the disks list and then another folder checks that the dragged order was stored and
    // is applied again.
    Show(Find(Disk(), "Games"));
    EXPECT_EQ(ShownHeadings(Header()).first(), "Size");

    QStringList entries;
    int list = -1;
    // The list index starts at -1 so WaitFor can tell when the dialog has been seen.
    WhenModal<TColumnsForm>([&](TColumnsForm* d) {
        list = d->CurrentList();
        entries = Entries(d);
        d->reject();
    });
    // The right edge of the section at visual position 7, the eighth and last files column, marks
    // where the headings end.
    const int right = Header()->sectionViewportPosition(Header()->logicalIndex(7)) +
                      Header()->sectionSize(Header()->logicalIndex(7));
    // There must be at least 20 pixels of header past the last heading, so the click 10 pixels
    // beyond that edge lands on empty header.
    ASSERT_LT(right + 20, Header()->viewport()->width());
    QTest::mouseClick(Header()->viewport(), Qt::LeftButton, {}, QPoint(right + 10, 5));
    EXPECT_TRUE(WaitFor([&] { return list >= 0; }));
    // The dialog opened from the header starts on the files list and already shows the dragged
    // order.
    EXPECT_EQ(list, clFiles);
    EXPECT_EQ(entries.first(), "+Size");

    // After a new form the dragged order still holds, so the drag was stored along with the
    // dialog's changes.
    NewForm();
    OpenShowcase();
    Show(Disk());
    EXPECT_EQ(ShownHeadings(Header()).mid(0, 2), QStringList({"Size", "Filename"}));
}

TEST_F(ColumnsSetupTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    // The test is skipped unless a screenshot folder is given.
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    OpenShowcase();
    Show(Disk());
    InDialog([&](TColumnsForm* d) {
        Select(d, "Category");
        // Category is unchecked only for the picture. InDialog rejects the dialog afterwards, so
        // the change is never applied.
        d->ColumnList->currentItem()->setCheckState(Qt::Unchecked);
        d->grab().save(folder + "/columns-setup.png");
    });
}

} // namespace
