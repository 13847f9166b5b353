/*
 * Tests the icon index chosen for file names, drive media and tree items, and how often the
 * extension lookup is called. Each TIconList gets a LookupExtension lambda that records every
 * extension it is asked for. The tests then compare that record against the expected calls. This
 * shows that a known extension is looked up once and then reused, while one with no icon is asked
 * again on every call.
 */
#include "browser/IconList.h"

#include "CatalogBuilder.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

TEST(IconList, OneLookupPerExtension)
{
    TIconList icons;
    std::vector<QString> asked;
    // The lambda records each query, so the test can check both the icon that comes back and
    // whether a cached answer was used instead of a new lookup.
    icons.LookupExtension = [&](const QString& ext) {
        asked.push_back(ext);
        return ext == ".txt" ? TIconList::TLookup{100, "Text"} : TIconList::TLookup{};
    };
    EXPECT_EQ(icons.AddIcon("a.txt"), 100);
    // The extension is compared without regard to case: ".TXT" reuses the ".txt" result and adds
    // nothing to asked.
    EXPECT_EQ(icons.AddIcon("b.TXT"), 100);
    EXPECT_EQ(icons.AddIcon("noext"), siDefault);
    EXPECT_EQ(icons.AddIcon("other"), siDefault);
    // A name without an extension is looked up as ".". That lookup returns the default icon, which
    // is not stored, so "noext" and "other" each trigger their own query.
    EXPECT_EQ(asked, (std::vector<QString>{".txt", ".", "."})); // the default icon is not cached
    // Setup and install programs get siSetup even when a folder part precedes the name, and other
    // .exe files get siApplication. None of these three calls adds to asked.
    EXPECT_EQ(icons.AddIcon("SETUP.EXE"), siSetup);
    EXPECT_EQ(icons.AddIcon("dir\\Install.exe"), siSetup);
    EXPECT_EQ(icons.AddIcon("prog.exe"), siApplication);
    // FindExt takes the extension without its dot and ignores case. A hit makes that entry
    // current, which CurrentTypeName then reads.
    EXPECT_TRUE(icons.FindExt("TXT"));
    EXPECT_EQ(icons.CurrentTypeName(), "Text");
    EXPECT_FALSE(icons.FindExt("doc"));
}

TEST(IconList, DriveIconsByMediaType)
{
    struct Case {
        uint8_t media;
        int icon;
    } cases[] = {{0, siFloppy525}, {1, siFloppy525},  {3, siFloppy525}, {4, siFloppy525},
                 {2, siFloppy35},  {7, siFloppy35},   {9, siFloppy35},  {5, siHardDisk},
                 {6, siTape},      {8, siCdRom},      {10, siCdRom},    {11, siNetwork},
                 {12, siRamDisk},  {13, siRemovable}, {14, siZipDrive}, {15, siJazDrive},
                 {255, siHardDisk}};
    // The value 255 is outside the listed media types and falls back to siHardDisk.
    for (const Case& c : cases)
        EXPECT_EQ(GetDriveIcon(c.media, ikDisk), c.icon) << int(c.media);
    // The virtual-root flag overrides the media type: media 14 would otherwise give siZipDrive.
    EXPECT_EQ(GetDriveIcon(14, ikDisk | ifVirtualRoot), siVirtual);
}

TEST(IconList, FileImagesComeFromTheExtensionsEntry)
{
    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    TCatalogBuilder b(tree);
    TTreeNode* cat = b.Catalog("C");
    TTreeNode* disk = b.Disk(cat, "D");
    TTreeNode* zip = b.Folder(disk, "x.zip", ifArchive);
    TIconList icons;
    std::vector<QString> asked;
    icons.LookupExtension = [&](const QString& ext) {
        asked.push_back(ext);
        if (ext == ".txt") return TIconList::TLookup{42, {}};
        // Both the UTF-8 and the Windows-1252 spellings of the file name below must reach this one
        // lookup key.
        if (ext == QStringLiteral(".t\u00e9l")) return TIconList::TLookup{43, {}};
        return TIconList::TLookup{};
    };
    struct Case {
        const char* Name;
        int Image;
    } cases[] = {
        {"a.txt", 42},
        {"B.TXT", 42},
        {"c.TxT", 42},
        {"noext", siDefault},
        {"dir.x\\noext", siDefault},
        {"setup.EXE", siSetup},
        {"prog.exe", siApplication},
        {"d.t\xc3\xa9l", 43},
        {"e.T\xc3\xa9L", 43},
        {"f.t\xe9l", 43}, // UTF-8 and Windows-1252
    };
    // The second round checks that answers are reused across calls. Only the "." lookups, which
    // find no icon, are repeated.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            EXPECT_EQ(ItemImage(b.File(disk, c.Name, 1), icons), c.Image) << c.Name;
    // One lookup per extension and run; an unknown one is asked again each time.
    EXPECT_EQ(asked,
              (std::vector<QString>{".txt", ".", ".", QStringLiteral(".t\u00e9l"), ".", "."}));
    // Archive folders are not looked up by extension. The third argument picks the open image
    // instead of the closed one.
    EXPECT_EQ(ItemImage(zip->Data, icons), siArchiveClosed);
    EXPECT_EQ(ItemImage(zip->Data, icons, true), siArchiveOpen);
    EXPECT_EQ(ItemImage(cat->Data, icons), siCatalog);
    EXPECT_EQ(ItemImage(disk->Data, icons), siHardDisk);
}

} // namespace
