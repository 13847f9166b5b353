// The pictures of the main toolbar's commands (also shown in the menus).

#include "ToolIconPaint.h"

#include <QApplication>
#include <QPainterPath>

namespace quorvex::toolpaint
{

namespace
{

// A clipboard with a list on it, its left edge at x.
void Clipboard(QPainter& p, qreal x)
{
    // The layers go back to front: the brown board, then the paper sheet set 2.5 in from each
    // side, then the clip drawn over the board's top edge so that it overlaps both the board and
    // the sheet.
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(x, 3, 16, 19.5), 2, 2);
    p.setBrush(Paper);
    p.drawRect(QRectF(x + 2.5, 5.5, 11, 15));
    p.setBrush(QColor(150, 160, 180));
    p.drawRoundedRect(QRectF(x + 4.5, 1.5, 7, 4), 1.2, 1.2);
    // Each of the three rows is an accent square and then an ink line. The pen is turned off for
    // the square so that only its fill shows, and turned back on for the line.
    for (qreal y : {9.5, 13.5, 17.5}) {
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawRect(QRectF(x + 4, y - 1.2, 2.4, 2.4));
        p.setPen(QPen(Ink, 1.3));
        p.drawLine(QPointF(x + 7.5, y), QPointF(x + 12, y));
    }
}

// A pencil with its point at tip, lying at angle degrees (0 = pointing left).
void Pencil(QPainter& p, QPointF tip, qreal angle)
{
    // save and restore bracket the translate and rotate, so the caller's painter transform is
    // unchanged afterwards. Between them the tip is the origin and the pencil runs along +x: the
    // cone ends at x 5, the yellow body runs from 5 to 15 and the pink end from 15 to 18.2.
    p.save();
    p.translate(tip);
    p.rotate(angle);
    p.setPen(QPen(Ink, 1.1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(QColor(240, 215, 170));
    p.drawPolygon(QPolygonF{{0, 0}, {5, -2.6}, {5, 2.6}});
    p.setBrush(QColor(245, 185, 40));
    p.drawRect(QRectF(5, -2.6, 10, 5.2));
    p.setBrush(QColor(235, 120, 130));
    p.drawRect(QRectF(15, -2.6, 3.2, 5.2));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // The graphite is a smaller copy of the cone with the same apex, filled without an outline.
    p.drawPolygon(QPolygonF{{0, 0}, {1.8, -0.95}, {1.8, 0.95}});
    p.restore();
}

// A closed folder filling r.
void Folder(QPainter& p, QRectF r)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(FolderBack);
    // The back outline starts at the bottom-left and climbs to a tab 6 wide, which slopes down 2.5
    // over the next 2 units and then runs to the right side. For r = (1.5, 6, 17, 15) the tab
    // spans x 1.5 to 7.5 and its slope ends at 9.5.
    QPainterPath back(QPointF(r.left(), r.bottom()));
    back.lineTo(r.left(), r.top());
    back.lineTo(r.left() + 6, r.top());
    back.lineTo(r.left() + 8, r.top() + 2.5);
    back.lineTo(r.right(), r.top() + 2.5);
    back.lineTo(r.bottomRight());
    back.closeSubpath();
    p.drawPath(back);
    // The front panel starts 5 below the top, so the tab and a strip of the back stay visible
    // above it.
    p.setBrush(FolderFront);
    p.drawRect(QRectF(r.left(), r.top() + 5, r.width(), r.height() - 5));
}

// An arrow-shaped pointer polygon, with an accent question mark up and to its right.
QIcon HelpIcon()
{
    return Drawn([](QPainter& p) {
        p.setPen(QPen(Ink, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        p.setBrush(Paper);
        p.drawPolygon(QPolygonF{
            {3, 2}, {3, 18}, {6.8, 14.6}, {9.4, 20.4}, {12, 19.2}, {9.5, 13.6}, {14.5, 13.6}});
        QFont f = QApplication::font();
        f.setBold(true);
        f.setPixelSize(15);
        p.setFont(f);
        // The glyph is turned into a path so that its bounding box can be measured and its centre
        // moved to (18.2, 9), whatever font the application uses. The pixel size is fixed, so the
        // mark does not grow or shrink with the system's point size.
        QPainterPath mark;
        mark.addText(0, 0, f, "?");
        const QRectF box = mark.boundingRect();
        mark.translate(18.2 - box.center().x(), 9 - box.center().y());
        // The path is first stroked with a wide paper-coloured pen and then filled in accent with
        // no pen. This leaves a light rim that sets the mark off from whatever lies behind it.
        p.setPen(QPen(Paper, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawPath(mark);
    });
}

} // namespace

// Each toolbar command from tiReport to tiHelp returns a drawn icon from its own case. Any other
// value, including the file, sort and view entries and the menu-only commands, reaches default and
// gets an empty QIcon.
QIcon CommandIcon(TToolIcon which)
{
    switch (which) {
    case tiReport:
        return Drawn([](QPainter& p) {
            // The drawing order gives the depth. The first page is partly covered by the steel
            // body drawn after it, and the lower sheet, drawn last, lies over the body's front.
            Page(p, QRectF(6, 2, 12, 9));
            p.setPen(QPen(Ink, 1.2));
            p.setBrush(Steel);
            p.drawRoundedRect(QRectF(2, 8, 20, 10), 2, 2);
            p.setPen(Qt::NoPen);
            p.setBrush(Green);
            p.drawEllipse(QPointF(18.5, 11), 1.2, 1.2);
            p.setPen(QPen(Ink, 1.2));
            p.setBrush(Paper);
            p.drawRect(QRectF(6, 14, 12, 8));
            TextLines(p, QRectF(8, 17, 8, 3));
        });
    case tiAddDisk:
        return Drawn([](QPainter& p) {
            Disc(p, QPointF(10.5, 10.5), 8.5);
            PlusBadge(p, QPointF(18, 18));
        });
    case tiCompare:
        return Drawn([](QPainter& p) {
            Page(p, QRectF(1.5, 1, 9.5, 13));
            TextLines(p, QRectF(3.5, 6, 5.5, 6));
            Disc(p, QPointF(17.2, 7.5), 5.8);
            Arrow(p, QPointF(3.5, 19), QPointF(20.5, 19), Accent, true);
        });
    case tiSearch:
        return Drawn([](QPainter& p) { Magnifier(p, QPointF(9.5, 9.5), 6.5, 8); });
    case tiUserList:
        // The clipboard sits at x 4 on its own, but moves left to 1.5 when a plus badge takes the
        // lower-right corner.
        return Drawn([](QPainter& p) { Clipboard(p, 4); });
    case tiAddToUserList:
        return Drawn([](QPainter& p) {
            Clipboard(p, 1.5);
            PlusBadge(p, QPointF(18.5, 18.5));
        });
    case tiEditDescription:
        return Drawn([](QPainter& p) {
            Page(p, QRectF(3, 2, 14, 19));
            TextLines(p, QRectF(5.5, 8, 9, 9));
            // At -45 degrees from pointing left, the tip at (9, 20) is at the lower left and the
            // 18.2-long pencil runs up and to the right across the page, to about (21.9, 7.1).
            Pencil(p, QPointF(9, 20), -45);
        });
    case tiProperties:
        // A window with a title strip. Each of its three rows pairs a short accent line with a
        // longer ink line, and an info badge covers the lower-right corner.
        return Drawn([](QPainter& p) {
            p.setPen(QPen(Ink, 1.2));
            p.setBrush(Paper);
            p.drawRoundedRect(QRectF(2, 2.5, 17, 18), 1.5, 1.5);
            p.setBrush(QColor(200, 210, 230));
            p.drawRect(QRectF(2, 2.5, 17, 4));
            for (qreal y : {10.0, 13.5, 17.0}) {
                p.setPen(QPen(Accent, 1.4));
                p.drawLine(QPointF(4.5, y), QPointF(8, y));
                p.setPen(QPen(Ink, 1.4));
                p.drawLine(QPointF(10, y), QPointF(16, y));
            }
            InfoBadge(p, QPointF(17.5, 17.5), 5.5);
        });
    case tiSetCategory:
        return Drawn([](QPainter& p) {
            // The tag is built pointing left around the origin. The painter then moves to (12, 12)
            // and turns 45 degrees clockwise, so the tag's point ends up at the upper left;
            // restore undoes both.
            p.save();
            p.translate(12, 12);
            p.rotate(45);
            QPainterPath tag(QPointF(-11, 0));
            tag.lineTo(-5, -6);
            tag.lineTo(10, -6);
            tag.lineTo(10, 6);
            tag.lineTo(-5, 6);
            tag.closeSubpath();
            tag.addEllipse(QPointF(-5, 0), 1.8, 1.8);
            // Under the odd-even rule the small circle inside the outline is left unfilled, which
            // makes it a hole through the tag.
            tag.setFillRule(Qt::OddEvenFill);
            p.setPen(QPen(Ink, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
            p.setBrush(QColor(245, 185, 60));
            p.drawPath(tag);
            p.setPen(QPen(QColor(200, 90, 40), 1.6));
            p.drawLine(QPointF(1, -3), QPointF(1, 3));
            p.drawLine(QPointF(4.5, -3), QPointF(4.5, 3));
            p.restore();
        });
    case tiFileManager:
        return Drawn([](QPainter& p) {
            Folder(p, QRectF(1.5, 6, 17, 15));
            Arrow(p, QPointF(10.5, 14.5), QPointF(19.5, 5.5), Accent);
        });
    case tiViewFile:
        return Drawn([](QPainter& p) {
            Page(p, QRectF(2.5, 2, 14, 19));
            TextLines(p, QRectF(5, 8, 9, 9));
            Magnifier(p, QPointF(15.5, 14.5), 4.5, 4.5);
        });
    case tiLaunch:
        return Drawn([](QPainter& p) {
            p.setPen(QPen(Ink, 1.2));
            p.setBrush(Paper);
            p.drawRoundedRect(QRectF(2, 3, 20, 17), 1.5, 1.5);
            p.setBrush(Accent);
            p.drawRect(QRectF(2, 3, 20, 4));
            // The play triangle is outlined in a darker shade of its own green fill.
            p.setPen(QPen(Green.darker(140), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
            p.setBrush(Green);
            p.drawPolygon(QPolygonF{{9, 9.5}, {9, 17.5}, {16, 13.5}});
        });
    case tiCopyTo:
        return Drawn([](QPainter& p) {
            // The second page is drawn after the first and offset down and to the right, so it
            // covers the first page's lower-right corner.
            Page(p, QRectF(2.5, 1.5, 11, 14));
            TextLines(p, QRectF(4.5, 6, 5, 6));
            Page(p, QRectF(9.5, 8, 11, 14));
            TextLines(p, QRectF(11.5, 13, 6, 6));
        });
    case tiExtract:
        return Drawn([](QPainter& p) {
            p.setPen(QPen(Ink, 1.2));
            p.setBrush(QColor(215, 170, 110));
            p.drawRect(QRectF(3, 12, 18, 10));
            p.setBrush(QColor(195, 145, 85));
            p.drawRect(QRectF(2, 10, 20, 3.5));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 60, 60));
            p.drawRect(QRectF(6, 13.5, 3, 8.5));
            p.setBrush(QColor(235, 200, 60));
            // The four squares alternate between x 6 and x 7.5 as they step down by 2: (6, 14),
            // (7.5, 16), (6, 18), (7.5, 20).
            for (int i = 0; i < 4; ++i)
                p.drawRect(QRectF(i % 2 ? 7.5 : 6, 14 + i * 2, 1.5, 1.5));
            // The arrow is drawn last, so it lies over the box and its lid as it rises to the top
            // edge.
            Arrow(p, QPointF(15, 17), QPointF(15, 2.5), Accent);
        });
    case tiHelp:
        return HelpIcon();
    default:
        break;
    }
    return {};
}

} // namespace quorvex::toolpaint
