#pragma once
// The "Print Preview" window: a report's pages as the page renderer produces them, with paging,
// zoom, full screen and printing. Pages come one by one on the main thread; the window shows
// with the first and can be closed before the last.

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QRect>

#include <functional>

class QAction;
class QComboBox;
class QEventLoop;
class QLabel;
class QTimer;

namespace quorvex
{

class TReportPages;

// The page view: one page at a zoom, scrolled in both directions.
class TPreviewPageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TPreviewPageView(QWidget* parent = nullptr);
    void SetPages(const TReportPages* pages);
    void SetPage(int page);
    int Page() const { return m_page; }
    void SetZoom(double percent);
    double Zoom() const { return m_zoom; }
    double WholePageZoom() const;
    double PageWidthZoom() const;
    void ScrollToTop();

    // Left and right clicks on the page.
    std::function<void(bool zoomIn)> OnClickZoom;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSize PixelSize() const;
    void UpdateScrollBars();

    const TReportPages* m_pages = nullptr;
    int m_page = 1;
    double m_zoom = 100;
};

class TPreviewForm : public QMainWindow
{
    Q_OBJECT
public:
    static const QStringList ZoomEntries;

    explicit TPreviewForm(QWidget* parent = nullptr);

    // Empties the page box; page count 0, zoom 100 %, page 1.
    void Reset();
    // Produces the pages of the report, showing the window with the first, and returns when the
    // window is closed. firstPage runs once the first page is there (the wait window goes).
    void Run(TReportPages& pages, const std::function<void()>& firstPage = {});

    int PageCount() const { return m_pageCount; }
    int CurrentPage() const;
    bool ReportComplete() const;
    bool Producing() const { return m_producing; }

    void GoToPage(int page);
    void ApplyZoomText(const QString& text);
    void CloseOrRequest();

    // "Print": the report generator's print flow.
    std::function<void()> OnPrint;

    QAction* PrintAction = nullptr;
    QAction* FirstAction = nullptr;
    QAction* PriorAction = nullptr;
    QAction* NextAction = nullptr;
    QAction* LastAction = nullptr;
    QAction* WholePageAction = nullptr;
    QAction* ActualSizeAction = nullptr;
    QAction* PageWidthAction = nullptr;
    QAction* FullScreenAction = nullptr;
    QAction* CloseAction = nullptr;
    QComboBox* PageBox = nullptr;
    QComboBox* ZoomBox = nullptr;
    TPreviewPageView* View = nullptr;
    QLabel* TotalPanel = nullptr;
    QLabel* PagePanel = nullptr;
    QLabel* ProgressPanel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PageAvailable(int page);
    void UpdateStatus();
    void SetZoom(double percent);
    void SyncZoomBox();
    void StepZoom(bool zoomIn);
    void ToggleFullScreen(bool on);
    bool HandleKey(QKeyEvent* event);
    void FinishClose();

    TReportPages* m_pages = nullptr;
    int m_pageCount = 0;
    bool m_producing = false;
    bool m_closeRequest = false;
    bool m_closing = false;
    QTimer* m_closeTimer = nullptr;
    QEventLoop* m_loop = nullptr;
    Qt::WindowStates m_savedState;
    QRect m_savedBounds;
};

} // namespace quorvex
