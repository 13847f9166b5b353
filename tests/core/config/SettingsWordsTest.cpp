/*
 * Tests how word-sized settings are packed into the four 32-bit words of TSettingsWords, as laid
 * out by WordSettingTable. Each table entry names its word, a bit Shift and Width, an optional
 * extra HighBit, a Min..Max range and the default as stored. EncodeSettingsWords and
 * DecodeSettingsWords must invert each other across every range and agree with
 * DefaultSettingsWords. Decoding must also bring bit patterns that encoding never writes back into
 * range.
 */
#include "config/OptionsTable.h"

#include <gtest/gtest.h>

using namespace quorvex;

TEST(SettingsWords, DefaultWordsDecodeToTheTablesWordDefaults)
{
    const TWordSettingValues values = DecodeSettingsWords(DefaultSettingsWords);
    for (const TWordSettingDef& def : WordSettingTable())
        EXPECT_EQ(values[size_t(def.Id)], def.WordDefault) << def.Name;
}

TEST(SettingsWords, TableWordDefaultsEncodeToTheDefaultWords)
{
    TWordSettingValues values{};
    for (const TWordSettingDef& def : WordSettingTable())
        values[size_t(def.Id)] = def.WordDefault;
    const TSettingsWords words = EncodeSettingsWords(values);
    // Exact words pin the bit layout, so moving any field in the table fails here.
    EXPECT_EQ(words[swSettings], 0x315CAEA2u);
    EXPECT_EQ(words[swAdvSettings], 0x0005078Fu);
    EXPECT_EQ(words[swSettings2], 1u);
    EXPECT_EQ(words[swArchiveSupport], 0xFFFFFFFFu); // bits of no archive kind written set
}

TEST(SettingsWords, FieldsOfOneWordNeverOverlap)
{
    std::array<uint32_t, SettingsWordCount> used{};
    for (const TWordSettingDef& def : WordSettingTable()) {
        // Takes Width low bits and moves them up by Shift; for example, Width 4 with Shift 16
        // gives 0x000F0000. A negative HighBit means there is no extra bit.
        uint32_t mask = ((1u << def.Width) - 1u) << def.Shift;
        if (def.HighBit >= 0) mask |= 1u << def.HighBit;
        EXPECT_EQ(used[def.Word] & mask, 0u) << def.Name;
        used[def.Word] |= mask;
    }
    // The table claims every bit of both main words.
    EXPECT_EQ(used[swSettings], 0xFFFFFFFFu);
    EXPECT_EQ(used[swAdvSettings], 0xFFFFFFFFu);
}

// Each setting set on its own to every edge of its range survives encoding, and no other
// setting moves.
TEST(SettingsWords, EverySettingRoundTripsAlone)
{
    const TWordSettingValues base = FreshWordSettings();
    for (const TWordSettingDef& def : WordSettingTable()) {
        // Tests both range edges and the midpoint, each set on top of FreshWordSettings.
        for (int value : {def.Min, def.Max, (def.Min + def.Max) / 2}) {
            TWordSettingValues values = base;
            values[size_t(def.Id)] = value;
            EXPECT_EQ(DecodeSettingsWords(EncodeSettingsWords(values)), values)
                << def.Name << " = " << value;
        }
    }
}

TEST(SettingsWords, AutoSaveIntervalIsStoredLessTwo)
{
    TWordSettingValues values = FreshWordSettings();
    values[size_t(TWordSetting::AutoSaveEdit)] = 100;
    const TSettingsWords words = EncodeSettingsWords(values);
    // The 8-bit field at bit 7 holds the interval less two, so 100 is written as 98.
    EXPECT_EQ((words[swAdvSettings] >> 7) & 0xFF, 98u);
    EXPECT_EQ(DecodeSettingsWords(words)[size_t(TWordSetting::AutoSaveEdit)], 100);
}

TEST(SettingsWords, WaitBarAboveFifteenKeepsHideBarIntact)
{
    for (int wait = 0; wait <= 20; ++wait) {
        TWordSettingValues values = FreshWordSettings();
        values[size_t(TWordSetting::DescWaitBar)] = wait;
        values[size_t(TWordSetting::DescHideBar)] = 7;
        const TSettingsWords words = EncodeSettingsWords(values);
        // The 4-bit field saturates at 15, yet values 16 to 20 still decode exactly, and
        // DescHideBar must read back as 7.
        EXPECT_EQ((words[swSettings] >> 16) & 0xF, uint32_t(std::min(wait, 15)));
        const TWordSettingValues back = DecodeSettingsWords(words);
        EXPECT_EQ(back[size_t(TWordSetting::DescWaitBar)], wait);
        EXPECT_EQ(back[size_t(TWordSetting::DescHideBar)], 7);
    }
}

struct TOutOfRangeCase {
    TSettingsWord Word;
    uint32_t Bits;
    TWordSetting Setting;
    int Expected;
};

class StoredValuesOutOfRange : public testing::TestWithParam<TOutOfRangeCase>
{
};

// Only the word under test carries bits; all the others are zero.
TEST_P(StoredValuesOutOfRange, AreBroughtIntoTheControlsRange)
{
    TSettingsWords words = {0, 0, 0, 0};
    words[GetParam().Word] = GetParam().Bits;
    EXPECT_EQ(DecodeSettingsWords(words)[size_t(GetParam().Setting)], GetParam().Expected);
}

// AutoSaveEdit shows the clamping: the all-ones field gives 255 + 2 = 257, which is brought down
// to 240, and an empty field gives 0 + 2 = 2, its minimum.
INSTANTIATE_TEST_SUITE_P(
    Words, StoredValuesOutOfRange,
    testing::Values(
        TOutOfRangeCase{swSettings, 0u << 28, TWordSetting::DescTruncEdit, 1}, // 0 lines
        TOutOfRangeCase{swAdvSettings, 0xFFu << 7, TWordSetting::AutoSaveEdit, 240},
        TOutOfRangeCase{swAdvSettings, 0u, TWordSetting::AutoSaveEdit, 2},
        TOutOfRangeCase{swAdvSettings, 1u << 31 | 3u << 18, TWordSetting::FileDoubleClickCombo, 0},
        TOutOfRangeCase{swAdvSettings, 1u << 31 | 1u << 18, TWordSetting::FileDoubleClickCombo, 5},
        TOutOfRangeCase{swAdvSettings, 3u << 20, TWordSetting::TempRemoval, 0}, // ask
        TOutOfRangeCase{swAdvSettings, 2u << 20, TWordSetting::TempRemoval, 2}, // leave
        TOutOfRangeCase{swSettings, 7u << 24, TWordSetting::DescMaxLevels, 8}),
    [](const testing::TestParamInfo<TOutOfRangeCase>& info) {
        // Each case name joins the setting's table name and the case index, so a failure names the
        // setting.
        return std::string(WordSettingDef(info.param.Setting).Name) + "_" +
               std::to_string(info.index);
    });
