/*
 * Checks how the column layouts of the program's lists are stored. It covers the default order and
 * visibility per list, the 56-byte value a layout is saved as under the Columns group, and how it
 * reads back. Any stored value of the wrong size, or with a column order that repeats a column or
 * names one past the last, loads as the list's default.
 */
#include "config/ColumnLayouts.h"
#include "platform/SettingsStoreMemory.h"

#include <gtest/gtest.h>

using namespace quorvex;

TEST(ColumnLayouts, DefaultsPutCategoryBeforeDescriptionInTheFilesList)
{
    const TColumnLayout files = DefaultColumnLayout(clFiles);
    // Entries 6 and 7 are swapped in the files list, so the category column comes ahead of the
    // description; the search list keeps the plain order 0 to 10 with every column shown.
    EXPECT_EQ(files.Order, (std::array<int32_t, 11>{0, 1, 2, 3, 4, 5, 7, 6, 8, 9, 10}));
    const TColumnLayout search = DefaultColumnLayout(clSearch);
    EXPECT_EQ(search.Order, (std::array<int32_t, 11>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (bool shown : search.Shown)
        EXPECT_TRUE(shown);
    EXPECT_EQ(ColumnListName(clCompare), "Compare to Media Results List");
    // Value names are "ListView" followed by the list's number.
    EXPECT_EQ(ColumnLayoutValueName(3), "ListView3");
}

TEST(ColumnLayouts, ALayoutRoundTripsUnderColumns)
{
    TMemorySettingsStore store;
    TColumnLayout layout = DefaultColumnLayout(clSearch);
    std::swap(layout.Order[6], layout.Order[7]);
    layout.Shown[2] = false;
    ASSERT_TRUE(SaveColumnLayout(store, clSearch, layout));
    const QByteArray bytes = *store.ReadBinary("Columns", "ListView2");
    ASSERT_EQ(bytes.size(), 56);
    // The order comes first as eleven 4-byte numbers, low byte first, so Order[6], now 7 after the
    // swap, sits at offset 24 = 6 * 4; the shown flags follow from offset 44, so Shown[2] is byte
    // 46.
    EXPECT_EQ(bytes.mid(24, 4), QByteArray::fromHex("07000000"));
    EXPECT_EQ(uint8_t(bytes[46]), 0);
    EXPECT_EQ(LoadColumnLayout(store, clSearch), layout);
    // A list with nothing stored loads its default.
    EXPECT_EQ(LoadColumnLayout(store, clUserList), DefaultColumnLayout(clUserList));
}

TEST(ColumnLayouts, AnUnreadableLayoutGivesTheDefault)
{
    QByteArray duplicate = EncodeColumnLayout(DefaultColumnLayout(0));
    // Byte 4 is the low byte of Order[1], so 0 there names column 0 twice.
    duplicate[4] = 0; // column 0 twice
    QByteArray outOfRange = EncodeColumnLayout(DefaultColumnLayout(0));
    // Byte 40 is the low byte of Order[10]; 11 is past the last column, 10.
    outOfRange[40] = 11;
    // Only exactly 56 bytes are read; 55 and 57 zero bytes are refused just like a bad order.
    const QByteArray values[] = {duplicate, outOfRange, QByteArray(55, 0), QByteArray(57, 0)};
    for (const QByteArray& value : values) {
        TMemorySettingsStore store;
        store.Put("Columns", "ListView1", value);
        EXPECT_EQ(LoadColumnLayout(store, clFiles), DefaultColumnLayout(clFiles));
    }
}
