// Adding a folder of a drive as a disk, saving, reopening and updating it, through the real
// dialogs on the fake platform.

#include "FakeMachine.h"
#include "GuiFixture.h"

#include "gui/adddisk/AddDiskController.h"
#include "gui/adddisk/AddDiskForm.h"
#include "gui/common/BrowseFolderForm.h"
#include "gui/adddisk/DiskSelectForm.h"
#include "gui/desktop/GuiProgress.h"
#include "gui/desktop/GuiPrompt.h"
#include "gui/help/HelpForm.h"
#include "gui/desktop/MediaForm.h"
#include "gui/items/AdvDiskForm.h"
#include "gui/items/PropertiesForm.h"
#include "gui/common/WaitForms.h"
#include "base/ArchiveErrors.h"
#include "catalog/ItemRoutines.h"
#include "config/Options.h"
#include "platform/FakeDrives.h"
#include "medium/MediaType.h"

#include "adddisk/ScanReports.h"
#include "scan/DiskScanJob.h"
#include "scan/DiskScanner.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QCursor>
#include <QTextBrowser>
#include <QHeaderView>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QStatusBar>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// The dialogs print this serial as two four-digit halves, which is where the 2003-BEEF in the
// status and label checks below comes from.
constexpr uint32_t MediumSerial = 0x2003BEEF;

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are created first, so a fixture can name a deep path such as
    // Collection/Photos/2003/harbour.png in one call.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs fn once the next modal dialog of type T is up; polls without blocking, so dialogs
// opened from inside other dialogs' event loops are found too.
template <typename T> void WhenModal(std::function<void(T&)> fn)
{
    // The timer is allocated on the heap and frees itself with deleteLater after a match, so it
    // keeps polling every 10 ms after the caller's frame has returned.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        // qobject_cast gives null for any other dialog type, so unrelated modal windows are
        // skipped and the timer keeps waiting.
        if (T* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopping before fn runs means a later tick cannot call fn a second time while fn
            // itself is inside a nested modal loop, for example after a click that opens another
            // dialog.
            timer->stop();
            timer->deleteLater();
            fn(*dialog);
        }
    });
    timer->start();
}

// Sets up one removable drive, usb, whose medium is labelled and rooted at a temporary folder,
// plus an empty CD-ROM drive, and a main form holding one new catalog named Shelf.
class AddDiskTest : public TMainFormTest
{
protected:
    TFakeDrives drives;
    QString medium;

    void SetUp() override
    {
        medium = QString::fromStdString(dir.Path("medium"));
        // Other/ignored.txt sits beside Collection, so the tests can show that a virtual root of
        // Collection leaves it out.
        WriteFile(medium + "/Collection/top.txt", "top");
        WriteFile(medium + "/Collection/docs/readme.txt", "read me");
        WriteFile(medium + "/Collection/Photos/beach.jpg", QByteArray(3000, 'x'));
        WriteFile(medium + "/Collection/Photos/2003/harbour.png", QByteArray(1200, 'y'));
        WriteFile(medium + "/Other/ignored.txt", "not below the root");
        // Root maps the usb drive onto the temporary folder, so scanning that drive reads the
        // files written above.
        drives.Add("usb", dtRemovable, mtRemovable).Root = medium;
        TFakeMedium m;
        m.Label = "SHELF";
        m.Serial = MediumSerial;
        drives.Insert("usb", m);
        // This second drive has no medium; DriveButtonsStatusAndKeys expects exactly two buttons,
        // one for each of these drives.
        drives.Add("cdrom", dtCDROM);
        // This is done before the base SetUp, so the fake drives are in place for everything the
        // base setup creates.
        drivesLine.Use(&drives);
        TMainFormTest::SetUp();
        Options().SetEjectMediaCheck(false); // the medium stays for the next step
        // The queued answer names the catalog that New Catalog creates, Shelf; the label count in
        // DiskInfoAndDiskPropertiesFromTheAddDialogs depends on that name.
        AnswerNextDialog("Shelf");
        form->MenuNewClick();
        ASSERT_EQ(form->Tree().Count(), 1);
    }
    void TearDown() override { TMainFormTest::TearDown(); }
    TTreeNode* Catalog() { return form->Tree().Catalog(0); }
    // Hooks set on the controller stay set across commands: ButtonsFollowTheDrivesPresent reuses
    // one Showing callback for three runs.
    TAddDiskController& Controller() { return *form->AddDisk(); }

    // Picks the drive and the Collection folder as virtual root, names the disk, presses OK.
    void DriveAddDialog(const QString& name, QString* status = nullptr)
    {
        // Showing is called as the dialog comes up. A zero timer defers the work so that it runs
        // inside the dialog's own modal loop, once that loop has started.
        Controller().Showing = [this, name, status](TAddDiskForm& dialog) {
            QTimer::singleShot(0, [this, name, status, &dialog] {
                // An ASSERT failure here returns only from the lambda, not from the test.
                ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
                dialog.ButtonOf("usb")->click();
                // This is armed before VirtualRootCheck is clicked, because the click blocks
                // inside the folder browser until this callback presses OK.
                WhenModal<TBrowseFolderForm>([this](TBrowseFolderForm& browser) {
                    EXPECT_EQ(browser.windowTitle(), "Select virtual root folder");
                    browser.SetFolder(medium + "/Collection");
                    browser.OKBtn->click();
                });
                dialog.VirtualRootCheck->click();
                // The dialog shows the root with forward slashes, while the catalog stores it with
                // backslashes (see AddSaveReopenAndUpdateKeepingDescriptions).
                EXPECT_EQ(dialog.VirtualRootLabel->text(), "/Collection/");
                // The status is read before OK, while it still describes the selected medium.
                if (status) *status = dialog.StatusBar->currentMessage();
                // A null name leaves the name the dialog proposes, which the duplicate-medium
                // tests check.
                if (!name.isNull()) dialog.DiskName->setText(name);
                dialog.OKBtn->click();
            });
        };
    }
    // trigger runs the command synchronously, including any modal dialogs it opens. The extra
    // event processing and the 20 ms wait let queued events that the command posted run before the
    // test checks results.
    void RunCommand(QAction* action)
    {
        action->trigger();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }
    TTreeNode* Child(TTreeNode* parent, const std::string& text) { return Find(parent, text); }
    // A folder's or disk's files are reached through the record chain starting at Data->Next, not
    // through tree children. The result is null when the chain is empty or has no such name.
    const TFileRec* FileIn(TTreeNode* owner, std::string_view name)
    {
        for (const TFileRec* f = owner->Data->Next; f; f = f->Next)
            if (f->Name() == name) return f;
        return nullptr;
    }
    // Returns the captions of every prompt shown since prompt.Shown was last cleared, in order, so
    // that comparing the whole list catches an unexpected extra prompt.
    std::vector<QString> Captions() const
    {
        std::vector<QString> c;
        for (const auto& m : prompt.Shown)
            c.push_back(m.Caption);
        return c;
    }
};

TEST_F(AddDiskTest, AddSaveReopenAndUpdateKeepingDescriptions)
{
    QString status;
    // This must be armed before RunCommand, because RunCommand does not return until the dialog
    // has closed.
    DriveAddDialog("Holiday", &status);
    RunCommand(form->MenuAddDisk);
    // not found in catalog: no disk yet carries this serial.
    EXPECT_EQ(status.toStdString(),
              "Removable drive (usb:), Serial num: 2003-BEEF, not found in catalog");
    ASSERT_EQ(Catalog()->Count(), 1);
    TTreeNode* disk = Catalog()->Child(0);
    EXPECT_EQ(disk->Text, "Holiday");
    EXPECT_TRUE(ItemIs(disk->Data, ifVirtualRoot));
    // The catalog keeps the root with backslashes and a separator at both ends, whereas the dialog
    // shows /Collection/.
    EXPECT_EQ(AsDisk(disk->Data)->VirtualRootPath.Str(), "\\Collection\\");
    EXPECT_EQ(form->SelectedNode(), disk);
    ASSERT_TRUE(Child(disk, "Photos") && Child(disk, "docs"));
    EXPECT_TRUE(Child(Child(disk, "Photos"), "2003"));
    EXPECT_TRUE(FileIn(disk, "top.txt"));
    // Other lies outside the virtual root, so it is not catalogued.
    EXPECT_FALSE(Child(disk, "Other"));
    EXPECT_TRUE(AsCatalog(Catalog()->Data)->Modified);

    // Descriptions are written straight onto the records, so the update further down can show that
    // it carries them over.
    static_cast<TFolderRec*>(Child(disk, "Photos")->Data)->Description.Assign("Summer pictures");
    const_cast<TFileRec*>(FileIn(Child(disk, "docs"), "readme.txt"))
        ->Description.Assign("Read this first");
    const std::string file = dir.Path("shelf.ctf");
    // SaveAnswers supplies the path to the save dialog, so no real file chooser opens.
    dialogs.SaveAnswers = {file};
    form->SelectNode(Catalog());
    form->MenuSaveClick();
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(file)));
    form->MenuCloseAllClick();
    ASSERT_EQ(form->Tree().Count(), 0);
    EXPECT_FALSE(form->MenuAddDisk->isEnabled()) << "no catalog to add to";

    form->OpenCatalogFiles({file}, false);
    ASSERT_EQ(form->Tree().Count(), 1);
    EXPECT_TRUE(form->MenuAddDisk->isEnabled());
    // Reopening builds new nodes, so the disk is looked up again instead of reusing the old
    // pointer.
    disk = Catalog()->Child(0);
    ASSERT_EQ(disk->Text, "Holiday");

    // The medium changes: a new file, one gone.
    WriteFile(medium + "/Collection/docs/new.txt", "fresh");
    QFile::remove(medium + "/Collection/top.txt");
    form->SelectNode(disk);
    // Cleared so the check after the update sees only the prompts that the update raised.
    prompt.Shown.clear();
    // The dialog object persists between commands, so checking Advanced here opens the options
    // panel in the Update Disk dialog shown next; the import combo checked there is on that panel.
    Controller().Form()->AdvancedBtn->setChecked(true);
    Controller().Showing = [](TAddDiskForm& dialog) {
        QTimer::singleShot(0, [&dialog] {
            // The medium is found by itself and its root taken from the disk.
            ASSERT_TRUE(WaitFor([&] { return dialog.SelectedButton() != nullptr; }));
            EXPECT_EQ(dialog.windowTitle(), "Update Disk");
            EXPECT_TRUE(dialog.ImportDescCombo->isVisible());
            EXPECT_GE(dialog.height(), dialog.sizeHint().height())
                << "the row of the import combo fits";
            EXPECT_EQ(dialog.VirtualRootLabel->text(), "/Collection/");
            EXPECT_EQ(dialog.StatusBar->currentMessage().toStdString(),
                      "Removable drive (usb:), media match confirmed, ready to update");
            EXPECT_EQ(dialog.DiskName->text(), "Holiday");
            EXPECT_TRUE(dialog.KeepCurrentCheck->isChecked());
            dialog.OKBtn->click();
        });
    };
    RunCommand(form->TreeMenuUpdateDisk);
    // The text of the first prompt is streamed only when the check fails, which means the list is
    // non-empty whenever front() is reached.
    EXPECT_TRUE(prompt.Shown.empty()) << prompt.Shown.front().Text.toStdString();
    ASSERT_EQ(Catalog()->Count(), 1) << "the old disk is replaced";
    disk = Catalog()->Child(0);
    EXPECT_EQ(disk->Text, "Holiday");
    // top.txt was deleted from the medium and new.txt added, so the tree reflects the new scan,
    // while the descriptions set before saving are kept.
    EXPECT_FALSE(FileIn(disk, "top.txt"));
    TTreeNode* docs = Child(disk, "docs");
    ASSERT_TRUE(docs);
    EXPECT_TRUE(FileIn(docs, "new.txt"));
    ASSERT_TRUE(FileIn(docs, "readme.txt"));
    EXPECT_EQ(FileIn(docs, "readme.txt")->Description.Str(), "Read this first");
    EXPECT_EQ(static_cast<TFolderRec*>(Child(disk, "Photos")->Data)->Description.Str(),
              "Summer pictures");
}

TEST_F(AddDiskTest, CancelHalfwayLeavesTheOldDiskUntouched)
{
    DriveAddDialog("Holiday");
    RunCommand(form->MenuAddDisk);
    ASSERT_EQ(Catalog()->Count(), 1);
    TTreeNode* old = Catalog()->Child(0);
    // The child count is taken now, to show afterwards that the cancelled update changed nothing.
    const int oldChildren = old->Count();
    form->SelectNode(old);

    prompt.Shown.clear();
    prompt.Answers = {pbYes}; // "Do you really want to abort disk scan?"
    // Cancel once the walk has reached a folder: the scan lets events run as it goes.
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        TWaitUpdateForm* scan = form->ProgressWindows()->ScanForm();
        // Waiting until DirLabel mentions Collection ensures the walk has begun, so the click
        // cancels a running scan.
        if (scan && scan->isVisible() && scan->DirLabel->text().contains("Collection")) {
            // The timer is stopped before the click, so no later tick can press Cancel a second
            // time.
            cancel.stop();
            scan->ButtonCancel->click();
        }
    });
    cancel.start();
    // In update mode the dialog selects the drive by itself; the callback waits for that and
    // presses OK.
    Controller().Showing = [](TAddDiskForm& dialog) {
        QTimer::singleShot(0, [&dialog] {
            ASSERT_TRUE(WaitFor([&] { return dialog.SelectedButton() != nullptr; }));
            dialog.OKBtn->click();
        });
    };
    RunCommand(form->TreeMenuUpdateDisk);
    // The only prompt is the abort question answered Yes; no error follows it.
    EXPECT_EQ(Captions(), std::vector<QString>{"Abort Disk Scan"}) << "a cancel shows no error";
    EXPECT_EQ(Controller().LastOutcome, TScanOutcome::Aborted);
    ASSERT_EQ(Catalog()->Count(), 1);
    // The same node pointer means the old disk was neither replaced nor rebuilt.
    EXPECT_EQ(Catalog()->Child(0), old);
    EXPECT_EQ(old->Count(), oldChildren);
    EXPECT_TRUE(FileIn(old, "top.txt"));
    // After the abort, the scan window is either gone or hidden.
    EXPECT_FALSE(form->ProgressWindows()->ScanForm() &&
                 form->ProgressWindows()->ScanForm()->isVisible());
}

TEST_F(AddDiskTest, AddingTheSameMediumAgainAsksAndOffersANewSerial)
{
    DriveAddDialog("Holiday");
    RunCommand(form->MenuAddDisk);
    ASSERT_EQ(Catalog()->Count(), 1);

    prompt.Shown.clear();
    prompt.Answers = {pbNo}; // "Update Old Data?": add a new disk
    QString status;
    // With a null name, the dialog keeps the name it proposes from the matching disk, which then
    // becomes Holiday (2).
    DriveAddDialog(QString(), &status);
    bool serialAsked = false;
    // With AskSerial null the real serial question dialog appears and is answered below. The
    // disk-info test instead sets a hook that answers without a dialog.
    Controller().AskSerial = nullptr;
    WhenModal<TSerialAskForm>([&](TSerialAskForm& ask) {
        serialAsked = true;
        // Don't ask is ticked before Yes; the SerialAskCheck option read after the command shows
        // that the tick was stored.
        ask.DontAskCheck->setChecked(true);
        ask.YesBtn->click();
    });
    RunCommand(form->MenuAddDisk);
    EXPECT_EQ(status.toStdString(),
              "Removable drive (usb:), Serial num: 2003-BEEF, already exists in catalog");
    EXPECT_EQ(Captions(), std::vector<QString>{"Update Old Data?"});
    EXPECT_TRUE(serialAsked);
    EXPECT_FALSE(Options().SerialAskCheck()) << "don't ask again";
    ASSERT_EQ(Catalog()->Count(), 2);
    EXPECT_EQ(Catalog()->Child(1)->Text, "Holiday (2)")
        << "the name taken from the match is made unique";
    // Answering Yes gives the new disk a serial that differs from the medium's.
    EXPECT_NE(AsDisk(Catalog()->Child(1)->Data)->SerialNumber, MediumSerial);
}

// "Disk &Info" shows the medium's Disk page (with what the catalog has for it once it is
// there); "Disk Properties" in "Select Disk" shows a catalogued Disk's and stores its edits.
TEST_F(AddDiskTest, DiskInfoAndDiskPropertiesFromTheAddDialogs)
{
    // Collects the text of every QLabel in the widget tree, so the checks find values without
    // knowing which label holds them.
    auto labels = [](QWidget* w) {
        QStringList texts;
        for (const QLabel* label : w->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    };
    // The medium's folder Collection as the virtual root, as the disks below were added.
    auto diskInfo = [&](bool asAdded, std::function<void(TPropertiesForm&)> check) {
        // The callback refers by reference to locals of the test and of diskInfo. They stay alive
        // because RunCommand runs the whole dialog before diskInfo returns.
        Controller().Showing = [&, asAdded, check](TAddDiskForm& dialog) {
            QTimer::singleShot(0, [&, asAdded, check] {
                ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
                // Disk Info stays off until a drive is picked.
                EXPECT_FALSE(dialog.DiskInfoBtn->isEnabled());
                dialog.ButtonOf("usb")->click();
                if (asAdded) {
                    WhenModal<TBrowseFolderForm>([this](TBrowseFolderForm& browser) {
                        browser.SetFolder(medium + "/Collection");
                        browser.OKBtn->click();
                    });
                    dialog.VirtualRootCheck->click();
                }
                bool shown = false;
                // This is armed before DiskInfoBtn is clicked, because the click blocks until
                // check has run and Cancel has closed the properties form.
                WhenModal<TPropertiesForm>([&](TPropertiesForm& info) {
                    shown = true;
                    check(info);
                    info.CancelBtn->click();
                });
                dialog.DiskInfoBtn->click();
                EXPECT_TRUE(shown);
                dialog.CancelBtn->click();
            });
        };
        RunCommand(form->MenuAddDisk);
    };
    // First round: no disk of this medium is in the catalog yet.
    diskInfo(false, [&](TPropertiesForm& info) {
        EXPECT_EQ(info.Pages->count(), 1);
        const QStringList texts = labels(&info);
        EXPECT_TRUE(texts.contains("Drive usb:"));
        EXPECT_TRUE(texts.contains("2003-BEEF"));
        EXPECT_EQ(texts.count("(not in catalog yet)"), 2);
        EXPECT_TRUE(info.Memo3->isReadOnly());
        info.AdvancedBtn->click();
        ASSERT_TRUE(info.AdvancedForm());
        const QStringList advanced = labels(info.AdvancedForm());
        EXPECT_EQ(advanced.count("?"), 2) << "no counts before the scan";
        EXPECT_TRUE(advanced.contains("(unknown)"));
    });

    // Two Disks of this medium in the catalog: "Select Disk" comes up on OK.
    DriveAddDialog("Holiday");
    RunCommand(form->MenuAddDisk);
    // No to Update Old Data adds a second disk. The hook answers the serial question with Change
    // false and no dialog, so both disks keep the medium's serial and both match it.
    prompt.Answers = {pbNo};
    Controller().AskSerial = [] { return TSerialAnswer{false, false}; };
    DriveAddDialog(QString());
    RunCommand(form->MenuAddDisk);
    ASSERT_EQ(Catalog()->Count(), 2);
    TTreeNode* first = Catalog()->Child(0);
    // With Collection as the root, as both disks were added, the medium is taken for a catalogued
    // disk.
    diskInfo(true, [&](TPropertiesForm& info) {
        const QStringList texts = labels(&info);
        EXPECT_EQ(texts.count("Shelf"), 2)
            << "the label, and the catalog of the Disk it is taken for";
        EXPECT_FALSE(texts.contains("(not in catalog yet)"));
    });

    // Modified is cleared so the final check shows that the property edit set it again.
    AsCatalog(Catalog()->Data)->Modified = 0;
    bool selected = false;
    // Two disks match the medium, so OK brings up Select Disk. Inside it, F4 opens the properties
    // of the current disk.
    WhenModal<TDiskSelectForm>([&](TDiskSelectForm& select) {
        selected = true;
        select.DiskList->setCurrentItem(select.DiskList->topLevelItem(0));
        // This is armed before F4, because the key press blocks inside the properties form until
        // this callback presses OK.
        WhenModal<TPropertiesForm>([&](TPropertiesForm& properties) {
            EXPECT_FALSE(properties.Memo3->isReadOnly());
            properties.Memo3->setPlainText("the first copy");
            properties.OKBtn->click();
        });
        QTest::keyClick(select.DiskList, Qt::Key_F4);
        // Column 6 of the list shows the disk's description.
        EXPECT_EQ(select.DiskList->topLevelItem(0)->text(6), "the first copy")
            << "the list is drawn again";
        select.CancelBtn->click();
        // The add dialog's Cancel is deferred to a later tick, so it runs after Select Disk has
        // closed.
        QTimer::singleShot(0, [this] { Controller().Form()->CancelBtn->click(); });
    });
    DriveAddDialog(QString());
    RunCommand(form->MenuAddDisk);
    EXPECT_TRUE(selected);
    EXPECT_EQ(AsDisk(first->Data)->Description.View(), "the first copy");
    EXPECT_TRUE(AsCatalog(Catalog()->Data)->Modified);
    // Neither a disk was added nor one replaced.
    EXPECT_EQ(Catalog()->Count(), 2);
}

TEST_F(AddDiskTest, UpdateOldDataYesReplacesTheMatchingDisk)
{
    DriveAddDialog("Holiday");
    RunCommand(form->MenuAddDisk);
    TTreeNode* old = Catalog()->Child(0);
    prompt.Shown.clear();
    // Yes to Update Old Data replaces the matching disk instead of adding a new one.
    prompt.Answers = {pbYes};
    DriveAddDialog(QString());
    RunCommand(form->MenuAddDisk);
    EXPECT_EQ(Captions(), std::vector<QString>{"Update Old Data?"});
    ASSERT_EQ(Catalog()->Count(), 1);
    // A new node takes the old one's place under the same name.
    EXPECT_NE(Catalog()->Child(0), old);
    EXPECT_EQ(Catalog()->Child(0)->Text, "Holiday");
}

TEST_F(AddDiskTest, AFailedScanIsReported)
{
    // Replacing the core's scan function with one that throws makes every scan in this test fail.
    workspace->Core().DiskScanFunction = [](const TDiskScanJob&) -> TScanResult {
        throw std::runtime_error("unreadable");
    };
    DriveAddDialog("Broken");
    RunCommand(form->MenuAddDisk);
    // The failure shows exactly one Error prompt with the generic scan-failed text, and no disk is
    // added.
    ASSERT_EQ(Captions(), std::vector<QString>{"Error"});
    EXPECT_EQ(prompt.Shown[0].Text, ScanFailedMessage());
    EXPECT_EQ(Catalog()->Count(), 0);
}

TEST_F(AddDiskTest, DriveButtonsStatusAndKeys)
{
    Controller().Showing = [](TAddDiskForm& dialog) {
        QTimer::singleShot(0, [&dialog] {
            ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
            EXPECT_EQ(dialog.windowTitle(), "Add New Disk");
            // One button for each of the two drives from SetUp.
            EXPECT_EQ(dialog.DriveButtons.size(), 2u);
            EXPECT_EQ(dialog.StatusBar->currentMessage(), "No drive selected");
            EXPECT_FALSE(dialog.OKBtn->isEnabled());
            // Neither OK nor the virtual root box can be used before a drive is selected.
            EXPECT_FALSE(dialog.VirtualRootCheck->isEnabled());
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog)) << "keys go where the focus is";
            dialog.CancelBtn->setFocus();
            // The button caption &usb: makes U its shortcut, so the key selects the usb drive
            // while focus is on a button.
            QTest::keyClick(&dialog, Qt::Key_U);
            EXPECT_EQ(dialog.SelectedButton(), dialog.ButtonOf("usb"));
            EXPECT_TRUE(dialog.OKBtn->isEnabled());
            dialog.DiskName->setFocus();
            QTest::keyClick(dialog.DiskName, Qt::Key_U);
            EXPECT_EQ(dialog.SelectedButton(), dialog.ButtonOf("usb"))
                << "typing in the name box selects nothing";
            dialog.ButtonOf("usb")->click();
            EXPECT_EQ(dialog.SelectedButton(), nullptr) << "a second click deselects";
            QTest::keyClick(dialog.DiskName, Qt::Key_U);
            EXPECT_EQ(dialog.SelectedButton(), nullptr);
            // Alt+U is polled with WaitFor rather than checked straight away.
            QTest::keyClick(dialog.DiskName, Qt::Key_U, Qt::AltModifier);
            EXPECT_TRUE(WaitFor([&] { return dialog.SelectedButton() == dialog.ButtonOf("usb"); }))
                << "with Alt the name box lets the letter through";
            // Each of these clicks deselects usb again, so the next key check starts with no drive
            // selected.
            dialog.ButtonOf("usb")->click();
            dialog.DatabaseList->setFocus();
            QTest::keyClick(dialog.DatabaseList, Qt::Key_U);
            EXPECT_EQ(dialog.SelectedButton(), dialog.ButtonOf("usb")) << "a list is no edit box";
            dialog.ButtonOf("usb")->click();
            // Switch rules on the real boxes.
            dialog.AdvancedBtn->click();
            EXPECT_TRUE(dialog.OptionsPanel->isVisible());
            EXPECT_EQ(dialog.AdvancedBtn->text(), "Advanced >>");
            // BrowseArchiveCheck is cleared first, so finding it checked after the next click
            // shows that ImportCommentCheck switched it on.
            if (dialog.BrowseArchiveCheck->isChecked()) dialog.BrowseArchiveCheck->click();
            EXPECT_FALSE(dialog.ImportCommentCheck->isChecked());
            dialog.ImportCommentCheck->click();
            EXPECT_TRUE(dialog.BrowseArchiveCheck->isChecked());
            EXPECT_FALSE(dialog.ArchiveQuickScan->isEnabled()) << "adding has no old archives";
            // F1 opens the help on adding disks, usable while the dialog is modal.
            EXPECT_EQ(TAddDiskForm::HelpContextOf(dialog.ButtonOf("usb")), 10012);
            EXPECT_EQ(TAddDiskForm::HelpContextOf(dialog.VirtualRootLabel), 10003);
            EXPECT_EQ(TAddDiskForm::HelpContextOf(dialog.DiskName), 10000);
            // The cursor is moved far off the dialog so it cannot point at any widget; the help
            // fragment then follows the focused AdvancedBtn and reads advanced.
            QCursor::setPos(dialog.mapToGlobal(QPoint(-500, -500)));
            dialog.AdvancedBtn->setFocus();
            QTest::keyClick(dialog.AdvancedBtn, Qt::Key_F1);
            // The help window is a child of the dialog, so it is found there and can be used while
            // the dialog is modal.
            auto* help = dialog.findChild<THelpForm*>();
            ASSERT_TRUE(help);
            EXPECT_TRUE(help->isVisible());
            EXPECT_TRUE(help->Browser()->source().path().endsWith("/add-disk.html"));
            EXPECT_EQ(help->Browser()->source().fragment(), "advanced");
            EXPECT_TRUE(help->Browser()->toPlainText().contains("Add New Disk and Update Disk"));
            help->close();
            dialog.CancelBtn->click();
        });
    };
    RunCommand(form->MenuAddDisk);
    // Cancel adds nothing to the catalog.
    EXPECT_EQ(Catalog()->Count(), 0);
}

TEST_F(AddDiskTest, FolderButtonPicksDriveAndRootAndNamesTheDisk)
{
    QString caption, tip, name, root, status;
    auto pickPhotos = [&](TAddDiskForm& dialog) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
            // Caption and tooltip are read before a folder is picked; the second line of each
            // shows the volume label.
            caption = dialog.ButtonOf("usb")->Caption->text();
            tip = dialog.ButtonOf("usb")->toolTip();
            WhenModal<TBrowseFolderForm>([this](TBrowseFolderForm& browser) {
                EXPECT_EQ(browser.windowTitle(), "Select folder to catalogue");
                browser.SetFolder(medium + "/Collection/Photos");
                browser.OKBtn->click();
            });
            // FolderBtn selects the drive that holds the chosen folder and makes that folder the
            // virtual root, here /Collection/Photos/.
            dialog.FolderBtn->click();
            EXPECT_EQ(dialog.SelectedButton(), dialog.ButtonOf("usb"));
            EXPECT_TRUE(dialog.VirtualRootCheck->isChecked());
            root = dialog.VirtualRootLabel->text();
            name = dialog.DiskName->text();
            status = dialog.StatusBar->currentMessage();
            dialog.OKBtn->click();
        });
    };
    Controller().Showing = pickPhotos;
    RunCommand(form->MenuAddDisk);
    EXPECT_EQ(caption, "&usb:\nShelf") << "the label beside the kernel id";
    EXPECT_EQ(tip, "Removable drive (usb:)\nShelf");
    EXPECT_EQ(root, "/Collection/Photos/");
    EXPECT_EQ(name, "Photos") << "a virtual root is named after its folder";
    EXPECT_EQ(status, "Removable drive (usb:), Serial num: 2003-BEEF, not found in catalog");
    ASSERT_EQ(Catalog()->Count(), 1);
    EXPECT_EQ(Catalog()->Child(0)->Text, "Photos");
    // 2003 sits directly under the disk, because the disk starts at Photos.
    EXPECT_TRUE(Child(Catalog()->Child(0), "2003"));

    // The whole medium is named by its label, made unique like every name.
    Controller().Showing = [&](TAddDiskForm& dialog) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
            dialog.ButtonOf("usb")->click();
            // With the whole drive and no virtual root, the proposed name is the volume label,
            // Shelf.
            name = dialog.DiskName->text();
            dialog.DiskName->setText("Shelf");
            EXPECT_EQ(dialog.DiskName->text(), "Shelf");
            // Cancel leaves the catalog with only the Photos disk.
            dialog.CancelBtn->click();
        });
    };
    RunCommand(form->MenuAddDisk);
    EXPECT_EQ(name, "Shelf");
}

TEST_F(AddDiskTest, ScanWindowCountsAndTellsOfUnreadableFoldersAndDamagedArchives)
{
    // Private gets a file but is refused below, so its folder is catalogued without it.
    WriteFile(medium + "/Collection/Private/secret.txt", "secret");
    QFile::copy(QString(QUORVEX_FIXTURES) + "/scan/damaged.zip", medium + "/Collection/old.zip");
    TRefusedFolders refused;
    // Refusing Private makes the scan report it as unreadable and record no files in it, as the
    // checks after the command show.
    refused.Refuse(QDir(medium + "/Collection/Private").absolutePath().toStdString());
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    bool busy = false;
    QString counts;
    auto* watch = new QTimer;
    watch->setInterval(0);
    // Samples the scan window once, the first time its counts label has text; because counts is
    // then non-empty, later ticks return early.
    QObject::connect(watch, &QTimer::timeout, [&] {
        TWaitUpdateForm* scan = form->ProgressWindows()->ScanForm();
        if (!counts.isEmpty() || !scan || scan->CountsLabel->text().isEmpty()) return;
        counts = scan->CountsLabel->text();
        // A QProgressBar with a maximum of 0 is in busy mode, so this records whether the
        // indeterminate bar is on show.
        busy = scan->ProgressBar->maximum() == 0 && scan->ProgressBar->isVisible();
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            scan->grab().save(folder + "/scan-progress.png");
        }
    });
    watch->start();
    DriveAddDialog("Holiday");
    RunCommand(form->MenuAddDisk);
    // The timer is deleted right after the command, so its callback, which holds locals by
    // reference, cannot fire later.
    delete watch;
    EXPECT_TRUE(busy) << "a folder of a drive has no base: the bar is busy";
    EXPECT_TRUE(counts.startsWith("Files: ")) << counts.toStdString();
    ASSERT_EQ(Catalog()->Count(), 1);
    TTreeNode* priv = Child(Catalog()->Child(0), "Private");
    ASSERT_TRUE(priv);
    // Private exists as a folder, but its file chain is empty.
    EXPECT_EQ(priv->Data->Next, nullptr);
    // Unreadable folders are reported before damaged archives, each as a warning.
    ASSERT_EQ(Captions(), (std::vector<QString>{"Unreadable Folders", "Damaged Archives"}));
    EXPECT_TRUE(prompt.Shown[0].Text.contains(medium + "/Collection/Private"));
    EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Warning);
    const QString broken = QDir(medium + "/Collection/old.zip").absolutePath();
    EXPECT_TRUE(prompt.Shown[1].Text.contains(
        broken + ": Error reading file or unexpected end of file, 2 members kept"))
        << prompt.Shown[1].Text.toStdString();
    EXPECT_EQ(prompt.Shown[1].Icon, TPromptIcon::Warning);
    TTreeNode* old = Child(Catalog()->Child(0), "old.zip");
    ASSERT_TRUE(old);
    // At least two entries under old.zip, matching the 2 members kept in the message.
    EXPECT_TRUE(old->Data->Next && old->Data->Next->Next);
    if (!folder.isEmpty()) { // the same messages in real boxes, for a look
        TGuiPrompt real;
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            box.grab().save(folder + "/unreadable-folders.png");
            box.accept();
        });
        ReportUnreadableFolders(real, {(medium + "/Collection/Private").toStdString()});
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            box.grab().save(folder + "/damaged-archives.png");
            box.accept();
        });
        // cut.zip is not on the medium; it is given only here, with a numeric code and no members
        // kept, so the picture shows a second kind of entry.
        ReportDamagedArchives(real, {{broken.toStdString(), E_READ, 2},
                                     {(medium + "/Collection/cut.zip").toStdString(), 25137, 0}});
    }
}

TEST_F(AddDiskTest, MediumRequestWaitsForTheMediumOrLetsTheUserPick)
{
    DriveAddDialog("Holiday");
    RunCommand(form->MenuAddDisk);
    ASSERT_EQ(Catalog()->Count(), 1);
    // A copy of the medium is kept so it can be put back after the drive is removed.
    const TFakeMedium shelf = *drives.Find("usb")->Medium;
    // With the usb drive gone, updating the disk has to ask for its medium.
    drives.Remove("usb");
    TGuiMediumPrompt mediumPrompt;
    // The real medium prompt handles requests until Target is reset at the end of the test.
    mediumLine.Target = &mediumPrompt;
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");

    // First round: the medium comes back while Insert Media waits. Second round: the user presses
    // Manual Select.
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual select" : "inserted while asked");
        QStringList texts;
        bool manualShown = false, closedByItself = false;
        WhenModal<TMediaForm>([&](TMediaForm& media) {
            texts = {media.windowTitle(), media.TextLabel->text(), media.NameLabel->text(),
                     media.TypeLabel->text(), media.DetailsLabel->text()};
            manualShown = media.ManualBtn->isVisible();
            if (!folder.isEmpty() && !manual) {
                QDir().mkpath(folder);
                media.grab().save(folder + "/insert-media-update.png");
            }
            if (manual) {
                media.ManualBtn->click();
                return;
            }
            drives.Insert("usb", shelf); // the watch finds it within a second
            // The 3000 ms limit leaves room for the watch's one-second check.
            closedByItself = WaitFor([&] { return !media.isVisible(); }, 3000);
        });
        TDriveButton* selected = nullptr;
        Controller().Showing = [&](TAddDiskForm& dialog) {
            QTimer::singleShot(0, [&] {
                ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
                // The add dialog reads its selection only after the media prompt has been shown
                // and closed; the extra 50 ms gives any selection made on closing time to happen.
                WaitFor([&] {
                    return !texts.isEmpty() &&
                           !qobject_cast<TMediaForm*>(QApplication::activeModalWidget());
                });
                QTest::qWait(50);
                selected = dialog.SelectedButton();
                dialog.CancelBtn->click();
            });
        };
        form->SelectNode(Catalog()->Child(0));
        RunCommand(form->TreeMenuUpdateDisk);
        EXPECT_EQ(texts, QStringList({"Insert Media", "Please insert media labeled:", "Holiday",
                                      "(Media type: Virtual Removable drive)",
                                      "Volume label: Shelf\nSerial number: 2003-BEEF"}));
        EXPECT_TRUE(manualShown) << "update mode offers Manual Select";
        if (manual) {
            EXPECT_EQ(selected, nullptr) << "the user picks the drive";
        } else {
            EXPECT_TRUE(closedByItself);
            // When the medium reappears, the add dialog selects its drive by itself.
            EXPECT_EQ(selected, Controller().Form()->ButtonOf("usb"));
        }
        // Removed again so that each round, and the restore after the loop, starts with no usb
        // drive.
        drives.Remove("usb");
    }
    mediumLine.Target = nullptr;
    drives.Insert("usb", shelf);
}

TEST_F(AddDiskTest, ButtonsFollowTheDrivesPresent)
{
    size_t buttons = 0;
    bool emptyShown = false;
    bool optionsShown = false;
    auto look = [&](TAddDiskForm& dialog) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
            buttons = dialog.DriveButtons.size();
            emptyShown = dialog.EmptyDriveLabel->isVisible();
            optionsShown = dialog.OptionsPanel->isVisible();
            // The panel is opened in the first run, so the second run shows whether the dialog
            // keeps it open.
            if (!optionsShown) dialog.AdvancedBtn->click();
            dialog.CancelBtn->click();
        });
    };
    Controller().Showing = look;
    RunCommand(form->MenuAddDisk);
    EXPECT_EQ(buttons, 2u);
    EXPECT_FALSE(emptyShown);
    EXPECT_FALSE(optionsShown);
    // This drive is added after the form exists, so the next run shows whether new drives get a
    // button.
    drives.Add("zip", dtRemovable, mtRemovable, "ZIP 100");
    RunCommand(form->MenuAddDisk);
    EXPECT_EQ(buttons, 3u) << "a drive that came while the program runs gets its button";
    EXPECT_TRUE(optionsShown) << "the options panel stays as it was left";

    TFakeDrives none;
    // An empty drive set shows the placeholder label instead of buttons.
    drivesLine.Use(&none);
    RunCommand(form->MenuAddDisk);
    EXPECT_EQ(buttons, 0u);
    EXPECT_TRUE(emptyShown);
    EXPECT_EQ(Controller().Form()->EmptyDriveLabel->text(), "No drives are available");
    drivesLine.Use(&drives);
}

TEST_F(AddDiskTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    // Screenshots are taken only when QUORVEX_SCREENSHOTS names a folder.
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    QDir().mkpath(folder);
    auto shoot = [&](QWidget& w, const QString& name) {
        QApplication::processEvents();
        QTest::qWait(30);
        w.grab().save(folder + "/" + name + ".png");
    };
    DriveAddDialog("Holiday");
    RunCommand(form->MenuAddDisk);
    form->DBTree->expandAll();
    shoot(*form, "added-disk");
    Controller().Showing = [&](TAddDiskForm& dialog) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
            dialog.ButtonOf("usb")->click();
            shoot(dialog, "add-disk");
            dialog.AdvancedBtn->click();
            shoot(dialog, "add-disk-advanced");
            // A properties form is built by hand on the dialog's current medium, just to capture
            // it.
            TPropertiesForm info(form->Workspace().Core(), form->Icons(), dialog.Medium(), "usb",
                                 nullptr, &dialog);
            info.show();
            shoot(info, "disk-info");
            dialog.CancelBtn->click();
        });
    };
    RunCommand(form->MenuAddDisk);
    form->SelectNode(Catalog()->Child(0));
    Controller().Showing = [&](TAddDiskForm& dialog) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitFor([&] { return dialog.SelectedButton() != nullptr; }));
            shoot(dialog, "update-disk-advanced");
            dialog.CancelBtn->click();
        });
    };
    RunCommand(form->TreeMenuUpdateDisk);
    // The same disk is listed twice only so that the captured list has two rows.
    TDiskSelectForm select(prompt, {Catalog()->Child(0), Catalog()->Child(0)}, &form->Icons(),
                           form.get());
    select.show();
    shoot(select, "select-disk");
    TSerialAskForm serial(form.get());
    serial.show();
    shoot(serial, "serial-ask");
    // The same dialog on this machine's own drives.
    drivesLine.Use(nullptr);
    Controller().Showing = [&](TAddDiskForm& dialog) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
            shoot(dialog, "add-disk-this-machine");
            dialog.CancelBtn->click();
        });
    };
    RunCommand(form->MenuAddDisk);
    drivesLine.Use(&drives);
    TBrowseFolderForm browser(workspace->Core(), form.get());
    // Three check boxes, with the first relabelled for the picture.
    browser.SetCheckCount(3);
    browser.CheckBoxes[0]->setText("Restore folder structure");
    browser.SetFolder(medium + "/Collection/Photos");
    browser.show();
    shoot(browser, "browse-folder");
}

} // namespace

namespace
{

TEST_F(TMainFormTest, SerialAskAnswers)
{
    // Each case ticks Don't ask and closes the dialog a different way. Escape reports neither a
    // change nor don't-ask, so the tick counts only when Yes or No is pressed.
    const struct {
        const char* What;
        std::function<void(TSerialAskForm&)> Close;
        TSerialAnswer Answer;
    } cases[] = {
        {"yes", [](TSerialAskForm& f) { f.YesBtn->click(); }, {true, true}},
        {"no", [](TSerialAskForm& f) { f.NoBtn->click(); }, {false, true}},
        {"escape", [](TSerialAskForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }, {false, false}},
    };
    for (const auto& c : cases) {
        TSerialAskForm ask(form.get());
        EXPECT_FALSE(ask.DontAskCheck->isChecked());
        EXPECT_TRUE(ask.YesBtn->isDefault());
        // Deferred so that it runs inside exec, while the dialog is modal.
        QTimer::singleShot(0, [&] {
            ask.DontAskCheck->setChecked(true);
            c.Close(ask);
        });
        ask.exec();
        EXPECT_EQ(ask.Answer().Change, c.Answer.Change) << c.What;
        EXPECT_EQ(ask.Answer().DontAskAgain, c.Answer.DontAskAgain) << c.What;
    }
}

TEST_F(TMainFormTest, SelectDiskListsSortsAndAnswers)
{
    // OpenAnswers supplies the showcase catalog to the open dialog.
    dialogs.OpenAnswers = {{ShowcaseFile()}};
    form->MenuOpenClick();
    TTreeNode* cat = form->Tree().Catalog(0);
    std::vector<TTreeNode*> disks;
    for (int i = 0; i < cat->Count(); ++i)
        disks.push_back(cat->Child(i));
    auto names = [](TDiskSelectForm& select) {
        QStringList texts;
        for (int i = 0; i < select.DiskList->topLevelItemCount(); ++i)
            texts << select.DiskList->topLevelItem(i)->text(0);
        return texts;
    };

    TDiskSelectForm select(prompt, disks, &form->Icons(), form.get());
    QStringList given;
    for (TTreeNode* disk : disks)
        given << QString::fromStdString(disk->Text);
    EXPECT_EQ(names(select), given) << "the matches in tree order";
    EXPECT_EQ(select.SelectedDisk(), disks[0]) << "the first match is the one offered";
    EXPECT_FALSE(select.DiskList->topLevelItem(0)->icon(0).isNull());
    // sectionClicked is emitted directly, as a header click would emit it; the first click sorts
    // by name ascending and the second descending.
    select.DiskList->header()->sectionClicked(0);
    EXPECT_EQ(names(select), (QStringList{"Backup ZIP", "Drivers", "Photos 2003"}));
    EXPECT_EQ(select.SelectedDisk(), disks[0]) << "sorting keeps the selection";
    select.DiskList->header()->sectionClicked(0);
    EXPECT_EQ(names(select), (QStringList{"Photos 2003", "Drivers", "Backup ZIP"}));

    const struct {
        // A pointer to member selects which button each case clicks on its own dialog.
        QPushButton* TDiskSelectForm::*Button;
        TDiskSelectAnswer::TKind Kind;
        bool Accepted;
        bool WithDisk;
    } cases[] = {{&TDiskSelectForm::UpdateBtn, TDiskSelectAnswer::Update, true, true},
                 {&TDiskSelectForm::AddNewBtn, TDiskSelectAnswer::AddAsNew, true, false},
                 {&TDiskSelectForm::CancelBtn, TDiskSelectAnswer::Cancel, false, false}};
    for (const auto& c : cases) {
        TDiskSelectForm dialog(prompt, disks, &form->Icons(), form.get());
        // The third disk is made current before each close; only Update returns it, while Add as
        // new and Cancel return no disk.
        dialog.DiskList->setCurrentItem(dialog.DiskList->topLevelItem(2));
        QTimer::singleShot(0, [&] { (dialog.*c.Button)->click(); });
        EXPECT_EQ(dialog.exec() == QDialog::Accepted, c.Accepted);
        EXPECT_EQ(dialog.Answer().Kind, c.Kind);
        EXPECT_EQ(dialog.Answer().Disk, c.WithDisk ? disks[2] : nullptr);
    }
}

} // namespace
