/*
 * Shows a running copy. TCopyToForm builds a TCopyJob from the entries and passes itself as the
 * job's view. The job then drives the window through the ICopyView calls, which update the medium,
 * status, progress bar, totals and animation and ask the missing and overwrite questions. The copy
 * starts once, from the first showEvent; until Finished marks the end, Cancel, Escape or closing
 * the window only ask the job to cancel. After a completed copy, Cancel becomes OK and closes the
 * dialog, while an aborted copy closes it at once. TCopyAnimation draws two folder icons and pages
 * travelling between them on a timer.
 */
#include "gui/retrieve/CopyToForm.h"

#include "gui/retrieve/CopyAskForms.h"
#include "gui/desktop/GuiWorkspace.h"

#include "browser/ItemText.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

// With the 50 ms timer interval, one trip of a page takes 24 steps, which is 1.2 seconds.
constexpr int AnimationSteps = 24;
constexpr int IconSize = 32;

} // namespace

TCopyAnimation::TCopyAnimation(bool severalFiles, QWidget* parent)
    : QWidget(parent), m_timer(new QTimer(this)), m_several(severalFiles)
{
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // The step wraps at AnimationSteps, so the pages loop.
        m_step = (m_step + 1) % AnimationSteps;
        update();
    });
}

void TCopyAnimation::SetRunning(bool running)
{
    // A call that repeats the current state returns early, so the timer is not restarted and no
    // repaint is queued.
    if (running == m_timer->isActive()) return;
    if (running)
        m_timer->start();
    else
        m_timer->stop();
    update();
}

bool TCopyAnimation::Running() const
{
    return m_timer->isActive();
}

QSize TCopyAnimation::sizeHint() const
{
    // Eight icons wide and one icon plus 28 pixels high, that is 256 by 60, leaving room for the
    // arc above the folders.
    return {IconSize * 8, IconSize + 28};
}

void TCopyAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon page = style()->standardIcon(QStyle::SP_FileIcon);
    const int top = height() - IconSize - 4; // room above for the pages' arc
    const int left = 8;
    const int right = width() - IconSize - 8;
    folder.paint(&painter, left, top, IconSize, IconSize);
    folder.paint(&painter, right, top, IconSize, IconSize);
    // A stopped animation shows only the two folders.
    if (!m_timer->isActive()) return;
    const int pages = m_several ? 3 : 1;
    const int span = right - left - IconSize;
    for (int i = 0; i < pages; ++i) {
        // Pages are spaced evenly along the path. With three pages each one is 8 steps behind the
        // previous, so at step 0 they sit at steps 0, 8 and 16.
        const int step = (m_step + i * AnimationSteps / pages) % AnimationSteps;
        const double t = double(step) / AnimationSteps;
        // Example at 256 pixels wide: right is 216 and span is 176, so at t = 0.5 a page is drawn
        // at x = 8 + 16 + 88 = 112. The height term is zero at t = 0 and t = 1 and peaks at t =
        // 0.5, lifting the page 20 pixels above top.
        const int x = left + IconSize / 2 + int(span * t);
        // An arc from one folder to the other.
        const int y = top - int(20 * (1 - (2 * t - 1) * (2 * t - 1)));
        // Pages are drawn at three quarters of the folder icon size, 24 pixels.
        page.paint(&painter, x, y, IconSize * 3 / 4, IconSize * 3 / 4);
    }
}

TCopyToForm::TCopyToForm(TGuiWorkspace& workspace, std::vector<TCopyEntry> entries,
                         const QString& destination, TCopyOptions options, QWidget* parent)
    : QDialog(parent), m_workspace(workspace)
{
    setObjectName("CopyToForm");
    setWindowTitle("Copy To...");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // This is read before entries is moved into the job.
    const bool several = entries.size() > 1;
    // The form is passed to the job as its view and owns the job through m_job.
    m_job = std::make_unique<TCopyJob>(workspace.Core(), *this, std::move(entries), destination,
                                       options);

    Animation = new TCopyAnimation(several);
    MediaCaption = new QLabel("Current Media:");
    MediaLabel = new QLabel;
    DestCaption = new QLabel("Destination:");
    DestLabel = new QLabel(destination);
    StatusLabel = new QLabel;
    StatusLabel->setMinimumWidth(360);
    CopiedCaption = new QLabel("Total copied:");
    CopiedLabel = new QLabel;
    ProgressBar = new QProgressBar;
    ProgressBar->setTextVisible(false);
    CancelBtn = new QPushButton("&Cancel");
    connect(CancelBtn, &QPushButton::clicked, this, &TCopyToForm::CancelClick);

    auto* grid = new QGridLayout;
    grid->addWidget(MediaCaption, 0, 0);
    grid->addWidget(MediaLabel, 0, 1);
    grid->addWidget(DestCaption, 1, 0);
    grid->addWidget(DestLabel, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* totals = new QHBoxLayout;
    totals->addWidget(CopiedCaption);
    totals->addWidget(CopiedLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Animation);
    layout->addLayout(grid);
    layout->addWidget(StatusLabel);
    layout->addWidget(ProgressBar);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

TCopyToForm::~TCopyToForm() = default;

void TCopyToForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent can run again when the window is hidden and shown again; m_started keeps the copy
    // from running twice.
    if (m_started) return;
    m_started = true;
    // A zero-delay timer lets showEvent return and the window appear before Run begins.
    QTimer::singleShot(0, this, [this] { m_job->Run(); });
}

void TCopyToForm::CancelClick()
{
    // Once the copy has ended, the button reads OK and closes the dialog.
    if (m_ended) {
        accept();
        return;
    }
    m_job->CancelPressed();
}

void TCopyToForm::reject()
{
    // Escape and the window's close button land here. Before the end they do not close the window,
    // and before the copy has started they are ignored.
    if (m_ended) {
        QDialog::reject();
        return;
    }
    // Closing the window while copying is Cancel.
    if (m_started) m_job->CancelPressed();
}

void TCopyToForm::ShowMedium(const QString& diskName)
{
    MediaLabel->setText(diskName);
}

void TCopyToForm::ShowStatus(const QString& text)
{
    m_status = text;
    // The status is elided in the middle to the label's current width, so both the start and the
    // end of a long path stay visible.
    StatusLabel->setText(
        StatusLabel->fontMetrics().elidedText(text, Qt::ElideMiddle, StatusLabel->width()));
}

void TCopyToForm::ShowCopied(int64_t files, int64_t bytes)
{
    // Example: a count of 1 reads "1 file" and any other count uses "files". The size text in
    // brackets follows the formatted-sizes option.
    CopiedLabel->setText(QString::number(files) + (files == 1 ? " file" : " files") + " (" +
                         ListSizeText(bytes, m_workspace.Options().FormattedSizesCheck()) + ")");
}

void TCopyToForm::ShowProgress(int64_t doneKiB, int64_t totalKiB)
{
    // The bar counts in units that fit its integer range.
    int64_t scale = 1;
    // Example: a total of 5,000,000 KiB doubles the scale up to 8, giving a range of 625,000.
    while (totalKiB / scale > 1000000)
        scale *= 2;
    // The maximum is at least 1 because a 0 to 0 range would show Qt's busy indicator. The done
    // value is capped at the total so the bar cannot overshoot.
    ProgressBar->setRange(0, int(std::max<int64_t>(1, totalKiB / scale)));
    ProgressBar->setValue(int(std::min(doneKiB, totalKiB) / scale));
}

void TCopyToForm::SetAnimation(bool running)
{
    Animation->SetRunning(running);
}

bool TCopyToForm::ContinueWithoutMissing(const QStringList& missing)
{
    return TCopyMissingForm::AskContinue(missing, this);
}

TOverwriteReply TCopyToForm::AskOverwrite(const TOverwriteItem& existing, bool folder,
                                          const TOverwriteItem& incoming)
{
    return TOverwriteAskForm::Ask(existing, folder, incoming, this);
}

void TCopyToForm::ProcessEvents()
{
    // Runs pending events whenever the job calls it, so repaints and Cancel clicks are handled
    // while the copy runs.
    QApplication::processEvents();
}

void TCopyToForm::Finished(const QString& message, bool aborted)
{
    m_ended = true;
    if (aborted) {
        // An aborted copy closes the dialog at once with a rejected result.
        QDialog::reject();
        return;
    }
    // After a successful copy the medium and destination rows are hidden, the status shows the
    // final message, and the button becomes OK, which CancelClick then treats as closing.
    for (QWidget* w : {static_cast<QWidget*>(MediaCaption), static_cast<QWidget*>(MediaLabel),
                       static_cast<QWidget*>(DestCaption), static_cast<QWidget*>(DestLabel)})
        w->hide();
    StatusLabel->setText(message);
    CancelBtn->setText("&OK");
    CancelBtn->setFocus();
}

} // namespace quorvex
