#pragma once
// The window a command's dialog shows over: the modal window that asked, else the program's
// window the user works in (the user list, the search window...), else the given one.

#include <QApplication>
#include <QWidget>

namespace quorvex
{

inline QWidget* DialogOwner(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallback;
}

} // namespace quorvex
