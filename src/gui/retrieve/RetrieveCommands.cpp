/*
 * Connects the retrieve commands to the GUI. Each command resolves the current item or the
 * selection and calls the core routine for it, handing over TRetrieveWindows callbacks that open
 * the folder browser and the internal viewer as modal dialogs over Parent(). Copy To runs its own
 * flow: it filters the selection, asks for a target folder with option boxes, remembers the
 * choices, builds the copy list and runs the copy window. CommandHandler maps main window commands
 * to lambdas over these methods. Those lambdas and the window callbacks capture this, so the
 * object must outlive everything it hands out.
 */
#include "gui/retrieve/RetrieveCommands.h"

#include "gui/common/DialogOwner.h"
#include "gui/common/BrowseFolderForm.h"
#include "gui/common/BrowserLink.h"
#include "gui/retrieve/CopyToForm.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/retrieve/ViewerForm.h"

#include "browser/CommandStates.h"
#include "catalog/ItemRoutines.h"
#include "fileops/FolderOps.h"
#include "retrieve/CopyList.h"
#include "retrieve/ExtractTo.h"
#include "retrieve/ItemPlace.h"
#include "retrieve/TargetFolder.h"

#include <QCheckBox>
#include <QDir>

namespace quorvex
{

namespace
{

// The settings key under which the Copy To check boxes are loaded and saved.
constexpr char CopyToChecks[] = "CopyTo";
// Sets the low three bits, one for each box, matching bit i for box i as the folder browser's
// check bits use them.
constexpr uint32_t AllChecks = 7;

} // namespace

TRetrieveCommands::TRetrieveCommands(TGuiWorkspace& workspace, IBrowserLink& browser,
                                     QWidget* dialogParent)
    : m_workspace(workspace), m_browser(browser), m_parent(dialogParent)
{
}

QWidget* TRetrieveCommands::Parent() const
{
    // With no dialog parent given, dialogs show over the owner of the browser's window.
    return m_parent ? m_parent : DialogOwner(m_browser.Window());
}

TRetrieveWindows TRetrieveCommands::Windows()
{
    TRetrieveWindows windows;
    windows.ChooseFolder = [this](const TFolderRequest& request) -> std::optional<TChosenFolder> {
        TBrowseFolderForm browser(m_workspace.Core(), Parent());
        browser.setWindowTitle(request.Caption);
        // Requests with more labels than the browser holds are cut to MaxBrowseChecks. Box i shows
        // label i and starts ticked when bit i of CheckBits is set.
        const int count = std::min<int>(int(request.Checks.size()), MaxBrowseChecks);
        browser.SetCheckCount(count);
        for (int i = 0; i < count; ++i) {
            browser.CheckBoxes[size_t(i)]->setText(request.Checks[i]);
            browser.CheckBoxes[size_t(i)]->setChecked(request.CheckBits & (1u << i));
        }
        browser.SetFolder(request.StartFolder);
        // Cancelling, or accepting with no folder, yields nullopt.
        if (browser.exec() != QDialog::Accepted || browser.Folder().isEmpty()) return std::nullopt;
        TChosenFolder chosen{browser.Folder(), 0};
        // The returned bits are rebuilt from the boxes, so a cleared box clears its bit. Example:
        // boxes 0 and 2 ticked give 5.
        for (int i = 0; i < count; ++i)
            if (browser.CheckBoxes[size_t(i)]->isChecked()) chosen.CheckBits |= 1u << i;
        return chosen;
    };
    windows.ShowInViewer = [this](const QString& path) {
        TViewerForm viewer(m_workspace, &m_browser, Parent());
        // If the viewer cannot open the file, this returns false and shows nothing. Otherwise the
        // ViewerShown hook sees the viewer first, and the call blocks until the viewer closes.
        if (!viewer.Open(path)) return false;
        if (ViewerShown) ViewerShown(viewer);
        viewer.exec();
        return true;
    };
    return windows;
}

void TRetrieveCommands::OpenInFileManager(TTreeNode* node, TFileRec* file)
{
    quorvex::OpenInFileManager(m_workspace.Core(), {node, file});
}

void TRetrieveCommands::LaunchFile(TTreeNode* node, TFileRec* file)
{
    quorvex::LaunchFile(m_workspace.Core(), {node, file}, Windows());
}

void TRetrieveCommands::ViewFile(TTreeNode* node, TFileRec* file)
{
    quorvex::ViewFile(m_workspace.Core(), {node, file}, Windows());
}

void TRetrieveCommands::OpenInFileManager(TItemRec* rec)
{
    // CurrentOf turns the list record into the node and file pair that the overloads above take.
    const TCurrentItem item = CurrentOf(rec);
    OpenInFileManager(item.Node, item.File);
}

void TRetrieveCommands::LaunchFile(TItemRec* rec)
{
    const TCurrentItem item = CurrentOf(rec);
    LaunchFile(item.Node, item.File);
}

void TRetrieveCommands::ViewFile(TItemRec* rec)
{
    const TCurrentItem item = CurrentOf(rec);
    ViewFile(item.Node, item.File);
}

void TRetrieveCommands::CopyTo(const std::vector<TItemRec*>& items, const QString& startFolder)
{
    std::vector<TItemRec*> taken;
    for (TItemRec* rec : items)
        if (ItemIs(rec, ikFile) || ItemIs(rec, ikFolder)) taken.push_back(rec);
    if (taken.empty()) return;

    TBrowseFolderForm browser(m_workspace.Core(), Parent());
    browser.setWindowTitle(CopyCaption(taken));
    // The third box, for sub-folders, is offered only when the selection holds a folder.
    const int count = SelectionHoldsFolder(taken) ? 3 : 2;
    browser.SetCheckCount(count);
    browser.CheckBoxes[0]->setText("Ask to overwrite existing files or folders");
    browser.CheckBoxes[1]->setText("Report selected items that are missing on the media");
    browser.CheckBoxes[2]->setText("Copy all sub-folders, if available");
    // The boxes are loaded from the CopyToChecks key here and saved back to it only after the
    // dialog is accepted.
    browser.LoadChecks(CopyToChecks, AllChecks);
    // An empty start folder means the proposed target folder from the options.
    browser.SetFolder(startFolder.isEmpty() ? ProposedTargetFolder(m_workspace.Core().Options())
                                            : startFolder);
    // Cancelling, or choosing an empty folder, leaves the saved boxes and the remembered folder
    // untouched.
    if (browser.exec() != QDialog::Accepted || browser.Folder().isEmpty()) return;
    browser.SaveChecks(CopyToChecks);
    RememberTargetFolder(m_workspace.Core().Options(), browser.Folder());

    TCopyOptions options;
    // Example: a selection of files only gives a count of 2, so CopySubfolders is true whatever
    // the unshown third box holds. With a folder selected, the third box decides.
    options.AskOverwrite = browser.CheckBoxes[0]->isChecked();
    options.ReportMissing = browser.CheckBoxes[1]->isChecked();
    // Without the box the sub-folders go along (a folder is copied whole).
    options.CopySubfolders = count < 3 || browser.CheckBoxes[2]->isChecked();
    // The copy list is built with the sub-folder choice, and the copy window runs modally until it
    // is closed.
    TCopyToForm form(m_workspace, BuildCopyList(taken, options.CopySubfolders), browser.Folder(),
                     options, Parent());
    form.exec();
}

TCommandHandler TRetrieveCommands::CommandHandler(TMainCommand command)
{
    const auto items = [](const TCurrentItem& current, const std::vector<TItemRec*>& selection) {
        // The selection wins. Without one, the current item's record is used; without that, the
        // list is empty, and CopyTo returns on it at once.
        if (!selection.empty()) return selection;
        TItemRec* rec = RecordOf(current);
        return rec ? std::vector<TItemRec*>{rec} : std::vector<TItemRec*>();
    };
    switch (command) {
    case mcOpenInFileManager:
        return [this](const TCurrentItem& c, const std::vector<TItemRec*>&) {
            OpenInFileManager(c.Node, c.File);
        };
    case mcViewFile:
        return [this](const TCurrentItem& c, const std::vector<TItemRec*>&) {
            ViewFile(c.Node, c.File);
        };
    case mcLaunchFile:
        return [this](const TCurrentItem& c, const std::vector<TItemRec*>&) {
            LaunchFile(c.Node, c.File);
        };
    case mcCopyTo:
        return [this, items](const TCurrentItem& c, const std::vector<TItemRec*>& selection) {
            CopyTo(items(c, selection));
        };
    case mcExtractTo:
        return [this, items](const TCurrentItem& c, const std::vector<TItemRec*>& selection) {
            ExtractTo(items(c, selection));
        };
    // Any other command gets an empty handler.
    default:
        return {};
    }
}

void TRetrieveCommands::ExtractTo(const std::vector<TItemRec*>& items)
{
    // The core routine receives the same window callbacks that View File and Launch File pass.
    quorvex::ExtractTo(m_workspace.Core(), items, Windows());
}

} // namespace quorvex
