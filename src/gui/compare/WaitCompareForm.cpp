/*
 * A frameless, always-on-top tool window shows the compare's current stage, four live counters
 * read from the results, and a Cancel button. ShowOver centres and shows it, disables every other
 * window and starts a 100 ms timer that rereads the counters; the timer fires only when the
 * compare lets events through. Cancel and Escape only set a flag, which the compare polls through
 * Cancelled. The destructor enables the other windows again.
 */
#include "gui/compare/WaitCompareForm.h"

#include "compare/CompareResults.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quorvex
{

TWaitCompareForm::TWaitCompareForm(const TCompareResults& results)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_results(results)
{
    setObjectName("WaitCompareForm");
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(2);
    TextLabel = new QLabel(panel);
    TextLabel->setAlignment(Qt::AlignCenter);
    TextLabel->setWordWrap(true);
    auto* counts = new QGridLayout;
    counts->setHorizontalSpacing(12);
    // The rows appear in this order, and RefreshCounters fills the counters in the same order.
    const char* captions[] = {"New Files:", "Changed Files:", "Deleted Files:", "Unchanged Files:"};
    for (int i = 0; i < 4; ++i) {
        counts->addWidget(new QLabel(QString::fromLatin1(captions[i])), i, 0);
        Counters[size_t(i)] = new QLabel(QStringLiteral("0"));
        Counters[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Counters[size_t(i)]->setMinimumWidth(70);
        counts->addWidget(Counters[size_t(i)], i, 1);
    }
    CancelBtn = new QPushButton(QStringLiteral("Cancel"));
    connect(CancelBtn, &QPushButton::clicked, this, &TWaitCompareForm::Cancel);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(14, 10, 14, 10);
    inner->addWidget(TextLabel);
    auto* countsRow = new QHBoxLayout;
    countsRow->addStretch();
    countsRow->addLayout(counts);
    countsRow->addStretch();
    inner->addLayout(countsRow);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(CancelBtn);
    buttonRow->addStretch();
    inner->addLayout(buttonRow);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    setFixedSize(303, 180);

    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &TWaitCompareForm::RefreshCounters);
}

TWaitCompareForm::~TWaitCompareForm()
{
    m_disabled.EnableAgain();
}

void TWaitCompareForm::SetText(const QString& text)
{
    TextLabel->setText(text);
    // repaint draws the text at once instead of waiting for the event loop, which the running
    // compare may not reach before its next stage.
    TextLabel->repaint();
}

void TWaitCompareForm::ShowOver(QWidget* mainWindow)
{
    // Centres over the visible main window's frame, otherwise over the screen's free area. For a
    // frame at (100,100) sized 1000x800 the centre is (599,499), so the 303x180 window moves to
    // (448,409).
    const QRect area = mainWindow && mainWindow->isVisible()
                           ? mainWindow->frameGeometry()
                           : (screen() ? screen()->availableGeometry() : QRect());
    if (!area.isEmpty()) move(area.center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    m_disabled.DisableAllBut(this);
    RefreshCounters();
    m_timer.start();
}

void TWaitCompareForm::RefreshCounters()
{
    // Each counter shows one result list: list 0 as new, 2 as changed, 3 as deleted and 1 as
    // unchanged. The deleted counter stays 0 until the deleted pass has started.
    const int counts[] = {m_results.Count(0), m_results.Count(2),
                          m_results.DeletedPassStarted ? m_results.Count(3) : 0,
                          m_results.Count(1)};
    for (size_t i = 0; i < Counters.size(); ++i)
        Counters[i]->setText(QLocale().toString(counts[i]));
}

void TWaitCompareForm::Cancel()
{
    // This only marks the request, which the compare sees the next time it asks Cancelled. The
    // button is disabled so it cannot be pressed twice.
    m_cancelled = true;
    CancelBtn->setEnabled(false);
    SetText(QStringLiteral("Canceled..."));
}

void TWaitCompareForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        Cancel();
    else
        QWidget::keyPressEvent(event);
}

} // namespace quorvex
