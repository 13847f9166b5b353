// "Export Descriptions to Media" and "Import from Vesmodar" as the user meets them: the
// export dialog's rules, the export written to the medium, the read-only refusal, and the
// import's question, selection dialog and new catalog.

#include "gui/items/ExportDescForm.h"
#include "GuiFixture.h"
#include "gui/catalogs/ImportForm.h"

#include "browser/CommandStates.h"
#include "base/MediaTypes.h"
#include "platform/FakeDrives.h"
#include "scan/DiskScanner.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Writes a PNG of the window into the folder named by QUORVEX_SCREENSHOTS, creating the folder if
// needed. With the variable unset or empty it returns at once, so ordinary runs write nothing.
void Shoot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    // Pending events are handled first so the grab shows the window laid out and painted.
    QApplication::processEvents();
    window->grab().save(folder + "/" + name + ".png");
}

// Works through one dialog in order: its starting state, then how ticking a format enables the
// limit controls, then what Options() gathers from them, then the Properties button and Escape.
TEST(ExportDescForm, LimitsFollowFormatAndTicks)
{
    TExportDescForm f(QStringLiteral("/media/usb/Docs"));
    f.show();
    EXPECT_EQ(f.windowTitle(), "Exporting Descriptions");
    EXPECT_EQ(f.NodeLabel->text(), "/media/usb/Docs");
    EXPECT_TRUE(f.DescriptIonCheck->isChecked());
    EXPECT_TRUE(f.KeepDescCheck->isChecked());
    EXPECT_FALSE(f.SubfoldersCheck->isChecked());
    Shoot(&f, "export-descriptions");
    // DESCRIPT.ION: no limits at all.
    EXPECT_FALSE(f.LimitLineLength->isEnabled());
    EXPECT_FALSE(f.LimitNumberLines->isEnabled());
    EXPECT_FALSE(f.MaxChars->isEnabled());
    // Ticking Files.bbs enables the line-length checkbox, but its spin box stays disabled until
    // that checkbox is ticked as well.
    f.FilesBbsCheck->click();
    EXPECT_TRUE(f.LimitLineLength->isEnabled());
    EXPECT_FALSE(f.MaxChars->isEnabled()) << "enabled only once ticked";
    f.LimitLineLength->click();
    EXPECT_TRUE(f.MaxChars->isEnabled());
    EXPECT_FALSE(f.MaxLines->isEnabled());
    // Only the character limit is ticked, so Options() reports MaxLines as 0 and MaxChars as 30.
    f.MaxChars->setValue(30);
    f.SubfoldersCheck->click();
    f.KeepDescCheck->click();
    TDescExportOptions o = f.Options();
    EXPECT_EQ(o.Format, TDescFormat::FilesBbs);
    EXPECT_EQ(o.MaxChars, 30);
    EXPECT_EQ(o.MaxLines, 0);
    EXPECT_TRUE(o.Subfolders);
    EXPECT_FALSE(o.KeepExisting);
    // Back to DESCRIPT.ION: the ticked limit no longer counts.
    f.DescriptIonCheck->click();
    EXPECT_FALSE(f.MaxChars->isEnabled());
    EXPECT_EQ(f.Options().MaxChars, 0);
    f.FileidDizCheck->click();
    EXPECT_EQ(f.Options().Format, TDescFormat::FileIdDiz);

    bool asked = false;
    // The ShowProperties callback is replaced, so the button only records that it was called and
    // opens nothing.
    f.ShowProperties = [&] { asked = true; };
    f.PropertiesBtn->click();
    EXPECT_TRUE(asked);
    // Escape closes the dialog with Rejected, the same result as Cancel.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

// Builds a medium folder holding an empty Docs folder and an empty readme.txt, and registers it as
// the removable drive usb with a labelled medium inserted. It then scans that drive into a new
// catalog Shelf and gives the file and the folder the descriptions the export checks expect.
class DescriptionsGuiTest : public TMainFormTest
{
protected:
    TFakeDrives drives;
    QString medium;
    TTreeNode* catalog = nullptr;
    TTreeNode* disk = nullptr;

    void SetUp() override
    {
        medium = QString::fromStdString(dir.Path("medium"));
        QDir().mkpath(medium + "/Docs");
        QFile f(medium + "/readme.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        drives.Add("usb", dtRemovable, mtRemovable).Root = medium;
        TFakeMedium m;
        m.Label = "SHELF";
        m.Serial = 0x2003BEEF;
        drives.Insert("usb", m);
        // The fake drives are in use before the base SetUp runs.
        drivesLine.Use(&drives);
        TMainFormTest::SetUp();
        TCatalogBuilder b(form->Tree());
        catalog = b.Catalog("Shelf");
        TScanRequest request;
        request.Catalog = catalog;
        request.Drive = "usb";
        const TScanResult scanned = Scan(workspace->Core(), request, TScanOptions{});
        // The scan must finish; on failure its Error text is printed with the assertion.
        ASSERT_EQ(scanned.Outcome, TScanOutcome::Finished) << scanned.Error;
        disk = scanned.NewDisk;
        // The disk's first file record is readme.txt and its first child is the Docs folder, as
        // the expected export lines show.
        disk->Data->Next->Description.Assign("Read me first");
        static_cast<TFolderRec*>(disk->Child(0)->Data)->Description.Assign("The documents");
        QApplication::processEvents();
    }
    // Returns an empty array when the file is missing or cannot be opened, so a missing export
    // fails the comparison instead of throwing.
    QByteArray Read(const QString& rel)
    {
        QFile f(medium + "/" + rel);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(DescriptionsGuiTest, ExportWritesChosenFormatToTheMedium)
{
    bool shown = false;
    // The handler runs once the export dialog is up modally: the label must show the medium's
    // root, then Files.bbs is chosen and confirmed.
    WhenModal<TExportDescForm>([&](TExportDescForm* f) {
        shown = true;
        EXPECT_EQ(f->NodeLabel->text(), medium);
        f->FilesBbsCheck->click();
        f->OKBtn->click();
    });
    // Through the main window's command on the selected disk.
    form->SelectNode(disk);
    form->RefreshCommands();
    ASSERT_TRUE(form->CommandAction(mcExportDescriptions)->isEnabled());
    form->CommandAction(mcExportDescriptions)->trigger();
    EXPECT_TRUE(shown);
    // The folder comes first and lines end in CRLF. The names are padded so both descriptions
    // start in the same column: readme.txt (10 characters) plus 3 spaces, and Docs plus 9 spaces,
    // both reach column 13.
    EXPECT_EQ(Read("Files.bbs"), "Docs         The documents\r\nreadme.txt   Read me first\r\n");
    EXPECT_FALSE(workspace->Progress().WaitShown());

    // Cancel writes nothing.
    WhenModal<TExportDescForm>([&](TExportDescForm* f) { f->CancelBtn->click(); });
    // Called directly rather than through the menu command. The dialog opens with DESCRIPT.ION
    // ticked, so after Cancel Descript.ion must not exist.
    ExportDescriptionsToMedia(*workspace, *form, TCurrentItem{disk, nullptr}, form.get());
    EXPECT_FALSE(QFile::exists(medium + "/Descript.ion"));
}

TEST_F(DescriptionsGuiTest, ReadOnlyMediumIsRefused)
{
    // A medium whose root cannot take a file: the mount point is not a folder one can write.
    drives.Add("ro", dtRemovable, mtRemovable).Root = medium + "/missing";
    QDir().rmdir(medium + "/missing");
    // After usb is ejected, the medium with the scanned disk's label and serial sits only in the
    // ro drive.
    drives.Eject("usb");
    TFakeMedium m;
    m.Label = "SHELF";
    m.Serial = 0x2003BEEF;
    drives.Insert("ro", m);
    // A single OK is queued to answer the error prompt.
    prompt.Answers = {pbOK};
    ExportDescriptionsToMedia(*workspace, *form, TCurrentItem{disk, nullptr}, form.get());
    ASSERT_FALSE(prompt.Shown.empty());
    EXPECT_EQ(prompt.Shown.back().Caption, "Can't Write to Media");
    EXPECT_EQ(prompt.Shown.back().Icon, TPromptIcon::Error);
}

TEST_F(DescriptionsGuiTest, ImportAsksSelectsAndOpensTheCatalog)
{
    const QString folder = QString::fromStdString(dir.Path("old"));
    QDir().mkpath(folder);
    // Six files are copied: a four-file sample database and a two-file odd one.
    for (const char* ext : {".DSK", ".FIL", ".CMT", ".FDS"})
        QFile::copy(QString(QUORVEX_FIXTURES) + "/vesmodar/sample" + ext, folder + "/SAMPLE" + ext);
    QFile::copy(QString(QUORVEX_FIXTURES) + "/vesmodar/odd.DSK", folder + "/ODD.DSK");
    QFile::copy(QString(QUORVEX_FIXTURES) + "/vesmodar/odd.CMT", folder + "/ODD.CMT");

    // No: nothing happens.
    prompt.Answers = {pbNo};
    // Answering No to the first question makes the import return false, and that question is the
    // only prompt shown.
    EXPECT_FALSE(ImportFromVesmodar(*workspace, *form, form.get()));
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Vesmodar Import");

    prompt.Answers = {pbYes};
    WhenModal<TImportForm>([&](TImportForm* f) {
        // The handler points the dialog at the folder itself. Only two entries are listed, and row
        // 0 is ODD.DSK.
        f->ShowFolder(folder);
        ASSERT_EQ(f->FileList->count(), 2);
        f->FileList->setCurrentRow(0); // ODD.DSK
        // A file that is not a database shows a placeholder name and cannot be confirmed.
        EXPECT_EQ(f->DBName->text(), "(not Vesmodar database)");
        EXPECT_FALSE(f->OKBtn->isEnabled());
        f->FileList->setCurrentRow(1);
        EXPECT_EQ(f->DBName->text(), "My Old Catalog");
        EXPECT_EQ(f->DisksLabel->text(), "Disks in database: 4");
        Shoot(f, "import-vesmodar");
        f->OKBtn->click();
    });
    // Through the File menu's command.
    ASSERT_TRUE(form->MenuImport);
    form->MenuImport->trigger();
    // The imported catalog is the selected node, with one child per disk counted in the dialog.
    TTreeNode* imported = form->SelectedNode();
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->Text, "My Old Catalog");
    EXPECT_EQ(imported->Count(), 4);
    EXPECT_EQ(form->SelectedNode(), imported);
    EXPECT_FALSE(workspace->Progress().WaitShown());
}

} // namespace
