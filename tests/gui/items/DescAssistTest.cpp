// The description assistant as a user meets it: the description files of a scanned medium in
// their order (one of them inside a ZIP), copying from one into the description, the medium
// asked for by name, the discard question, the 4096-character editor, the window's place
// kept, and an edit in a never-expanded folder saved and read back.

#include "DumpLines.h"
#include "FakeMachine.h"
#include "GuiFixture.h"

#include "gui/items/DescAssistForm.h"
#include "gui/items/ItemDialogs.h"

#include "catalog/CatalogDump.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "config/Options.h"
#include "platform/FakeDrives.h"
#include "scan/DiskScanner.h"
#include "medium/MediaType.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>

#include <regex>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Inserted() gives this serial and the label SHELF every time, so a medium put back later in a
// test is the same one that was scanned.
constexpr uint32_t MediumSerial = 0x51E1F000;

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList ComboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

class DescAssistTest : public TMainFormTest
{
protected:
    void SetUp() override
    {
        medium = QString::fromStdString(dir.Path("medium"));
        // Written with CR LF line ends, plus four high bytes. With conversion on, the viewer shows
        // them as "+--+", and with it off, as those bytes read as Latin-1.
        WriteFile(medium + "/README.NFO", "Release notes\r\n\xC9\xCD\xCD\xBB\r\n");
        WriteFile(medium + "/FILE_ID.DIZ", "Tools of the shelf\r\n");
        WriteFile(medium + "/TOOLS/A.TXT", "a");
        QFile zip(QString(QUORVEX_FIXTURES) + "/extract/levels.zip");
        ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
        // The fixture ZIP is copied onto the medium as DATA.ZIP, and its FILE_ID.DIZ appears as
        // the first description file.
        WriteFile(medium + "/DATA.ZIP", zip.readAll());
        drives.Add("usb", dtRemovable, mtRemovable).Root = medium;
        drives.Insert("usb", Inserted());
        drivesLine.Use(&drives);
        // Prompts go to asked, so tests read asked.Shown and choose replies through asked.Answer.
        promptLine.Target = &asked;
        TMainFormTest::SetUp();
        Options().SetDescList({"FILE_ID.DIZ", "*.NFO"});
        Options().SetDescAlwaysCheck(true);
        Options().SetDescMaxLevels(2);
        AnswerNextDialog("Shelf");
        form->MenuNewClick();
        ASSERT_EQ(form->Tree().Count(), 1);
        TScanRequest request;
        request.Catalog = form->Tree().Catalog(0);
        request.Drive = "usb";
        TScanOptions options;
        options.DiskName = "Tools";
        // The scan finishes before it returns, and result.NewDisk is the disk node the tests edit.
        const TScanResult result = Scan(workspace->Core(), request, options);
        ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
        disk = result.NewDisk;
        // Any description the scan stored is cleared, so each test starts with an empty one, as
        // the exact final values in the tests need.
        static_cast<TDiskRec*>(disk->Data)->Description.Reset();
    }
    static TFakeMedium Inserted()
    {
        TFakeMedium m;
        m.Label = "SHELF";
        m.Serial = MediumSerial;
        return m;
    }
    // Runs act on the assistant for the item once it is up and has looked for its files (not
    // from inside the events its search lets run).
    void WithAssistant(TTreeNode* node, TFileRec* file, std::function<void(TDescAssistForm*)> act)
    {
        // EditDescription blocks in the form's modal loop, so a 10 ms timer polls from inside it
        // for the form to be ready.
        bool ran = false;
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [&ran, timer, act] {
            auto* f = qobject_cast<TDescAssistForm*>(QApplication::activeModalWidget());
            // The form must be the active modal window, visible and Settled, meaning done looking
            // for its files, before act runs.
            if (!f || !f->isVisible() || !f->Settled()) return;
            // Stopped before act, because act may open prompts whose event loops would fire the
            // timer again and run act a second time.
            timer->stop();
            timer->deleteLater();
            ran = true;
            act(f);
        });
        timer->start();
        EditDescription(*workspace, *form, node, file, form.get());
        // ran stays false when the form never became ready while it was open.
        EXPECT_TRUE(ran);
    }

    QString medium;
    TFakeDrives drives;
    TCallbackPrompt asked;
    TTreeNode* disk = nullptr;
};

TEST_F(DescAssistTest, ListsTheFilesInOrderAndCopiesFromThem)
{
    WithAssistant(disk, nullptr, [&](TDescAssistForm* f) {
        ASSERT_TRUE(f->Searched());
        EXPECT_EQ(f->windowTitle(), "Description Assistant");
        EXPECT_EQ(f->NameLabel->text(), "Tools");
        // The entry inside the ZIP comes first, then the files at the medium's root, with names
        // shown in mixed case and not as written on disk.
        EXPECT_EQ(ComboTexts(f->FilesCombo),
                  (QStringList{"./Data.zip/FILE_ID.DIZ", "File_id.diz", "Readme.nfo"}));
        EXPECT_TRUE(f->FilesCombo->isEnabled());
        EXPECT_FALSE(f->SearchBtn->isEnabled());
        EXPECT_TRUE(f->DescLabel->isEnabled());
        // The first row is shown: out of the ZIP on the medium.
        EXPECT_EQ(f->FileMemo->toPlainText(),
                  "Test archive of the extraction fixtures\nsecond line\n");
        // Index 2 is Readme.nfo, shown with its CR LF turned into plain line breaks.
        f->FilesCombo->setCurrentIndex(2);
        EXPECT_EQ(f->FileMemo->toPlainText(), "Release notes\n+--+\n");
        f->ConvertCheck->setChecked(false);
        EXPECT_EQ(f->FileMemo->toPlainText(),
                  QString::fromLatin1("Release notes\n\xC9\xCD\xCD\xBB\n"));

        // Copied from the file into the description, as with the keyboard.
        f->FileMemo->setFocus();
        // Ctrl+Home and then Shift+End select the first line, "Release notes".
        QTest::keyClick(f->FileMemo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(f->FileMemo, Qt::Key_End, Qt::ShiftModifier);
        f->FileMemo->copy();
        f->DescMemo->setFocus();
        f->DescMemo->paste();
        // The trailing spaces are trimmed when the description is stored, giving exactly "Release
        // notes for 2003".
        QTest::keyClicks(f->DescMemo, " for 2003   ");
        EXPECT_EQ(f->DescMemo->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_EQ(f->FileMemo->contextMenuPolicy(), Qt::CustomContextMenu);
        f->OKBtn->click();
    });
    EXPECT_EQ(static_cast<TDiskRec*>(disk->Data)->Description.View(), "Release notes for 2003");
    EXPECT_EQ(Panel(0), "Modified");
    EXPECT_TRUE(asked.Shown.empty()) << "the medium was there: nobody was asked";
}

TEST_F(DescAssistTest, AbsentMediumIsAskedForByNameOnGetFiles)
{
    // With the drive gone, opening the assistant neither searches nor asks for the medium.
    drives.Remove("usb");
    WithAssistant(disk, nullptr, [&](TDescAssistForm* f) {
        QApplication::processEvents();
        EXPECT_FALSE(f->Searched());
        EXPECT_TRUE(f->SearchBtn->isEnabled());
        EXPECT_FALSE(f->FilesCombo->isEnabled());
        EXPECT_FALSE(f->DescLabel->isEnabled());
        EXPECT_TRUE(asked.Shown.empty()) << "opening does not ask";

        // Cancel at the insert prompt leaves the assistant without a search.
        asked.Answer = [](const TPromptMessage&) { return pbCancel; };
        f->SearchBtn->click();
        ASSERT_EQ(asked.Shown.size(), 1u);
        EXPECT_EQ(asked.Shown[0].Caption.toStdString(), "Insert Media");
        EXPECT_EQ(asked.Shown[0].Text.toStdString(),
                  "Please insert media labeled:\rTools\r(Media type: Removable drive)");
        EXPECT_FALSE(asked.Shown[0].Buttons & pbManualSelect);
        EXPECT_FALSE(f->Searched());

        // This reply puts the medium back before answering OK, so the same click then finds all
        // three files.
        asked.Answer = [&](const TPromptMessage&) {
            drives.Insert("usb", Inserted());
            return pbOK;
        };
        f->SearchBtn->click();
        EXPECT_TRUE(f->Searched());
        EXPECT_EQ(f->FilesCombo->count(), 3);
        EXPECT_EQ(f->FileMemo->toPlainText(),
                  "Test archive of the extraction fixtures\nsecond line\n");
        f->CancelBtn->click();
    });
}

TEST_F(DescAssistTest, NothingFoundAndTheDiscardQuestion)
{
    // The Tools folder holds only A.TXT, which matches no description pattern.
    TTreeNode* tools = nullptr;
    for (const auto& c : disk->Children())
        if (c->Text == "Tools") tools = c.get();
    ASSERT_TRUE(tools);
    WithAssistant(tools, nullptr, [&](TDescAssistForm* f) {
        ASSERT_TRUE(f->Searched());
        EXPECT_EQ(ComboTexts(f->FilesCombo), QStringList{"(no available description files found)"});
        EXPECT_FALSE(f->FilesCombo->isEnabled());
        EXPECT_TRUE(f->FileMemo->toPlainText().isEmpty());

        QTest::keyClicks(f->DescMemo, "half typed");
        // Replies are taken in order: the first Escape gets No and the window stays open, the
        // second gets Yes and it closes. Escape works from both editors.
        std::vector<int> answers{pbNo, pbYes};
        asked.Answer = [&](const TPromptMessage& m) {
            EXPECT_EQ(m.Caption, "Close Form");
            EXPECT_EQ(m.Text, "Discard description changes?");
            EXPECT_EQ(m.Buttons, pbYes | pbNo);
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
        QTest::keyClick(f->DescMemo, Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible()) << "No keeps the window open";
        QTest::keyClick(f->FileMemo, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    // Cleared because the reply refers to answers, a local of the lambda that has finished.
    asked.Answer = nullptr;
    EXPECT_EQ(asked.Shown.size(), 2u);
    // IsNull shows that nothing was stored, not even an empty text.
    EXPECT_TRUE(static_cast<TFolderRec*>(tools->Data)->Description.IsNull());
}

TEST_F(DescAssistTest, TheEditorTakes4096CharactersAndThePlaceIsKept)
{
    // The clipboard holds 5000 characters, and the editor keeps only the first 4096.
    QApplication::clipboard()->setText(QString(5000, 'x'));
    int saved = 0;
    WithAssistant(disk, nullptr, [&](TDescAssistForm* f) {
        f->DescMemo->paste();
        EXPECT_EQ(f->DescMemo->toPlainText().size(), 4096);
        f->setGeometry(60, 70, 640, 560);
        QApplication::processEvents();
        // Splitter sizes are set after the geometry, since setGeometry can redistribute the panes.
        f->Splitter->setSizes({300, 150});
        QApplication::processEvents();
        saved = f->LowerPanel->height();
        f->OKBtn->click();
    });
    EXPECT_EQ(static_cast<TDiskRec*>(disk->Data)->Description.View(), std::string(4096, 'x'));
    int lower = 0;
    WithAssistant(disk, nullptr, [&](TDescAssistForm* f) {
        QApplication::processEvents();
        // The second opening must come back with the saved size and lower pane height, even though
        // it ends with Cancel.
        EXPECT_EQ(f->size(), QSize(640, 560));
        lower = f->LowerPanel->height();
        f->CancelBtn->click();
    });
    EXPECT_GT(saved, 0);
    EXPECT_EQ(lower, saved);
}

TEST_F(DescAssistTest, NothingIsStoredWhileASearchRuns)
{
    // While the catalog search flag is set, OK refuses with "Can't Update Data" and keeps the
    // window open. Clearing the flag lets the second OK store the text.
    std::atomic<bool>& running = workspace->Core().Catalogs().Search.Running;
    running = true;
    WithAssistant(disk, nullptr, [&](TDescAssistForm* f) {
        QTest::keyClicks(f->DescMemo, "typed while searching");
        f->OKBtn->click();
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(asked.Shown.size(), 1u);
        EXPECT_EQ(asked.Shown[0].Caption.toStdString(), "Can't Update Data");
        running = false;
        f->OKBtn->click();
    });
    EXPECT_EQ(static_cast<TDiskRec*>(disk->Data)->Description.View(), "typed while searching");
}

// A never-expanded folder's file described, the catalog saved, closed and opened again: the
// text is there, and the catalog differs in nothing else.
TEST_F(DescAssistTest, EditInANeverExpandedFolderSurvivesSaveAndReopen)
{
    const std::string file = ShowcaseFile();
    // Each disk's lines, without what moves when a disk is written again; the program keeps
    // its disks sorted by name, so they are compared disk by disk.
    auto dumpLines = [&] {
        TWorkspace scratch;
        const std::string dump = DumpCatalog(ReadCatalogFile(scratch.Tree(), file));
        static const std::regex descBytes("\tdescBytes=[0-9]+");
        std::vector<std::string> lines;
        lines.push_back(dump.substr(0, dump.find('\n')));
        for (const char* disk : {"Photos 2003", "Backup ZIP", "Drivers"})
            for (const std::string& line : DiskLines(dump, disk))
                lines.push_back(std::regex_replace(line, descBytes, ""));
        return lines;
    };
    const std::vector<std::string> before = dumpLines();
    form->OpenCatalogFiles({file}, false);
    TTreeNode* cat = form->Tree().Catalog(1);
    TTreeNode* music = Find(Find(cat, "Photos 2003"), "Music");
    ASSERT_TRUE(music);
    // The folder was never expanded, so its files are loaded before the third record is taken.
    LoadFiles(music); // as a found list showing the file does
    TFileRec* song = music->Data->Next->Next;
    ASSERT_EQ(song->Name(), "track02.ogg");
    WithAssistant(music, song, [](TDescAssistForm* f) {
        EXPECT_EQ(f->NameLabel->text(), "track02.ogg");
        QTest::keyClicks(f->DescMemo, "Second track");
        // Return in the editor is stored as CR LF, and the trailing spaces typed next are trimmed.
        QTest::keyClick(f->DescMemo, Qt::Key_Return);
        QTest::keyClicks(f->DescMemo, "of the album  ");
        f->OKBtn->click();
    });
    // The catalog is selected so that Save and Close act on it. Close then leaves only Shelf, and
    // no question is asked.
    form->SelectNode(cat);
    form->MenuSaveClick();
    form->MenuCloseClick();
    ASSERT_EQ(form->Tree().Count(), 1);
    EXPECT_TRUE(asked.Shown.empty());

    const std::vector<std::string> after = dumpLines();
    // Same count, so no line was added or lost. Exactly one line may differ.
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> changed;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed.push_back(after[i]);
    ASSERT_EQ(changed.size(), 1u);
    // The search for a tab starts at position 5, past the tab after "file", so the prefix runs up
    // to the tab that ends the path.
    EXPECT_EQ(changed[0].substr(0, changed[0].find('\t', 5)), "file\t\\Music\\track02.ogg");
    // The dump writes CR and LF as the escapes \x0d and \x0a.
    EXPECT_NE(changed[0].find("\tdescription=Second track\\x0d\\x0aof the album"),
              std::string::npos)
        << changed[0];

    form->OpenCatalogFiles({file}, false);
    // After the close, the reopened file is catalog 1 again.
    TTreeNode* reopened = Find(Find(form->Tree().Catalog(1), "Photos 2003"), "Music");
    LoadFiles(reopened);
    EXPECT_EQ(reopened->Data->Next->Next->Description.View(), "Second track\r\nof the album");
}

TEST_F(DescAssistTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    QDir().mkpath(folder);
    WithAssistant(disk, nullptr, [&](TDescAssistForm* f) {
        ASSERT_TRUE(f->Searched());
        f->DescMemo->setPlainText("Tools of the shelf\r\nwith the release notes");
        f->FilesCombo->setCurrentIndex(2);
        QApplication::processEvents();
        // The short waits let the combo change repaint before grab() takes the picture.
        QTest::qWait(50);
        f->grab().save(folder + "/description-assistant.png");
        f->FilesCombo->setCurrentIndex(0);
        QApplication::processEvents();
        QTest::qWait(50);
        f->grab().save(folder + "/description-assistant-zip.png");
        f->OKBtn->click();
    });
    // The last shot is taken with the medium gone, so the search button is shown enabled and the
    // file list empty.
    drives.Remove("usb");
    WithAssistant(disk, nullptr, [&](TDescAssistForm* f) {
        QApplication::processEvents();
        QTest::qWait(50);
        f->grab().save(folder + "/description-assistant-no-medium.png");
        f->OKBtn->click();
    });
}

} // namespace
