#pragma once
// A catalogued medium that is a real folder in a fake drive, a destination folder beside it,
// and the services of a workspace recorded: messages, progress and whatever the shell is asked
// to start.

#include "CatalogBuilder.h"
#include "FakeMachine.h"
#include "RecordingShell.h"
#include "TempDir.h"

#include "catalog/ItemRecords.h"
#include "catalog/TreeNode.h"
#include "medium/DriveInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace quorvex::testing
{

class RetrieveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        medium = dir.Path("medium");
        dest = dir.Path("dest");
        std::filesystem::create_directories(medium);
        std::filesystem::create_directories(dest);
        TFakeDrives::TFakeDrive& drive = drives.Add("sdb", dtFixed);
        drive.Root = QString::fromStdString(medium);
        drives.Insert("sdb", FakeMachineTest::Medium("DATA", 0x1234ABCD));
        // Members unpacked for launching go below this test's own folder.
        workspace.Options().SetExtractDir(QString::fromStdString(dir.Path("")));
        cat = builder.Catalog("Shelf");
        disk = NewDisk("Data", "sdb");
    }

    // A disk catalogued from the medium now in drive.
    TTreeNode* NewDisk(const std::string& name, const QString& drive)
    {
        auto* rec = new TDiskRec;
        ReadDriveInfo(drives, drive, *rec);
        TTreeNode* node = workspace.Tree().AddChild(cat, name, rec);
        rec->Node = node;
        return node;
    }

    // A file on the medium (its folders made) and, unless the catalog is to miss it, its record.
    void Put(const std::string& relative, const std::string& content)
    {
        const std::filesystem::path path = std::filesystem::path(medium) / relative;
        std::filesystem::create_directories(path.parent_path());
        WriteFileBytes(path.string(), content);
    }

    // Every entry below a folder, folders with a trailing "/", relative to it.
    static std::set<std::string> Tree(const std::string& root)
    {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root))
            names.insert(e.path().lexically_relative(root).string() +
                         (e.is_directory() && !e.is_symlink() ? "/" : ""));
        return names;
    }

    std::vector<QString> Captions() const
    {
        std::vector<QString> c;
        for (const TPromptMessage& m : prompt.Shown)
            c.push_back(m.Caption);
        return c;
    }

    TTempDir dir;
    std::string medium;
    std::string dest;
    TFakeDrives drives;
    TCallbackPrompt prompt;
    TRecordingProgress progress;
    TRecordingShell shell;
    TWorkspace workspace{
        {.Prompt = &prompt, .Progress = &progress, .Drives = &drives, .Shell = &shell}};
    TCatalogBuilder builder{workspace.Tree()};
    TTreeNode* cat = nullptr;
    TTreeNode* disk = nullptr;
};

} // namespace quorvex::testing
