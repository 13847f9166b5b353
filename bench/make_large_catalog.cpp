// Writes the benchmarks' catalog of 1,000,000 files to a file, and optionally its paths as text
// (one per line, as a search tool would see them), for timing the command line beside grep and cp.
#include "LargeCatalog.h"

#include "catalog/CatalogWriter.h"
#include "catalog/WriteTarget.h"

#include <cstdio>

using namespace quorvex;
using namespace quorvex::testing;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.ctf [PATHS.txt]\n", argv[0]);
        return 2;
    }
    {
        TWorkspace workspace;
        int64_t nameBytes = 0;
        TTreeNode* cat = BuildLarge(workspace.Tree(), nameBytes);
        TFileWriter out(argv[1]);
        WriteCatalog(cat, out);
        out.Close();
    }
    if (argc < 3) return 0;
    std::FILE* paths = std::fopen(argv[2], "w");
    if (!paths) return 1;
    char name[32];
    for (int d = 0; d < Disks; ++d)
        for (int f = 0; f < FoldersPerDisk; ++f)
            for (int i = 0; i < FilesPerFolder; ++i) {
                std::snprintf(name, sizeof name, "FILE%05d.DAT", i * 7 + f);
                std::fprintf(paths, "Large\tDisk %d\t\\Folder%d\t%s\n", d, f, name);
            }
    return std::fclose(paths) == 0 ? 0 : 1;
}
