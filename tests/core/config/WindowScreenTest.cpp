/*
 * Tests the screen-aware window record and PlaceWindow. The record is one line of text holding the
 * screen name, that screen's geometry, the window bounds and a maximized flag. PlaceWindow turns
 * the layout rectangle, an optional record, the current screens and the primary index into a
 * screen index and a rectangle. The screen is found by name or, when renamed, by geometry, and the
 * window keeps its offset from that screen's corner, fitted into its available area. If the screen
 * is gone, the window is fitted into the primary's area instead. Without a usable record, or when
 * the layout has changed since the record was written, the older overlap rules decide.
 */
#include "config/WindowScreen.h"
#include "platform/SettingsStoreMemory.h"

#include <gtest/gtest.h>

using namespace quorvex;

namespace
{

// Two screens side by side, the right one higher, with a panel at the bottom of the left one.
const TScreenArea Left{"DP-1", QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
const TScreenArea Right{"HDMI-1", QRect(1920, -200, 2560, 1440), QRect(1920, -200, 2560, 1440)};

// Builds the record as if saved while the window was on that screen: that screen's name and
// geometry with the window bounds.
TWindowScreenRecord On(const TScreenArea& screen, const QRect& bounds, bool maximized = false)
{
    return {screen.Name, screen.Geometry, bounds, maximized};
}

TEST(WindowScreen, RecordRoundTripsAndDamagedTextIsIgnored)
{
    TMemorySettingsStore store;
    // A name containing a comma and quotes must survive the text line.
    const TWindowScreenRecord record{"Dell, \"U2415\"", QRect(-1920, 0, 1920, 1200),
                                     QRect(-1800, 40, 900, 700), true};
    SaveWindowScreenRecord(store, record);
    EXPECT_EQ(LoadWindowScreenRecord(store), record);
    // Each of these is rejected: empty text, nine fields, a zero height, a flag other than 0 or 1,
    // a non-number, and an out-of-range coordinate.
    for (const char* text :
         {"", "DP-1,0,0,1920,1080,10,10,800,600", "DP-1,0,0,1920,1080,10,10,800,0,0",
          "DP-1,0,0,1920,1080,10,10,800,600,2", "DP-1,0,0,x,1080,10,10,800,600,0",
          "DP-1,0,0,1920,1080,10,99999999,800,600,0"})
        EXPECT_FALSE(DecodeWindowScreenRecord(text)) << text;
}

TEST(WindowScreen, WindowGoesWhereItWasClosed)
{
    const std::vector<TScreenArea> both{Left, Right};
    struct TCase {
        const char* what;
        std::vector<TScreenArea> screens;
        int primary;
        std::optional<TWindowScreenRecord> record;
        int screen;
        QRect bounds;
    };
    const TScreenArea renamed{"HDMI-2", Right.Geometry, Right.Available};
    const TScreenArea moved{"HDMI-1", QRect(-2560, 0, 2560, 1440), QRect(-2560, 0, 2560, 1440)};
    const TScreenArea smaller{"HDMI-1", QRect(1920, 0, 1280, 720), QRect(1920, 0, 1280, 700)};
    // Worked numbers: the moved screen's corner goes from (1920, -200) to (-2560, 0), so the
    // window's offset of (580, 300) lands at (-1980, 300). On the smaller screen, with 1280x700
    // available at (1920, 0), the same offset is fitted to x = 3200 - 900 = 2300 and y = 700 - 700
    // = 0. On the primary, with 1920x1040 available, (3800, 900) is fitted to 1920 - 900 = 1020
    // and 1040 - 700 = 340.
    const TCase cases[] = {
        {"on the second screen, primary first", both, 0, On(Right, QRect(2500, 100, 900, 700)), 1,
         QRect(2500, 100, 900, 700)},
        {"screen order changed",
         {Right, Left},
         1,
         On(Right, QRect(2500, 100, 900, 700)),
         0,
         QRect(2500, 100, 900, 700)},
        {"found by its area when renamed",
         {Left, renamed},
         0,
         On(Right, QRect(2500, 100, 900, 700)),
         1,
         QRect(2500, 100, 900, 700)},
        {"screen moved to the left: the window moves with it",
         {Left, moved},
         0,
         On(Right, QRect(2500, 100, 900, 700)),
         1,
         QRect(-1980, 300, 900, 700)},
        {"screen got smaller: fitted into it",
         {Left, smaller},
         0,
         On(Right, QRect(2500, 100, 900, 700)),
         1,
         QRect(2300, 0, 900, 700)},
        {"screen gone: fitted into the primary",
         {Left},
         0,
         On(Right, QRect(3800, 900, 900, 700)),
         0,
         QRect(1020, 340, 900, 700)},
        {"screen gone, window larger than the primary",
         {Left},
         0,
         On(Right, QRect(2000, -150, 2400, 1300)),
         0,
         QRect(0, 0, 1920, 1040)},
        {"partly off its own screen: pulled in", both, 0, On(Left, QRect(-300, 500, 800, 600)), 0,
         QRect(0, 440, 800, 600)},
        {"no record: the stored rectangle, on the screen it lies on", both, 0, std::nullopt, 0,
         QRect(100, 100, 800, 600)},
        {"no screens known: taken as stored",
         {},
         0,
         On(Right, QRect(2500, 100, 900, 700)),
         -1,
         QRect(2500, 100, 900, 700)},
    };
    for (const TCase& c : cases) {
        // With a record, the layout rectangle matches the record's bounds, as it would after a
        // normal save.
        const QRect b = c.record ? c.record->Bounds : QRect(100, 100, 800, 600);
        const TWindowBounds stored{b.x(), b.y(), b.width(), b.height()};
        const TWindowPlacement place = PlaceWindow(stored, c.record, c.screens, c.primary);
        EXPECT_TRUE(place.Taken) << c.what;
        EXPECT_EQ(place.Screen, c.screen) << c.what;
        EXPECT_EQ(place.Bounds, c.bounds) << c.what;
    }
}

TEST(WindowScreen, WithoutARecordTheOldRulesHold)
{
    const std::vector<TScreenArea> both{Left, Right};
    // Off every screen, too small, or damaged: the window keeps its default place.
    for (const TWindowBounds& b :
         {TWindowBounds{5000, 100, 800, 600}, TWindowBounds{100, -900, 800, 600},
          TWindowBounds{0, 0, 150, 600}, TWindowBounds{INT32_MAX - 5, 0, 800, 600}})
        EXPECT_FALSE(PlaceWindow(b, std::nullopt, both, 0).Taken) << b.Left << "," << b.Top;
    // Touching the desktop is enough, and the window is not pulled in.
    const TWindowPlacement edge = PlaceWindow({4400, 1100, 800, 600}, std::nullopt, both, 0);
    // (4400, 1100) overlaps the right screen, which spans x 1920 to 4480 and y -200 to 1240. The
    // window is therefore taken where it is, on screen 1.
    EXPECT_TRUE(edge.Taken);
    EXPECT_EQ(edge.Bounds, QRect(4400, 1100, 800, 600));
    EXPECT_EQ(edge.Screen, 1);
    EXPECT_FALSE(edge.Maximized);
    EXPECT_TRUE(
        PlaceWindow({1, 1, 800, 600}, On(Left, QRect(1, 1, 800, 600), true), both, 0).Maximized);
    // A layout written since the record was (by hand, say) is taken by the old rules.
    const TWindowScreenRecord record = On(Right, QRect(2500, 100, 900, 700));
    // This rectangle is off every screen by the older rules, so the record's own bounds are not
    // used either.
    EXPECT_FALSE(PlaceWindow({5000, 100, 900, 700}, record, both, 0).Taken);
    EXPECT_EQ(PlaceWindow({30, 40, 900, 700}, record, both, 0).Bounds, QRect(30, 40, 900, 700));
    // One of the maximized size was kept at 0, 0 in the layout: still the record's own.
    EXPECT_TRUE(PlaceWindow({0, 0, 1920, 1040}, On(Left, QRect(-4, -4, 1928, 1048), true), both, 0)
                    .Maximized);
}

} // namespace
