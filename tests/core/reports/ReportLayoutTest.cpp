// The custom report layout: its rows and check states, the macros, the item list it produces,
// and the layout file saved and loaded against catalogs that changed in between.
#include "SampleCatalog.h"

#include "catalog/CatalogReader.h"
#include "platform/Prompt.h"
#include "reports/ReportLayout.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class CustomLayout : public ::testing::Test
{
protected:
    // The sample catalog written to a file and opened again, so that folders and file lists
    // are read on demand as in the program.
    TTreeNode* OpenSample()
    {
        TWorkspace builder;
        const std::string path = dir.Path("Sample.ctf");
        WriteFileBytes(path, EncodeToMemory(BuildSampleCatalog(builder.Tree())));
        return ReadCatalogFile(tree, path);
    }
    static TReportLayoutRow* Find(TReportLayoutRow* parent, const std::string& text)
    {
        for (int i = 0; i < parent->Count(); ++i)
            if (parent->Child(i)->Node()->Text == text) return parent->Child(i);
        return nullptr;
    }
    // The row at a path of names below the first catalog, making rows on the way.
    TReportLayoutRow* Row(std::initializer_list<std::string> path)
    {
        TReportLayoutRow* row = layout.Catalog(0);
        for (const std::string& name : path) {
            layout.MakeChildren(row);
            row = Find(row, name);
            if (!row) return nullptr;
        }
        return row;
    }
    std::vector<std::string> ItemNames()
    {
        std::vector<std::string> names;
        for (TItemRec* item : layout.ProduceItems())
            names.push_back(ItemIs(item, ikFile) ? std::string(static_cast<TFileRec*>(item)->Name())
                                                 : item->Node->Text);
        return names;
    }

    TScriptedPrompt prompt;
    TTempDir dir;
    TWorkspace workspace{{.Prompt = &prompt}};
    TCatalogTree& tree = workspace.Tree();
    TReportLayout layout{tree};
};

TEST_F(CustomLayout, NewRowsAreCheckedWhenTheyHoldFilesOrArchives)
{
    OpenSample();
    layout.Build();
    ASSERT_EQ(layout.Count(), 1);
    EXPECT_TRUE(layout.Catalog(0)->Expanded());
    EXPECT_EQ(layout.Catalog(0)->State(), lcNone);
    EXPECT_EQ(Row({"Disk"})->State(), lcChecked);
    EXPECT_EQ(Row({"Blank"})->State(), lcNone);
    EXPECT_FALSE(Row({"Disk"})->ChildrenMade());

    EXPECT_EQ(Row({"Disk", "A"})->State(), lcChecked);
    EXPECT_EQ(Row({"Disk", "Empty"})->State(), lcNone);
    EXPECT_EQ(Row({"Disk", "A", "PACK.ZIP"})->State(), lcChecked);
    EXPECT_EQ(Row({"Disk", "A", "B", "C"})->State(), lcNone);
    EXPECT_TRUE(Row({"Disk", "A"})->CanExpand());
    EXPECT_FALSE(Row({"Disk", "Empty"})->CanExpand());

    layout.Toggle(Row({"Disk", "A"}));
    EXPECT_EQ(Row({"Disk", "A"})->State(), lcUnchecked);
    layout.Toggle(Row({"Disk", "Empty"}));
    EXPECT_EQ(Row({"Disk", "Empty"})->State(), lcNone);
}

TEST_F(CustomLayout, SavedRightAfterBuildingHoldsCatalogAndDiskLines)
{
    TTreeNode* cat = OpenSample();
    static_cast<TCatalogRec*>(cat->Data)->FileName = "/home/me/cats/Sample, old.ctf";
    layout.Build();
    EXPECT_EQ(layout.Save().toStdString(), "0,-1,Sample,Sample, old.ctf\r\n"
                                           "1,2,305441741,4096,100000,Disk\r\n"
                                           "1,-1,-889323519,4096,100000,Virtual\r\n"
                                           "1,-1,0,4096,100000,Blank\r\n");
}

TEST_F(CustomLayout, MacrosExpandCollapseAndMarkLevels)
{
    OpenSample();
    layout.Build();
    TReportLayoutRow* disk = Row({"Disk"});
    layout.ExpandLevels(disk, 2);
    EXPECT_TRUE(disk->Expanded());
    EXPECT_TRUE(Row({"Disk", "A"})->Expanded());
    EXPECT_FALSE(Row({"Disk", "A", "B"})->Expanded());

    layout.MarkFiles(disk, 1, false);
    EXPECT_EQ(disk->State(), lcUnchecked);
    EXPECT_EQ(Row({"Disk", "A"})->State(), lcUnchecked);
    EXPECT_EQ(Row({"Disk", "Empty"})->State(), lcUnchecked); // whether or not it had an image
    EXPECT_EQ(Row({"Disk", "A", "B"})->State(), lcChecked);  // two levels down: untouched

    layout.MarkFiles(layout.Catalog(0), LayoutAllLevels, true);
    EXPECT_EQ(layout.Catalog(0)->State(), lcNone);
    EXPECT_EQ(Row({"Disk", "A", "B", "C"})->State(), lcChecked);
    EXPECT_EQ(Row({"Virtual", "X"})->State(), lcChecked);

    layout.CollapseAll(layout.Catalog(0));
    EXPECT_FALSE(layout.Catalog(0)->Expanded());
    EXPECT_FALSE(disk->Expanded());
    EXPECT_TRUE(disk->ChildrenMade()); // collapsed rows stay and are saved
    EXPECT_NE(layout.Save().indexOf("4,2,C\r\n"), -1);
}

TEST_F(CustomLayout, ItemListFollowsTheMarks)
{
    OpenSample();
    layout.Build();
    // A checked folder whose rows were never made lists its files and archives only.
    layout.Expand(Row({"Disk"}));
    layout.SetState(Row({"Virtual"}), lcUnchecked);
    EXPECT_EQ(ItemNames(),
              (std::vector<std::string>{"Disk", "README.TXT", "AUTOEXEC.BAT", "A", "PACK.ZIP",
                                        "one.dat", "Empty", "Virtual", "Blank"}));
    // With rows of its own, the archive is listed once, by its own row, with its members.
    layout.Expand(Row({"Disk", "A"}));
    layout.SetState(Row({"Disk", "A", "B"}), lcUnchecked);
    layout.SetState(Row({"Disk"}), lcUnchecked);
    EXPECT_EQ(ItemNames(),
              (std::vector<std::string>{"Disk", "A", "one.dat", "B", "PACK.ZIP", "docs\\manual.txt",
                                        "setup.exe", "Empty", "Virtual", "Blank"}));
}

TEST_F(CustomLayout, ARenamedDiskIsFoundByItsSerialAndGeometry)
{
    TTreeNode* cat = OpenSample();
    layout.Build();
    layout.SetState(Row({"Disk", "A", "B"}), lcUnchecked);
    layout.SetState(Row({"Disk", "A", "PACK.ZIP"}), lcUnchecked);
    layout.SetState(Row({"Disk"}), lcUnchecked);
    const std::string file = dir.Path("layout.CRP");
    QString error;
    ASSERT_TRUE(layout.SaveToFile(QString::fromStdString(file), error)) << error.toStdString();
    const QByteArray saved = layout.Save();

    cat->Child(0)->Text = "Disk renamed";
    layout.Build();
    const TLayoutLoadResult result = layout.LoadFromFile(QString::fromStdString(file));
    EXPECT_FALSE(result.Incomplete);
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_EQ(Row({"Disk renamed", "A", "B"})->State(), lcUnchecked);
    EXPECT_EQ(Row({"Disk renamed", "A", "PACK.ZIP"})->State(), lcUnchecked);
    EXPECT_EQ(Row({"Disk renamed"})->State(), lcUnchecked);
    EXPECT_EQ(Row({"Disk renamed", "A"})->State(), lcChecked);
    EXPECT_TRUE(Row({"Disk renamed", "A"})->Expanded()); // the path to the marks is open
    QByteArray expected = saved;
    expected.replace(",Disk\r\n", ",Disk renamed\r\n");
    EXPECT_EQ(layout.Save(), expected);
}

TEST_F(CustomLayout, MissingFoldersWarnOnceAndTheRestApplies)
{
    TTreeNode* cat = OpenSample();
    layout.Build();
    layout.MarkFiles(layout.Catalog(0), LayoutAllLevels, false);
    const QByteArray saved = layout.Save();

    // B (with C below it) and the whole disk "Blank" are gone; PACK.ZIP after B and X on
    // another disk still take their marks.
    TTreeNode* a = cat->Child(0)->Child(0);
    ASSERT_EQ(a->Child(0)->Text, "B");
    tree.Delete(a->Child(0));
    tree.Delete(cat->Child(2));
    layout.Build();
    const TLayoutLoadResult result = layout.Load(saved);
    EXPECT_TRUE(result.Incomplete);
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_EQ(Row({"Disk", "A", "PACK.ZIP"})->State(), lcUnchecked);
    EXPECT_EQ(Row({"Disk", "Empty"})->State(), lcNone); // no image: the stored 1 is not shown
    EXPECT_EQ(Row({"Virtual", "X"})->State(), lcUnchecked);
    EXPECT_EQ(result.LinesApplied, 6); // Disk, A, PACK.ZIP, Empty, Virtual, X
}

TEST_F(CustomLayout, NamesWithCommasAndTheSameDiskInTwoCatalogs)
{
    TCatalogBuilder b(tree);
    for (const char* catalogName : {"First", "Second", "Third"}) {
        TTreeNode* cat = b.Catalog(catalogName);
        // The same disk under another name in the first catalog, its own name in the second.
        TTreeNode* disk =
            b.Disk(cat, std::string(catalogName) == "First" ? "Old name" : "Backup, 2024");
        TTreeNode* folder = b.Folder(disk, "a, b, c");
        b.File(folder, std::string("f-") + catalogName, 1);
    }
    layout.Build();
    TReportLayoutRow* second = layout.Catalog(1);
    layout.MakeChildren(second->Child(0));
    layout.SetState(second->Child(0)->Child(0), lcUnchecked);
    const QByteArray saved = layout.Save();
    EXPECT_NE(saved.indexOf("\r\n2,1,a, b, c\r\n"), -1);

    layout.Build();
    EXPECT_FALSE(layout.Load(saved).Incomplete);
    // The lines of "Second" and "Third" both name "Backup, 2024": the first catalog in which
    // the name matches holds the disk they mean.
    EXPECT_EQ(Find(layout.Catalog(1)->Child(0), "a, b, c")->State(), lcUnchecked);
    EXPECT_FALSE(layout.Catalog(0)->Child(0)->ChildrenMade());
    EXPECT_FALSE(layout.Catalog(2)->Child(0)->ChildrenMade());

    // Without a disk of that name, the last one with the serial number and geometry.
    layout.Build();
    EXPECT_FALSE(layout.Load("1,1,305441741,4096,100000,Nowhere\r\n2,1,A, B, C\r\n").Incomplete);
    EXPECT_EQ(Find(layout.Catalog(2)->Child(0), "a, b, c")->State(), lcUnchecked);
    EXPECT_FALSE(layout.Catalog(1)->Child(0)->ChildrenMade());
}

TEST_F(CustomLayout, DamagedFilesStopWithAnErrorAfterWhatWasApplied)
{
    OpenSample();
    const QByteArray disk = "1,1,305441741,4096,100000,Disk\r\n";
    struct TCase {
        const char* Name;
        QByteArray Tail;
    };
    const TCase cases[] = {
        {"not a number", "x,2,A\r\n"},
        {"a blank in a number", "2, 1,A\r\n"},
        {"no comma", "2\r\n"},
        {"a state that does not exist", "2,3,A\r\n"},
        {"a level below zero", "-2,1,A\r\n"},
        {"beyond 32 bits", "1,1,4294967296,4096,100000,Disk\r\n"},
        {"a disk line without its geometry", "1,1,305441741,Disk\r\n"},
        {"a folder two levels below its parent", "3,1,B\r\n"},
        {"an empty line", "\r\n\r\n2,1,A\r\n"},
        {"a line beyond any length", "2,1," + QByteArray(70000, 'x') + "\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        layout.Build();
        const TLayoutLoadResult result = layout.Load(disk + c.Tail);
        EXPECT_FALSE(result.Error.isEmpty());
        EXPECT_EQ(Row({"Disk"})->State(), lcUnchecked); // the line before the damage
        EXPECT_EQ(Row({"Disk", "A"})->State(), lcChecked);
    }
    // Line ends of either kind, and a file without a last line end, read alike.
    layout.Build();
    const TLayoutLoadResult ok = layout.Load("0,-1,Sample,x.ctf\n1,1,305441741,4096,100000,"
                                             "Disk\n\r2,1,A\r3,1,PACK.ZIP");
    EXPECT_TRUE(ok.Error.isEmpty());
    EXPECT_EQ(ok.LinesApplied, 3);
    EXPECT_EQ(Row({"Disk", "A", "PACK.ZIP"})->State(), lcUnchecked);

    const TLayoutLoadResult missing = layout.LoadFromFile(QString::fromStdString(dir.Path("no")));
    EXPECT_FALSE(missing.Error.isEmpty());
}

} // namespace
