#pragma once
// One secondary window of the program: made on first use by the function its maker installed,
// which gives it all its hooks, and the same window for every path that opens it afterwards,
// until the window is gone. The window's type may be only declared where the factory is held
// or the existing window is looked at; it must be complete where the window is made.

#include <QApplication>
#include <QPointer>

#include <functional>

namespace quorvex
{

template <class TWindow> class TWindowFactory
{
public:
    using TMaker = std::function<TWindow*()>;

    // The maker goes with whoever installed it: null it before its hooks go.
    void SetMaker(TMaker maker) { m_maker = std::move(maker); }

    // The window, made now when there is none yet (null with no maker installed).
    TWindow* Window()
    {
        if (!Existing() && m_maker) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_window = m_maker();
            m_alive = m_window;
            QApplication::restoreOverrideCursor();
        }
        return Existing();
    }

    // The window when it was made and is still there, else null.
    TWindow* Existing() const { return m_alive ? m_window : nullptr; }

    // Shows the window, made when need be, in front of the others.
    TWindow* Show()
    {
        TWindow* window = Window();
        if (window) {
            window->show();
            window->raise();
            window->activateWindow();
        }
        return window;
    }

    void Destroy() { delete m_alive.data(); }

private:
    TMaker m_maker;
    TWindow* m_window = nullptr;
    QPointer<QObject> m_alive; // nulls itself when the window goes
};

} // namespace quorvex
