/*
 * A print-preview window that shows report pages one at a time while they are still being laid
 * out. TPreviewPageView paints one page of a TReportPages at a zoom percentage, centred on a dark
 * field, with scroll bars sized from the zoomed page. TPreviewForm::Run lays out pages one by one,
 * adds each to the page box and pumps events, so the user can browse, zoom or ask to close
 * meanwhile. A close asked for during layout is only recorded, and a 100 ms timer finishes it once
 * layout stops. After the last page, Run waits in a local event loop until the window is hidden or
 * destroyed.
 */
#include "gui/reports/PreviewForm.h"

#include "gui/reports/print/ReportPages.h"
#include "gui/common/ToolIcons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <cmath>

namespace quorvex
{

namespace
{

// The upper bound for every zoom path; TPreviewPageView::SetZoom also keeps zoom at 1% or more.
constexpr double MaxZoom = 300;
constexpr int PageGap = 10; // grey around the page

double EntryValue(const QString& entry)
{
    // "150%" gives 150. A text that is not a number gives 0.
    return QString(entry).remove(QLatin1Char('%')).toDouble();
}

QIcon Themed(const char* name, QStyle::StandardPixmap fallback)
{
    // Uses the theme icon where the platform has one, else the style's standard icon.
    return QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
}

} // namespace

// Must stay in ascending order: SyncZoomBox searches from the end for the largest entry not above
// the zoom, and StepZoom moves to the neighbouring entries.
const QStringList TPreviewForm::ZoomEntries = {"10%",  "20%",  "30%",  "40%",  "50%",  "60%",
                                               "70%",  "80%",  "90%",  "100%", "110%", "120%",
                                               "130%", "140%", "150%", "200%", "250%", "300%"};

TPreviewPageView::TPreviewPageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::CrossCursor);
}

void TPreviewPageView::SetPages(const TReportPages* pages)
{
    m_pages = pages;
    // New pages always start at page 1, and the scroll range is recomputed for their size.
    m_page = 1;
    UpdateScrollBars();
    viewport()->update();
}

void TPreviewPageView::SetPage(int page)
{
    m_page = page;
    viewport()->update();
}

void TPreviewPageView::SetZoom(double percent)
{
    // Keeps zoom in 1..300, so a request for 500 becomes 300.
    m_zoom = std::clamp(percent, 1.0, MaxZoom);
    UpdateScrollBars();
    viewport()->update();
}

QSize TPreviewPageView::PixelSize() const
{
    if (!m_pages) return {};
    const QSizeF size = m_pages->PageSize() * (m_zoom / 100.0);
    // Rounded up so the page rect never falls short: a width of 850 at 75% is 637.5, which becomes
    // 638.
    return QSize(qCeil(size.width()), qCeil(size.height()));
}

double TPreviewPageView::WholePageZoom() const
{
    if (!m_pages) return 100;
    const QSizeF page = m_pages->PageSize();
    const QSize room = viewport()->size() - QSize(2 * PageGap, 2 * PageGap);
    // Takes the smaller of the width and height ratios so the whole page fits. A 600 by 800 room
    // and an 850 by 1100 page give 0.706 and 0.727, so the zoom is 70.6%. Only the 1% floor
    // applies here; SetZoom applies the upper bound.
    return std::max(1.0,
                    std::min(room.width() / page.width(), room.height() / page.height()) * 100);
}

double TPreviewPageView::PageWidthZoom() const
{
    if (!m_pages) return 100;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // When the vertical bar is hidden, its width is still subtracted, so the result leaves the
    // same room whether or not the bar shows after zooming.
    const int room =
        viewport()->width() - 2 * PageGap - (verticalScrollBar()->isVisible() ? 0 : scrollBar);
    return std::clamp(room / m_pages->PageSize().width() * 100, 1.0, MaxZoom);
}

void TPreviewPageView::ScrollToTop()
{
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void TPreviewPageView::UpdateScrollBars()
{
    // The content is the zoomed page plus a gap on each side. Each range is how far the content
    // exceeds the viewport, and is 0 when it fits.
    const QSize page = PixelSize() + QSize(2 * PageGap, 2 * PageGap);
    const QSize room = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, page.width() - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(0, page.height() - room.height()));
    verticalScrollBar()->setPageStep(room.height());
    // A single step is 1/50 of the range and at least 1; HandleKey uses the same step for the
    // arrow keys.
    horizontalScrollBar()->setSingleStep(std::max(1, horizontalScrollBar()->maximum() / 50));
    verticalScrollBar()->setSingleStep(std::max(1, verticalScrollBar()->maximum() / 50));
}

void TPreviewPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TPreviewPageView::paintEvent(QPaintEvent*)
{
    if (!m_pages || m_page < 1 || m_page > m_pages->PageCount()) return;
    QPainter painter(viewport());
    const QSize size = PixelSize();
    // The page is centred when narrower than the viewport; otherwise it starts at the gap and
    // scrolls.
    const int left = std::max(PageGap, (viewport()->width() - size.width()) / 2);
    const QRect page(left - horizontalScrollBar()->value(), PageGap - verticalScrollBar()->value(),
                     size.width(), size.height());
    // Drop shadow offset by 3 pixels right and down.
    painter.fillRect(page.translated(3, 3), QColor(60, 60, 60));
    painter.fillRect(page, Qt::white);
    painter.setClipRect(page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The painter origin moves to the page's top-left and is scaled by the zoom. It is then
    // shifted by the printable rect's origin, converted from inches with UnitsPerInch, so
    // PaintPage draws relative to the printable area.
    painter.translate(page.topLeft());
    const double scale = m_zoom / 100.0;
    painter.scale(scale, scale);
    const QRectF paint = m_pages->Style().Page.paintRect(QPageLayout::Inch);
    painter.translate(paint.topLeft() * TReportPages::UnitsPerInch);
    m_pages->PaintPage(painter, m_page);
}

void TPreviewPageView::mousePressEvent(QMouseEvent* event)
{
    // A left click zooms in and a right click zooms out; other buttons do nothing.
    if (OnClickZoom && event->button() == Qt::LeftButton) OnClickZoom(true);
    if (OnClickZoom && event->button() == Qt::RightButton) OnClickZoom(false);
}

TPreviewForm::TPreviewForm(QWidget* parent) : QMainWindow(parent, Qt::Window)
{
    setWindowTitle("Print Preview");
    // The window is not deleted on close, so FinishClose can hide it and Run can be called again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* bar = addToolBar("Preview");
    bar->setMovable(false);
    auto add = [&](const QIcon& icon, const QString& text, auto slot) {
        QAction* action = bar->addAction(icon, text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    PrintAction = add(ToolIcon(tiReport), "Print", [this] {
        // Needs a handler, and the action is enabled only when layout has finished (see
        // UpdateStatus).
        if (OnPrint && PrintAction->isEnabled()) OnPrint();
    });
    PrintAction->setToolTip("Print Report");
    FirstAction = add(Themed("go-first", QStyle::SP_MediaSkipBackward), "Go to First Page",
                      [this] { GoToPage(1); });
    PriorAction = add(Themed("go-previous", QStyle::SP_ArrowLeft), "Previous Page",
                      [this] { GoToPage(CurrentPage() - 1); });
    PageBox = new QComboBox(bar);
    PageBox->setToolTip("Go to Page...");
    PageBox->setMinimumContentsLength(5);
    bar->addWidget(PageBox);
    // The box index is 0-based and pages are 1-based.
    connect(PageBox, &QComboBox::activated, this, [this](int index) { GoToPage(index + 1); });
    NextAction = add(Themed("go-next", QStyle::SP_ArrowRight), "Next Page",
                     [this] { GoToPage(CurrentPage() + 1); });
    LastAction = add(Themed("go-last", QStyle::SP_MediaSkipForward), "Go to Last Page",
                     [this] { GoToPage(m_pageCount); });
    bar->addSeparator();
    WholePageAction = add(Themed("zoom-fit-best", QStyle::SP_TitleBarMaxButton),
                          "Zoom to Whole Page", [this] { SetZoom(View->WholePageZoom()); });
    ActualSizeAction = add(Themed("zoom-original", QStyle::SP_TitleBarNormalButton), "Zoom to 100%",
                           [this] { SetZoom(100); });
    PageWidthAction = add(Themed("zoom-fit-width", QStyle::SP_ToolBarHorizontalExtensionButton),
                          "Zoom to Full Width", [this] { SetZoom(View->PageWidthZoom()); });
    ZoomBox = new QComboBox(bar);
    ZoomBox->setEditable(true);
    // Typed values are not added as entries; ApplyZoomText handles them.
    ZoomBox->setInsertPolicy(QComboBox::NoInsert);
    ZoomBox->addItems(ZoomEntries);
    ZoomBox->setToolTip("Custom Zoom");
    bar->addWidget(ZoomBox);
    connect(ZoomBox, &QComboBox::activated, this,
            [this](int index) { ApplyZoomText(ZoomBox->itemText(index)); });
    connect(ZoomBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { ApplyZoomText(ZoomBox->lineEdit()->text()); });
    // When typing is abandoned, the edit text goes back to the actual zoom.
    connect(ZoomBox->lineEdit(), &QLineEdit::editingFinished, this, [this] { SyncZoomBox(); });
    bar->addSeparator();
    FullScreenAction = add(Themed("view-fullscreen", QStyle::SP_TitleBarMaxButton), "Full Screen",
                           [this](bool on) { ToggleFullScreen(on); });
    FullScreenAction->setCheckable(true);
    CloseAction = add(Themed("window-close", QStyle::SP_DialogCloseButton), "Close Preview",
                      [this] { CloseOrRequest(); });

    View = new TPreviewPageView(this);
    View->OnClickZoom = [this](bool zoomIn) { StepZoom(zoomIn); };
    // Both the view and its viewport are filtered, so keys reach HandleKey whichever one has
    // focus.
    View->installEventFilter(this);
    View->viewport()->installEventFilter(this);
    setCentralWidget(View);

    TotalPanel = new QLabel(this);
    PagePanel = new QLabel(this);
    ProgressPanel = new QLabel(this);
    TotalPanel->setMinimumWidth(120);
    PagePanel->setMinimumWidth(90);
    statusBar()->addWidget(TotalPanel);
    statusBar()->addWidget(PagePanel);
    statusBar()->addWidget(ProgressPanel, 1);

    m_closeTimer = new QTimer(this);
    m_closeTimer->setInterval(100);
    // While a close request waits, this polls until layout stops and then finishes the close.
    connect(m_closeTimer, &QTimer::timeout, this, [this] {
        if (!ReportComplete()) return;
        m_closeTimer->stop();
        FinishClose();
    });
    setMinimumHeight(200);
    // The window stays wide enough to show the whole toolbar.
    setMinimumWidth(bar->sizeHint().width() + 15);
    Reset();
}

void TPreviewForm::Reset()
{
    PageBox->clear();
    m_pageCount = 0;
    // Selects the "100%" entry and matches the view to it.
    ZoomBox->setCurrentIndex(int(ZoomEntries.indexOf("100%")));
    ZoomBox->setEditText("100%");
    View->SetZoom(100);
    View->SetPage(1);
    UpdateStatus();
}

int TPreviewForm::CurrentPage() const
{
    return View->Page();
}

bool TPreviewForm::ReportComplete() const
{
    return !m_producing;
}

void TPreviewForm::Run(TReportPages& pages, const std::function<void()>& firstPage)
{
    m_pages = &pages;
    Reset();
    View->SetPages(&pages);
    m_closeRequest = false;
    m_closing = false;
    m_producing = true;
    bool first = true;
    // Pages already laid out beyond the count are announced first; only then is LayOutNextPage
    // asked for another. A close request stops the loop between pages.
    while (!m_closeRequest && (pages.PageCount() > m_pageCount || pages.LayOutNextPage())) {
        PageAvailable(m_pageCount + 1);
        if (first) {
            first = false;
            // The callback runs once the first page exists and before the window shows; it may
            // request a close.
            if (firstPage) firstPage();
            if (m_closeRequest) break;
            // The zoom is applied after showing, so the viewport already has its real size.
            showMaximized();
            SetZoom(100);
        }
        // Pumping events here is how clicks, keys and close requests act during layout.
        QCoreApplication::processEvents();
    }
    m_producing = false;
    UpdateStatus();
    // With no page at all, or a close already finishing, the window is hidden and Run returns
    // without waiting.
    if (first || m_closing) {
        FinishClose();
        return;
    }
    QEventLoop loop;
    // The wait ends when the window is destroyed or when FinishClose quits through m_loop.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    m_loop = &loop;
    // Waits only if the window is still showing.
    if (isVisible()) loop.exec();
    m_loop = nullptr;
}

void TPreviewForm::PageAvailable(int page)
{
    m_pageCount = page;
    PageBox->addItem(QString::number(page));
    UpdateStatus();
}

void TPreviewForm::UpdateStatus()
{
    const int current = CurrentPage();
    TotalPanel->setText("Total pages: " + QString::number(m_pageCount));
    PagePanel->setText("Page: " + QString::number(current));
    // The page box selection follows the current page.
    if (current >= 1 && current <= PageBox->count()) PageBox->setCurrentIndex(current - 1);
    // Printing is enabled only once there are pages and layout has finished.
    PrintAction->setEnabled(m_pageCount > 0 && ReportComplete());
    FirstAction->setEnabled(current > 1);
    PriorAction->setEnabled(current > 1);
    NextAction->setEnabled(current < m_pageCount);
    LastAction->setEnabled(current < m_pageCount);
}

void TPreviewForm::GoToPage(int page)
{
    if (page < 1 || page > m_pageCount) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressPanel->setText("Generating page " + QString::number(page));
    // With updates off, the page switch paints only once.
    View->setUpdatesEnabled(false);
    View->SetPage(page);
    View->setUpdatesEnabled(true);
    ProgressPanel->clear();
    QApplication::restoreOverrideCursor();
    UpdateStatus();
}

void TPreviewForm::SetZoom(double percent)
{
    // Scroll positions are reset on both sides of the zoom change, so the page starts at its
    // top-left at the new zoom.
    View->ScrollToTop();
    View->SetZoom(percent);
    View->ScrollToTop();
    SyncZoomBox();
}

void TPreviewForm::ApplyZoomText(const QString& typed)
{
    QString text = typed.trimmed();
    // An empty entry means the current zoom, rounded.
    if (text.isEmpty()) text = QString::number(qRound(View->Zoom()));
    if (text.endsWith(QLatin1Char('%'))) text.chop(1);
    bool number = false;
    // " 150 %" becomes "150" after trimming and the chop. Zero, negatives and non-numbers restore
    // the box; values above 300 are capped.
    const double value = text.trimmed().toDouble(&number);
    if (number && value > 0)
        SetZoom(std::min(value, MaxZoom));
    else
        SyncZoomBox();
}

void TPreviewForm::SyncZoomBox()
{
    const double zoom = View->Zoom();
    int index = 0;
    // Picks the largest entry not above the zoom: 175 gives "150%", and anything below 10 gives
    // index 0. The 1e-9 tolerance lets an exact zoom select its own entry.
    for (int i = int(ZoomEntries.size()) - 1; i >= 0; --i)
        if (EntryValue(ZoomEntries[i]) <= zoom + 1e-9) {
            index = i;
            break;
        }
    // Signals are blocked so these changes do not feed back. The edit shows the real zoom rounded,
    // so 70.6 shows "71%" while the list stays on "70%".
    const QSignalBlocker block(ZoomBox);
    ZoomBox->setCurrentIndex(index);
    ZoomBox->setEditText(QString::number(qRound(zoom)) + "%");
}

void TPreviewForm::StepZoom(bool zoomIn)
{
    // Steps from the entry SyncZoomBox selected: at 175%, zoom in goes to 200% and zoom out to
    // 140%.
    const int index = ZoomBox->currentIndex();
    if (zoomIn && index < ZoomBox->count() - 1)
        SetZoom(EntryValue(ZoomEntries[index + 1]));
    else if (!zoomIn && index > 0)
        SetZoom(EntryValue(ZoomEntries[index - 1]));
}

void TPreviewForm::ToggleFullScreen(bool on)
{
    setUpdatesEnabled(false);
    if (on) {
        statusBar()->hide();
        // The state and bounds are saved so leaving full screen can restore them.
        m_savedState = windowState();
        m_savedBounds = geometry();
        setWindowFlag(Qt::FramelessWindowHint, true);
        if (screen()) setGeometry(screen()->geometry());
        // Changing window flags hides a Qt window, so it has to be shown again.
        show();
    } else {
        setWindowFlag(Qt::FramelessWindowHint, false);
        statusBar()->show();
        setGeometry(m_savedBounds);
        setWindowState(m_savedState);
        show();
    }
    setUpdatesEnabled(true);
    UpdateStatus();
}

bool TPreviewForm::HandleKey(QKeyEvent* event)
{
    QScrollBar* v = View->verticalScrollBar();
    QScrollBar* h = View->horizontalScrollBar();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        CloseOrRequest();
        return true;
    case Qt::Key_PageUp:
        // Ctrl goes to the first page. Otherwise it scrolls up one screen, and at the top it moves
        // to the previous page and shows its bottom.
        if (ctrl)
            GoToPage(1);
        else if (v->value() > v->minimum())
            v->setValue(v->value() - View->viewport()->height());
        else if (CurrentPage() > 1) {
            GoToPage(CurrentPage() - 1);
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        // Mirrors Page Up: Ctrl goes to the last page, and at the bottom it moves to the next page
        // and shows its top.
        if (ctrl)
            GoToPage(m_pageCount);
        else if (v->value() < v->maximum())
            v->setValue(v->value() + View->viewport()->height());
        else if (CurrentPage() < m_pageCount) {
            GoToPage(CurrentPage() + 1);
            v->setValue(0);
        }
        return true;
    case Qt::Key_Home:
        v->setValue(0);
        return true;
    case Qt::Key_End:
        v->setValue(v->maximum());
        return true;
    case Qt::Key_Left:
        h->setValue(h->value() - std::max(1, h->maximum() / 50));
        return true;
    case Qt::Key_Right:
        h->setValue(h->value() + std::max(1, h->maximum() / 50));
        return true;
    case Qt::Key_Up:
        v->setValue(v->value() - std::max(1, v->maximum() / 50));
        return true;
    case Qt::Key_Down:
        v->setValue(v->value() + std::max(1, v->maximum() / 50));
        return true;
    case Qt::Key_P:
        // P with any modifier other than the keypad one is left unhandled.
        if (event->modifiers() & ~Qt::KeypadModifier) return false;
        PrintAction->trigger();
        return true;
    default:
        return false;
    }
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that HandleKey handles are consumed; all other events go to the default filter.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event))) return true;
    return QMainWindow::eventFilter(watched, event);
}

void TPreviewForm::CloseOrRequest()
{
    // Once layout is done the window closes at once. Otherwise the request stops Run's loop, and
    // the timer finishes the close.
    if (ReportComplete()) {
        FinishClose();
        return;
    }
    m_closeRequest = true;
    m_closeTimer->start();
}

void TPreviewForm::FinishClose()
{
    m_closing = true;
    m_closeTimer->stop();
    // Full screen is left first, so the frame and geometry are restored before hiding. The blocker
    // stops the action from toggling a second time.
    if (FullScreenAction->isChecked()) {
        const QSignalBlocker block(FullScreenAction);
        FullScreenAction->setChecked(false);
        ToggleFullScreen(false);
    }
    hide();
    // Ends Run's wait, if it is waiting.
    if (m_loop) m_loop->quit();
}

void TPreviewForm::closeEvent(QCloseEvent* event)
{
    // Only a close made after FinishClose is accepted. Any other close, such as the title-bar
    // button, goes through CloseOrRequest.
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    CloseOrRequest();
}

void TPreviewForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The zoom box follows the view's zoom on every resize.
    SyncZoomBox();
}

void TPreviewForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Showing the window again drops any stale close request left from a previous run.
    m_closeRequest = false;
    m_closeTimer->stop();
    SyncZoomBox();
}

} // namespace quorvex
