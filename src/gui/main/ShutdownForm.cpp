/*
 * Builds a small dialog that stays on top. It holds the icon and a shutdown message, is sized to
 * its contents and is centred on the primary screen's available area.
 */
#include "gui/main/ShutdownForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace quorvex
{

TShutdownForm::TShutdownForm(const QIcon& icon)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName("ShutdownForm");
    setWindowTitle("Quorvex");
    setWindowIcon(icon);
    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(32, 32));
    auto* text = new QLabel("Quorvex is shutting down...");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 24, 12);
    layout->setSpacing(12);
    layout->addWidget(picture);
    layout->addWidget(text, 1);
    // adjustSize must run before the move below, so that rect() already has the final size the
    // centring subtracts.
    adjustSize();
    if (QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

} // namespace quorvex
