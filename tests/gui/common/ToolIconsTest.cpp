// The command pictures from the program's SVG resources: every one is drawn at the sizes
// toolbars and menus use, sharp on a high-density screen, greyed when disabled, no two look the
// same, and the desktop's icon theme takes over only where asked and where it has a picture.

#include "TestIconTheme.h"
#include "gui/common/ToolIcons.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>

using namespace quorvex;
using quorvex::testing::TTestIconTheme;

namespace
{

const std::map<TToolIcon, const char*> IconNames = {
    {tiNew, "New"},
    {tiOpen, "Open"},
    {tiSave, "Save"},
    {tiBack, "Back"},
    {tiReverse, "Reverse"},
    {tiSortName, "SortName"},
    {tiSortExt, "SortExt"},
    {tiSortSize, "SortSize"},
    {tiSortDate, "SortDate"},
    {tiSortMedia, "SortMedia"},
    {tiSortFree, "SortFree"},
    {tiLargeIcons, "LargeIcons"},
    {tiSmallIcons, "SmallIcons"},
    {tiList, "List"},
    {tiDetails, "Details"},
    {tiReport, "Report"},
    {tiAddDisk, "AddDisk"},
    {tiCompare, "Compare"},
    {tiSearch, "Search"},
    {tiUserList, "UserList"},
    {tiAddToUserList, "AddToUserList"},
    {tiEditDescription, "EditDescription"},
    {tiProperties, "Properties"},
    {tiSetCategory, "SetCategory"},
    {tiFileManager, "FileManager"},
    {tiViewFile, "ViewFile"},
    {tiLaunch, "Launch"},
    {tiCopyTo, "CopyTo"},
    {tiExtract, "Extract"},
    {tiHelp, "Help"},
    {tiSettings, "Settings"},
    {tiCatalogInfo, "CatalogInfo"},
    {tiTips, "Tips"},
    {tiCatalogManager, "CatalogManager"},
    {tiWizard, "Wizard"},
    {tiCheckCatalog, "CheckCatalog"},
};

QImage Picture(TToolIcon which, int size)
{
    return ToolIcon(which).pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Share of the picture's pixels that are at least half opaque.
double Coverage(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) >= 128;
    return double(painted) / (image.width() * image.height());
}

TEST(ToolIconsTest, EveryPictureIsDrawnAtToolbarAndMenuSizesAndNoTwoAreAlike)
{
    ASSERT_EQ(int(IconNames.size()), ToolIconCount) << "a picture without a name here";
    std::map<QByteArray, const char*> seen;
    for (const auto& [which, name] : IconNames) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(ToolIcon(which).isNull());
        for (int size : {16, 22}) {
            const QImage image = Picture(which, size);
            EXPECT_EQ(image.size(), QSize(size, size));
            // enough drawn to be seen, and not a filled square
            const double coverage = Coverage(image);
            EXPECT_GT(coverage, 0.08) << size << " px";
            EXPECT_LT(coverage, 0.9) << size << " px";
        }
        const QImage image = Picture(which, 22);
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()),
                               image.sizeInBytes());
        const auto [it, fresh] = seen.emplace(bytes, name);
        EXPECT_TRUE(fresh) << "looks the same as " << it->second;
    }
}

QColor Centre(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(ToolIconsTest, PicturesAreDrawnForTheScreensPixelRatioAndGreyedWhenDisabled)
{
    for (const auto& [which, name] : IconNames) {
        SCOPED_TRACE(name);
        const QIcon icon = ToolIcon(which);
        const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(sharp.size(), QSize(32, 32)) << "device pixels";
        EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(16, 16));
        // The double-density picture is the 32 pixel one, not the 16 pixel one enlarged.
        EXPECT_EQ(sharp.toImage().convertToFormat(QImage::Format_ARGB32), Picture(which, 32));

        const QImage disabled = icon.pixmap(QSize(22, 22), 1.0, QIcon::Disabled)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(disabled.size(), QSize(22, 22));
        EXPECT_NE(disabled, Picture(which, 22));
        EXPECT_GT(Coverage(disabled), 0.05);
    }
}

TEST(ToolIconsTest, StatusLightsAreRoundAndOfThreeColours)
{
    std::map<QRgb, int> centres;
    for (TStatusLight light : {slIdle, slBusy, slSearch}) {
        const QPixmap pm = StatusLight(light);
        EXPECT_EQ(pm.deviceIndependentSize(), QSizeF(14, 14));
        const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "a corner stays clear";
        EXPECT_EQ(Centre(image).alpha(), 255);
        ++centres[Centre(image).rgb()];
    }
    EXPECT_EQ(centres.size(), 3u);
}

TEST(ToolIconsTest, TheDesktopsThemeReplacesOnlyPicturesItHasAndOnlyWhenAsked)
{
    TTestIconTheme theme;
    // Icons handed out before the switch follow it: toolbars keep the ones they were given.
    const QIcon save = ToolIcon(tiSave);
    const QIcon open = ToolIcon(tiOpen);
    const QIcon sort = ToolIcon(tiSortName);
    EXPECT_EQ(ToolIconThemeName(tiSave), "document-save");
    EXPECT_EQ(ToolIconThemeName(tiSortName), "");

    EXPECT_FALSE(DesktopIconTheme());
    EXPECT_EQ(Picture(tiSave, 22),
              OwnToolIcon(tiSave).pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_NE(Centre(save.pixmap(22, 22).toImage()), TTestIconTheme::Red);

    EXPECT_EQ(save.name(), "");
    SetDesktopIconTheme(true);
    EXPECT_EQ(Centre(save.pixmap(22, 22).toImage()), TTestIconTheme::Red);
    EXPECT_EQ(save.name(), "document-save");
    EXPECT_EQ(open.name(), "");
    EXPECT_EQ(Centre(ToolIcon(tiSave).pixmap(16, 16).toImage()), TTestIconTheme::Red);
    // document-open is a standard name, but this theme lacks it: ours stays.
    EXPECT_EQ(open.pixmap(22, 22).toImage(), OwnToolIcon(tiOpen).pixmap(22, 22).toImage());
    EXPECT_EQ(sort.pixmap(22, 22).toImage(), OwnToolIcon(tiSortName).pixmap(22, 22).toImage());

    SetDesktopIconTheme(false);
    EXPECT_NE(Centre(save.pixmap(22, 22).toImage()), TTestIconTheme::Red);
}

// Every picture at 16, 22 and 48 pixels on a light window, on a selection highlight and on a
// dark theme, and disabled, for a person to look at.
TEST(ToolIconsTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    QDir().mkpath(folder);
    const QColor backgrounds[] = {QColor(239, 239, 239), QColor(48, 140, 198), QColor(35, 38, 45)};
    const int row = 54, label = 110, block = 16 + 22 + 48 + 48 + 22 + 5 * 8;
    QImage sheet(label + 3 * block, row * int(IconNames.size()), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int y = 0;
    for (const auto& [which, name] : IconNames) {
        const QIcon icon = ToolIcon(which);
        p.setPen(Qt::black);
        p.drawText(QRect(4, y, label - 8, row), Qt::AlignVCenter, name);
        int x = label;
        for (const QColor& background : backgrounds) {
            p.fillRect(QRect(x, y, block, row), background);
            int cx = x + 4;
            for (int size : {16, 22, 48}) {
                icon.paint(&p, QRect(cx, y + (row - size) / 2, size, size));
                cx += size + 8;
            }
            // the 16 pixel picture three times enlarged, pixel by pixel
            p.drawPixmap(QRect(cx, y + 3, 48, 48), icon.pixmap(16, 16));
            cx += 48 + 8;
            icon.paint(&p, QRect(cx, y + (row - 22) / 2, 22, 22), Qt::AlignCenter, QIcon::Disabled);
            x += block;
        }
        y += row;
    }
    p.end();
    const int half = int(IconNames.size()) / 2 * row;
    sheet.copy(0, 0, sheet.width(), half).save(folder + "/icons-1.png");
    sheet.copy(0, half, sheet.width(), sheet.height() - half).save(folder + "/icons-2.png");
}

} // namespace
