// The generator's stored choices as bytes in the settings store: what is written, and what
// is read back from missing, damaged and wrongly sized values.
#include "config/ReportStore.h"
#include "platform/SettingsStoreMemory.h"

#include <gtest/gtest.h>

using namespace quorvex;

TEST(ReportGenBytes, WrittenAsTheStoreKeepsThem)
{
    TMemorySettingsStore store;
    TReportGenSettings g;
    // Source 5, column 0 is byte 5 × 15 + 0 = 75 of the 90-byte block, so the two values land at
    // bytes 75 and 76 while every other byte keeps its default k, counting 1 to 15 in each source.
    g.Columns[5][0] = -2;
    g.Columns[5][1] = 1;
    g.MainSettings = 0x1u | 0x8u | 0x20u | 0x100u;
    g.ReplaceDelimiter = QStringLiteral(";;");
    ASSERT_TRUE(SaveReportGenSettings(store, g));
    QByteArray columns;
    for (int source = 0; source < 6; ++source)
        for (int k = 1; k <= 15; ++k)
            columns.append(char(k));
    columns[75] = char(-2);
    columns[76] = 1;
    EXPECT_EQ(store.ReadBinary("ReportGen", "Columns"), columns);
    // MainSettings is four little-endian bytes: 0x1 | 0x8 | 0x20 | 0x100 is 0x129, written 29 01
    // 00 00.
    EXPECT_EQ(store.ReadBinary("ReportGen", "MainSettings"), QByteArray::fromHex("29010000"));
    EXPECT_EQ(store.ReadString("ReportGen", "ReplaceDelimiter"), QStringLiteral(";;"));
}

TEST(ReportGenBytes, MissingOrWronglySizedValuesGiveTheDefaults)
{
    // Each source's columns are reversed, so source 3 starts with 15 where the default starts with
    // 1; that one byte shows whether the block was taken.
    QByteArray ok(90, 0);
    for (int i = 0; i < 90; ++i)
        ok[i] = char(15 - i % 15); // every source reversed
    // The Columns block is taken only at exactly 90 bytes and MainSettings only at exactly 4
    // bytes, each independently of the other; a rejected or missing MainSettings gives 7, and a
    // stored 0x20 comes back as 0x24.
    struct Case {
        const char* What;
        std::optional<QByteArray> Columns;
        std::optional<QByteArray> Main;
        bool ColumnsTaken;
        uint32_t MainSettings;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, false, 7},
        {"both right", ok, QByteArray::fromHex("24000000"), true, 0x24},
        {"columns one byte short", ok.left(89), QByteArray::fromHex("24000000"), false, 0x24},
        {"columns one byte long", ok + QByteArray(1, 1), std::nullopt, false, 7},
        {"main settings of 3 bytes", ok, QByteArray::fromHex("240000"), true, 7},
        {"main settings of 5 bytes", ok, QByteArray::fromHex("2400000000"), true, 7},
        {"no layout bit: space-aligned", std::nullopt, QByteArray::fromHex("20000000"), false,
         0x24},
    };
    for (const Case& c : cases) {
        TMemorySettingsStore store;
        if (c.Columns) store.Put("ReportGen", "Columns", *c.Columns);
        if (c.Main) store.Put("ReportGen", "MainSettings", *c.Main);
        TReportGenSettings g;
        LoadReportGenSettings(store, g);
        EXPECT_EQ(g.Columns[3][0], c.ColumnsTaken ? 15 : 1) << c.What;
        EXPECT_EQ(g.MainSettings, c.MainSettings) << c.What;
        // No case stores ReplaceDelimiter, so every load leaves it at its default.
        EXPECT_EQ(g.ReplaceDelimiter, "_") << c.What;
    }
}
