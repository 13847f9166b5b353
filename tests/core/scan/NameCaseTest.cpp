// The name case rule applied only to names that came in capitals because the medium or the
// archiver could hold nothing else.
#include "scan/NameCase.h"

#include <gtest/gtest.h>

using namespace quorvex;

TEST(NameCaseRule, MediaWithoutLowerCaseOnly)
{
    const struct {
        const char* FileSystem;
        const char* In;
        const char* Out;
    } cases[] = {
        // A FAT short-name entry and an ISO 9660 level 1 name.
        {"FAT", "README.TXT", "Readme.txt"},
        {"FAT32", "DOCS", "Docs"},
        {"CDFS", "SETUP.EXE", "Setup.exe"},
        {"FAT", "A_B-1~2.C", "A_b-1~2.c"},
        // Long names on the same media came with their case.
        {"FAT", "MY LONG NAME.TXT", "MY LONG NAME.TXT"},
        {"FAT32", "LONGERNAME.TXT", "LONGERNAME.TXT"},
        {"FAT", "README.HTML", "README.HTML"},
        {"FAT", "A.B.C", "A.B.C"},
        {"CDFS", "README.TXT;1", "README.TXT;1"},
        // Media that keep any case keep every name as it is.
        {"EXT4", "README", "README"},
        {"TMPFS", "README.TXT", "README.TXT"},
        {"NTFS", "SETUP.EXE", "SETUP.EXE"},
        {"", "README", "README"},
    };
    for (const auto& c : cases) {
        std::string name = c.In;
        ApplyMediumNameCase(name, c.FileSystem);
        EXPECT_EQ(name, c.Out) << c.FileSystem << " " << c.In;
    }
}

TEST(NameCaseRule, MembersOfDosArchiversOnly)
{
    constexpr int16_t MadeOnDos = 20;           // host 0
    constexpr int16_t MadeOnUnix = 3 << 8 | 30; // host 3
    const struct {
        TArcType Type;
        int16_t MadeBy;
        const char* In;
        const char* Out;
    } cases[] = {
        {atARJ, 0, "DOCS\\READ.ME", "Docs\\Read.me"},
        {atLZH, 0, "README.TXT", "Readme.txt"},
        {atARC, 0, "README.TXT", "Readme.txt"},
        {atZOO, 0, "README", "Readme"},
        {atZIP, MadeOnDos, "README.TXT", "Readme.txt"},
        {atZIP, MadeOnUnix, "README.TXT", "README.TXT"},
        {atRAR, 0, "README.TXT", "README.TXT"},
        {atCAB, 0, "README.TXT", "README.TXT"},
        {atTAR, 0, "README", "README"},
        {atGZip, 0, "README", "README"},
        {atARJ, 0, "ReadMe.TXT", "ReadMe.TXT"},
    };
    for (const auto& c : cases) {
        std::string name = c.In;
        ApplyMemberNameCase(name, c.Type, c.MadeBy);
        EXPECT_EQ(name, c.Out) << ArcTypeName(c.Type) << " " << c.In;
    }
}
