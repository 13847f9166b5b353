// The folders of src/core include one another in one direction only: base/ includes no other
// folder, platform/ only base/, and no folder includes one that includes it back. The folders
// of src/gui likewise: common/ includes no other folder of the windows, and there is no cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using TFolderGraph = std::map<std::string, std::set<std::string>>;

// Folder -> the other folders of root its sources name in #include "PREFIXfolder/..." (the
// core's includes start with the folder, the windows' with "gui/").
TFolderGraph ReadIncludes(const fs::path& root, const std::string& prefix = "")
{
    const std::regex include(R"(^\s*#\s*include\s*")" + prefix + R"(([A-Za-z0-9_]+)/)");
    TFolderGraph graph;
    for (const fs::directory_entry& dir : fs::directory_iterator(root)) {
        if (!dir.is_directory()) continue;
        const std::string folder = dir.path().filename().string();
        graph[folder];
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(dir.path())) {
            const std::string ext = file.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(file.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, m, include) && m[1] != folder &&
                    fs::is_directory(root / m[1].str()))
                    graph[folder].insert(m[1]);
        }
    }
    return graph;
}

// A path from `from` back to `to` through the graph, empty when there is none.
std::vector<std::string> PathBack(const TFolderGraph& graph, const std::string& from,
                                  const std::string& to, std::set<std::string>& seen)
{
    if (from == to) return {to};
    if (!seen.insert(from).second) return {};
    for (const std::string& next : graph.at(from)) {
        std::vector<std::string> rest = PathBack(graph, next, to, seen);
        if (!rest.empty()) {
            rest.insert(rest.begin(), from);
            return rest;
        }
    }
    return {};
}

std::vector<std::string> FindCycle(const TFolderGraph& graph)
{
    for (const auto& [folder, uses] : graph)
        for (const std::string& used : uses) {
            std::set<std::string> seen;
            std::vector<std::string> back = PathBack(graph, used, folder, seen);
            if (!back.empty()) {
                back.insert(back.begin(), folder);
                return back;
            }
        }
    return {};
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " -> ") + name;
    return text;
}

TEST(Layers, CycleFinderSeesDirectAndIndirectCycles)
{
    const struct {
        TFolderGraph Graph;
        std::string Cycle;
    } cases[] = {
        {{{"a", {"b"}}, {"b", {}}}, ""},
        {{{"a", {"b"}}, {"b", {"a"}}}, "a -> b -> a"},
        {{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}, "a -> b -> c -> a"},
        {{{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(FindCycle(c.Graph)), c.Cycle);
}

class CoreLayers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_graph = ReadIncludes(QUORVEX_CORE_SOURCES);
        ASSERT_TRUE(m_graph.count("base") && m_graph.count("platform") && m_graph.count("catalog"))
            << "the folders of " << QUORVEX_CORE_SOURCES << " were not found";
    }
    TFolderGraph m_graph;
};

TEST_F(CoreLayers, BaseIncludesNoOtherFolder)
{
    EXPECT_EQ(Joined({m_graph["base"].begin(), m_graph["base"].end()}), "");
}

TEST_F(CoreLayers, PlatformIncludesOnlyBase)
{
    std::set<std::string> uses = m_graph["platform"];
    uses.erase("base");
    EXPECT_EQ(Joined({uses.begin(), uses.end()}), "");
}

TEST_F(CoreLayers, NoFolderIncludesOneThatIncludesItBack)
{
    EXPECT_EQ(Joined(FindCycle(m_graph)), "");
}

class GuiLayers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_graph = ReadIncludes(QUORVEX_GUI_SOURCES, "gui/");
        ASSERT_TRUE(m_graph.count("common") && m_graph.count("main") && m_graph.count("search"))
            << "the folders of " << QUORVEX_GUI_SOURCES << " were not found";
    }
    TFolderGraph m_graph;
};

TEST_F(GuiLayers, CommonIncludesNoOtherFolder)
{
    EXPECT_EQ(Joined({m_graph["common"].begin(), m_graph["common"].end()}), "");
}

// The desktop's services and the window factories sit below every window.
TEST_F(GuiLayers, DesktopIncludesOnlyCommon)
{
    std::set<std::string> uses = m_graph["desktop"];
    uses.erase("common");
    EXPECT_EQ(Joined({uses.begin(), uses.end()}), "");
}

TEST_F(GuiLayers, NoFolderIncludesOneThatIncludesItBack)
{
    EXPECT_EQ(Joined(FindCycle(m_graph)), "");
}

} // namespace
