// Catalog paths turned into paths on the medium, and which names may never be used there.
#include "RetrieveFixture.h"

#include "catalog/ItemRoutines.h"
#include "retrieve/CopyList.h"
#include "retrieve/ItemPlace.h"
#include "retrieve/OpenCommands.h"

using namespace quorvex;
using namespace quorvex::testing;

// Each folder path and name is joined below the medium root "/m/". A refusal comes back as an
// empty optional, which value_or turns into "", so an empty Expected means refused. A trailing
// backslash on the folder is dropped ("\\DATA\\" + "x" gives "/m/DATA/x"). Blanks, quotes,
// semicolons and a backslash inside the name pass through as plain characters. These are refused:
// "..", ".", an empty name, a slash in the name or folder, and a NUL byte in either part.
TEST(ItemPlace, CatalogPathsStayBelowTheRoot)
{
    using namespace std::string_literals;
    const struct {
        std::string Path;
        std::string Name;
        std::string Expected; // "" when refused
    } cases[] = {
        {"\\", "a.txt", "/m/a.txt"},
        {"\\docs\\old", "a.txt", "/m/docs/old/a.txt"},
        {"\\DATA\\", "x", "/m/DATA/x"},
        {"\\docs", "a b \"c\";d", "/m/docs/a b \"c\";d"},
        {"\\docs", "back\\slash", "/m/docs/back\\slash"}, // a name of this system
        {"\\..\\etc", "passwd", ""},
        {"\\docs", "..", ""},
        {"\\docs", ".", ""},
        {"\\docs", "", ""},
        {"\\a/..\\..", "x", ""},
        {"\\docs", "../../x", ""},
        {"\\docs", "/etc/passwd", ""},
        {"\\do\0cs"s, "x", ""},
        {"\\docs", "x\0y"s, ""},
    };
    // The streamed folder and name label any failing case.
    for (const auto& c : cases)
        EXPECT_EQ(SafePathOnMedium("/m/", c.Path, c.Name).value_or(""), c.Expected)
            << c.Path << " + " << c.Name;
    // Without a name the folder alone is returned, so "\\" on root "/" gives "/" rather than "//".
    // The "?" fallback separates a refusal from that result.
    EXPECT_EQ(SafePathOnMedium("/", "\\").value_or("?"), "/");
    EXPECT_EQ(SafePathOnMedium("/", "\\a").value_or("?"), "/a");
}

// Names matching setup.exe or install.exe in any letter case count as "installation" only at the
// archive's top level. Behind a backslash or a slash they are merely "executable", like any other
// name ending in .exe. A name must end with the .exe extension to count at all, so "EXE" and
// "setup.exe.txt" give "".
TEST(ItemPlace, InstallersAndOtherProgramsInArchives)
{
    const struct {
        const char* Stored;
        const char* Kind;
    } cases[] = {{"SETUP.EXE", "installation"},
                 {"install.exe", "installation"},
                 {"TOOL.EXE", "executable"},
                 {"DISK1\\SETUP.EXE", "executable"},
                 {"bin/Setup.Exe", "executable"},
                 {"README.TXT", ""},
                 {"EXE", ""},
                 {"setup.exe.txt", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(LaunchedProgramKind(c.Stored), c.Kind) << c.Stored;
}

class PlacesTest : public RetrieveTest
{
};

TEST_F(PlacesTest, FolderPathsOfEveryKindWithAndWithoutVirtualRoot)
{
    TTreeNode* docs = builder.Folder(disk, "docs");
    TTreeNode* zip = builder.Folder(docs, "SRC.ZIP", ifArchive);
    TFileRec* member = builder.File(zip, "lib\\util.c", 10);
    TFileRec* file = builder.File(docs, "a.txt", 1);
    TFileRec* rootFile = builder.File(disk, "r.txt", 1);

    EXPECT_EQ(MediumFolderPath({disk, nullptr}), "\\");
    EXPECT_EQ(MediumFolderPath({docs, nullptr}), "\\docs");
    EXPECT_EQ(MediumFolderPath(CurrentOf(file)), "\\docs");
    EXPECT_EQ(MediumFolderPath(CurrentOf(rootFile)), "\\");
    EXPECT_EQ(MediumFolderPath(CurrentOf(member)), "\\docs\\SRC.ZIP");
    EXPECT_EQ(CurrentOf(member).Node, zip);
    // For a folder record, CurrentOf gives its node with no file.
    EXPECT_EQ(CurrentOf(zip->Data).File, nullptr);

    // Turning on the virtual root puts VirtualRootPath, without its trailing backslash, before
    // every folder path.
    auto* rec = static_cast<TDiskRec*>(disk->Data);
    SetItemBits(rec, ifVirtualRoot, true);
    rec->VirtualRootPath.Assign("\\DATA\\");
    // The path cached on docs is cleared so that it is worked out again under the new root.
    static_cast<TFolderRec*>(docs->Data)->PathCache.Reset();
    EXPECT_EQ(MediumFolderPath({disk, nullptr}), "\\DATA");
    EXPECT_EQ(MediumFolderPath(CurrentOf(file)), "\\DATA\\docs");
}

TEST_F(PlacesTest, CopyListSortedWithoutNestedItems)
{
    TTreeNode* other = NewDisk("archive", "sdb"); // sorts before "Data", ignoring case
    TTreeNode* docs = builder.Folder(disk, "docs");
    TTreeNode* sub = builder.Folder(docs, "sub");
    TTreeNode* docs2 = builder.Folder(disk, "docs2");
    TFileRec* inDocs = builder.File(docs, "in.txt", 100);
    TFileRec* deep = builder.File(sub, "deep.txt", 200);
    TFileRec* next = builder.File(docs2, "next.txt", 300); // beside docs, not inside
    TFileRec* root = builder.File(disk, "root.txt", 400);
    TFileRec* elsewhere = builder.File(other, "z.txt", 500);
    TTreeNode* zip = builder.Folder(disk, "A.ZIP", ifArchive);

    const std::vector<TItemRec*> items = {inDocs,     root,      deep,      next,
                                          docs->Data, elsewhere, zip->Data, cat->Data};
    std::vector<std::string> order;
    for (const TCopyEntry& e : BuildCopyList(items, true))
        order.push_back(e.Disk->Text + ":" + e.FolderPath + "|" + e.Name + (e.IsFolder ? "/" : ""));
    EXPECT_EQ(order,
              (std::vector<std::string>{"archive:\\|z.txt", "Data:\\|docs/", "Data:\\|root.txt",
                                        "Data:\\|A.ZIP", "Data:\\docs2|next.txt"}));

    // One item is named in quotes; several are counted.
    EXPECT_EQ(CopyCaption({inDocs}), "Copy \"in.txt\" to:");
    EXPECT_EQ(CopyCaption({inDocs, docs->Data}), "Copy 2 selected items to:");
    // An archive does not count as a folder here, but docs2 does.
    EXPECT_FALSE(SelectionHoldsFolder({inDocs, zip->Data}));
    EXPECT_TRUE(SelectionHoldsFolder({inDocs, docs2->Data}));
}

// A name matching one entry ignoring case resolves to that entry's real spelling. A name with no
// match keeps the requested spelling below the resolved folder ("\\Docs" + "Gone.txt" gives
// "/DOCS/Gone.txt"), and so does a missing folder. In Two an exact match wins over its case twin.
// "readme" matches both entries only ignoring case, so it is flagged Ambiguous and keeps its own
// spelling.
TEST_F(PlacesTest, NamesFoundIgnoringCaseOnlyWhereOneEntryFits)
{
    Put("DOCS/README.TXT", "r");
    Put("Mixed/ReadMe.TXT", "m");
    Put("Two/README", "capitals");
    Put("Two/Readme", "mixed");
    const struct {
        const char* Folder;
        const char* Name;
        std::string Expected;
        bool Ambiguous;
    } cases[] = {
        {"\\Docs", "Readme.txt", medium + "/DOCS/README.TXT", false},
        {"\\DOCS", "README.TXT", medium + "/DOCS/README.TXT", false},
        {"\\Mixed", "ReadMe.TXT", medium + "/Mixed/ReadMe.TXT", false},
        {"\\Mixed", "Readme.txt", medium + "/Mixed/ReadMe.TXT", false},
        {"\\Docs", "Gone.txt", medium + "/DOCS/Gone.txt", false},
        {"\\Nothere\\Sub", "x", medium + "/Nothere/Sub/x", false},
        // Each of two names that differ only in case is itself; a third is neither.
        {"\\Two", "README", medium + "/Two/README", false},
        {"\\Two", "Readme", medium + "/Two/Readme", false},
        {"\\Two", "readme", medium + "/Two/readme", true},
        {"\\two", "README", medium + "/Two/README", false},
    };
    for (const auto& c : cases) {
        const TFoundPath found = LocateOnMedium(medium, c.Folder, c.Name);
        EXPECT_EQ(found.Path.value_or(""), c.Expected) << c.Folder << "\\" << c.Name;
        EXPECT_EQ(found.Ambiguous, c.Ambiguous) << c.Folder << "\\" << c.Name;
    }
    // With a folder only, the folder itself is resolved; ".." as a name yields nothing.
    EXPECT_EQ(FindOnMedium(medium, "\\Docs").value_or(""), medium + "/DOCS");
    EXPECT_FALSE(FindOnMedium(medium, "\\Docs", ".."));
}
