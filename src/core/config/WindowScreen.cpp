/*
 * Places a window again at start from its stored bounds, an optional comma-text screen record and
 * the current screens, and saves and loads that record. The record holds the screen's name and
 * geometry, the window's bounds and a maximized flag, ten fields in all. PlaceWindow uses the
 * record only when it matches the stored bounds, then finds the same screen by name or geometry
 * and moves the window with that screen. Without a usable record the stored bounds are kept if
 * they touch the united desktop, and the screen they overlap most is chosen.
 */
#include "config/WindowScreen.h"

#include "config/CommaText.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cstdlib>

namespace quorvex
{

namespace
{

constexpr int MinWidth = 200;
constexpr int MinHeight = 150;
// Far beyond any desktop: a damaged value, kept away from overflowing sums.
constexpr int64_t Far = 1 << 24;

bool Sane(int64_t left, int64_t top, int64_t width, int64_t height)
{
    // Width and height must be positive and every value below 16,777,216 in size; a left of
    // 20,000,000 fails.
    return std::abs(left) < Far && std::abs(top) < Far && width > 0 && width < Far && height > 0 &&
           height < Far;
}

void AppendRect(QStringList& fields, const QRect& r)
{
    for (int v : {r.x(), r.y(), r.width(), r.height()})
        fields << QString::number(v);
}

std::optional<QRect> RectAt(const QStringList& fields, qsizetype first)
{
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // A field that is not a number or falls outside int rejects the whole rectangle.
        v[i] = fields[first + i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (!Sane(v[0], v[1], v[2], v[3])) return std::nullopt;
    return QRect(v[0], v[1], v[2], v[3]);
}

int64_t Overlap(const QRect& a, const QRect& b)
{
    const QRect i = a.intersected(b);
    // The area is multiplied in 64 bits; no intersection gives 0.
    return i.isEmpty() ? 0 : int64_t(i.width()) * i.height();
}

int FindScreen(const TWindowScreenRecord& record, const std::vector<TScreenArea>& screens)
{
    int byName = -1;
    for (size_t i = 0; i < screens.size(); ++i) {
        // An empty stored name matches no screen by name, so only geometry can find it.
        if (record.ScreenName.isEmpty() || screens[i].Name != record.ScreenName) continue;
        // Two screens of one name (some drivers name them alike): the area tells them apart.
        if (byName < 0 || screens[i].Geometry == record.ScreenGeometry) byName = int(i);
    }
    if (byName >= 0) return byName;
    // A renamed screen whose area is unchanged is still found here.
    for (size_t i = 0; i < screens.size(); ++i)
        if (screens[i].Geometry == record.ScreenGeometry) return int(i);
    return -1;
}

// The record belongs to the layout it was saved with; a layout written since (by another
// program, or by hand) wins. A maximized-size window was kept in the layout at 0, 0.
bool SavedTogether(const TWindowBounds& stored, const QRect& bounds)
{
    const TWindowBounds b{bounds.x(), bounds.y(), bounds.width(), bounds.height()};
    // Bounds -8, -8, 1936 x 1056 in the record and 0, 0, 1920 x 1040 stored count as saved
    // together, the second being the maximized form of the first.
    return stored == b || stored == BoundsToSave(b, TScreenSize{b.Width, b.Height});
}

} // namespace

QString EncodeWindowScreenRecord(const TWindowScreenRecord& record)
{
    QStringList fields{record.ScreenName};
    AppendRect(fields, record.ScreenGeometry);
    AppendRect(fields, record.Bounds);
    fields << QString::number(record.Maximized ? 1 : 0);
    return ToCommaText(fields);
}

std::optional<TWindowScreenRecord> DecodeWindowScreenRecord(const QString& text)
{
    const QStringList fields = FromCommaText(text);
    // Name, four screen fields, four bounds fields and the flag; any other count rejects the text.
    if (fields.size() != 10) return std::nullopt;
    const auto screen = RectAt(fields, 1);
    const auto bounds = RectAt(fields, 5);
    // The flag must be exactly "0" or "1".
    if (!screen || !bounds || (fields[9] != "0" && fields[9] != "1")) return std::nullopt;
    return TWindowScreenRecord{fields[0], *screen, *bounds, fields[9] == "1"};
}

void SaveWindowScreenRecord(ISettingsStore& store, const TWindowScreenRecord& record)
{
    // The write's result is not checked.
    store.WriteString(QString(), WindowScreenValue, EncodeWindowScreenRecord(record));
}

std::optional<TWindowScreenRecord> LoadWindowScreenRecord(const ISettingsStore& store)
{
    const auto text = store.ReadString(QString(), WindowScreenValue);
    return text ? DecodeWindowScreenRecord(*text) : std::nullopt;
}

QRect FitInside(const QRect& rect, const QRect& area)
{
    // The rectangle is shrunk to fit and then pushed inside: 1800, 100, 400 x 300 in 0, 0, 1920 x
    // 1040 moves to x 1520, while one larger than the area takes the area's size at its corner.
    const int w = std::min(rect.width(), area.width());
    const int h = std::min(rect.height(), area.height());
    const int x = std::clamp(rect.x(), area.x(), area.x() + area.width() - w);
    const int y = std::clamp(rect.y(), area.y(), area.y() + area.height() - h);
    return QRect(x, y, w, h);
}

TWindowPlacement PlaceWindow(const TWindowBounds& stored,
                             const std::optional<TWindowScreenRecord>& given,
                             const std::vector<TScreenArea>& screens, int primary)
{
    const std::optional<TWindowScreenRecord> record =
        given && SavedTogether(stored, given->Bounds) ? given : std::nullopt;
    TWindowPlacement place;
    // Only a matching record can mark the window maximized.
    place.Maximized = record && record->Maximized;
    // Record bounds were already checked by RectAt; only the stored bounds need the check here.
    if (!record && !Sane(stored.Left, stored.Top, stored.Width, stored.Height)) return place;
    const QRect bounds =
        record ? record->Bounds : QRect(stored.Left, stored.Top, stored.Width, stored.Height);
    // A window under 200 x 150 returns before Taken is set.
    if (bounds.width() < MinWidth || bounds.height() < MinHeight) return place;
    place.Taken = true;
    place.Bounds = bounds;
    // With no screens listed the bounds are taken as they are and no screen is chosen.
    if (screens.empty()) return place;
    // An out-of-range primary falls back to the first screen.
    if (primary < 0 || size_t(primary) >= screens.size()) primary = 0;

    if (record) {
        int screen = FindScreen(*record, screens);
        if (screen < 0) screen = primary;
        const TScreenArea& area = screens[size_t(screen)];
        // The window keeps its place on the screen when the screen itself moved on the desktop.
        QRect moved = bounds.translated(area.Geometry.topLeft() - record->ScreenGeometry.topLeft());
        // Only a window leaving the screen's full area is fitted, and then into the available
        // area.
        if (!area.Geometry.contains(moved)) moved = FitInside(moved, area.Available);
        place.Screen = screen;
        place.Bounds = moved;
        return place;
    }

    QRect desktop;
    for (const TScreenArea& s : screens)
        desktop = desktop.united(s.Geometry);
    // BoundsOnScreen measures from 0, 0, so the bounds are made relative to the desktop's corner,
    // which may be negative.
    const QRect relative = bounds.translated(-desktop.topLeft());
    if (!BoundsOnScreen({relative.x(), relative.y(), relative.width(), relative.height()},
                        TScreenSize{desktop.width(), desktop.height()})) {
        place.Taken = false;
        return place;
    }
    // Best starts at 0, so a screen is chosen only on real overlap; ties keep the earlier screen.
    int64_t best = 0;
    for (size_t i = 0; i < screens.size(); ++i)
        if (const int64_t o = Overlap(bounds, screens[i].Geometry); o > best) {
            best = o;
            place.Screen = int(i);
        }
    return place;
}

} // namespace quorvex
