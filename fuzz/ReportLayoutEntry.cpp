/*
 * Applies fuzz bytes as a report layout file to a fixed tree of two catalogs, each with two disks
 * holding nested folders and files. It then produces the report's items and saves the layout, so
 * loading, item building and saving all meet the same input.
 */
#include "FuzzEntries.h"

#include "CatalogBuilder.h"

#include "reports/ReportLayout.h"
#include "workspace/Workspace.h"

#include <QByteArray>

namespace quorvex::fuzz
{

void FuzzReportLayout(TFuzzBytes bytes)
{
    // Two catalogs with disks and folders a layout file can name, built once.
    static TWorkspace workspace;
    // Built on the first input only; every later input sees the same tree.
    static const bool built = [] {
        testing::TCatalogBuilder b(workspace.Tree());
        for (const char* name : {"Shelf", "Shelf, second"}) {
            TTreeNode* cat = b.Catalog(name);
            for (int d = 0; d < 2; ++d) {
                TTreeNode* disk = b.Disk(cat, "Disk " + std::to_string(d), 0x1000 + d);
                TTreeNode* folder = b.Folder(disk, "Docs, old");
                b.File(folder, "a.txt", 1);
                b.Folder(b.Folder(folder, "Inner"), "Deep");
                b.File(disk, "root.txt", 2);
            }
        }
        return true;
    }();
    (void)built;
    // A fresh layout for each input, built from the tree before the bytes are loaded over it.
    TReportLayout layout(workspace.Tree());
    layout.Build();
    layout.Load(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    layout.ProduceItems();
    layout.Save();
}

} // namespace quorvex::fuzz
