/*
 * Checks how the command-line program parses options by running it through RunCli and reading its
 * exit code, standard output and standard error. A table written out here gives each command's
 * switches and valued options. The main test compares that table with what `--help` lists, tries
 * each option on its own to see it is not refused, and checks that an unknown option gives exit
 * code 2 with the usage text. Further tests check that sub-commands refuse each other's options,
 * that values are taken exactly as given even when they look like options, and that the README
 * command table matches the program's `readme-table` output.
 */
#include "RunCli.h"
#include "SampleCatalog.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// One command's options as the test expects them: Switches and Valued together must equal the help
// listing exactly, with nothing missing and nothing extra.
struct TVerbOptions {
    std::vector<std::string> Words; // the command, with a sub-command where it has them
    std::set<std::string> Switches;
    std::set<std::string> Valued; // options that take a value
};

// What each command accepts, written out here so that an option lost from (or slipped into) a
// declaration shows.
const TVerbOptions AllVerbs[] = {
    {{"new"}, {"--force"}, {"--name"}},
    {{"dump"}, {}, {}},
    {{"info"}, {}, {}},
    {{"ls"}, {}, {}},
    {{"save-as"}, {}, {}},
    {{"rewrite"}, {}, {}},
    {{"settings"}, {}, {"--store"}},
    {{"drives"}, {}, {}},
    {{"archive", "list"}, {"--folders", "--overwrite"}, {"--spec"}},
    {{"search"},
     {"--case", "--files", "--folders", "--disks", "--no-archives", "--by-source"},
     {"--name", "--mode", "--desc", "--size-min", "--size-max", "--date-from", "--date-to",
      "--limit", "--report", "--columns", "--delimiter", "--replace", "--title"}},
    {{"duplicates"},
     {"--name", "--size", "--date", "--attr", "--files", "--folders", "--disks", "--no-archives"},
     {"--mask"}},
    {{"scan"}, {"--no-archives", "--no-descriptions"}, {"--name", "--update"}},
    {{"disk", "rename"}, {}, {}},
    {{"describe"}, {}, {}},
    {{"props"}, {}, {}},
    {{"get"}, {"--folders", "--overwrite"}, {}},
    {{"compare"}, {}, {}},
    {{"check"}, {"--no-subfolders", "--size", "--date", "--attr"}, {}},
    {{"set-category"}, {"--none"}, {"--category", "--flag"}},
    {{"import-vesmodar"}, {}, {}},
    {{"export-descriptions"},
     {"--ion", "--bbs", "--diz", "--subfolders", "--replace"},
     {"--max-chars", "--max-lines"}},
    {{"report"},
     {"--by-source"},
     {"--text", "--html", "--pdf", "--columns", "--delimiter", "--replace", "--title", "--layout"}},
};

// The options `VERB --help` lists, one a line after "options:".
std::set<std::string> ListedOptions(const std::string& help)
{
    // find returns npos when no line reads "options:", and min turns that into substr(size()), an
    // empty string, so a help text without the header lists no options instead of throwing; the
    // leading "\n" means the header must start a line.
    std::set<std::string> options;
    std::istringstream lines(help.substr(std::min(help.find("\noptions:\n"), help.size())));
    // Only lines that begin with exactly two spaces and then "--" count, and the name runs from
    // index 2 to the next space: "  --limit N  at most N" gives "--limit"; with no space after the
    // name, the length becomes npos - 2 and substr takes the rest of the line.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  --", 0) == 0) options.insert(line.substr(2, line.find(' ', 2) - 2));
    return options;
}

// Only the parser's two refusal messages count and the exit code is not read, so a command that
// fails because its other arguments are missing still counts as accepting the option.
bool Rejected(const TCliResult& r)
{
    return r.Err.find("unknown option") != std::string::npos ||
           r.Err.find("is no option of") != std::string::npos;
}

// Gives each test its own temporary directory, used for option values and catalog files.
class CliOptions : public ::testing::Test
{
protected:
    TTempDir dir;
};

} // namespace

TEST_F(CliOptions, EachCommandListsAndAcceptsExactlyItsOptions)
{
    for (const TVerbOptions& verb : AllVerbs) {
        // Help is asked of the first word only, so for "archive list" the help of "archive" is
        // read, and it must list the options of both archive sub-commands together.
        const std::string& name = verb.Words.front();
        SCOPED_TRACE(name);
        const TCliResult help = RunCli({name, "--help"});
        ASSERT_EQ(help.ExitCode, 0) << help.Err;
        EXPECT_NE(help.Out.find("usage: quorvex-cli " + name), std::string::npos) << help.Out;
        std::set<std::string> expected = verb.Switches;
        expected.insert(verb.Valued.begin(), verb.Valued.end());
        EXPECT_EQ(ListedOptions(help.Out), expected);

        // Alone, each option is accepted (the missing arguments are the complaint, if any).
        for (const std::string& option : expected) {
            // --folders and --overwrite belong to "archive extract", so after "archive list" they
            // are rightly refused; SubCommandsTakeOnlyTheirOwnOptions checks both sides.
            if (verb.Words.size() > 1 && (option == "--folders" || option == "--overwrite"))
                continue; // options of the other sub-command, tried below
            std::vector<std::string> args = verb.Words;
            args.push_back(option);
            // A valued option gets a path in the temporary directory as its value so that the
            // parser sees a complete pair; only the refusal messages are checked, not what the
            // command then does with the path.
            if (verb.Valued.count(option)) args.push_back(dir.Path("value"));
            const TCliResult r = RunCli(args);
            EXPECT_FALSE(Rejected(r)) << option << ": " << r.Err;
        }

        // An unknown option must give exit code 2, name the option and print the command's usage
        // on stderr.
        const TCliResult unknown = RunCli({name, "--no-such-option"});
        EXPECT_EQ(unknown.ExitCode, 2) << unknown.Err;
        EXPECT_NE(unknown.Err.find("unknown option --no-such-option"), std::string::npos);
        EXPECT_NE(unknown.Err.find("usage: quorvex-cli " + name), std::string::npos);
    }
}

TEST_F(CliOptions, SubCommandsTakeOnlyTheirOwnOptions)
{
    // a.zip is never created: each case checks only whether the parser refuses, so the accepted
    // extract may still fail later because the file is missing.
    const std::string zip = dir.Path("a.zip");
    struct Case {
        std::vector<std::string> Args;
        bool Rejected;
    } cases[] = {
        {{"archive", "extract", zip, dir.Path("out"), "--folders", "--overwrite"}, false},
        {{"archive", "extract", zip, dir.Path("out"), "--spec", "*.TXT"}, true},
        {{"archive", "list", zip, "--overwrite"}, true},
        {{"disk", "delete", dir.Path("c.ctf"), "Disk", "--force"}, true},
    };
    for (const Case& c : cases) {
        const TCliResult r = RunCli(c.Args);
        EXPECT_EQ(Rejected(r), c.Rejected) << c.Args[1] << " " << c.Args.back() << ": " << r.Err;
        // Only refused cases must exit with 2; accepted cases may fail afterwards with any code.
        if (c.Rejected) {
            EXPECT_EQ(r.ExitCode, 2);
        }
    }
}

TEST_F(CliOptions, ValuesAndNamesAreTakenAsGiven)
{
    // A value that looks like an option is still the value; the last of a repeated one counts.
    const std::string file = dir.Path("n.ctf");
    // "--force" directly follows the second "--name", so it is taken as that option's value and
    // replaces "first"; rfind(..., 0) == 0 checks that info's output begins with the name line.
    ASSERT_EQ(RunCli({"new", file, "--name", "first", "--name", "--force"}).ExitCode, 0);
    EXPECT_EQ(RunCli({"info", file}).Out.rfind("name\t--force\n", 0), 0u);

    // After "--" nothing is an option: a description may start with dashes.
    {
        // The workspace exists only inside this block, long enough to build the sample catalog and
        // write its bytes to s.ctf.
        TWorkspace workspace;
        WriteFileBytes(dir.Path("s.ctf"), EncodeToMemory(BuildSampleCatalog(workspace.Tree())));
    }
    // Because of "--", "--help" becomes the description text, so describe prints "changed" with it
    // instead of showing help.
    const TCliResult r = RunCli({"describe", dir.Path("s.ctf"), "Disk", "--", "--help"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "changed\t--help\n");
    // Where a name may start with a single dash, it is a name, not an option.
    const TCliResult dashed = RunCli({"describe", dir.Path("s.ctf"), "Disk", "- one"});
    EXPECT_EQ(dashed.Out, "changed\t- one\n") << dashed.Err;
    // Unlike describe's text argument, "-n" given to search is not taken as plain text, and the
    // command ends with the usage exit code 2.
    EXPECT_EQ(RunCli({"search", dir.Path("s.ctf"), "-n", "x"}).ExitCode, 2);
}

TEST(CliReadme, CommandTableIsTheProgramsOwn)
{
    // QUORVEX_SOURCE_DIR is given at build time, so the test reads the README of the source tree
    // and not a copy in the build directory.
    std::ifstream readme(std::string(QUORVEX_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    std::string table;
    bool inTable = false;
    // The table starts at its exact header line and goes on through the following lines that begin
    // with '|'; the first other line ends it. Without the header the table stays empty and cannot
    // equal the printed table.
    for (std::string line; std::getline(readme, line);) {
        if (line == "| command | what it does |") inTable = true;
        if (!inTable) continue;
        if (line.rfind('|', 0) != 0) break;
        table += line + '\n';
    }
    const TCliResult printed = RunCli({"readme-table"});
    ASSERT_EQ(printed.ExitCode, 0);
    EXPECT_EQ(table, printed.Out) << "scripts/cli-readme-table.sh brings README.md up to date";
}
