/*
 * BuildLarge fills a given tree through TCatalogBuilder and adds up the lengths of the file names
 * it makes. TLargeFile runs it in a throwaway workspace, writes the catalog to large.ctf, and
 * keeps the path, the written size and that sum. Large() makes it on its first call as a
 * function-local static, so all benchmarks in one program share the file.
 */
#pragma once
// A synthetic catalog of 1,000,000 files in 100 disks (100 folders of 100 files each), and
// that catalog written once to a temporary file.

#include "CatalogBuilder.h"

#include "catalog/CatalogWriter.h"
#include "catalog/WriteTarget.h"
#include "workspace/Workspace.h"

#include <QTemporaryDir>

#include <cstdio>

namespace quorvex::testing
{

constexpr int Disks = 100;
constexpr int FoldersPerDisk = 100;
constexpr int FilesPerFolder = 100;

inline TTreeNode* BuildLarge(TCatalogTree& tree, int64_t& nameBytes)
{
    TCatalogBuilder b(tree);
    TTreeNode* cat = b.Catalog("Large");
    nameBytes = 0;
    char name[32];
    for (int d = 0; d < Disks; ++d) {
        TTreeNode* disk = b.Disk(cat, "Disk " + std::to_string(d));
        for (int f = 0; f < FoldersPerDisk; ++f) {
            TTreeNode* folder = b.Folder(disk, "Folder" + std::to_string(f));
            for (int i = 0; i < FilesPerFolder; ++i) {
                // The largest index is 99*7+99 = 792, so every name is 13 characters, and
                // nameBytes ends at 13 × 1,000,000 = 13,000,000.
                const int n = std::snprintf(name, sizeof name, "FILE%05d.DAT", i * 7 + f);
                nameBytes += n;
                b.File(folder, name, i * 1000 + f, i % 10 == 0 ? "a short description" : "");
            }
        }
    }
    return cat;
}

struct TLargeFile {
    QTemporaryDir dir;
    std::string path;
    int64_t size = 0;
    int64_t nameBytes = 0;
    TLargeFile()
    {
        path = dir.filePath("large.ctf").toStdString();
        // The workspace and its tree go when the constructor ends; only the written file and its
        // figures remain.
        TWorkspace treeWorkspace;
        TCatalogTree& tree = treeWorkspace.Tree();
        TTreeNode* cat = BuildLarge(tree, nameBytes);
        TFileWriter out(path);
        WriteCatalog(cat, out);
        out.Close();
        size = out.Position();
    }
};

inline TLargeFile& Large()
{
    static TLargeFile file;
    return file;
}

} // namespace quorvex::testing
