/*
 * Implements the wait window, the disk scan window and the helper that disables the other windows
 * while they show. TWindowDisabler records only the windows it turned off itself, so EnableAgain
 * restores exactly those. TWaitForm positions its label, bar and Cancel button by hand from fixed
 * sizes whenever Prepare chooses which parts appear, while TWaitUpdateForm arranges its labels,
 * counts and bars in a layout. Both pass Cancel clicks and Esc on to OnCancel when it is set, and
 * both centre themselves over the main window or, failing that, the screen.
 */
#include "gui/common/WaitForms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quorvex
{

void TWindowDisabler::DisableAllBut(QWidget* keep)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Windows that are already hidden or disabled are skipped, so EnableAgain never turns on a
        // window the program had disabled for its own reasons; keep is left enabled.
        if (w == keep || !w->isVisible() || !w->isEnabled()) continue;
        w->setEnabled(false);
        // A QPointer becomes null if the window is destroyed in the meantime, which EnableAgain
        // checks before touching it.
        m_disabled.emplace_back(w);
    }
}

void TWindowDisabler::EnableAgain()
{
    for (auto& w : m_disabled)
        if (w) w->setEnabled(true);
    m_disabled.clear();
}

static void CentreOver(QWidget* window, QWidget* over)
{
    // Falls back to the screen's available area when there is no main window or it is hidden; with
    // no screen either the rectangle is empty and the window is not moved.
    QRect area = over && over->isVisible()
                     ? over->frameGeometry()
                     : (window->screen() ? window->screen()->availableGeometry() : QRect());
    if (area.isEmpty()) return;
    // Example: over a main window spanning x 0 to 800, the centre is at 400, so a form 303 wide
    // gets its left edge at 400 - 151 = 249.
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

// A tool window without frame that stays on top: a small floating panel with no title bar above
// the program's windows.
TWaitForm::TWaitForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("WaitForm");
    m_panel = new QFrame(this);
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Sunken);
    m_panel->setLineWidth(2);
    WaitLabel = new QLabel(m_panel);
    WaitLabel->setAlignment(Qt::AlignCenter);
    WaitLabel->setWordWrap(true);
    ProgressBar = new QProgressBar(m_panel);
    ProgressBar->setRange(0, 100);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), m_panel);
    // When OnCancel is empty the click does nothing.
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        if (OnCancel) OnCancel();
    });
    // The full client size holds only until Prepare calls LayOut.
    setFixedSize(ClientWidth, ClientHeight);
}

// Meant to be called before each showing: it resets the bar to 0 and redoes the layout for the
// parts chosen.
void TWaitForm::Prepare(const QString& text, bool withProgress, bool withCancel)
{
    m_withProgress = withProgress;
    m_withCancel = withCancel;
    WaitLabel->setText(text);
    ProgressBar->setValue(0);
    LayOut();
}

void TWaitForm::LayOut()
{
    constexpr int buttonHeight = 25, barHeight = 16, margin = 12;
    // Without Cancel the window shrinks by the button's height plus a 4-pixel gap: 110 - 25 - 4 =
    // 81.
    const int height = m_withCancel ? ClientHeight : ClientHeight - buttonHeight - 4;
    setFixedSize(ClientWidth, height);
    m_panel->setGeometry(0, 0, ClientWidth, height);
    const int inner = ClientWidth - 2 * margin;
    // Parts are placed from the bottom up, Cancel first, then the bar, and the label takes
    // whatever remains above them.
    int bottom = height - margin;
    CancelBtn->setVisible(m_withCancel);
    if (m_withCancel) {
        // Example at full height: the 80-pixel button sits at x (303 - 80) / 2 = 111 and y 98 - 25
        // = 73, and bottom moves up to 98 - 33 = 65.
        CancelBtn->setGeometry((ClientWidth - 80) / 2, bottom - buttonHeight, 80, buttonHeight);
        bottom -= buttonHeight + 8;
    }
    ProgressBar->setVisible(m_withProgress);
    if (m_withProgress) {
        ProgressBar->setGeometry(margin, bottom - barHeight, inner, barHeight);
        bottom -= barHeight + 6;
    }
    // A label on its own spans the whole height, so its centred text sits in the middle of the
    // window.
    if (!m_withProgress && !m_withCancel)
        WaitLabel->setGeometry(margin, 0, inner, height);
    else
        WaitLabel->setGeometry(margin, 4, inner, bottom - 4);
}

void TWaitForm::SetText(const QString& text)
{
    WaitLabel->setText(text);
    // repaint draws at once instead of waiting for the event loop, so the new text appears even
    // while long work keeps the loop from running.
    WaitLabel->repaint();
}

void TWaitForm::SetBar(int percent)
{
    // Values outside 0 to 100 are clamped rather than rejected.
    ProgressBar->setValue(std::clamp(percent, 0, 100));
}

void TWaitForm::ShowOver(QWidget* mainWindow, bool recentre)
{
    if (recentre) CentreOver(this, mainWindow);
    show();
    raise();
}

void TWaitForm::keyPressEvent(QKeyEvent* event)
{
    // Esc cancels only while the Cancel button is shown and a handler is set; otherwise the key
    // gets the default handling.
    if (event->key() == Qt::Key_Escape && m_withCancel && OnCancel)
        OnCancel();
    else
        QWidget::keyPressEvent(event);
}

TWaitUpdateForm::TWaitUpdateForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("WaitUpdateForm");
    setFixedSize(ClientWidth, ClientHeight);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(2);
    // The panel fills the fixed-size window, and its layout arranges every other part.
    panel->setGeometry(rect());
    auto* layout = new QVBoxLayout(panel);
    TopLabel = new QLabel(QStringLiteral("Scanning disk, please wait..."), panel);
    QFont bold = TopLabel->font();
    bold.setBold(true);
    TopLabel->setFont(bold);
    TopLabel->setAlignment(Qt::AlignCenter);
    Animation = new QProgressBar(panel); // the busy indicator
    // A range of 0 to 0 turns the bar into a moving busy indicator with no value.
    Animation->setRange(0, 0);
    Animation->setTextVisible(false);
    Animation->setFixedHeight(10);
    BottomLabel = new QLabel(QStringLiteral("Reading folder:"), panel);
    DirLabel = new QLabel(panel);
    DescFoundLabel = new QLabel(panel);
    CountsLabel = new QLabel(panel);
    CountsLabel->setObjectName("CountsLabel");
    ProgressBar = new QProgressBar(panel);
    ProgressBar->setRange(0, 100);
    // The measured bar stays hidden until the caller shows it.
    ProgressBar->hide();
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), panel);
    connect(ButtonCancel, &QPushButton::clicked, this, [this] {
        if (OnCancel) OnCancel();
    });
    layout->addWidget(TopLabel);
    layout->setSpacing(3);
    layout->addWidget(Animation);
    layout->addWidget(BottomLabel);
    layout->addWidget(DirLabel);
    layout->addWidget(DescFoundLabel);
    layout->addWidget(CountsLabel);
    layout->addWidget(ProgressBar);
    layout->addWidget(ButtonCancel, 0, Qt::AlignHCenter);
}

void TWaitUpdateForm::SetLabels(const QString& top, const QString& bottom, const QString& dir)
{
    // A null string leaves a label as it is, while an empty but non-null string clears it.
    if (!top.isNull()) TopLabel->setText(top);
    if (!bottom.isNull()) BottomLabel->setText(bottom);
    m_dir = dir;
    // The full path is kept in m_dir; the label shows it shortened to the window width less 24
    // pixels.
    DirLabel->setText(ShortenedPath(dir, DirLabel->fontMetrics(), ClientWidth - 24));
}

void TWaitUpdateForm::SetBar(int percent)
{
    ProgressBar->setValue(std::clamp(percent, 0, 100));
}

void TWaitUpdateForm::SetBarBusy(bool busy)
{
    // Busy mode uses the same 0-to-0 range as Animation and hides the percent text, which would
    // mean nothing without a measure.
    ProgressBar->setRange(0, busy ? 0 : 100);
    ProgressBar->setTextVisible(!busy);
    // One moving bar is enough.
    Animation->setVisible(!busy);
}

void TWaitUpdateForm::SetCounts(const QString& text)
{
    CountsLabel->setText(text);
}

void TWaitUpdateForm::ShowOver(QWidget* mainWindow)
{
    // Unlike TWaitForm, this window is recentred every time it is shown.
    CentreOver(this, mainWindow);
    show();
    raise();
}

void TWaitUpdateForm::keyPressEvent(QKeyEvent* event)
{
    // Esc cancels whenever a handler is set, without the Cancel-visibility check of TWaitForm.
    if (event->key() == Qt::Key_Escape && OnCancel)
        OnCancel();
    else
        QWidget::keyPressEvent(event);
}

QString ShortenedPath(const QString& path, const QFontMetrics& metrics, int width)
{
    // A path that already fits is returned unchanged.
    if (metrics.horizontalAdvance(path) <= width) return path;
    // Paths reach this window in the system's form, stored ones with backslashes.
    const QChar separator = path.contains(u'/') ? u'/' : u'\\';
    QStringList parts = path.split(separator);
    // Leading parts are dropped one at a time behind "..." and the separator: "C:\a\b\c.txt"
    // becomes "...\a\b\c.txt", then "...\b\c.txt", then "...\c.txt", and the first that fits is
    // returned.
    while (parts.size() > 1) {
        parts.removeFirst();
        const QString candidate = "..." + QString(separator) + parts.join(separator);
        if (metrics.horizontalAdvance(candidate) <= width) return candidate;
    }
    // When even the last part with its prefix is too wide, Qt cuts the plain path at the left.
    return metrics.elidedText(path, Qt::ElideLeft, width);
}

} // namespace quorvex
