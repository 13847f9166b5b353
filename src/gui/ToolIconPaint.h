#pragma once
// The drawing kit of the command pictures: every picture is painted on a 24 x 24 grid and
// scaled to the sizes toolbars and menus ask for, with a few shared shapes so that pages,
// books and badges look the same in every picture.

#include "LazyIcon.h"
#include "ToolIcons.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace quorvex::toolpaint
{

inline const QColor Ink(45, 55, 80);
inline const QColor Accent(40, 110, 200);
inline const QColor Orange(230, 150, 0);
inline const QColor Green(40, 160, 70);
inline const QColor Paper(Qt::white);
inline const QColor Steel(200, 210, 225);
inline const QColor FolderBack(240, 200, 90);
inline const QColor FolderFront(250, 220, 120);

QPixmap Canvas(int size);

// Paints paint(QPainter&) at each size the icon offers, the grid scaled to the size.
// Painted when first wanted (LazyIcon.h).
template <typename Paint> QIcon Drawn(Paint paint)
{
    return LazyIcon([paint] {
        QIcon icon;
        for (int size : {16, 22, 24, 32, 48}) {
            QPixmap pm = Canvas(size);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(size / 24.0, size / 24.0);
            paint(p);
            p.end();
            icon.addPixmap(pm);
        }
        return icon;
    });
}

// A sheet of paper with a folded top right corner.
void Page(QPainter& p, QRectF r);
// Lines of text across r, every gap units, the last one shorter.
void TextLines(QPainter& p, QRectF r, qreal gap = 3);
// An arrow from tail to head with an open head (at both ends if asked), outlined in white so
// that it shows on any background.
void Arrow(QPainter& p, QPointF tail, QPointF head, const QColor& colour, bool bothEnds = false);
// A plus centred on c, the corner badge of the "add" commands.
void PlusBadge(QPainter& p, QPointF c);
// A check mark centred on c.
void CheckBadge(QPainter& p, QPointF c);
// A blue disc with a white "i", radius r.
void InfoBadge(QPainter& p, QPointF c, qreal r);
// A magnifying glass whose lens has radius r at c, the handle going down to the right.
void Magnifier(QPainter& p, QPointF c, qreal r, qreal handle);
// A catalog: a closed blue book with a label on its cover, in r.
void Book(QPainter& p, QRectF r);
// An optical disc of radius r at c.
void Disc(QPainter& p, QPointF c, qreal r);

// The pictures of the toolbar's commands and of the menus' own commands; a null icon for
// the ones the other file draws.
QIcon CommandIcon(TToolIcon which);
QIcon MenuIcon(TToolIcon which);

} // namespace quorvex::toolpaint
