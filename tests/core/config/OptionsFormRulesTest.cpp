/*
 * Checks the rules behind the options dialog. They cover how a description file mask is cleaned,
 * which controls are enabled for given settings, how a picked program path gets an extension, and
 * the checks for adding and moving list entries.
 */
#include "config/OptionsFormRules.h"

#include "config/Options.h"
#include "platform/SettingsStoreMemory.h"

#include <gtest/gtest.h>

using namespace quorvex;

namespace
{

TEST(OptionsFormRules, DescriptionMasksAreCleaned)
{
    // Masks are upper-cased and lose commas and slashes of both kinds; a run of stars becomes one,
    // and a question mark right after a star is dropped while one before a star stays; a mask of
    // removed characters only ends up empty.
    const std::pair<const char*, const char*> cases[] = {
        {"file_id.diz", "FILE_ID.DIZ"},
        {"a,b/c\\d", "ABCD"},
        {"**.txt", "*.TXT"},
        {"*?x", "*X"},
        {"?*", "?*"},
        {",/\\", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CleanDescMask(in), out) << in;
}

TEST(OptionsFormRules, EnablingFollowsTheSettings)
{
    TMemorySettingsStore store;
    TOptions options(store);
    options.SetInsideZipCheck(false);
    options.SetDescAsTipsCheck(true);
    options.SetAutohideCheck(false);
    options.SetAutoloadCheck(true);
    options.SetAutoloadList({});
    // The second argument is the text of the description mask field; DescAdd is on only when it
    // holds something.
    TOptionsEnabling e = OptionsEnabling(options, {});
    EXPECT_FALSE(e.ArchiveKinds);
    EXPECT_TRUE(e.DescWaitBar);
    EXPECT_FALSE(e.DescHideBar) << "the hide delay needs both switches";
    // Add stays on while the autoload list has fewer than MaxAutoloadCatalogs entries; Up and Down
    // need at least one.
    EXPECT_TRUE(e.AutoloadAdd);
    EXPECT_FALSE(e.AutoloadUpDown) << "nothing to move in an empty list";
    EXPECT_FALSE(e.DescAdd);
    EXPECT_TRUE(OptionsEnabling(options, "x").DescAdd);

    QStringList full;
    for (int i = 0; i < MaxAutoloadCatalogs; ++i)
        full << QString::number(i);
    options.SetAutoloadList(full);
    e = OptionsEnabling(options, {});
    // At MaxAutoloadCatalogs entries the list is full, so Add turns off.
    EXPECT_FALSE(e.AutoloadAdd);
    EXPECT_TRUE(e.AutoloadUpDown);
    options.SetAutoloadCheck(false);
    // With autoload off the list cannot be reordered, even with entries in it.
    EXPECT_FALSE(OptionsEnabling(options, {}).AutoloadUpDown);
}

TEST(OptionsFormRules, APickedProgramGetsTheExtensionWhenItHasNone)
{
    // The extension is appended only when the last path part has no dot, with backslashes or
    // slashes alike; an empty path stays empty.
    const std::pair<const char*, const char*> withExe[] = {
        {"C:\\Tools\\view", "C:\\Tools\\view.exe"},
        {"C:\\Tools\\view.com", "C:\\Tools\\view.com"},
        {"C:\\My.Tools\\view", "C:\\My.Tools\\view.exe"}, // a dot in a folder is no extension
        {"/opt/my.tools/view", "/opt/my.tools/view.exe"},
        {"", ""},
    };
    for (const auto& [in, out] : withExe)
        EXPECT_EQ(WithProgramExtension(in, ".exe"), out) << in;
    // An empty extension leaves the path as it is.
    EXPECT_EQ(WithProgramExtension("/usr/bin/less", QString()), "/usr/bin/less");
}

TEST(OptionsFormRules, AutoloadAndListMoves)
{
    // Paths are compared ignoring case, so another spelling of the same path is refused.
    EXPECT_FALSE(CanAddAutoload({"/a/One.ctf"}, "/A/ONE.CTF"));
    EXPECT_TRUE(CanAddAutoload({"/a/One.ctf"}, "/a/two.ctf"));
    QStringList list{"a", "b", "c"};
    // MoveListEntry(list, index, step) swaps the entry with its neighbour and returns false where
    // the step leaves the list: going up from the top or down from the bottom.
    EXPECT_TRUE(MoveListEntry(list, 2, -1));
    EXPECT_EQ(list, (QStringList{"a", "c", "b"}));
    EXPECT_FALSE(MoveListEntry(list, 0, -1));
    EXPECT_FALSE(MoveListEntry(list, 2, 1));
}

} // namespace
