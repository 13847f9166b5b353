/*
 * Shows the core's progress calls on screen. Each override first updates TProgressState's own
 * record and then mirrors it on whichever window exists, so a call made while no window is up is
 * only recorded. The wait window is made on the first ShowWait and reused until CloseWait; each
 * ShowScan makes a new scan window, which CloseScan destroys. While either window is up the other
 * windows are disabled, and the busy cursor is pushed once on busy and popped once on not busy.
 */
#include "gui/desktop/GuiProgress.h"

#include "browser/ItemText.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace quorvex
{

TGuiProgress::TGuiProgress(QWidget* mainWindow) : m_main(mainWindow) {}

TGuiProgress::~TGuiProgress()
{
    // Undoes a busy cursor or window disabling that is still active if this object dies in the
    // middle of an operation.
    if (m_busyCursor) QApplication::restoreOverrideCursor();
    m_waitDisabled.EnableAgain();
    m_scanDisabled.EnableAgain();
}

void TGuiProgress::SetStatus(const QString& text, int mode)
{
    TProgressState::SetStatus(text, mode);
    const bool busy = mode & StatusBusy;
    // Qt stacks override cursors, so a cursor is pushed or popped only when the busy state
    // changes, which keeps every push paired with one pop.
    if (busy != m_busyCursor) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        m_busyCursor = busy;
    }
    // Mode 0 passes null, so the status bar goes back to its normal texts.
    if (StatusChanged) StatusChanged(mode ? &text : nullptr);
}

void TGuiProgress::ShowWait(const QString& text, bool withProgress, bool withCancel)
{
    TProgressState::ShowWait(text, withProgress, withCancel);
    if (!m_wait) {
        m_wait = std::make_unique<TWaitForm>();
        m_wait->OnCancel = [this] { CancelPressed(); };
    }
    m_wait->Prepare(text, withProgress, withCancel);
}

void TGuiProgress::ShowWaitWindow()
{
    if (!m_wait) return;
    // Read before the base call. When the program had hidden the window, it is shown again without
    // disabling the other windows a second time.
    const bool again = m_hiddenByProgram;
    TProgressState::ShowWaitWindow();
    m_wait->ShowOver(m_main, !again);
    if (!again) m_waitDisabled.DisableAllBut(m_wait.get());
    // Lets the window paint before the caller carries on with its work.
    QApplication::processEvents();
}

void TGuiProgress::SetWaitText(const QString& text)
{
    TProgressState::SetWaitText(text);
    if (m_wait) m_wait->SetText(text);
}

void TGuiProgress::Advance(double amount)
{
    TProgressState::Advance(amount);
    if (m_wait) m_wait->SetBar(m_bar);
}

void TGuiProgress::HideWait()
{
    TProgressState::HideWait();
    if (m_wait) m_wait->hide();
}

void TGuiProgress::CloseWait()
{
    TProgressState::CloseWait();
    if (!m_wait) return;
    // The windows are enabled before the form is destroyed, and then the main window gets the
    // focus back.
    m_waitDisabled.EnableAgain();
    m_wait.reset();
    if (m_main) m_main->activateWindow();
}

void TGuiProgress::CancelPressed()
{
    PressCancel();
    // After the cancel press, the window shows the wait text as the base state now records it.
    if (m_wait) m_wait->SetText(m_waitText);
}

void TGuiProgress::ShowScan()
{
    TProgressState::ShowScan();
    m_scan = std::make_unique<TWaitUpdateForm>();
    m_scan->SetBar(0);
    m_scan->OnCancel = [this] {
        // Aborting needs a confirmed Yes, and No is the default; with no prompt set, the cancel is
        // ignored.
        if (!m_prompt || m_prompt->Ask("Abort Disk Scan", "Do you really want to abort disk scan?",
                                       pbYes | pbNo, TPromptIcon::Question, pbNo) != pbYes)
            return;
        PressScanCancel();
    };
    m_scan->ShowOver(m_main);
    m_scanDisabled.DisableAllBut(m_scan.get());
}

void TGuiProgress::SetScanLabels(const QString& top, const QString& bottom, const QString& dir)
{
    TProgressState::SetScanLabels(top, bottom, dir);
    if (m_scan) m_scan->SetLabels(top, bottom, dir);
}

void TGuiProgress::SetScanDir(const QString& dir)
{
    TProgressState::SetScanDir(dir);
    if (m_scan) m_scan->SetLabels({}, {}, dir);
}

void TGuiProgress::SetScanDescFound(const QString& text)
{
    TProgressState::SetScanDescFound(text);
    if (m_scan) m_scan->DescFoundLabel->setText(text);
}

void TGuiProgress::ShowScanBar()
{
    TProgressState::ShowScanBar();
    if (m_scan) m_scan->ProgressBar->show();
}

void TGuiProgress::SetScanProgressMax(double max)
{
    TProgressState::SetScanProgressMax(max);
    // A maximum of 0 or below gives a busy bar with no known end.
    if (m_scan) m_scan->SetBarBusy(max <= 0);
}

void TGuiProgress::SetScanCounts(const TScanCounts& counts)
{
    TProgressState::SetScanCounts(counts);
    if (!m_scan) return;
    m_scan->SetCounts(QStringLiteral("Files: %1   Folders: %2   Size: %3")
                          .arg(ExactSize(counts.Files), ExactSize(counts.Folders),
                               FormatSize(double(counts.Bytes))));
}

void TGuiProgress::AdvanceScan(double amount)
{
    TProgressState::AdvanceScan(amount);
    if (m_scan) m_scan->SetBar(m_scanBar);
}

void TGuiProgress::CloseScan()
{
    TProgressState::CloseScan();
    if (!m_scan) return;
    m_scanDisabled.EnableAgain();
    m_scan.reset();
}

void TGuiProgress::ProcessEvents()
{
    QApplication::processEvents();
}

} // namespace quorvex
