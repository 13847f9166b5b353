// The scan of a block's names against the plain name matcher: every name the matcher finds
// must be picked, and an ASCII name only when it holds the pattern.
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "search/MatchText.h"
#include "search/NameRunScan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace quorvex;

namespace
{

// True when no byte has its high bit set; only for such names must the scan and the plain matcher
// agree exactly.
bool IsAscii(const std::string& s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A folder whose list of names is moved into one block.
struct TBlockList {
    TFolderRec folder;
    // Each name gets a new record chained through link, which points at the last Next field. This
    // keeps the names in order, so block index i holds names[i]. PackFileList must succeed before
    // Block can be read.
    explicit TBlockList(const std::vector<std::string>& names)
    {
        folder.KindFlags = ikFolder;
        TFileRec** link = &folder.Next;
        for (const std::string& name : names) {
            *link = TFileRec::New(name);
            link = &(*link)->Next;
        }
        EXPECT_TRUE(PackFileList(&folder));
    }
    // Releases the block and its records when the object goes out of scope, also after a failed
    // expectation.
    ~TBlockList() { ReleaseFileList(&folder); }
    // Views the folder's packed block as a TFileBlock; the reference is valid only while this
    // TBlockList lives.
    const TFileBlock& Block() const { return *TFileBlock::Of(folder.FileBlock.get()); }
};

std::vector<std::string> TrickyNames()
{
    // Mixed case, empty, one- and two-letter names, letters whose case folding reaches ASCII,
    // bytes that are not UTF-8, wildcard and punctuation characters, and names at the sixteen-byte
    // lengths.
    std::vector<std::string> names = {"ReadMe.TXT",
                                      "readme",
                                      "READ",
                                      "xrEAd",
                                      "",
                                      "AB",
                                      "CD",
                                      "A",
                                      "straße",
                                      "STRASSE",
                                      "\xC5\xBFtar", // long s, upper case S
                                      "\xC4\xB1nfo", // dotless i, upper case I
                                      "\xDF",        // not UTF-8: Windows-1252 sharp s
                                      "caf\xE9.doc", // Windows-1252 e acute
                                      "\xE6\x96\x87\xE6\x9B\xB8.txt",
                                      "*.TXT",
                                      "a*.txt",
                                      "x?y",
                                      "`",
                                      "@home",
                                      "~1",
                                      "[x]",
                                      "0123456789abcdef",
                                      "0123456789ABCDEF0",
                                      "tail.txt"};
    // Names of every length around the sixteen-byte steps, the pattern at their ends.
    for (int n = 1; n <= 40; ++n) {
        names.push_back(std::string(size_t(n), 'q'));
        names.push_back(std::string(size_t(n), 'q') + "txt");
    }
    // A 255-byte name and one ending in S at byte 255 put "ZS" and "S" at the very end of the
    // longest name.
    names.push_back(std::string(255, 'z'));
    names.push_back(std::string(254, 'z') + "S");
    names.push_back("endS");
    return names;
}

} // namespace

// For every pattern in both case modes, the scan may pick extra non-ASCII names. It must never
// miss a name ContainsForMatch finds, and must return each index once, in ascending order.
TEST(NameRunScan, PicksEveryNameThePlainMatcherFinds)
{
    const std::vector<std::string> names = TrickyNames();
    const TBlockList list(names);
    ASSERT_EQ(list.Block().Count, names.size());
    const std::vector<std::string> patterns = {"READ",
                                               "readme",
                                               "SS",
                                               "S",
                                               "I",
                                               "INFO",
                                               "BC",
                                               "ABCD",
                                               "TXT",
                                               ".TXT",
                                               "*.TXT",
                                               "A*",
                                               "?",
                                               "@",
                                               "`",
                                               "[X]",
                                               "Q",
                                               "QQQQQQQQQQQQQQQQQQTXT",
                                               "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ",
                                               "0123456789ABCDEF0",
                                               "ZS",
                                               "ENDS",
                                               "S",
                                               "CAF",
                                               "TAIL.TXT",
                                               "t"};
    std::vector<uint32_t> found;
    for (const std::string& pattern : patterns)
        for (bool ignoreCase : {true, false}) {
            // The second argument is the case-sensitive flag, hence the negation. Suits must
            // accept every typed pattern before the scan is used on it.
            const std::string typed = PatternForMatch(QString::fromStdString(pattern), !ignoreCase);
            ASSERT_TRUE(TNameRunScan::Suits(typed));
            // found is reused across patterns, so Scan has to replace its contents rather than
            // append to them, as the last test also checks.
            TNameRunScan(typed, ignoreCase).Scan(list.Block(), found);
            const std::set<uint32_t> picked(found.begin(), found.end());
            EXPECT_EQ(picked.size(), found.size()) << "each record once";
            EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
            for (uint32_t i = 0; i < names.size(); ++i) {
                const bool hit = ContainsForMatch(names[i], typed, ignoreCase);
                const bool isPicked = picked.count(i) != 0;
                if (hit) {
                    EXPECT_TRUE(isPicked) << typed << " " << ignoreCase << " in " << names[i];
                }
                // Non-ASCII names are held only to the rule above; ASCII names must be picked
                // exactly when the plain matcher hits.
                if (IsAscii(names[i])) {
                    EXPECT_EQ(isPicked, hit) << typed << " " << ignoreCase << " in " << names[i];
                }
            }
        }
}

TEST(NameRunScan, SuitsOnlyAsciiPatterns)
{
    // Suits takes a non-empty ASCII pattern. It refuses an empty one and one holding UTF-8 bytes
    // such as ß.
    EXPECT_TRUE(TNameRunScan::Suits("A.TXT"));
    EXPECT_FALSE(TNameRunScan::Suits(""));
    EXPECT_FALSE(TNameRunScan::Suits("STRA\xC3\x9F"));
}

TEST(NameRunScan, EmptyListsAndEmptyNames)
{
    const TBlockList empties({"", "", ""});
    // found starts with a stale 7 that Scan must clear. Empty names never hold "A", and the single
    // result 1 for "a" shows that case is ignored and empty names still count in the numbering.
    std::vector<uint32_t> found{7};
    TNameRunScan("A", true).Scan(empties.Block(), found);
    EXPECT_TRUE(found.empty());
    const TBlockList one({"", "a", ""});
    TNameRunScan("A", true).Scan(one.Block(), found);
    EXPECT_EQ(found, std::vector<uint32_t>{1});
}
