// The pictures of commands that only the menus offer.

#include "ToolIconPaint.h"

#include <QPainterPath>

#include <cmath>

namespace quorvex::toolpaint
{

namespace
{

// Gives the point at distance r from c, at the given angle in degrees. Because screen y grows
// downward, angles turn clockwise: 90 is straight below c, and -90 is straight above it.
QPointF Polar(QPointF c, qreal r, qreal degrees)
{
    const qreal a = qDegreesToRadians(degrees);
    return c + QPointF(r * std::cos(a), r * std::sin(a));
}

// A gear of eight teeth around a hole.
QPainterPath Gear(QPointF c, qreal outer, qreal inner, qreal hole)
{
    // Each tooth takes a 45-degree sector. The outline rises from the inner radius at a-17 to the
    // outer radius at a-10, crosses the tip to a+10 and comes back down at a+17. For i = 1 that is
    // 28 to 62 degrees, and the next tooth starts at 73, so an 11-degree root lies between teeth.
    QPainterPath gear;
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * 45.0;
        const QPointF first = Polar(c, inner, a - 17);
        // Only the first point starts the subpath; the rest continue it, so the whole rim is one
        // outline.
        if (i == 0)
            gear.moveTo(first);
        else
            gear.lineTo(first);
        gear.lineTo(Polar(c, outer, a - 10));
        gear.lineTo(Polar(c, outer, a + 10));
        gear.lineTo(Polar(c, inner, a + 17));
    }
    gear.closeSubpath();
    // The hole is a second subpath, which the odd-even rule leaves unfilled.
    gear.addEllipse(c, hole, hole);
    gear.setFillRule(Qt::OddEvenFill);
    return gear;
}

// A four-pointed sparkle of radius r.
void Sparkle(QPainter& p, QPointF c, qreal r)
{
    QPolygonF star;
    // The eight points alternate between the full radius and 0.32 r, starting at -90 degrees. The
    // long points therefore face up, right, down and left, with short notches between them.
    for (int i = 0; i < 8; ++i)
        star << Polar(c, i % 2 ? r * 0.32 : r, i * 45.0 - 90);
    p.setPen(QPen(QColor(190, 110, 0), 0.9, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 210, 50));
    p.drawPolygon(star);
}

} // namespace

QIcon MenuIcon(TToolIcon which)
{
    switch (which) {
    case tiSettings:
        return Drawn([](QPainter& p) {
            const QPointF c(12, 12);
            // The gradient runs from light at the top-left to dark at the bottom-right. The ring
            // of radius 5.4 is drawn between the hole (3.2) and the tooth roots (7.8).
            QLinearGradient metal(4, 4, 20, 20);
            metal.setColorAt(0, QColor(190, 200, 218));
            metal.setColorAt(1, QColor(120, 132, 160));
            p.setPen(QPen(Ink, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
            p.setBrush(metal);
            p.drawPath(Gear(c, 10.5, 7.8, 3.2));
            p.setPen(QPen(QColor(95, 105, 130), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 5.4, 5.4);
        });
    case tiCatalogInfo:
        return Drawn([](QPainter& p) {
            Book(p, QRectF(2, 1.5, 16, 20));
            InfoBadge(p, QPointF(17.5, 17.5), 5.5);
        });
    case tiTips:
        return Drawn([](QPainter& p) {
            const QPointF c(12, 9.5);
            QPainterPath glass;
            glass.addEllipse(c, 6.8, 6.8);
            QPainterPath neck;
            neck.addPolygon(QPolygonF{{8, 13}, {16, 13}, {15, 17.5}, {9, 17.5}});
            // The union of the round glass and the neck is stroked once, so there is no line where
            // the two shapes meet.
            glass = glass.united(neck);
            QRadialGradient glow(c - QPointF(1.5, 1.5), 8);
            glow.setColorAt(0, QColor(255, 250, 200));
            glow.setColorAt(1, QColor(250, 195, 30));
            p.setPen(QPen(Ink, 1.2));
            p.setBrush(glow);
            p.drawPath(glass);
            p.setPen(QPen(Orange.darker(130), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF{{10, 17}, {10, 12.5}, {12, 10.5}, {14, 12.5}, {14, 17}});
            p.setPen(QPen(Ink, 1.2));
            p.setBrush(Steel);
            p.drawRoundedRect(QRectF(8.8, 17.5, 6.4, 4), 1, 1);
            p.drawLine(QPointF(8.8, 19.5), QPointF(15.2, 19.5));
            p.setBrush(Ink);
            p.drawRoundedRect(QRectF(10.5, 21.5, 3, 1.5), 0.7, 0.7);
            p.setPen(QPen(Orange, 1.6, Qt::SolidLine, Qt::RoundCap));
            // The rays at 180, 225, 315 and 360 degrees point left, upper left, upper right and
            // right from the centre. They start at 8.8, just outside the glass radius of 6.8, and
            // none points down toward the base.
            for (qreal a : {180.0, 225.0, 315.0, 360.0})
                p.drawLine(Polar(c, 8.8, a), Polar(c, 10.8, a));
        });
    case tiCatalogManager:
        return Drawn([](QPainter& p) {
            Book(p, QRectF(1, 1, 9.5, 13));
            Book(p, QRectF(13.5, 1, 9.5, 13));
            // The two arrows point opposite ways, with the upper one in accent and the lower one
            // in red-orange.
            Arrow(p, QPointF(3, 17), QPointF(21, 17), Accent);
            Arrow(p, QPointF(21, 21.5), QPointF(3, 21.5), QColor(200, 80, 40));
        });
    case tiWizard:
        return Drawn([](QPainter& p) {
            p.save();
            // The wand is drawn from (3.5, 20.5) and turned -45 degrees, so it runs up and to the
            // right, with a paper-coloured tip over its last 4.5 units. restore comes before the
            // sparkles, so they are placed in plain icon coordinates.
            p.translate(3.5, 20.5);
            p.rotate(-45);
            QLinearGradient sheen(0, -1.7, 0, 1.7);
            sheen.setColorAt(0, QColor(140, 140, 170));
            sheen.setColorAt(1, QColor(50, 50, 65));
            p.setPen(QPen(Ink, 1.1));
            p.setBrush(sheen);
            p.drawRoundedRect(QRectF(0, -1.7, 17, 3.4), 1, 1);
            p.setBrush(Paper);
            p.drawRoundedRect(QRectF(12.5, -1.7, 4.5, 3.4), 1, 1);
            p.restore();
            Sparkle(p, QPointF(18, 6), 5.2);
            Sparkle(p, QPointF(9.5, 4.5), 2.8);
            Sparkle(p, QPointF(20.5, 15), 2.8);
        });
    case tiCheckCatalog:
        return Drawn([](QPainter& p) {
            Book(p, QRectF(2, 1.5, 16, 20));
            CheckBadge(p, QPointF(17, 17));
        });
    default:
        break;
    }
    return {};
}

} // namespace quorvex::toolpaint
