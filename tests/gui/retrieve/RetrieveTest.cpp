// Getting files back through the windows: the ASCII Viewer, Copy To with its progress window
// and questions, Extract To, and the search window's buttons for them. The medium is a real
// folder in a fake drive; the shell only records what it would start.

#include "GuiFixture.h"

#include "gui/common/BrowseFolderForm.h"
#include "gui/retrieve/CopyAskForms.h"
#include "gui/retrieve/CopyToForm.h"
#include "gui/search/FoundListModel.h"
#include "gui/retrieve/RetrieveCommands.h"
#include "gui/search/SearchForm.h"
#include "StoredZip.h"
#include "gui/common/TextEditMenu.h"
#include "gui/retrieve/ViewerForm.h"

#include "browser/ItemText.h"
#include "catalog/CatalogReader.h"
#include "config/Options.h"
#include "config/WindowRecords.h"
#include "platform/FakeDrives.h"
#include "platform/SettingsStore.h"
#include "retrieve/ItemPlace.h"
#include "medium/DriveInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeView>

#include <filesystem>

using namespace quorvex;
using namespace quorvex::testing;
namespace fs = std::filesystem;

namespace
{

// Pictures for a person to look at, when QUORVEX_SCREENSHOTS names a folder.
void Shoot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    // No screenshot is taken unless QUORVEX_SCREENSHOTS names a folder.
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    // Pending events are handled first so the widget is laid out and painted before it is grabbed.
    QApplication::processEvents();
    widget->grab().save(folder + "/" + name + ".png");
}

// Runs act once condition holds (polled, as the windows come and go in loops of their own).
void WhenTrue(std::function<bool()> condition, std::function<void()> act)
{
    // The timer has no parent. It deletes itself once act has run, and it keeps polling every 10
    // ms for as long as condition stays false.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, condition, act] {
        if (!condition()) return;
        // The timer stops before act runs, so act runs once even if it starts a loop of its own.
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start();
}

template <typename T> T* ActiveModal()
{
    // Gives null unless the active modal window is a T and visible, so a polled condition can call
    // it on every tick.
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    return window && window->isVisible() ? window : nullptr;
}

class RetrieveGuiTest : public TMainFormTest
{
protected:
    void SetUp() override
    {
        TMainFormTest::SetUp();
        medium = dir.Path("medium");
        dest = dir.Path("dest");
        fs::create_directories(medium);
        fs::create_directories(dest);
        // The fixed drive "sdb" has the medium folder as its root, so files written by Put appear
        // on the drive.
        fake.Add("sdb", dtFixed).Root = QString::fromStdString(medium);
        TFakeMedium data;
        data.Label = "DATA";
        // ReadDriveInfo copies this label and serial into the catalog's disk record when the
        // catalog is built.
        data.Serial = 0x1234ABCD;
        fake.Insert("sdb", data);
        drivesLine.Use(&fake);
        // The extract folder is set to the temporary directory.
        Options().SetExtractDir(QString::fromStdString(dir.Path("")));
    }

    void Put(const std::string& relative, const std::string& content)
    {
        // relative is taken below the medium folder, and missing parent folders are created first.
        const fs::path path = fs::path(medium) / relative;
        fs::create_directories(path.parent_path());
        WriteFileBytes(path.string(), content);
    }

    // A catalog of the medium, written and opened in the main window.
    TTreeNode* OpenCatalog(const std::function<void(TCatalogBuilder&, TTreeNode* disk)>& fill)
    {
        // The catalog is built in a separate workspace and reaches the main window only through
        // the written .ctf file.
        TWorkspace scratch;
        TCatalogBuilder b(scratch.Tree());
        TTreeNode* cat = b.Catalog("Shelf");
        auto* rec = new TDiskRec;
        // The disk record is read from the drive, so the catalog's disk matches the inserted
        // medium.
        ReadDriveInfo(fake, "sdb", *rec);
        TTreeNode* disk = scratch.Tree().AddChild(cat, "Data", rec);
        // The record points back to its tree node.
        rec->Node = disk;
        fill(b, disk);
        WriteCatalogFile(cat, dir.Path("shelf.ctf"));
        form->OpenCatalogFiles({dir.Path("shelf.ctf")}, false);
        // Returns the "Data" node from the tree the main window opened, not the one built in the
        // separate workspace.
        return Find(form->Tree().Catalog(0), "Data");
    }

    TFileRec* FileOf(TTreeNode* owner, const std::string& name)
    {
        // The file list is loaded before walking it; the walk starts at Data->Next and follows
        // Next.
        LoadFiles(owner);
        for (TFileRec* f = owner->Data->Next; f; f = f->Next)
            if (f->Name() == name) return f;
        // Returns null when no file of that name exists.
        return nullptr;
    }

    TSearchForm* Search(const QString& text)
    {
        form->MenuSearchClick();
        TSearchForm* search = form->SearchWindow();
        search->ByNameCheck->setChecked(true);
        search->NameCombo->setCurrentIndex(nmPartOfName);
        search->NameEdit->setText(text);
        search->FindClick();
        // Waits up to 30 seconds for the search to end, then handles pending events so the found
        // list is filled.
        EXPECT_TRUE(WaitFor([&] { return !search->Searching(); }, 30000));
        QApplication::processEvents();
        return search;
    }

    int RowOf(TSearchForm* search, const QString& name)
    {
        for (int r = 0; r < search->FoundModel()->rowCount(); ++r)
            if (ItemName(search->FoundModel()->Item(r)) == name) return r;
        return -1;
    }

    void Focus(TSearchForm* search, int row)
    {
        // Makes the row current and the only selected row.
        search->FoundView->selectionModel()->setCurrentIndex(search->FoundModel()->index(row, 0),
                                                             QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
        // Handles events so the search window can update its actions for the new selection.
        QApplication::processEvents();
    }

    // Chooses folder in the next folder browser, after check looks at it.
    void ChooseInBrowser(const std::string& folder, std::function<void(TBrowseFolderForm*)> check)
    {
        // check runs before the folder is set, so it sees the browser as it opened.
        WhenModal<TBrowseFolderForm>([folder, check](TBrowseFolderForm* browser) {
            if (check) check(browser);
            browser->SetFolder(QString::fromStdString(folder));
            browser->OKBtn->click();
        });
    }

    TFakeDrives fake;
    std::string medium;
    std::string dest;
};

} // namespace

TEST_F(RetrieveGuiTest, ViewerShowsTextAndRichTextAndKeepsItsPlace)
{
    // \xE9 is a single byte. The test expects it to be read as é and the \r\n line break to become
    // \n.
    Put("notes.txt", "caf\xE9 au lait\r\nsecond line that is rather long");
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Serif;}}{\\b Bold} and plain\\par}";
    Put("NOTES.RTF", rtf);
    // NOTES.TXT holds RTF text but is expected as plain text, so the file's name decides how it is
    // shown, not its content.
    Put("NOTES.TXT", rtf);
    TTreeNode* disk = OpenCatalog([](TCatalogBuilder& b, TTreeNode* d) {
        for (const char* name : {"notes.txt", "NOTES.RTF", "NOTES.TXT", "gone.txt"})
            b.File(d, name, 10);
    });
    TRetrieveCommands commands(*workspace, *form);

    QString title, text;
    bool rich = false, readOnly = false, wraps = true;
    QRect placed(120, 90, 520, 360);
    // ViewerShown receives each opened viewer. It records what the viewer shows, then queues the
    // window's closing.
    commands.ViewerShown = [&](TViewerForm& viewer) {
        title = viewer.windowTitle();
        rich = viewer.Rich();
        text = rich ? viewer.RichText->toPlainText() : viewer.PlainText->toPlainText();
        readOnly = viewer.PlainText->isReadOnly() && viewer.RichText->isReadOnly();
        // The shared text menu: nothing to cut, paste or delete in a viewer.
        if (!rich) {
            viewer.PlainText->selectAll();
            std::unique_ptr<QMenu> menu(MakeTextEditMenu(viewer.PlainText, &viewer));
            QStringList enabled;
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->isEnabled()) enabled << a->text();
            EXPECT_EQ(enabled, (QStringList{"Copy", "Select All"}));
        }
        EXPECT_EQ(viewer.RichText->contextMenuPolicy(), Qt::CustomContextMenu);
        wraps = viewer.WordWrapAction->isChecked();
        if (rich) {
            const QTextBlock block = viewer.RichText->document()->firstBlock();
            EXPECT_EQ(block.begin().fragment().text(), "Bold");
            EXPECT_EQ(block.begin().fragment().charFormat().fontWeight(), QFont::Bold);
        }
        // Queued with zero delay so it runs inside the viewer's own loop. The geometry is set
        // before Escape so the saved window record holds 520 by 360.
        QTimer::singleShot(0, &viewer, [&viewer, placed] {
            Shoot(&viewer, viewer.Rich() ? "viewer-rtf" : "viewer-text");
            viewer.setGeometry(placed);
            QTest::keyClick(viewer.TextControl(), Qt::Key_Escape);
        });
    };

    commands.ViewFile(disk, FileOf(disk, "notes.txt"));
    EXPECT_EQ(title, QString::fromStdString("ASCII Viewer - " + medium + "/notes.txt"));
    EXPECT_EQ(text, QString::fromUtf8("caf\xC3\xA9 au lait\nsecond line that is rather long"));
    EXPECT_FALSE(rich);
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(wraps);
    // The closed viewer's bounds are expected in the window record for WindowValues::Viewer.
    const auto saved = LoadWindowRecord(workspace->Core().SettingsStore(), WindowValues::Viewer);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Bounds.Width, placed.width());
    EXPECT_EQ(saved->Bounds.Height, placed.height());

    commands.ViewFile(disk, FileOf(disk, "NOTES.RTF"));
    EXPECT_TRUE(rich);
    EXPECT_EQ(text, "Bold and plain");
    commands.ViewFile(disk, FileOf(disk, "NOTES.TXT"));
    EXPECT_FALSE(rich);
    EXPECT_EQ(text, QString::fromStdString(rtf));

    // The window comes back where it was closed; word wrap and the font are the user's.
    TViewerForm again(*workspace, form.get());
    // A new viewer takes the saved size.
    EXPECT_EQ(again.size(), placed.size());
    again.WordWrapClick(true);
    EXPECT_EQ(again.PlainText->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(again.WordWrapAction->isChecked());
    // The changed flag is cleared so the next checks show that SetViewerFont sets it again.
    Options().SetChanged(false);
    QFont mono("Monospace");
    mono.setPixelSize(15);
    again.SetViewerFont(mono);
    EXPECT_TRUE(Options().FontSlot(fsAsciiViewer).UseCustom);
    // A font of 15 pixels is stored as height -15.
    EXPECT_EQ(Options().FontSlot(fsAsciiViewer).Height, -15);
    EXPECT_TRUE(Options().IsChanged());
    EXPECT_EQ(again.PlainText->font().pixelSize(), 15);

    // The main window's commands go through the same handlers.
    EXPECT_FALSE(commands.CommandHandler(mcProperties));
    shell.Calls.clear();
    // The recording shell is asked to show the file's own path.
    commands.CommandHandler(mcOpenInFileManager)({disk, FileOf(disk, "notes.txt")}, {});
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].Folder, QString::fromStdString(medium + "/notes.txt"));

    // A file gone from the medium: the message and no window.
    title.clear();
    prompt.Shown.clear();
    // gone.txt is in the catalog but not on the medium.
    commands.ViewFile(disk, FileOf(disk, "gone.txt"));
    EXPECT_TRUE(title.isEmpty());
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "File not found");
}

TEST_F(RetrieveGuiTest, CopyToFromTheSearchWindowWithItsQuestions)
{
    Put("docs/doc_a.txt", "a");
    Put("docs/doc_b.txt", "b");
    Put("top_doc.txt", "new top");
    // A file already in the destination, which brings up the overwrite question.
    WriteFileBytes(dest + "/top_doc.txt", "old top");
    OpenCatalog([](TCatalogBuilder& b, TTreeNode* d) {
        TTreeNode* docs = b.Folder(d, "docs");
        b.File(docs, "doc_a.txt", 1);
        b.File(docs, "doc_b.txt", 1);
        b.File(d, "top_doc.txt", 7);
        b.File(d, "doc_missing.txt", 3);
    });
    // "doc" matches the docs folder and four files: five rows.
    TSearchForm* search = Search("doc");
    ASSERT_EQ(search->FoundModel()->rowCount(), 5);
    Focus(search, 0);
    search->FoundView->selectAll();
    QApplication::processEvents();
    ASSERT_TRUE(search->CopyToAction->isEnabled());
    // Extract To stays disabled because no found item is inside an archive.
    EXPECT_FALSE(search->ExtractAction->isEnabled());

    // The browser starts in the folder last chosen for Copy To or Extract To.
    const std::string earlier = dir.Path("earlier");
    fs::create_directories(earlier);
    // The folder browser is expected to start in this last target folder.
    workspace->Core().Options().SetLastTargetFolder(QString::fromStdString(earlier));
    QString caption, started;
    QStringList boxes;
    // Every handler is registered before the trigger, since each window appears inside the copy's
    // own loop and is found by polling.
    ChooseInBrowser(dest, [&](TBrowseFolderForm* browser) {
        caption = browser->windowTitle();
        started = browser->Folder();
        for (QCheckBox* box : browser->CheckBoxes)
            if (box->isVisibleTo(browser)) boxes << box->text() + (box->isChecked() ? "+" : "-");
    });
    QStringList missing;
    // The missing-items window lists the file absent from the medium, and Continue goes on with
    // the copy.
    WhenModal<TCopyMissingForm>([&](TCopyMissingForm* dialog) {
        for (int i = 0; i < dialog->MissingList->count(); ++i)
            missing << dialog->MissingList->item(i)->text();
        Shoot(dialog, "copy-missing");
        dialog->ContinueBtn->click();
    });
    QString replaced;
    // The question about top_doc.txt is answered No with "don't ask" checked, so the existing file
    // is kept.
    WhenModal<TOverwriteAskForm>([&](TOverwriteAskForm* dialog) {
        replaced = dialog->ExistingName->text() + " " + dialog->ExistingDetails->text();
        EXPECT_TRUE(dialog->YesBtn->hasFocus() || dialog->YesBtn->isDefault());
        Shoot(dialog, "copy-overwrite");
        Shoot(dialog->parentWidget(), "copy-running");
        dialog->DontAskCheck->setChecked(true);
        dialog->NoBtn->click();
    });
    QString message, button;
    // Waits until the copy window reports that it has ended, reads its message and button, then
    // closes it.
    WhenTrue([] { return ActiveModal<TCopyToForm>() && ActiveModal<TCopyToForm>()->Ended(); },
             [&] {
                 TCopyToForm* window = ActiveModal<TCopyToForm>();
                 message = window->StatusLabel->text();
                 button = window->CancelBtn->text();
                 EXPECT_FALSE(window->MediaLabel->isVisible());
                 Shoot(window, "copy-finished");
                 window->CancelBtn->click();
             });
    // The trigger does not return before the handlers above have run.
    search->CopyToAction->trigger();

    EXPECT_EQ(caption, "Copy 5 selected items to:");
    EXPECT_EQ(started.toStdString(), earlier);
    EXPECT_EQ(workspace->Core().Options().LastTargetFolder().toStdString(), dest);
    // A trailing + marks a box that was checked when the browser showed.
    EXPECT_EQ(boxes, (QStringList{"Ask to overwrite existing files or folders+",
                                  "Report selected items that are missing on the media+",
                                  "Copy all sub-folders, if available+"}));
    EXPECT_EQ(missing, QStringList{QString::fromStdString(medium + "/doc_missing.txt")});
    EXPECT_TRUE(
        replaced.startsWith(QString::fromStdString(dest + "/top_doc.txt (size: 7 B, date: ")))
        << replaced.toStdString();
    // The two skipped items are the missing file and the top_doc.txt that was not replaced.
    EXPECT_EQ(message, "Warning: 2 files or folders were skipped.");
    EXPECT_EQ(button, "&OK");
    EXPECT_EQ(ReadFileBytes(dest + "/top_doc.txt"), "old top");
    EXPECT_EQ(ReadFileBytes(dest + "/docs/doc_a.txt"), "a");
    EXPECT_EQ(ReadFileBytes(dest + "/docs/doc_b.txt"), "b");
    EXPECT_EQ(workspace->Core().SettingsStore().ReadInteger(QString(), "CopyTo"), -1);
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(RetrieveGuiTest, SearchWindowOpensLaunchesViewsAndExtracts)
{
    Put("docs/report.odt", "odt");
    // A ZIP on the medium whose second member lies in a subfolder.
    WriteStoredZip(medium + "/docs/pack.zip", {{"report1.txt", "one"}, {"sub/report2.txt", "two"}});
    OpenCatalog([](TCatalogBuilder& b, TTreeNode* d) {
        TTreeNode* docs = b.Folder(d, "docs");
        b.File(docs, "report.odt", 3);
        TTreeNode* zip = b.Folder(docs, "pack.zip", ifArchive);
        b.File(zip, "report1.txt", 3);
        // The catalog stores the member path with a backslash.
        b.File(zip, "sub\\report2.txt", 3);
        // The cabinet is only in the catalog; no such file exists on the medium.
        TTreeNode* cab = b.Folder(docs, "reports.cab", ifArchive);
        b.File(cab, "report3.txt", 3);
    });
    TSearchForm* search = Search("report");
    // "report" matches report.odt, reports.cab and the three archive members: five rows.
    ASSERT_EQ(search->FoundModel()->rowCount(), 5);
    Shoot(search, "search-commands");

    // A plain file: every command; the shell is asked to open it.
    Focus(search, RowOf(search, "report.odt"));
    EXPECT_TRUE(search->ExplorerAction->isEnabled());
    EXPECT_TRUE(search->LaunchAction->isEnabled());
    EXPECT_TRUE(search->ViewAction->isEnabled());
    EXPECT_TRUE(search->CopyToAction->isEnabled());
    EXPECT_FALSE(search->ExtractAction->isEnabled());
    search->LaunchAction->trigger();
    search->ExplorerAction->trigger();
    // The recording shell got one "open" call and one "show" call, both for the file's path.
    ASSERT_EQ(shell.Calls.size(), 2u);
    EXPECT_EQ(shell.Calls[0].Kind, "open");
    EXPECT_EQ(shell.Calls[0].Path, QString::fromStdString(medium + "/docs/report.odt"));
    EXPECT_EQ(shell.Calls[1].Kind, "show");
    EXPECT_EQ(shell.Calls[1].Folder, QString::fromStdString(medium + "/docs/report.odt"));

    // The double-click action of the settings; launching a folder opens it instead.
    shell.Calls.clear();
    // With Launch as the double-click action, double-clicking the cabinet row shows it instead of
    // launching it.
    Options().SetFileDoubleClickCombo(dcLaunch);
    Focus(search, RowOf(search, "reports.cab"));
    search->FoundDoubleClick();
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].Kind, "show");

    // The popup menu offers what is enabled, the double-click action first in weight.
    Focus(search, RowOf(search, "report.odt"));
    QStringList entries;
    QString defaultEntry;
    // The handler is registered before Shift+F10 opens the popup menu.
    WhenTrue([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
             [&] {
                 auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 for (QAction* a : menu->actions())
                     if (!a->isSeparator()) entries << a->text();
                 if (menu->defaultAction()) defaultEntry = menu->defaultAction()->text();
                 menu->close();
             });
    QTest::keyClick(search->FoundView, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(entries,
              (QStringList{"Locate in Catalog", "Edit Description", "Properties",
                           "Set Category and Flags", "Open in File Manager", "&View File",
                           "Launch File", "Copy To...", "Add to User List", "Remove from List"}));
    // The default entry follows the double-click setting.
    EXPECT_EQ(defaultEntry, "Launch File");

    // A member of a cabinet: nothing unpacks it.
    Focus(search, RowOf(search, "report3.txt"));
    // Every command that needs the member's contents is disabled for a cabinet member.
    EXPECT_FALSE(search->LaunchAction->isEnabled());
    EXPECT_FALSE(search->ExtractAction->isEnabled());
    EXPECT_FALSE(search->ExplorerAction->isEnabled());

    // View of a member: unpacked into the temporary folder and shown.
    QString viewed;
    // Retrieve() gives the search window's retrieve commands; the viewer is closed by reject once
    // its text has been read.
    search->Retrieve().ViewerShown = [&](TViewerForm& viewer) {
        viewed = viewer.PlainText->toPlainText();
        QTimer::singleShot(0, &viewer, [&viewer] { viewer.reject(); });
    };
    Focus(search, RowOf(search, "report1.txt"));
    search->ViewAction->trigger();
    EXPECT_EQ(viewed, "one");

    // Extract To of both members of the ZIP archive.
    Focus(search, RowOf(search, "report1.txt"));
    // Adds report2.txt to the selection, so both ZIP members are selected.
    search->FoundView->selectionModel()->select(
        search->FoundModel()->index(RowOf(search, "sub\\report2.txt"), 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::processEvents();
    ASSERT_TRUE(search->ExtractAction->isEnabled());
    // The browser starts in the folder last chosen for Copy To or Extract To.
    const std::string earlier = dir.Path("earlier");
    fs::create_directories(earlier);
    workspace->Core().Options().SetLastTargetFolder(QString::fromStdString(earlier));
    QString caption, started;
    QStringList boxes;
    ChooseInBrowser(dest, [&](TBrowseFolderForm* browser) {
        caption = browser->windowTitle();
        started = browser->Folder();
        for (QCheckBox* box : browser->CheckBoxes)
            if (box->isVisibleTo(browser)) boxes << box->text();
        // Checking the first box keeps the folder structure stored in the archive.
        browser->CheckBoxes[0]->setChecked(true);
    });
    search->ExtractAction->trigger();
    EXPECT_EQ(caption, "Extract 2 selected items to:");
    EXPECT_EQ(boxes, QStringList{"Keep folder structure stored in compressed file"});
    EXPECT_EQ(ReadFileBytes(dest + "/report1.txt"), "one");
    // With the structure kept, the second member lands in dest/sub.
    EXPECT_EQ(ReadFileBytes(dest + "/sub/report2.txt"), "two");
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(RetrieveGuiTest, ExtractingAWholeArchiveSaysWhatWasDone)
{
    WriteStoredZip(medium + "/pack.zip", {{"one.txt", "1"}, {"sub/two.txt", "2"}});
    OpenCatalog([](TCatalogBuilder& b, TTreeNode* d) {
        TTreeNode* zip = b.Folder(d, "pack.zip", ifArchive);
        b.File(zip, "one.txt", 1);
        b.File(zip, "sub\\two.txt", 1);
    });
    TSearchForm* search = Search("pack");
    // Only the archive itself matches "pack".
    ASSERT_EQ(search->FoundModel()->rowCount(), 1);
    Focus(search, 0);
    ASSERT_TRUE(search->ExtractAction->isEnabled());
    ChooseInBrowser(dest,
                    [](TBrowseFolderForm* browser) { browser->CheckBoxes[0]->setChecked(false); });
    // The single OK answer is for the completion message.
    prompt.Answers = {pbOK};
    search->ExtractAction->trigger();

    EXPECT_EQ(ReadFileBytes(dest + "/one.txt"), "1");
    EXPECT_EQ(ReadFileBytes(dest + "/two.txt"), "2");
    // Exactly one message is expected: an information box naming the archive, the number of files
    // and the destination.
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Extract Complete");
    EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Information);
    const QString text = prompt.Shown[0].Text;
    EXPECT_TRUE(text.contains("\"pack.zip\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("2 files were extracted")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(dest))) << text.toStdString();
    // The next Copy To or Extract To starts where this one went.
    EXPECT_EQ(workspace->Core().Options().LastTargetFolder().toStdString(), dest);
}
