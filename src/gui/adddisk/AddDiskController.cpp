/*
 * Runs the main window's add/update disk flow. It keeps one dialog and one folder browser alive
 * between uses, and rebuilds the dialog only when the set of drives has changed. Once the dialog
 * is accepted, its choices become a scan job, which runs behind the progress window. Afterwards
 * the new or updated disk is selected and the scan's problems are reported. Showing and AskSerial
 * let a caller hook into the shown dialog and answer the serial-number question; LastOutcome holds
 * the last scan's result.
 */
#include "gui/adddisk/AddDiskController.h"

#include "gui/adddisk/AddDiskForm.h"
#include "gui/common/BrowseFolderForm.h"
#include "gui/adddisk/DiskSelectForm.h"
#include "gui/desktop/GuiProgress.h"
#include "gui/common/BrowserLink.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/common/WaitForms.h"
#include "adddisk/ScanReports.h"
#include "catalog/TreeNode.h"
#include "config/Options.h"
#include "platform/Prompt.h"
#include "scan/DiskScanJob.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace quorvex
{

TAddDiskController::TAddDiskController(TGuiWorkspace& workspace, IBrowserLink& browser)
    : m_workspace(workspace), m_browserLink(browser)
{
}
TAddDiskController::~TAddDiskController() = default;

TBrowseFolderForm& TAddDiskController::Browser()
{
    // The browser is created on first use and then kept, so every rebuilt dialog gets the same
    // instance.
    if (!m_browser)
        m_browser = std::make_unique<TBrowseFolderForm>(m_workspace.Core(), m_browserLink.Window());
    return *m_browser;
}

void TAddDiskController::Run(TAddDiskMode mode, TTreeNode* replacedDisk)
{
    if (!m_form || m_form->DrivesChanged()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // A new set of drives is no reason to close the options panel the user left open.
        const bool advanced = m_form && m_form->AdvancedBtn->isChecked();
        m_form.reset();
        m_form = std::make_unique<TAddDiskForm>(m_workspace.Core(), m_workspace.Icons(), Browser(),
                                                m_browserLink.Window());
        m_form->AdvancedBtn->setChecked(advanced);
        m_form->HelpRequested = [this](int context) { m_browserLink.ShowHelpContext(context); };
        m_form->BrowserLink = &m_browserLink;
        QApplication::restoreOverrideCursor();
    }
    TAddDiskForm& form = *m_form;
    form.Prepare(mode, replacedDisk, m_browserLink.SelectedNode());
    if (Showing) Showing(form);
    // Cancelling, or accepting with no catalog in the list, ends the flow with nothing scanned and
    // LastOutcome unchanged.
    if (form.exec() != QDialog::Accepted || !form.TargetCatalog()) return;

    const TAddDiskState& state = form.State();
    // Unless a caller has supplied its own answer, the question is a modal dialog parented to the
    // main window.
    TAskSerial ask = AskSerial ? AskSerial : [this] {
        TSerialAskForm serial(m_browserLink.Window());
        serial.exec();
        return serial.Answer();
    };
    TDiskScanJob job;
    job.Request.Catalog = form.TargetCatalog();
    job.Request.Drive = form.SelectedButton()->Drive;
    job.Request.VirtualRoot = form.SelectedButton()->VirtualRoot;
    job.Request.OldDisk = state.ReplacedDisk;
    job.Request.ChangeSerial = DecideSerialChange(state, m_workspace.Options(), ask);
    job.Options = ScanOptionsOf(state.Switches, m_workspace.Options(), state.Mode);
    job.Options.DiskName = form.DiskName->text().trimmed().toStdString();

    TGuiProgress* progress = &m_workspace.Progress();
    progress->ShowScan();
    if (progress->ScanForm()) progress->ScanForm()->ProgressBar->hide();
    // Lets the scan window paint before the scan runs synchronously on this thread.
    QApplication::processEvents();
    TTreeNode* catalog = job.Request.Catalog;
    // The disk count and the old disk's position are taken before the scan, because the scan
    // changes the catalog's children.
    const int catalogDisks = catalog ? catalog->Count() : 0;
    const int oldPlace = job.Request.OldDisk ? job.Request.OldDisk->Index() : -1;
    const TScanResult result = RunDiskScan(m_workspace.Core(), job);
    LastOutcome = result.Outcome;
    // The main window is refreshed whatever the outcome, even before the failure report.
    m_browserLink.RefreshCommands();
    m_browserLink.RefreshStatus();
    progress->CloseScan();
    if (result.Outcome == TScanOutcome::Failed) {
        ReportScanFailure(m_workspace.Core().Prompt());
        return;
    }
    // Only a finished scan selects a disk and reports problems. For example, a catalog of 3 disks
    // that now has 4 selects child 3, the new last one. An update of the disk at place 2 selects
    // child 2, clamped to the last child if the catalog is now shorter.
    if (result.Outcome != TScanOutcome::Finished) return;
    // A new Disk is the catalog's last child; an updated one took the old one's place.
    if (catalog && catalog->Count() > 0 && (job.Request.OldDisk || catalog->Count() > catalogDisks))
        m_browserLink.SelectNode(catalog->Child(
            oldPlace >= 0 ? std::min(oldPlace, catalog->Count() - 1) : catalog->Count() - 1));
    ReportUnreadableFolders(m_workspace.Core().Prompt(), result.UnreadableFolders);
    ReportGoneFolders(m_workspace.Core().Prompt(), result.GoneFolders);
    ReportDamagedArchives(m_workspace.Core().Prompt(), result.DamagedArchives);
}

} // namespace quorvex
