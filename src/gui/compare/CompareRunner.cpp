/*
 * Runs the two compare commands from start to end and opens the results window when there is
 * something to show. Compare to Media takes its target from the current item, refuses while a
 * search runs, asks for confirmation, requests the medium and its folder, then compares under a
 * wait window. The wait window's cancel flag and stage texts reach the compare through
 * TCompareEvents. Compare Files to Catalog takes its request from a dialog and runs the check with
 * the browser window's painting suspended. Both turn an exception into a "Catalog error" message,
 * end silently on cancel, inform when there is nothing to show, and otherwise call ShowResults.
 */
#include "gui/compare/CompareRunner.h"

#include "gui/common/BrowserLink.h"
#include "gui/compare/CheckFilesForm.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/common/IconImages.h"
#include "gui/compare/WaitCompareForm.h"
#include "browser/IconList.h"
#include "compare/CheckFiles.h"
#include "compare/MediaCompare.h"
#include "platform/Drives.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "medium/RequestMedium.h"
#include "search/SearchGuard.h"

#include <QApplication>

#include <exception>
#include <memory>

namespace quorvex
{

namespace
{

void ShowResults(TGuiWorkspace& workspace, IBrowserLink& browser, TCompareResults& results,
                 const TCompareCommands& commands, const QIcon& icon, const QString& heading,
                 const TCompareRunHooks& hooks)
{
    // The results window is modal over the browser's window; the hook sees it fully built, with
    // its heading, just before exec blocks until the window closes.
    TCompareForm form(workspace, browser, results, commands, browser.Window());
    form.SetHeading(icon, heading);
    if (hooks.ResultsShown) hooks.ResultsShown(form);
    form.exec();
}

// Suspends the painting of a window while it lives.
class TPaintingSuspended
{
public:
    // A null window, or one whose updates are already off, is left alone, so a nested suspension
    // never turns updates back on too early.
    explicit TPaintingSuspended(QWidget* window) : m_window(window)
    {
        m_was = m_window && m_window->updatesEnabled();
        if (m_was) m_window->setUpdatesEnabled(false);
    }
    ~TPaintingSuspended()
    {
        // Only a window that this object turned off is turned back on.
        if (m_was) m_window->setUpdatesEnabled(true);
    }
    TPaintingSuspended(const TPaintingSuspended&) = delete;
    TPaintingSuspended& operator=(const TPaintingSuspended&) = delete;

private:
    QWidget* m_window;
    bool m_was = false;
};

} // namespace

void RunCompareToMedia(TGuiWorkspace& workspace, IBrowserLink& browser, const TCurrentItem& item,
                       const TCompareCommands& commands, const TCompareRunHooks& hooks)
{
    TWorkspace& core = workspace.Core();
    const TCompareTarget target = CompareTarget(item);
    // An empty compare target ends the command without any message.
    if (target.Empty()) return;
    if (RefuseWhileSearching(core.Catalogs(), TSearchBlocked::Compare)) return;
    if (core.Prompt().Ask(QStringLiteral("Compare to media"), CompareConfirmText(target),
                          pbOK | pbCancel, TPromptIcon::Question, pbOK) != pbOK)
        return;
    const TRequestedMedium medium = RequestMedium(core, target.Node, true, false);
    if (!medium.IsFound()) return;
    const std::string folder = MediumFolderOf(core.Drives(), medium.Drive, target.Node);
    if (folder.empty()) return;

    TCompareResults results(TCompareMode::Media);
    IProgress& progress = workspace.Progress();
    TCompareOutcome outcome = TCompareOutcome::Cancelled;
    QString error;
    {
        // The wait window is held by pointer so it can be destroyed inside this block; its
        // destructor enables the other windows again before any message box or the results window
        // appears.
        auto wait = std::make_unique<TWaitCompareForm>(results);
        progress.SetStatus(QStringLiteral("Comparing data in catalog to media, please wait"),
                           StatusBusy);
        wait->ShowOver(browser.Window());
        if (hooks.ProgressShown) hooks.ProgressShown(*wait);
        TCompareEvents events;
        events.StageChanged = [&wait](TCompareStage stage) {
            wait->SetText(CompareStageText(stage));
            wait->RefreshCounters();
        };
        // The compare calls this as it goes. Processing events here lets the 100 ms counter timer,
        // the Cancel button and Escape work while the compare runs on this thread, and false stops
        // the compare once cancelled.
        events.KeepGoing = [&wait] {
            QApplication::processEvents();
            return !wait->Cancelled();
        };
        // bad_alloc is caught before std::exception, which it derives from, so running out of
        // memory gets its own text; any other exception shows its what() text decoded from the
        // local 8-bit encoding.
        try {
            outcome = CompareToMedia(target.Node, folder, results, events);
        } catch (const std::bad_alloc&) {
            error = QStringLiteral("Not enough memory to compare.");
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        // The wait window closes and the status text and busy cursor are cleared on every path,
        // error or not, before the outcome is examined.
        wait.reset();
        progress.SetStatus({}, 0);
    }
    if (!error.isEmpty()) {
        core.Prompt().Inform(QStringLiteral("Catalog error"), error, TPromptIcon::Error);
        return;
    }
    // A cancelled compare ends without any message.
    if (outcome == TCompareOutcome::Cancelled) return;
    if (results.NoChanges()) {
        core.Prompt().Inform(QStringLiteral("No changes detected"), NoChangesText(target),
                             TPromptIcon::Information);
        return;
    }
    TIconImages& icons = workspace.Icons();
    // The results window's heading icon is the image the icon list gives the compared node.
    ShowResults(workspace, browser, results, commands,
                icons.Icon(ItemImage(target.Node->Data, icons.List())),
                CompareHeading(target, medium.Drive), hooks);
}

void RunCompareFiles(TGuiWorkspace& workspace, IBrowserLink& browser,
                     const TCompareCommands& commands, const TCompareRunHooks& hooks)
{
    TWorkspace& core = workspace.Core();
    if (RefuseWhileSearching(core.Catalogs(), TSearchBlocked::Compare)) return;
    TCheckFilesRequest request;
    QString folder;
    {
        // The dialog lives only in this block: its request and source folder are copied out, and
        // the dialog is gone before the check starts.
        TCheckFilesForm dialog(workspace, browser.SelectedNode(), browser.Window());
        if (hooks.DialogShown) hooks.DialogShown(dialog);
        if (dialog.exec() != QDialog::Accepted) return;
        request = dialog.Request();
        folder = dialog.SourceFolder();
    }
    TCompareResults results(TCompareMode::Files);
    TCheckOutcome outcome = TCheckOutcome::Cancelled;
    QString error;
    {
        // The browser window stops repainting while the check runs and starts again when this
        // block ends, also when the check throws.
        const TPaintingSuspended suspended(browser.Window());
        try {
            outcome = CheckFilesAgainstCatalog(workspace.Progress(), request, results);
        } catch (const std::bad_alloc&) {
            error = QStringLiteral("Not enough memory to compare.");
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
    }
    if (!error.isEmpty()) {
        core.Prompt().Inform(QStringLiteral("Catalog error"), error, TPromptIcon::Error);
        return;
    }
    if (outcome == TCheckOutcome::Cancelled) return;
    // When the check found no files at all, the user is told with the folder's name instead of
    // seeing an empty results window.
    if (results.Empty()) {
        core.Prompt().Inform(QStringLiteral("No files found"), NoFilesFoundText(folder),
                             TPromptIcon::Information);
        return;
    }
    ShowResults(workspace, browser, results, commands, workspace.Icons().Icon(siFolderClosed),
                CheckFilesHeading(folder), hooks);
}

} // namespace quorvex
