/*
 * Paints the shared shapes the command pictures are built from, in units of the 24 by 24 grid that
 * Drawn scales to each icon size. Each shape sets its own pen and brush, so callers can combine
 * them in any order. Outlined shapes draw a wide white stroke first and the coloured one on top,
 * so they stand out over whatever lies beneath.
 */
#include "ToolIconPaint.h"

#include <QPainterPath>

#include <cmath>

namespace quorvex::toolpaint
{

QPixmap Canvas(int size)
{
    QPixmap pm(size, size);
    // A new QPixmap's content is undefined, so it is cleared to transparent before anything is
    // painted.
    pm.fill(Qt::transparent);
    return pm;
}

void Page(QPainter& p, QRectF r)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Paper);
    QPainterPath path;
    path.moveTo(r.topLeft());
    // The corner is cut 5 units each way: for r = (5, 2, 14, 19) the outline runs to (14, 2), then
    // diagonally to (19, 7).
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
}

void TextLines(QPainter& p, QRectF r, qreal gap)
{
    p.setPen(QPen(QColor(105, 120, 150), 1.2, Qt::SolidLine, Qt::FlatCap));
    // The 0.01 allowance keeps a line landing exactly on the bottom despite rounding. With top 4,
    // bottom 10 and gap 3, lines fall at 4, 7 and 10, and the one at 10 is last because 13 passes
    // the bottom, so it spans 60% of the width.
    for (qreal y = r.top(); y <= r.bottom() + 0.01; y += gap) {
        const bool last = y + gap > r.bottom() + 0.01;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right() - (last ? r.width() * 0.4 : 0), y));
    }
}

void Arrow(QPainter& p, QPointF tail, QPointF head, const QColor& colour, bool bothEnds)
{
    const QPointF d = head - tail;
    const qreal len = std::hypot(d.x(), d.y());
    // u is the unit direction and n its normal; each barb ends 4.5 units back along u and 4 out
    // along n. For tail (0, 0) and head (10, 0) the barbs end at (5.5, 4) and (5.5, -4).
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const qreal back = 4.5, wide = 4;
    QPainterPath path(tail);
    path.lineTo(head);
    path.moveTo(head - u * back + n * wide);
    path.lineTo(head);
    path.lineTo(head - u * back - n * wide);
    if (bothEnds) {
        path.moveTo(tail + u * back + n * wide);
        path.lineTo(tail);
        path.lineTo(tail + u * back - n * wide);
    }
    p.setBrush(Qt::NoBrush);
    // The 4.6 white stroke under the 2.4 coloured one leaves a 1.1-unit white rim on each side.
    p.setPen(QPen(Paper, 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void PlusBadge(QPainter& p, QPointF c)
{
    QPainterPath path(c - QPointF(4, 0));
    path.lineTo(c + QPointF(4, 0));
    path.moveTo(c - QPointF(0, 4));
    path.lineTo(c + QPointF(0, 4));
    p.setBrush(Qt::NoBrush);
    // Arms reach 4 units from c; 5.2 white under 2.6 orange leaves a 1.3-unit rim.
    p.setPen(QPen(Paper, 5.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(Orange, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

void CheckBadge(QPainter& p, QPointF c)
{
    QPainterPath path(c + QPointF(-4.5, 0));
    path.lineTo(c + QPointF(-1.5, 3.5));
    path.lineTo(c + QPointF(4.5, -4));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Paper, 5.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(Green, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void InfoBadge(QPainter& p, QPointF c, qreal r)
{
    p.setPen(QPen(Paper, 1.2));
    p.setBrush(Accent);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    // The dot sits 0.48 r above the centre, and the stem runs from 0.16 r above it to 0.56 r
    // below, both in white over the blue disc.
    p.drawEllipse(c + QPointF(0, -r * 0.48), r * 0.18, r * 0.18);
    p.drawRect(QRectF(c.x() - r * 0.16, c.y() - r * 0.16, r * 0.32, r * 0.72));
}

void Magnifier(QPainter& p, QPointF c, qreal r, qreal handle)
{
    // A 45 degree unit vector: the handle starts on the lens rim, down to the right, and runs
    // handle units further.
    const QPointF dir(M_SQRT1_2, M_SQRT1_2);
    const QPointF from = c + dir * r, to = from + dir * handle;
    p.setBrush(Qt::NoBrush);
    // The std::max floors keep strokes visible on small lenses; the handle is drawn before the
    // lens so the lens covers its start.
    p.setPen(QPen(Ink, std::max(3.6, r * 0.75), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(185, 120, 45), std::max(1.6, r * 0.35), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from + dir * (r * 0.35), to - dir * (r * 0.05));
    p.setPen(QPen(Ink, std::max(1.4, r * 0.28)));
    p.setBrush(QColor(200, 228, 252));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Paper, std::max(1.0, r * 0.2), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const qreal h = r * 0.6;
    // Qt arcs are in sixteenths of a degree, counterclockwise from three o'clock, so 100 to 170
    // degrees puts the glint on the lens's upper left.
    p.drawArc(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h), 100 * 16, 70 * 16);
}

void Book(QPainter& p, QRectF r)
{
    const QColor edge(40, 50, 110);
    const QRectF cover(r.left(), r.top(), r.width() - 2, r.height() - 1.5);
    p.setPen(QPen(edge, 1.2));
    p.setBrush(QColor(225, 228, 238));
    // The cover is 2 by 1.5 units smaller than r; the pages are the same rectangle moved by that
    // amount and drawn first, so they show to the right and below.
    p.drawRoundedRect(cover.translated(2, 1.5), 1.5, 1.5); // pages
    QLinearGradient shade(cover.left(), 0, cover.right(), 0);
    shade.setColorAt(0, QColor(40, 70, 160));
    shade.setColorAt(1, QColor(80, 120, 210));
    p.setBrush(shade);
    p.drawRoundedRect(cover, 1.5, 1.5);
    // The spine takes 20% of the cover width, at least 2.5 units; the label spans the middle 60%
    // of the face that remains.
    const qreal spine = std::max(2.5, cover.width() * 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 45, 110));
    p.drawRect(QRectF(cover.left() + 0.6, cover.top() + 0.6, spine, cover.height() - 1.2));
    const qreal face = cover.width() - spine;
    p.setBrush(QColor(250, 210, 80));
    p.drawRoundedRect(QRectF(cover.left() + spine + face * 0.2, cover.top() + cover.height() * 0.2,
                             face * 0.6, std::max(2.5, cover.height() * 0.2)),
                      0.8, 0.8);
}

void Disc(QPainter& p, QPointF c, qreal r)
{
    QPainterPath ring;
    ring.addEllipse(c, r, r);
    ring.addEllipse(c, r * 0.16, r * 0.16);
    // With odd-even filling the inner circle is left unfilled, making the centre hole of radius
    // 0.16 r.
    ring.setFillRule(Qt::OddEvenFill);
    QLinearGradient sheen(c - QPointF(r, r), c + QPointF(r, r));
    sheen.setColorAt(0, QColor(245, 248, 252));
    sheen.setColorAt(0.45, QColor(200, 212, 232));
    sheen.setColorAt(0.6, QColor(232, 220, 245));
    sheen.setColorAt(1, QColor(175, 190, 215));
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(sheen);
    p.drawPath(ring);
    p.setPen(QPen(QColor(140, 155, 185), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.42, r * 0.42);
}

} // namespace quorvex::toolpaint
