#pragma once
// The screen the main window was closed on, kept beside its layout so that it comes back there
// on a desktop of several screens: the screen's name and area as the window system gave them,
// the window's own bounds in desktop coordinates and whether it was maximized. The value
// "WindowScreen" holds them as comma text; "WindowPos" keeps its own meaning.

#include "config/WindowRecords.h"

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace quorvex
{

class ISettingsStore;

inline constexpr char WindowScreenValue[] = "WindowScreen";

struct TWindowScreenRecord {
    QString ScreenName;
    QRect ScreenGeometry;
    QRect Bounds; // the normal (not maximized) bounds
    bool Maximized = false;
    bool operator==(const TWindowScreenRecord&) const = default;
};

QString EncodeWindowScreenRecord(const TWindowScreenRecord& record);
std::optional<TWindowScreenRecord> DecodeWindowScreenRecord(const QString& text);
void SaveWindowScreenRecord(ISettingsStore& store, const TWindowScreenRecord& record);
std::optional<TWindowScreenRecord> LoadWindowScreenRecord(const ISettingsStore& store);

struct TScreenArea {
    QString Name;
    QRect Geometry;
    QRect Available; // without the desktop's panels
};

struct TWindowPlacement {
    bool Taken = false; // false: the stored rectangle is not used, the window keeps its default
    int Screen = -1;    // index into the screens; -1 when none is asked for
    QRect Bounds;
    bool Maximized = false;
};

// Where a stored window goes on the screens there are now. With a screen record saved together
// with the stored rectangle the window
// returns to that screen (found by name, else by its area) and is moved with it when it moved;
// when the screen is gone the primary one takes it. Either way a rectangle not wholly on its
// screen is fitted into the screen's available area. Without a record the stored rectangle is
// taken when it touches the desktop, as before.
TWindowPlacement PlaceWindow(const TWindowBounds& stored,
                             const std::optional<TWindowScreenRecord>& record,
                             const std::vector<TScreenArea>& screens, int primary);

// The rectangle moved, and shrunk where it must, to lie inside the area.
QRect FitInside(const QRect& rect, const QRect& area);

} // namespace quorvex
