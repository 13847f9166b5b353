#pragma once
// A main window on its own settings file, with scripted message boxes and file dialogs, and
// catalog files written with the core's writer.

#include "gui/main/MainForm.h"
#include "catalog/CatalogWriter.h"
#include "catalog/TreeNode.h"
#include "catalog/WriteTarget.h"
#include "platform/FileDialogs.h"
#include "platform/Prompt.h"

#include "CatalogBuilder.h"
#include "RecordingShell.h"
#include "SampleCatalog.h"
#include "TempDir.h"
#include "gui/desktop/GuiWorkspace.h"
#include "ServiceSwitches.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvex::testing
{

// A catalog with archives, descriptions, categories and many kinds of files.
inline TTreeNode* BuildShowcaseCatalog(TCatalogTree& tree, const std::string& name = "Collection")
{
    TCatalogBuilder b(tree);
    TTreeNode* cat = b.Catalog(name, "Everything on my shelf");
    static_cast<TCatalogRec*>(cat->Data)->Categories = {{"Games", 1}, {"Music", 2}, {"Work", 3}};
    TTreeNode* cd = b.Disk(cat, "Photos 2003");
    auto* cdRec = static_cast<TDiskRec*>(cd->Data);
    cdRec->MediaType = 10;
    cdRec->Description.Assign("Holiday pictures and the travel diary");
    TTreeNode* zip = b.Disk(cat, "Backup ZIP");
    static_cast<TDiskRec*>(zip->Data)->MediaType = 14;
    static_cast<TDiskRec*>(zip->Data)->Description.Assign("Weekly backup of the work folder");
    TTreeNode* floppy = b.Disk(cat, "Drivers");
    static_cast<TDiskRec*>(floppy->Data)->MediaType = 7;
    static_cast<TDiskRec*>(floppy->Data)->TotalClusters = 2847;
    static_cast<TDiskRec*>(floppy->Data)->SectorsPerCluster = 1;
    static_cast<TDiskRec*>(floppy->Data)->FreeClusters = 120;

    TTreeNode* games = b.Folder(cd, "Games");
    static_cast<TFolderRec*>(games->Data)->CategoryByte = 1;
    static_cast<TFolderRec*>(games->Data)->Description.Assign("Old DOS games");
    TTreeNode* music = b.Folder(cd, "Music");
    static_cast<TFolderRec*>(music->Data)->Description.Assign("Ripped albums\r\nin MP3 and OGG");
    TTreeNode* arc = b.Folder(cd, "SOURCES.ZIP", ifArchive);
    static_cast<TFolderRec*>(arc->Data)->Description.Assign("Source code of the diary program");
    b.File(arc, "main.c", 12000, "Entry point");
    b.File(arc, "diary.h", 1800);
    b.File(arc, "Makefile", 640);
    TTreeNode* tools = b.Folder(cd, "TOOLS.LZH", ifArchive);
    b.File(tools, "unpack.exe", 34000);
    b.File(cd, "README.TXT", 2300, "Read this first");
    b.File(cd, "diary.doc", 48000, "Travel diary, day by day");
    b.File(cd, "beach.jpg", 1250000, "Sunset at the beach");
    b.File(cd, "harbour.png", 830000);
    b.File(cd, "SETUP.EXE", 120000, "Installs the photo viewer");
    b.File(cd, "photos.html", 5400,
           "Index page of all pictures with a rather long description that goes on "
           "past the seventy characters a list shows");
    TFileRec* song = b.File(music, "track01.mp3", 4200000, "Opening theme");
    song->CategoryByte = 2;
    b.File(music, "track02.ogg", 3900000);
    b.File(games, "doom.wad", 11000000, "Shareware episode");
    b.File(games, "GAME.BAT", 80);
    b.File(zip, "report.pdf", 340000, "Quarterly report");
    b.File(zip, "budget.xls", 52000);
    b.File(floppy, "driver.sys", 24000, "Network card driver");
    b.File(floppy, "install.exe", 60000);
    return cat;
}

inline void WriteCatalogFile(TTreeNode* cat, const std::string& path)
{
    TMemoryWriter out;
    WriteCatalog(cat, out);
    WriteFileBytes(path, out.Data());
}

inline bool WaitFor(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

class TMainFormTest : public ::testing::Test
{
protected:
    TTempDir dir;
    TScriptedPrompt prompt;
    TScriptedFileDialogs dialogs;
    // What the program's workspace is given: the prompt above, the machine's own drives and
    // the message for a medium request, each of which a test may turn elsewhere.
    TPromptSwitch promptLine{prompt};
    TDrivesSwitch drivesLine;
    TMediumPromptSwitch mediumLine{promptLine};
    // Nothing a test does opens a file or starts a program for real.
    TRecordingShell shell;
    std::unique_ptr<TGuiWorkspace> workspace;
    std::unique_ptr<TMainForm> form;

    void SetUp() override { NewForm(); }
    TOptions& Options() { return workspace->Options(); }
    void TearDown() override
    {
        if (form) {
            form->close();
            form.reset();
        }
        workspace.reset();
    }
    // The program started (again) on the test's settings file; at a size of the test's own
    // unless the window is to keep the bounds it restored.
    void NewForm(bool restoredBounds = false)
    {
        if (form) form->close();
        form.reset();
        workspace.reset();
        workspace =
            std::make_unique<TGuiWorkspace>(TServices{.Prompt = &promptLine,
                                                      .Drives = &drivesLine,
                                                      .FileDialogs = &dialogs,
                                                      .MediumPrompt = &mediumLine,
                                                      .Shell = &shell},
                                            QString::fromStdString(dir.Path("settings.ini")));
        form = std::make_unique<TMainForm>(*workspace);
        if (!restoredBounds) form->resize(1000, 640);
        form->show();
        QApplication::processEvents();
    }
    std::string ShowcaseFile(const std::string& name = "showcase.ctf")
    {
        TWorkspace scratchWorkspace;
        TCatalogTree& scratch = scratchWorkspace.Tree();
        WriteCatalogFile(BuildShowcaseCatalog(scratch), dir.Path(name));
        return dir.Path(name);
    }
    std::string SampleFile(const std::string& name)
    {
        TWorkspace scratchWorkspace;
        TCatalogTree& scratch = scratchWorkspace.Tree();
        WriteCatalogFile(BuildSampleCatalog(scratch), dir.Path(name));
        return dir.Path(name);
    }
    TTreeNode* Find(TTreeNode* parent, const std::string& text)
    {
        for (const auto& c : parent->Children())
            if (c->Text == text) return c.get();
        return nullptr;
    }
    std::vector<QString> ListNames() const
    {
        std::vector<QString> names;
        for (int r = 0; r < form->ListModel()->rowCount(); ++r)
            names.push_back(form->ListModel()
                                ->data(form->ListModel()->index(r, 0), Qt::DisplayRole)
                                .toString());
        return names;
    }
    QString Panel(int i) const { return form->StatusPanels[size_t(i)]->text(); }
};

// Presses OK (or Cancel) in the next modal dialog that shows up.
inline void AnswerNextDialog(const QString& text, bool accept = true)
{
    QTimer::singleShot(50, [text, accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (auto* edit = dialog->findChild<QLineEdit*>(); edit && !text.isNull())
            edit->setText(text);
        accept ? dialog->accept() : dialog->reject();
    });
}

// Runs act on the next modal window of type T once it is up; polls, because other event
// loops may run before that window's own.
// The folder QUORVEX_SCREENSHOTS names (made when missing), or empty: no pictures wanted.
inline QString ScreenshotFolder()
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (!folder.isEmpty()) QDir().mkpath(folder);
    return folder;
}

// A picture of w, once pending paints have run, as folder/name.png.
inline void Shoot(QWidget* w, const QString& folder, const QString& name)
{
    QApplication::processEvents();
    QTest::qWait(50);
    w->grab().save(folder + "/" + name + ".png");
}

template <typename T> void WhenModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(window);
    });
    timer->start();
}

// While it lives, runs act once on the next pop-up menu that is open (a menu opens inside its
// own event loop, so this polls). Opened() tells whether one came.
class TPopupWatch
{
public:
    explicit TPopupWatch(std::function<void(QMenu*)> act)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, act = std::move(act)] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) return;
            m_timer.stop();
            m_opened = true;
            act(menu);
        });
        m_timer.start();
    }
    bool Opened() const { return m_opened; }

private:
    QTimer m_timer;
    bool m_opened = false;
};

} // namespace quorvex::testing
