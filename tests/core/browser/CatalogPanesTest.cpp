// The catalog manager's panes: the catalogs they open on, the button rules and the status line.
#include "browser/CatalogPanes.h"

#include "catalog/ItemRoutines.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace quorvex;

namespace
{

TEST(CatalogPanes, InitialCatalogsFollowTheMainSelection)
{
    const struct {
        int Count, Selected, Left, Right;
    } cases[] = {
        {0, -1, -1, -1},                // nothing open
        {1, -1, 0, -1},  {1, 0, 0, -1}, // one catalog: the right pane shows nothing
        {2, -1, 0, 1},   {2, 0, 0, 1},  {2, 1, 1, 0},
        {3, 2, 2, 0},    {3, 0, 0, 1},  {3, 7, 0, 1}, // a selection out of range: the first
    };
    for (const auto& c : cases) {
        const TPaneCatalogs panes = InitialPaneCatalogs(c.Count, c.Selected);
        EXPECT_EQ(panes.Left, c.Left) << c.Count << " catalogs, selected " << c.Selected;
        EXPECT_EQ(panes.Right, c.Right) << c.Count << " catalogs, selected " << c.Selected;
    }
}

TEST(CatalogPanes, ButtonStates)
{
    const struct {
        int Count;
        bool HasCurrent, Same, Properties;
        bool Transfer, Edit, ShowProperties;
    } cases[] = {
        {1, true, false, true, false, true, true}, // one catalog: no copy or move
        {2, true, false, true, true, true, true},
        {2, true, true, true, false, true, true},     // the same catalog on both sides
        {2, false, false, true, false, false, false}, // nothing current in the active list
        {3, true, false, false, true, true, false},   // no properties window to show
    };
    for (const auto& c : cases) {
        const TPaneButtons b = PaneButtonStates(c.Count, c.HasCurrent, c.Same, c.Properties);
        EXPECT_EQ(b.Transfer, c.Transfer) << c.Count << c.HasCurrent << c.Same << c.Properties;
        EXPECT_EQ(b.Edit, c.Edit) << c.Count << c.HasCurrent << c.Same << c.Properties;
        EXPECT_EQ(b.Properties, c.ShowProperties)
            << c.Count << c.HasCurrent << c.Same << c.Properties;
    }
}

TEST(CatalogPanes, StatusLineSumsCapacities)
{
    const QString dec = QLocale::system().decimalPoint();
    auto disk = [](int64_t clusters, bool virtualRoot = false, int64_t freeClusters = 0) {
        TDiskRec d;
        d.KindFlags = ikDisk | (virtualRoot ? ifVirtualRoot : 0);
        d.BytesPerSector = 512;
        d.SectorsPerCluster = 2;
        d.TotalClusters = int32_t(clusters);
        d.FreeClusters = int32_t(freeClusters);
        return d;
    };
    const TDiskRec mb = disk(1024);               // 1 MB
    const TDiskRec half = disk(512);              // 512 kB
    const TDiskRec root = disk(2048, true, 1024); // a virtual root counts what it uses: 1 MB

    EXPECT_EQ(PaneStatusText(false, {}, {}),
              "Left pane: 0 disks, total capacity 0 B (0 selected, 0 B)");
    EXPECT_EQ(PaneStatusText(true, {&mb, &half, &root}, {&half}),
              "Right pane: 3 disks, total capacity 2" + dec + "5 MB (1 selected, 512 kB)");
    EXPECT_EQ(PaneStatusText(false, {&mb}, {&mb}),
              "Left pane: 1 disks, total capacity 1 MB (1 selected, 1 MB)");
}

} // namespace
