// The catalog manager over the main window's catalogs: the panes it opens on, the button
// rules, copying and moving (buttons and drag between the lists), renaming and deleting.

#include "GuiFixture.h"

#include "gui/catalogs/CatalogManagerForm.h"
#include "gui/common/EditForm.h"
#include "gui/search/FoundListModel.h"
#include "gui/search/SearchForm.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>
#include <optional>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// A catalog file whose disks each hold a folder "Docs" with a few described files.
std::string WriteDisksFile(TTempDir& dir, const std::string& name,
                           const std::vector<std::string>& disks)
{
    // The catalog is built in a workspace of its own, so it reaches the test's workspace only
    // through the file written below and opened by the caller.
    TWorkspace scratchWorkspace;
    TCatalogBuilder b(scratchWorkspace.Tree());
    TTreeNode* cat = b.Catalog(name);
    for (const std::string& diskName : disks) {
        TTreeNode* disk = b.Disk(cat, diskName);
        // Each disk gets one top-level index file of 300 bytes plus the Docs folder, and the disk
        // name in the file name keeps files apart across disks.
        b.File(disk, "index-" + diskName + ".txt", 300, "index of " + diskName);
        TTreeNode* docs = b.Folder(disk, "Docs");
        // Four letters per disk: with Alpha's three disks and Beta's two, a search for "letter"
        // finds the 20 records the copy test expects.
        for (int i = 0; i < 4; ++i)
            b.File(docs, "letter" + std::to_string(i) + ".doc", 1000 + i, "letter " + diskName);
    }
    // The file is named after the catalog inside the fixture's temp dir, so "Alpha" and "Beta"
    // land in separate files.
    const std::string path = dir.Path(name + ".ctf");
    WriteCatalogFile(cat, path);
    return path;
}

// Item texts in row order, compared against DiskNames to check that a pane mirrors the catalog's
// disk order.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Only the selected rows, still in row order, so a single preselected disk reads as a one-element
// list.
QStringList Selected(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected()) texts << list->item(row)->text();
    return texts;
}

// Names of the catalog's direct children, that is its disks in tree order. Tests compare the panes
// with this instead of fixed lists because renames and moves can reorder the disks.
QStringList DiskNames(const TTreeNode* cat)
{
    QStringList names;
    for (int i = 0; i < cat->Count(); ++i)
        names << QString::fromStdString(cat->Child(i)->Text);
    return names;
}

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// A catalog node's Data is read as a TCatalogRec; the tests expect Modified to be 0 before any
// change and 1 after a rename, move, copy target or delete.
int Modified(const TTreeNode* cat)
{
    return static_cast<const TCatalogRec*>(cat->Data)->Modified;
}

// Sums ItemSizeBytes over the given disks and formats the total once, the same way the status line
// reports capacity; for example Capacity({cat->Child(0)}) is the "1 selected" figure when only the
// first disk is selected.
QString Capacity(std::initializer_list<const TTreeNode*> disks)
{
    int64_t bytes = 0;
    for (const TTreeNode* disk : disks)
        bytes += ItemSizeBytes(disk->Data);
    return FormatSize(double(bytes));
}

class CatalogManagerTest : public TMainFormTest
{
protected:
    TTreeNode* alpha = nullptr;
    TTreeNode* beta = nullptr;
    // Owned here so TearDown can destroy the dialog before the base fixture removes the form and
    // workspace it was built on.
    std::unique_ptr<TCatalogManagerForm> manager;

    void TearDown() override
    {
        // The manager goes first because it was constructed on the workspace and main form and is
        // parented to the form.
        manager.reset();
        TMainFormTest::TearDown();
    }
    // Alpha holds A1, A2 and A3; Beta already has a disk named A2.
    void OpenAlphaAndBeta()
    {
        // Alpha gets A1, A2 and A3; Beta gets A2 and B1, so moving Alpha's A2 into Beta causes a
        // name clash.
        form->OpenCatalogFiles({WriteDisksFile(dir, "Alpha", {"A1", "A2", "A3"}),
                                WriteDisksFile(dir, "Beta", {"A2", "B1"})},
                               false);
        // ASSERT ends the test before Catalog(0) and Catalog(1) are used on a tree that holds
        // fewer catalogs.
        ASSERT_EQ(form->Tree().Count(), 2);
        alpha = form->Tree().Catalog(0);
        beta = form->Tree().Catalog(1);
    }
    void OpenManager()
    {
        // The manager is built on the shared workspace and main form; processing events after show
        // lets its initial selection and focus settle before the test inspects them.
        manager = std::make_unique<TCatalogManagerForm>(*workspace, *form, form.get());
        manager->show();
        QApplication::processEvents();
    }
    // The first row is made current with ClearAndSelect, since the current item is what Rename and
    // Properties act on, and later rows are only added to the selection. For {0, 2}, row 0 is
    // current and rows 0 and 2 are selected. The list takes focus first so that its pane becomes
    // the active one.
    static void SelectRows(QListWidget* list, std::initializer_list<int> rows)
    {
        list->setFocus();
        list->clearSelection();
        bool first = true;
        for (int row : rows) {
            if (first)
                list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            else
                list->item(row)->setSelected(true);
            first = false;
        }
        QApplication::processEvents();
    }
    // The rename windows that come up are answered from renameAnswers, one each, and Cancel
    // once it has run out (nothing = Cancel too); renameAsked records what each one showed.
    std::vector<std::optional<QString>> renameAnswers;
    // Each entry has the form "window title|label text|prefilled edit text".
    QStringList renameAsked;
    // A timer is needed because the rename window runs modally and the button click does not
    // return until it closes.
    QTimer renameAnswerer;
    void AnswerRenames()
    {
        renameAnswerer.setInterval(10);
        QObject::connect(&renameAnswerer, &QTimer::timeout, [this] {
            auto* edit = qobject_cast<TEditForm*>(QApplication::activeModalWidget());
            // Ticks that find no visible edit form do nothing, so the timer can keep running for
            // the rest of the test.
            if (!edit || !edit->isVisible()) return;
            renameAsked << edit->windowTitle() + "|" + edit->TextLabel->text() + "|" +
                               edit->TextEdit->text();
            std::optional<QString> answer;
            // Answers are consumed front first. Once the queue is empty, the answer is nullopt and
            // the window is rejected.
            if (!renameAnswers.empty()) {
                answer = renameAnswers.front();
                renameAnswers.erase(renameAnswers.begin());
            }
            if (answer) {
                edit->TextEdit->setText(*answer);
                edit->accept();
            } else {
                edit->reject();
            }
        });
        renameAnswerer.start();
    }
    // Copy and Move share one expected state, and so do Rename and Delete. Done must be enabled in
    // every case.
    void ExpectButtons(bool transfer, bool edit, bool properties)
    {
        EXPECT_EQ(manager->CopyBtn->isEnabled(), transfer);
        EXPECT_EQ(manager->MoveBtn->isEnabled(), transfer);
        EXPECT_EQ(manager->RenameBtn->isEnabled(), edit);
        EXPECT_EQ(manager->DeleteBtn->isEnabled(), edit);
        EXPECT_EQ(manager->PropertiesBtn->isEnabled(), properties);
        EXPECT_TRUE(manager->DoneBtn->isEnabled());
    }
};

TEST_F(CatalogManagerTest, WithOneCatalogOnlyRenameDeletePropertiesAndCloseAreUsable)
{
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    TTreeNode* cat = form->Tree().Catalog(0);
    TTreeNode* shown = nullptr;
    bool ran = false;
    // WhenModal runs the lambda while dialog.exec() below is blocking, and ran proves that it did.
    WhenModal<TCatalogManagerForm>([&](TCatalogManagerForm* m) {
        ran = true;
        EXPECT_EQ(m->windowTitle(), "Catalog Manager");
        EXPECT_EQ(m->CatalogCombo1->currentText(), "Collection");
        // With only one catalog open, the right combo has no selection and the right pane is
        // disabled, which is why Copy and Move stay off.
        EXPECT_EQ(m->CatalogCombo2->currentIndex(), -1);
        EXPECT_FALSE(m->CatalogCombo2->isEnabled());
        EXPECT_FALSE(m->DiskList2->isEnabled());
        EXPECT_EQ(Texts(m->DiskList1), DiskNames(cat)) << "the disks in tree order";
        EXPECT_EQ(Selected(m->DiskList1), QStringList{DiskNames(cat)[0]});
        EXPECT_EQ(m->ActivePane(), 0);
        EXPECT_FALSE(m->CopyBtn->isEnabled());
        EXPECT_FALSE(m->MoveBtn->isEnabled());
        EXPECT_TRUE(m->RenameBtn->isEnabled());
        EXPECT_TRUE(m->DeleteBtn->isEnabled());
        EXPECT_TRUE(m->PropertiesBtn->isEnabled()) << "a properties window was given";
        // Status format: the total covers all three disks and the bracket covers only the
        // preselected first disk, e.g. "Left pane: 3 disks, total capacity X (1 selected, Y)".
        EXPECT_EQ(m->StatusLabel->text(),
                  "Left pane: 3 disks, total capacity " +
                      Capacity({cat->Child(0), cat->Child(1), cat->Child(2)}) + " (1 selected, " +
                      Capacity({cat->Child(0)}) + ")");
        // Row 2 becomes current, so Properties should hand cat->Child(2) to ShowProperties, which
        // is checked after exec returns.
        m->DiskList1->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
        m->PropertiesBtn->click();
        // Nothing current in the active list: nothing to act on.
        m->DiskList1->setCurrentItem(nullptr, QItemSelectionModel::Clear);
        EXPECT_FALSE(m->RenameBtn->isEnabled());
        EXPECT_FALSE(m->PropertiesBtn->isEnabled());
        m->DoneBtn->click();
    });
    TCatalogManagerForm dialog(*workspace, *form, form.get());
    // The callback is set before exec, because its presence is what enables the Properties button.
    dialog.ShowProperties = [&](TTreeNode* node) { shown = node; };
    dialog.exec();
    EXPECT_TRUE(ran);
    EXPECT_EQ(shown, cat->Child(2));

    // Without a properties window the button stays off.
    manager = std::make_unique<TCatalogManagerForm>(*workspace, *form, form.get());
    manager->show();
    QApplication::processEvents();
    ExpectButtons(false, true, false);
}

TEST_F(CatalogManagerTest, SameCatalogOnBothSidesAndARenameSeenInBoth)
{
    OpenAlphaAndBeta();
    // Selecting a disk of Beta in the main window makes Beta the left catalog.
    form->SelectNode(beta->Child(1));
    OpenManager();
    // The left pane opens on the catalog of the main selection, the right one on the first.
    EXPECT_EQ(manager->CatalogCombo1->currentText(), "Beta");
    EXPECT_EQ(manager->CatalogCombo2->currentText(), "Alpha");
    EXPECT_EQ(Texts(manager->DiskList2), DiskNames(alpha));
    // With two different catalogs Copy and Move are on; Properties is off because no
    // ShowProperties was given.
    ExpectButtons(true, true, false);

    // The right pane becomes active with the focus; the captions point the other way.
    manager->DiskList2->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(manager->ActivePane(), 1);
    EXPECT_EQ(manager->CopyBtn->text(), "<< Copy");
    EXPECT_EQ(manager->MoveBtn->text(), "<< Move");
    EXPECT_TRUE(manager->StatusLabel->text().startsWith("Right pane: 3 disks"));
    // Focus on the left combo, not only on the left list, is enough to make the left pane active
    // again.
    manager->CatalogCombo1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(manager->CopyBtn->text(), "Copy >>");

    // The combos list catalogs in tree order, so index 1 is Beta, the same catalog the left pane
    // shows; Copy and Move turn off.
    manager->CatalogCombo2->setCurrentIndex(1); // Beta on both sides
    EXPECT_EQ(manager->ActivePane(), 0);
    ExpectButtons(false, true, false);
    EXPECT_EQ(Texts(manager->DiskList2), DiskNames(beta));

    const QString old = manager->DiskList1->currentItem()->text();
    // Each list item carries its TTreeNode as a void* under Qt::UserRole, which lets the test
    // follow the renamed node itself.
    TTreeNode* disk = static_cast<TTreeNode*>(
        manager->DiskList1->currentItem()->data(Qt::UserRole).value<void*>());
    AnswerRenames();
    renameAnswers = {QString("Zeta")};
    manager->RenameBtn->click();
    // The recorded question shows the title, a label quoting the old name, and the old name
    // prefilled as the edit text.
    EXPECT_EQ(renameAsked, QStringList{"Rename Disk|Rename disk \"" + old + "\" to:|" + old});
    EXPECT_EQ(disk->Text, "Zeta");
    EXPECT_TRUE(Texts(manager->DiskList1).contains("Zeta"));
    // The list is rebuilt from the catalog, which may order disks differently after a rename, so
    // it is compared with DiskNames and not by position.
    EXPECT_EQ(Texts(manager->DiskList1), DiskNames(beta)) << "in the catalog's new order";
    EXPECT_EQ(Texts(manager->DiskList2), DiskNames(beta));
    EXPECT_EQ(Selected(manager->DiskList1), QStringList{"Zeta"});
    EXPECT_FALSE(Texts(manager->DiskList1).contains(old));
    // Only the renamed disk is marked Dirty, and only Beta is marked Modified; Alpha stays
    // untouched.
    EXPECT_EQ(static_cast<TDiskRec*>(disk->Data)->Dirty, 1);
    EXPECT_EQ(Modified(beta), 1);
    EXPECT_EQ(Modified(alpha), 0);

    // A drop onto the same catalog is not taken.
    std::unique_ptr<QMimeData> data(manager->DiskList1->DragData());
    // With Beta in both panes, the right list rejects the drag enter.
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(manager->DiskList2->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(CatalogManagerTest, MovingThreeDisksByDragAndOneBackByButton)
{
    OpenAlphaAndBeta();
    form->SelectNode(alpha);
    OpenManager();
    // The original A1 node is kept to show that the disk in Beta is a new node, not the old one
    // moved across.
    TTreeNode* a1 = alpha->Child(0);
    const QString alphaCapacity = Capacity({alpha->Child(0), alpha->Child(1), alpha->Child(2)});
    SelectRows(manager->DiskList1, {0, 1, 2});
    EXPECT_EQ(manager->StatusLabel->text(), "Left pane: 3 disks, total capacity " + alphaCapacity +
                                                " (3 selected, " + alphaCapacity + ")");

    // What the main window's status bar and the dialog's status line showed meanwhile.
    QStringList statuses, lines;
    // The previous handler is kept and called from the wrapper, then restored at the end of the
    // test, so later code never calls a lambda that captured this test's locals.
    auto shown = workspace->Progress().StatusChanged;
    workspace->Progress().StatusChanged = [&](const QString* text) {
        // Null texts are passed on but not recorded. lines captures the dialog's own status label
        // at every status change.
        if (text) statuses << *text;
        lines << manager->StatusLabel->text();
        shown(text);
    };

    // Dragged from the left list and dropped on the right one: a move.
    std::unique_ptr<QMimeData> data(manager->DiskList1->DragData());
    const QPoint at = manager->DiskList2->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(manager->DiskList2->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The drop follows the enter on the same viewport and with the same payload; accepting it
    // starts the move.
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(manager->DiskList2->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The test waits for Alpha to become empty before checking, then processes events so the panes
    // can refresh.
    ASSERT_TRUE(WaitFor([&] { return alpha->Count() == 0; }));
    QApplication::processEvents();

    // Sorted because the order in Beta is not asserted. Alpha's A2 clashes with Beta's existing A2
    // and arrives as "A2 (2)".
    EXPECT_EQ(Sorted(DiskNames(beta)), (QStringList{"A1", "A2", "A2 (2)", "A3", "B1"}));
    EXPECT_EQ(Modified(alpha), 1);
    EXPECT_EQ(Modified(beta), 1);
    EXPECT_EQ(manager->DiskList1->count(), 0);
    EXPECT_EQ(Texts(manager->DiskList2), DiskNames(beta));
    EXPECT_TRUE(statuses.contains("Moving disks between catalogs, please wait"));
    EXPECT_TRUE(lines.contains("Moving data for disk \"A3\"..."));
    // WaitText still holds the last wait message, although the wait window itself is gone.
    EXPECT_EQ(workspace->Progress().WaitText(), "Moving disks to other catalog...");
    EXPECT_FALSE(workspace->Progress().WaitExists());
    EXPECT_TRUE(workspace->Progress().StatusIdle());
    EXPECT_TRUE(form->updatesEnabled());
    EXPECT_TRUE(manager->isEnabled());
    EXPECT_EQ(manager->ActivePane(), 0);
    EXPECT_TRUE(manager->StatusLabel->text().startsWith("Left pane: 0 disks"));
    // With Alpha empty and active, nothing can be acted on, so every button but Done is off.
    ExpectButtons(false, false, false);
    // The moved disk is whole in its new catalog.
    TTreeNode* moved = nullptr;
    for (int i = 0; i < beta->Count(); ++i)
        if (beta->Child(i)->Text == "A1") moved = beta->Child(i);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a1);
    ASSERT_EQ(moved->Count(), 1);
    // The single child node is the Docs folder, and the first file in its list is letter0.doc, so
    // the folder's contents came along.
    EXPECT_EQ(moved->Child(0)->Data->Next->Name(), std::string_view("letter0.doc"));

    // One back with the right pane's button.
    const int row = int(Texts(manager->DiskList2).indexOf("A2 (2)"));
    SelectRows(manager->DiskList2, {row});
    // The right pane is active, so the caption points left.
    EXPECT_EQ(manager->MoveBtn->text(), "<< Move");
    ExpectButtons(true, true, false);
    manager->MoveBtn->click();
    // Its number came from the clash in Beta; in the empty Alpha it is not needed.
    EXPECT_EQ(DiskNames(alpha), QStringList{"A2"});
    EXPECT_EQ(Texts(manager->DiskList1), QStringList{"A2"});
    EXPECT_FALSE(Texts(manager->DiskList2).contains("A2 (2)"));
    workspace->Progress().StatusChanged = shown;
}

TEST_F(CatalogManagerTest, CancellingTheSecondOfThreeRenamesKeepsTheFirst)
{
    OpenAlphaAndBeta();
    form->SelectNode(alpha);
    OpenManager();
    SelectRows(manager->DiskList1, {0, 1, 2});
    const QStringList before = Texts(manager->DiskList1);
    AnswerRenames();
    // Rename the first disk, cancel the second; the third answer must never be used.
    renameAnswers = {QString("Renamed"), std::nullopt, QString("never")};
    manager->RenameBtn->click();
    // Cancel ends the whole batch, so there is no third question and the third disk keeps its
    // name.
    ASSERT_EQ(renameAsked.size(), 2) << "no third question";
    EXPECT_TRUE(renameAsked[1].startsWith("Rename Disk|Rename disk \"" + before[1] + "\" to:"));
    // Sorted because a rename can change the catalog's order.
    EXPECT_EQ(Sorted(DiskNames(alpha)), Sorted({"Renamed", before[1], before[2]}));
    EXPECT_EQ(Texts(manager->DiskList1), DiskNames(alpha));
    EXPECT_EQ(Modified(alpha), 1);
    EXPECT_TRUE(manager->StatusLabel->text().startsWith("Left pane: 3 disks"));

    // An empty name stops as Cancel does; the disks keep their names.
    SelectRows(manager->DiskList1, {0, 1});
    const QStringList now = DiskNames(alpha);
    // An empty answer ends the batch after one question, so "never" is left unused.
    renameAnswers = {QString(""), QString("never")};
    renameAsked.clear();
    manager->RenameBtn->click();
    EXPECT_EQ(renameAsked.size(), 1);
    EXPECT_EQ(DiskNames(alpha), now);
}

TEST_F(CatalogManagerTest, DeleteAsksOnceAndEmptiesBothListsOfTheCatalog)
{
    OpenAlphaAndBeta();
    form->SelectNode(alpha->Child(2)); // the main window shows a disk that goes
    OpenManager();
    EXPECT_EQ(manager->CatalogCombo1->currentText(), "Alpha");
    // Index 0 is Alpha, so the left and right panes show the same catalog.
    manager->CatalogCombo2->setCurrentIndex(0); // Alpha on both sides
    // Rows 0 and 2 are selected, so row 1 is the disk that should survive.
    SelectRows(manager->DiskList1, {0, 2});
    const QString kept = manager->DiskList1->item(1)->text();

    // prompt.Answers feeds the confirmation; Cancel leaves all three disks in place.
    prompt.Answers = {pbCancel};
    manager->DeleteBtn->click();
    EXPECT_EQ(alpha->Count(), 3);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Delete");
    EXPECT_EQ(prompt.Shown[0].Text, "Please confirm deleting selected disk(s) from catalog.");

    prompt.Answers = {pbOK};
    manager->DeleteBtn->click();
    EXPECT_EQ(prompt.Shown.size(), 2u) << "one question for both disks";
    EXPECT_EQ(DiskNames(alpha), QStringList{kept});
    EXPECT_EQ(Texts(manager->DiskList1), QStringList{kept});
    EXPECT_EQ(Texts(manager->DiskList2), QStringList{kept});
    EXPECT_EQ(Modified(alpha), 1);
    EXPECT_TRUE(form->updatesEnabled());
    EXPECT_TRUE(manager->StatusLabel->text().startsWith("Left pane: 1 disks"));
    EXPECT_TRUE(Selected(manager->DiskList1).isEmpty());
    ExpectButtons(false, false, false); // nothing left selected to act on
    TTreeNode* now = form->SelectedNode();
    // The main window falls back to either the catalog or its one remaining disk; the test accepts
    // both.
    EXPECT_TRUE(now == alpha || now == alpha->Child(0)) << (now ? now->Text : "nothing");
    EXPECT_EQ(ListNames(), std::vector<QString>{kept}) << "the main list follows";

    // Refused while a search runs, before any question.
    form->Tree().Context().Search.Running = true;
    SelectRows(manager->DiskList1, {0});
    manager->DeleteBtn->click();
    form->Tree().Context().Search.Running = false;
    ASSERT_EQ(prompt.Shown.size(), 3u);
    EXPECT_EQ(prompt.Shown[2].Caption, "Can't remove disk");
    EXPECT_EQ(DiskNames(alpha), QStringList{kept});
}

TEST_F(CatalogManagerTest, CopyLeavesTheSourceAndItsSearchResultsAlone)
{
    OpenAlphaAndBeta();
    // A real name search for "letter" fills the search window's result list, which the copy must
    // not disturb.
    form->MenuSearchClick();
    TSearchForm* search = form->SearchWindow();
    ASSERT_TRUE(search);
    search->ByNameCheck->setChecked(true);
    search->NameCombo->setCurrentIndex(nmPartOfName);
    search->NameEdit->setText("letter");
    search->FindClick();
    // The wait allows up to 30000 ms for the search to finish.
    ASSERT_TRUE(WaitFor([&] { return !search->Searching(); }, 30000));
    QApplication::processEvents();
    std::vector<TItemRec*> found;
    for (int r = 0; r < search->FoundModel()->rowCount(); ++r)
        found.push_back(search->FoundModel()->Item(r));
    ASSERT_EQ(found.size(), 20u); // four letters on each of five disks

    form->SelectNode(alpha);
    OpenManager();
    TTreeNode* a1 = alpha->Child(0);
    // The Docs record pointer is kept to show that the source disk's data is not replaced by the
    // copy.
    TItemRec* a1Docs = a1->Child(0)->Data;
    const std::string sourceName = a1->Text;
    // Beta's disk nodes before the copy; the new disk is the one node not in this list.
    std::vector<TTreeNode*> betaBefore;
    for (int i = 0; i < beta->Count(); ++i)
        betaBefore.push_back(beta->Child(i));
    SelectRows(manager->DiskList1, {0});
    manager->CopyBtn->click();

    EXPECT_EQ(alpha->Count(), 3);
    EXPECT_EQ(alpha->Child(0), a1);
    EXPECT_EQ(a1->Child(0)->Data, a1Docs);
    // Only the destination is marked Modified; the source catalog stays unchanged.
    EXPECT_EQ(Modified(alpha), 0);
    EXPECT_EQ(Modified(beta), 1);
    EXPECT_EQ(workspace->Progress().WaitText(), "Copying disks to other catalog...");
    std::vector<TItemRec*> after;
    for (int r = 0; r < search->FoundModel()->rowCount(); ++r)
        after.push_back(search->FoundModel()->Item(r));
    // The result list still holds the same record pointers in the same order.
    EXPECT_EQ(after, found);
    for (size_t i = 0; i < found.size(); ++i) {
        // Each record's stored position under SearchSlot must still match its row in the results.
        EXPECT_EQ(ListPosition(found[i], SearchSlot), int(i));
    }
    // The copy is in no result list.
    TTreeNode* copy = nullptr;
    for (int i = 0; i < beta->Count(); ++i)
        if (std::find(betaBefore.begin(), betaBefore.end(), beta->Child(i)) == betaBefore.end())
            copy = beta->Child(i);
    ASSERT_NE(copy, nullptr);
    // Beta has no A1, but both the plain name and a "(2)" suffix are accepted.
    EXPECT_TRUE(copy->Text == sourceName || copy->Text == sourceName + " (2)") << copy->Text;
    // The copied files are in no search result list (position -1).
    for (TFileRec* f = copy->Child(0)->Data->Next; f; f = f->Next) {
        EXPECT_EQ(ListPosition(f, SearchSlot), -1) << f->Name();
    }
    EXPECT_EQ(Texts(manager->DiskList2), DiskNames(beta));
    EXPECT_TRUE(Texts(manager->DiskList2).contains(QString::fromStdString(copy->Text)));
    EXPECT_EQ(Texts(manager->DiskList1), DiskNames(alpha));
}

// A picture for a person to look at, written only when QUORVEX_SCREENSHOTS names a folder.
TEST_F(CatalogManagerTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    // Without the variable the test is skipped instead of failing.
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    QDir().mkpath(folder);
    form->OpenCatalogFiles(
        {ShowcaseFile(), WriteDisksFile(dir, "Archive shelf",
                                        {"Backup 1999", "Backup 2000", "Games CD", "Drivers"})},
        false);
    form->SelectNode(form->Tree().Catalog(1));
    OpenManager();
    // A no-op callback, so the Properties button shows as enabled in the picture.
    manager->ShowProperties = [](TTreeNode*) {};
    manager->resize(620, 380);
    SelectRows(manager->DiskList1, {0, 2});
    QApplication::processEvents();
    // A short wait lets painting finish before the widget is grabbed.
    QTest::qWait(50);
    manager->grab().save(folder + "/catalog-manager.png");
    // A second picture with the right pane active, where the Copy and Move captions point left.
    manager->DiskList2->setFocus();
    QApplication::processEvents();
    QTest::qWait(50);
    manager->grab().save(folder + "/catalog-manager-right.png");
}

} // namespace
