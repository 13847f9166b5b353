// Every source file under src/core is named in its folder's sources.cmake: a file listed nowhere
// is silently left out of the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{

namespace fs = std::filesystem;

TEST(CoreSources, EveryFileUnderTheCoreIsListed)
{
    const fs::path root = QUORVEX_CORE_SOURCES;
    std::ifstream in(QUORVEX_CORE_LISTED_SOURCES);
    ASSERT_TRUE(in) << "the list " << QUORVEX_CORE_LISTED_SOURCES << " was not written";
    std::set<fs::path> listed;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) listed.insert(fs::weakly_canonical(root / line));

    std::string unlisted;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(root)) {
        const std::string ext = file.path().extension().string();
        if ((ext == ".cpp" || ext == ".h") && !listed.count(fs::weakly_canonical(file.path())))
            unlisted += fs::relative(file.path(), root).string() + "\n";
    }
    EXPECT_EQ(unlisted, "") << "add these to their folder's sources.cmake";
}

} // namespace
