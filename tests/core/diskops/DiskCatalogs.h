/*
 * Builds the two sample catalogs with TCatalogBuilder, encodes them to memory and writes them to
 * files, which each test then reads back into its own workspace. DiskNamed finds a disk by exact
 * name among a catalog's direct children. TRegisteredList puts a result list into a workspace slot
 * for as long as the list exists.
 */
#pragma once
// Two catalog files for the disk commands: a source whose disk "Disk" is nested, described
// and larger than the reader's buffer, and a target that already holds a disk "Disk".

#include "DumpLines.h"
#include "SampleCatalog.h"

#include "catalog/CatalogReader.h"
#include "catalog/ResultLists.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "workspace/Workspace.h"

#include <string>
#include <vector>

namespace quorvex::testing
{

// Disk holds two root files and twelve folders. Each folder has 150 files (every fifth described),
// a Sub folder of 20 files, a Deep folder with one file and a two-entry archive folder, and an
// empty folder, giving 12 × 173 + 2 = 2078 files. otherFiles sets how many files Other's "Many"
// folder gets, and Blank gets no content.
inline TTreeNode* BuildSourceCatalog(TCatalogTree& tree, int otherFiles = 10)
{
    TCatalogBuilder b(tree);
    TTreeNode* cat = b.Catalog("Source", "where disks come from");
    TTreeNode* disk = b.Disk(cat, "Disk");
    static_cast<TDiskRec*>(disk->Data)->Description.Assign("the disk that travels");
    b.File(disk, "README.TXT", 120, "Read me first");
    b.File(disk, "AUTOEXEC.BAT", 42);
    for (int d = 0; d < 12; ++d) {
        // The number always has two digits: d = 7 gives "Dir07", and d = 11 gives "Dir11".
        const std::string name = "Dir" + std::to_string(d / 10) + std::to_string(d % 10);
        TTreeNode* dir = b.Folder(disk, name);
        static_cast<TFolderRec*>(dir->Data)->Description.Assign("folder " + name);
        static_cast<TFolderRec*>(dir->Data)->CategoryByte = uint8_t(d % 3);
        for (int i = 0; i < 150; ++i)
            b.File(dir, "file" + std::to_string(i) + ".dat", d * 1000 + i,
                   i % 5 == 0 ? "described " + std::to_string(i) : std::string());
        TTreeNode* sub = b.Folder(dir, "Sub");
        for (int i = 0; i < 20; ++i)
            b.File(sub, "sub" + std::to_string(i) + ".txt", i);
        TTreeNode* deep = b.Folder(sub, "Deep");
        b.File(deep, "deep.txt", 7, "deep file");
        TTreeNode* zip = b.Folder(deep, "PACK.ZIP", ifArchive);
        static_cast<TFolderRec*>(zip->Data)->Description.Assign("Archive comment");
        b.File(zip, "docs\\manual.txt", 5000);
        b.File(zip, "setup.exe", 70000, "installer");
        b.Folder(dir, "Empty");
    }
    TTreeNode* other = b.Disk(cat, "Other", 0x0BADF00D);
    TTreeNode* many = b.Folder(other, "Many");
    for (int i = 0; i < otherFiles; ++i)
        b.File(many, "m" + std::to_string(i), i);
    b.Disk(cat, "Blank", 0);
    return cat;
}

// Both disks already exist here, so a disk named "Disk" that arrives from the source needs another
// name.
inline TTreeNode* BuildTargetCatalog(TCatalogTree& tree)
{
    TCatalogBuilder b(tree);
    TTreeNode* cat = b.Catalog("Target");
    TTreeNode* disk = b.Disk(cat, "Disk", 0x77);
    b.File(b.Folder(disk, "Old"), "old.txt", 1, "was here before");
    b.Disk(cat, "Kept", 0x78);
    return cat;
}

// Built in a scratch workspace, so the test's own workspace holds only what it reads back from the
// file.
inline void WriteSourceFile(const std::string& path, int otherFiles = 10)
{
    TWorkspace scratch;
    WriteFileBytes(path, EncodeToMemory(BuildSourceCatalog(scratch.Tree(), otherFiles)));
}

inline void WriteTargetFile(const std::string& path)
{
    TWorkspace scratch;
    WriteFileBytes(path, EncodeToMemory(BuildTargetCatalog(scratch.Tree())));
}

// Returns the first direct child whose text equals name exactly, or nullptr when none does.
inline TTreeNode* DiskNamed(TTreeNode* cat, const std::string& name)
{
    for (int i = 0; i < cat->Count(); ++i)
        if (cat->Child(i)->Text == name) return cat->Child(i);
    return nullptr;
}

// A list registered in the workspace for as long as it lives (declare it after the workspace).
class TRegisteredList : public TResultList
{
public:
    // m_where refers to the workspace's pointer for slot, so storing this registers the list and
    // the destructor clears it again. Locals are destroyed in reverse order, so a list declared
    // after the workspace is unregistered while the workspace still exists.
    TRegisteredList(TWorkspace& workspace, TSlotIndex slot)
        : TResultList(slot), m_where(workspace.ResultLists().Registered(slot))
    {
        m_where = this;
    }
    ~TRegisteredList() { m_where = nullptr; }

private:
    TResultList*& m_where;
};

} // namespace quorvex::testing
