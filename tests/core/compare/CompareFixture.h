#pragma once
// A medium made of real folders, scanned into a disk by the disk scanner, then changed and
// compared with the catalog; the result lists as the paths of their rows.

#include "../scan/ScanTestSupport.h"

#include "compare/CompareResults.h"
#include "compare/MediaCompare.h"

#include <cstdio>

namespace quorvex::testing
{

class CompareTest : public ScanTest
{
protected:
    // The medium as it is now, as a disk of the catalog (saved and opened again, so the
    // comparison reads the file lists from the file).
    TTreeNode* Catalogue(const QString& virtualRoot = {})
    {
        TScanOptions options;
        const TScanResult scanned = Run(options, nullptr, virtualRoot);
        EXPECT_EQ(scanned.Outcome, TScanOutcome::Finished) << scanned.Error;
        const std::string name = scanned.NewDisk ? scanned.NewDisk->Text : std::string();
        Reopen();
        return ChildNamed(catalog, name);
    }

    TCompareOutcome Compare(TTreeNode* node, TCompareResults& results,
                            const TCompareEvents& events = {})
    {
        return CompareToMedia(node, MediumFolderOf(drives, "fx", node), results, events);
    }

    static std::vector<std::string> Paths(const TCompareResults& results, int list)
    {
        std::vector<std::string> paths;
        for (const TCompareRow& row : results.Lists[size_t(list)])
            paths.push_back(CompareRowPath(results, row));
        return paths;
    }

    void Remove(const std::string& rel) { ASSERT_EQ(std::remove(At(rel).c_str()), 0) << rel; }
    void Move(const std::string& from, const std::string& to)
    {
        ASSERT_EQ(std::rename(At(from).c_str(), At(to).c_str()), 0) << from;
    }
};

} // namespace quorvex::testing
