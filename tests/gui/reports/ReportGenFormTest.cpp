// The "Report Generator" dialog driven as the user would: sources and their rules, the column
// list, destinations, its settings kept from one opening to the next, and reports written
// through it as text and PDF.

#include "GuiFixture.h"
#include "gui/reports/CustomReportPanel.h"
#include "gui/reports/PreviewForm.h"
#include "gui/reports/ReportGenForm.h"
#include "gui/userlist/UserListForm.h"
#include "catalog/CatalogReader.h"
#include "reports/ReportSource.h"
#include "userlist/UserList.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace quorvex::testing
{

namespace
{

// Adds to the main-form fixture a showcase catalog with Photos 2003 selected, and a way to drive
// the modal report dialog.
class ReportGenTest : public TMainFormTest
{
protected:
    TTreeNode* showcase = nullptr;
    TTreeNode* photos = nullptr;

    void OpenShowcase()
    {
        form->OpenCatalogFiles({ShowcaseFile()}, false);
        // Exactly one catalog must be open, so that Catalog(0) is the showcase.
        ASSERT_EQ(form->Tree().Count(), 1);
        showcase = form->Tree().Catalog(0);
        photos = Find(showcase, "Photos 2003");
        ASSERT_TRUE(photos);
        // Selecting the disk fills the main window's list, which the dialog takes its title and
        // columns from.
        form->SelectNode(photos);
        QApplication::processEvents();
    }
    // Opens the dialog for source, runs act in it and closes it again.
    void WithDialog(int source, const std::function<void(TReportGenForm*)>& act)
    {
        // ran proves the handler ran; if the dialog never opened, the EXPECT below fails instead
        // of passing silently.
        bool ran = false;
        WhenModal<TReportGenForm>([&](TReportGenForm* dialog) {
            ran = true;
            act(dialog);
            // Closing the dialog is what lets ShowReportGenerator return to the test.
            dialog->reject();
        });
        form->ShowReportGenerator(source);
        EXPECT_TRUE(ran);
    }
    static QStringList Captions(const TReportGenForm* dialog, bool checkedOnly = false)
    {
        QStringList captions;
        for (int row = 0; row < dialog->ColumnList->count(); ++row)
            if (!checkedOnly || dialog->ColumnList->item(row)->checkState() == Qt::Checked)
                captions << dialog->ColumnList->item(row)->text();
        return captions;
    }
    // Relies on the external pdftotext tool. If it is missing or exceeds the 30 s wait, the text
    // is empty and every check on it fails.
    static QString PdfText(const QString& path)
    {
        QProcess run;
        run.start("pdftotext", {"-layout", path, "-"});
        run.waitForFinished(30000);
        return QString::fromUtf8(run.readAllStandardOutput());
    }
};

TEST_F(ReportGenTest, ColumnListMovesChecksCopiesAndIsKept)
{
    OpenShowcase();
    // Hiding column 2 and moving column 3 to the front gives CopyFromList a different order to
    // copy.
    form->ListView->header()->setSectionHidden(2, true);
    form->ListView->header()->moveSection(3, 0);
    QStringList left;
    WithDialog(srMainWindow, [&](TReportGenForm* dialog) {
        EXPECT_EQ(dialog->Source(), srMainWindow);
        EXPECT_TRUE(dialog->SourceButtons[srMainWindow]->isChecked());
        EXPECT_EQ(dialog->TitleEdit->text(), "Photos 2003");
        EXPECT_EQ(dialog->TitleEdit->selectedText(), "Photos 2003");
        EXPECT_TRUE(dialog->ReportCustomCheck->isEnabled());
        EXPECT_TRUE(dialog->ReportCustomCheck->isVisible());
        const QStringList all = Captions(dialog);
        // The main list has 8 columns, and the dialog offers all of them checked.
        ASSERT_EQ(all.size(), 8);
        EXPECT_EQ(Captions(dialog, true), all);
        EXPECT_EQ(dialog->ColumnList->currentRow(), 0);

        // The unchecked mark must travel with the row that moves.
        dialog->ColumnList->item(0)->setCheckState(Qt::Unchecked);
        dialog->MoveColumn(1);
        EXPECT_EQ(dialog->ColumnList->currentRow(), 1);
        EXPECT_EQ(Captions(dialog)[1], all[0]);
        EXPECT_EQ(dialog->ColumnList->item(1)->checkState(), Qt::Unchecked);
        dialog->MoveColumn(-1);
        // Moving the top row up leaves it in place, so the list ends as it began.
        dialog->MoveColumn(-1); // already at the top
        EXPECT_EQ(Captions(dialog), all);

        dialog->SelectAllColumns(false);
        // With no column checked there is nothing to report, so all four output buttons are
        // disabled.
        for (QPushButton* button :
             {dialog->MainBtn, dialog->PreviewBtn, dialog->PdfBtn, dialog->HtmlBtn})
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        dialog->ColumnList->item(4)->setCheckState(Qt::Checked);
        EXPECT_TRUE(dialog->MainBtn->isEnabled());
        // IncludedColumns lists the row positions that are checked; here only row 4.
        EXPECT_EQ(dialog->IncludedColumns(), std::vector<int>{4});
        dialog->SelectAllColumns(true);
        EXPECT_EQ(Captions(dialog, true), all);

        // The list's own order, with the hidden column left out.
        dialog->CopyFromList();
        const QStringList copied = Captions(dialog);
        // The column moved to the front of the main list comes first after the copy.
        EXPECT_EQ(copied[0], all[3]);
        EXPECT_FALSE(Captions(dialog, true).contains(all[2]));
        // 8 columns minus the hidden one gives 7 checked.
        EXPECT_EQ(Captions(dialog, true).size(), 7);
        dialog->MoveColumn(1);
        // Saved so that the second opening can show the choices were kept.
        left = Captions(dialog, true);

        if (const QString shots = qEnvironmentVariable("QUORVEX_SCREENSHOTS"); !shots.isEmpty())
            dialog->grab().save(shots + "/report-generator.png");
    });
    WithDialog(srMainWindow,
               [&](TReportGenForm* dialog) { EXPECT_EQ(Captions(dialog, true), left); });
}

TEST_F(ReportGenTest, SourcesSortAndDestinationFollowTheRules)
{
    OpenShowcase();
    // The search source is asked for, but with no search window the dialog falls back to the main
    // window.
    WithDialog(srSearch, [&](TReportGenForm* dialog) {
        // No search window and no user list: only the main window's list can be reported.
        EXPECT_EQ(dialog->Source(), srMainWindow);
        EXPECT_FALSE(dialog->SourceButtons[srSearch]->isEnabled());
        EXPECT_FALSE(dialog->SourceButtons[srUserList]->isEnabled());
        EXPECT_FALSE(dialog->SourceButtons[srCompareMedia]->isEnabled());
        EXPECT_FALSE(dialog->SortBySourceRadio->isEnabled());
        EXPECT_TRUE(dialog->AsIsRadio->isChecked());
        EXPECT_FALSE(dialog->CatalogHeadersCheck->isEnabled());

        dialog->PrintRadio->setChecked(true);
        EXPECT_EQ(dialog->MainBtn->text(), "Print");
        EXPECT_TRUE(dialog->PrinterGroup->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->AsciiGroup->isVisibleTo(dialog));
        EXPECT_TRUE(dialog->PreviewBtn->isEnabled());
        dialog->FileRadio->setChecked(true);
        EXPECT_EQ(dialog->MainBtn->text(), "Export");
        EXPECT_TRUE(dialog->AsciiGroup->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->PreviewBtn->isEnabled());
        // Delimiter choice 0 disables replacing; choice 1 enables the check box, and the edit
        // follows that check box.
        dialog->DelimiterRadios[0]->setChecked(true);
        EXPECT_FALSE(dialog->ReplaceCheck->isEnabled());
        EXPECT_FALSE(dialog->ReplaceEdit->isEnabled());
        dialog->DelimiterRadios[1]->setChecked(true);
        EXPECT_TRUE(dialog->ReplaceCheck->isEnabled());
        dialog->ReplaceCheck->setChecked(false);
        EXPECT_FALSE(dialog->ReplaceEdit->isEnabled());
        dialog->ReplaceCheck->setChecked(true);
        EXPECT_TRUE(dialog->ReplaceEdit->isEnabled());
        EXPECT_EQ(dialog->ReplaceEdit->maxLength(), 5);
    });

    LoadFiles(photos);
    std::vector<TItemRec*> items;
    // Walks the disk's chain of file records and puts each one in the user list, so the list's
    // Report command has something to report.
    for (TFileRec* f = photos->Data->Next; f; f = f->Next)
        items.push_back(f);
    workspace->Core().UserList().AddItems(items);
    form->RunCommand(mcViewUserList, TCommandSource::Main);
    QApplication::processEvents();
    auto* userList = form->findChild<TUserListForm*>();
    ASSERT_TRUE(userList);
    // Refreshing re-reads the commands, so the report action is enabled now that the list has
    // items.
    userList->RefreshCommands();
    ASSERT_TRUE(userList->ReportAction->isEnabled());
    bool ran = false;
    WhenModal<TReportGenForm>([&](TReportGenForm* dialog) {
        ran = true;
        EXPECT_EQ(dialog->Source(), srUserList);
        EXPECT_EQ(dialog->TitleEdit->text(), "User List Contents");
        EXPECT_TRUE(dialog->SortBySourceRadio->isEnabled());
        dialog->SortBySourceRadio->setChecked(true);
        EXPECT_TRUE(dialog->DiskHeadersCheck->isEnabled());
        dialog->AsIsRadio->setChecked(true);
        EXPECT_FALSE(dialog->DiskHeadersCheck->isEnabled());
        dialog->SortBySourceRadio->setChecked(true);
        // Switching back to the main window resets the sort to As Is and the title to the selected
        // disk.
        dialog->SelectSource(srMainWindow);
        EXPECT_TRUE(dialog->AsIsRadio->isChecked());
        EXPECT_EQ(dialog->TitleEdit->text(), "Photos 2003");
        dialog->reject();
    });
    userList->ReportAction->trigger();
    EXPECT_TRUE(ran);
}

TEST_F(ReportGenTest, TextExportWritesTheFileAndKeepsTheChoices)
{
    OpenShowcase();
    const QString path = QString::fromStdString(dir.Path("photos"));
    WithDialog(srMainWindow, [&](TReportGenForm* dialog) {
        dialog->FileRadio->setChecked(true);
        dialog->DelimiterRadios[2]->setChecked(true);
        dialog->ReplaceCheck->setChecked(true);
        dialog->ReplaceEdit->setText(";");
        QString asked;
        // Returns the path without an extension; the file the dialog writes has ".txt" added.
        dialog->AskFileName = [&](const QString&, const QString& filter, const QString&) {
            asked = filter;
            return path;
        };
        dialog->MainBtn->click();
        EXPECT_TRUE(asked.startsWith("Text Files (*.txt)"));
    });
    QFile file(path + ".txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The report opens and closes with a rule of 80 '=' characters, each line ending in CRLF.
    EXPECT_TRUE(text.startsWith(QByteArray(80, '=') + "\r\n"));
    // "Travel diary, day by day": its commas replaced in comma mode
    EXPECT_TRUE(text.contains("Travel diary; day by day")) << text.constData();
    EXPECT_TRUE(text.contains("README.TXT,"));
    EXPECT_TRUE(text.contains("E N D   O F   R E P O R T"));
    EXPECT_TRUE(text.endsWith(QByteArray(80, '=') + "\r\n"));

    WithDialog(srMainWindow, [&](TReportGenForm* dialog) {
        EXPECT_TRUE(dialog->FileRadio->isChecked());
        EXPECT_TRUE(dialog->DelimiterRadios[2]->isChecked());
        EXPECT_TRUE(dialog->ReplaceCheck->isChecked());
        EXPECT_EQ(dialog->ReplaceEdit->text(), ";");
    });
}

TEST_F(ReportGenTest, CustomReportShowsItsTreeAndReportsTheMarkedParts)
{
    OpenShowcase();
    const QString path = QString::fromStdString(dir.Path("custom"));
    WithDialog(srMainWindow, [&](TReportGenForm* dialog) {
        dialog->ReportCustomCheck->click();
        EXPECT_TRUE(dialog->CustomGroup->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->SourceGroup->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->LayoutGroup->isVisibleTo(dialog));
        EXPECT_EQ(dialog->TitleEdit->text(), "Custom Report");
        if (const QString shots = ScreenshotFolder(); !shots.isEmpty())
            Shoot(dialog, shots, "report-generator-custom");
        // Toggling the dialog's disk-header box is mirrored in the custom panel's own check box.
        dialog->DiskHeadersCheck->setChecked(false);
        EXPECT_FALSE(dialog->CustomPanel->DiskCheck->isChecked());
        dialog->DiskHeadersCheck->setChecked(true);
        EXPECT_TRUE(dialog->CustomPanel->DiskCheck->isChecked());

        dialog->FileRadio->setChecked(true);
        dialog->AskFileName = [&](const QString&, const QString&, const QString&) { return path; };
        // Export writes the marked parts to path plus ".txt", which is read after the dialog
        // closes.
        dialog->MainBtn->click();

        // Back to the lists: the source chosen before comes back.
        dialog->ListsReportRadio->click();
        EXPECT_TRUE(dialog->SourceGroup->isVisibleTo(dialog));
        EXPECT_EQ(dialog->Source(), srMainWindow);
    });
    QFile file(path + ".txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("Custom Report")) << text.constData();
    EXPECT_TRUE(text.contains("Photos 2003")) << "the disk heading of a marked disk";
    EXPECT_TRUE(text.contains("E N D   O F   R E P O R T"));
}

TEST_F(ReportGenTest, PdfAndPreviewWithoutAPrinter)
{
    OpenShowcase();
    const QString path = QString::fromStdString(dir.Path("photos.pdf"));
    WithDialog(srMainWindow, [&](TReportGenForm* dialog) {
        dialog->TitleEdit->setText("Shelf of photos");
        dialog->AskFileName = [&](const QString&, const QString&, const QString&) { return path; };
        dialog->PdfBtn->click();

        dialog->PrintRadio->setChecked(true);
        bool previewed = false;
        // The preview runs its own loop. A timer owned by the dialog polls every 10 ms, closes the
        // preview once it reports completion, and then stops itself.
        auto* timer = new QTimer(dialog);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            if (!dialog->Preview()->isVisible() || !dialog->Preview()->ReportComplete()) return;
            timer->stop();
            previewed = true;
            EXPECT_EQ(dialog->Preview()->PageCount(), 1);
            dialog->Preview()->CloseAction->trigger();
        });
        timer->start();
        dialog->PreviewBtn->click();
        EXPECT_TRUE(previewed);

        // Only on a machine with no printer does Print show its prompt; otherwise this part is
        // skipped.
        if (!PrinterInstalled()) {
            prompt.Shown.clear();
            dialog->MainBtn->click();
            ASSERT_EQ(prompt.Shown.size(), 1u);
            EXPECT_EQ(prompt.Shown[0].Caption, "No Printers Installed");
            EXPECT_TRUE(prompt.Shown[0].Text.startsWith("There seems to be no printer installed"));
        }
    });
    // The PDF was written by the PdfBtn click earlier, so it exists by the time the dialog has
    // closed.
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains("Shelf of photos"));
    EXPECT_TRUE(text.contains("README.TXT"));
    EXPECT_TRUE(text.contains("Sunset at the beach"));
    EXPECT_TRUE(text.contains("Page 1"));
}

} // namespace

} // namespace quorvex::testing
