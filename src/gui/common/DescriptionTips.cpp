/*
 * Shows item descriptions as tooltips over attached item views on its own timing, and gives every
 * other tooltip in the application a fixed timing. TDescriptionTips filters the viewports' events:
 * a mouse move onto a new item restarts a single-shot wait whose length comes from the browser
 * options. The timeout shows the model's tooltip text as HTML in the description font, and
 * leaving, clicking or scrolling hides it. Whether a tip is showing, or when the last one was
 * hidden, decides if the next wait is the shorter one.
 */
#include "gui/common/DescriptionTips.h"

#include "browser/BrowserOptions.h"
#include "config/Options.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QProxyStyle>
#include <QDateTime>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <climits>

namespace quorvex
{

namespace
{

// Moving on to the next item within this time after a tip counts as a short pause.
constexpr qint64 ShortPauseWindowMs = 1000;

// The toolkit's tip wake-up delay, for ordinary tooltips.
class TTipDelayStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay) return TDescriptionTips::OrdinaryWaitMs;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Ordinary tooltips hide after a fixed time instead of one that grows with the text.
class TOrdinaryTipFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Widgets with no tooltip string, such as viewports whose tips come from their model, pass
        // on untouched.
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QString tip = widget->toolTip();
        if (tip.isEmpty()) return false;
        // The last argument fixes the display time; the event is consumed so the widget does not
        // show the tip itself.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, widget, {},
                           TDescriptionTips::OrdinaryHideMs);
        return true;
    }
};

} // namespace

void TDescriptionTips::ApplyOrdinaryDelays()
{
    // Runs once per process and needs the application to exist; QApplication takes ownership of
    // the style, and the filter is parented to the application.
    static bool applied = false;
    if (applied || !qApp) return;
    applied = true;
    QApplication::setStyle(new TTipDelayStyle);
    qApp->installEventFilter(new TOrdinaryTipFilter(qApp));
}

TDescriptionTips::TDescriptionTips(TWorkspace& workspace, QObject* parent)
    : QObject(parent), m_workspace(workspace)
{
    // Single-shot: each move onto a new item restarts it, so only the last item's wait reaches
    // Show.
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &TDescriptionTips::Show);
}

void TDescriptionTips::Attach(QAbstractItemView* view)
{
    m_views.push_back(view);
    // Mouse tracking makes moves without a pressed button arrive; the filter sits on the viewport
    // because that is where the view's mouse events go.
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

int TDescriptionTips::WaitDelay(const TBrowserOptions& options, bool shortPause)
{
    const int wait = options.DescWaitBar * 100;
    // DescWaitBar counts tenths of a second; e.g. 5 gives 500 ms, or 500 * 67 / 100 = 335 ms after
    // a short pause.
    return shortPause ? wait * 67 / 100 : wait;
}

int TDescriptionTips::HideDelay(const TBrowserOptions& options)
{
    // DescHideBar counts seconds; Show turns the -1 into INT_MAX so the tip stays.
    return options.AutohideCheck ? options.DescHideBar * 1000 : -1;
}

QString TDescriptionTips::TipHtml(const QString& text, const TFontSlot& font)
{
    QString style = QStringLiteral("white-space:pre;");
    if (!font.Face.isEmpty())
        style += QStringLiteral("font-family:'%1';").arg(QString(font.Face).remove('\''));
    // A negative height is used by its absolute value; zero leaves the size to the default.
    if (font.Height < 0)
        style += QStringLiteral("font-size:%1px;").arg(-font.Height);
    else if (font.Height > 0)
        style += QStringLiteral("font-size:%1px;").arg(font.Height);
    if (font.Style & 1) style += QStringLiteral("font-weight:bold;");
    if (font.Style & 2) style += QStringLiteral("font-style:italic;");
    // Underline wins: with bits 4 and 8 both set, only underline is written.
    if (font.Style & 4)
        style += QStringLiteral("text-decoration:underline;");
    else if (font.Style & 8)
        style += QStringLiteral("text-decoration:line-through;");
    // white-space:pre keeps the description's line breaks and spaces; escaping shows any markup in
    // it as plain text.
    return QStringLiteral("<p style=\"%1\">%2</p>").arg(style, text.toHtmlEscaped());
}

QAbstractItemView* TDescriptionTips::ViewOf(QObject* viewport) const
{
    for (QAbstractItemView* v : m_views)
        if (v->viewport() == viewport) return v;
    return nullptr;
}

bool TDescriptionTips::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* view = ViewOf(watched);
    if (!view) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip:
        // Swallowing the view's own tooltip event keeps the toolkit from showing the model tip at
        // its default delay.
        return true; // the tips of these views come from here
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() != Qt::NoButton) { // no tips while something is dragged
            m_wait.stop();
            Hide();
            break;
        }
        const QPoint pos = mouse->position().toPoint();
        QModelIndex index = view->indexAt(pos);
        // A point outside the item's visual rect counts as being over no item.
        if (index.isValid() && !view->visualRect(index).contains(pos)) index = {};
        // Moving within the same item only updates where the tip will appear; the running wait is
        // not restarted.
        if (view == m_view && index == m_index) {
            m_globalPos = mouse->globalPosition().toPoint();
            break;
        }
        // A tip showing now, or one hidden less than a second ago, makes the next wait the shorter
        // one.
        const bool shortPause =
            m_shown || QDateTime::currentMSecsSinceEpoch() - m_hiddenAt < ShortPauseWindowMs;
        Hide();
        m_view = view;
        m_index = QPersistentModelIndex(index);
        m_globalPos = mouse->globalPosition().toPoint();
        if (index.isValid())
            m_wait.start(WaitDelay(m_workspace.BrowserOptions(), shortPause));
        else
            m_wait.stop();
        break;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        m_wait.stop();
        Hide();
        // Clearing the index makes the next move over the same item start a new wait.
        m_index = QPersistentModelIndex();
        break;
    default:
        break;
    }
    // The base filter returns false, so the view still gets every event but the tooltip one.
    return QObject::eventFilter(watched, event);
}

void TDescriptionTips::Show()
{
    // The persistent index turns invalid if its row went away during the wait.
    if (!m_view || !m_index.isValid()) return;
    const QString text = m_index.data(Qt::ToolTipRole).toString();
    // An empty description shows nothing and leaves m_shown false.
    if (text.isEmpty()) return;
    const int hide = HideDelay(m_workspace.BrowserOptions());
    QToolTip::showText(m_globalPos, TipHtml(text, m_workspace.Options().EffectiveFont(fsDescTips)),
                       m_view->viewport(), m_view->visualRect(m_index), hide < 0 ? INT_MAX : hide);
    m_shown = true;
}

void TDescriptionTips::Hide()
{
    if (!m_shown) return;
    QToolTip::hideText();
    m_shown = false;
    // This time drives the short-pause test in eventFilter.
    m_hiddenAt = QDateTime::currentMSecsSinceEpoch();
}

} // namespace quorvex
