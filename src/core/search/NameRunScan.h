#pragma once
// A name search over a file list held in one block: the names lie there back to back, so the
// pattern is looked for in the whole run at once (its first and last two characters sixteen
// positions at a time), and only the records where it turns up whole, or whose name has a
// byte outside ASCII (such names fold by Unicode rules), go on to the full test.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex
{

struct TFileBlock;

// Asks for the block's names to be brought into the cache.
void FetchNames(const TFileBlock& block);

class TNameRunScan
{
public:
    // For a pattern of ASCII characters, not empty; upper case when ignoreCase.
    static bool Suits(std::string_view pattern);
    TNameRunScan(std::string_view pattern, bool ignoreCase);

    // The indexes of the block's records whose names may hold the pattern, in order. Every
    // record whose name holds it is among them.
    void Scan(const TFileBlock& block, std::vector<uint32_t>& found) const;

private:
    bool WholeAt(const char* at) const;

    std::string m_pattern;
    bool m_ignoreCase;
};

} // namespace quorvex
