#pragma once
// What the fuzz entries share: taking fields off the front of the input, and a scratch
// folder of the process's own for entries whose readers take a file name.

#include "FuzzEntries.h"

#include <QString>

#include <string>
#include <vector>

namespace quorvex::fuzz
{

class TFuzzInput
{
public:
    explicit TFuzzInput(TFuzzBytes bytes) : m_rest(bytes) {}
    // 0 once the input is used up.
    uint8_t Byte();
    uint32_t Little(int byteCount);
    // The next count bytes, or fewer at the end.
    TFuzzBytes Take(size_t count);
    TFuzzBytes Rest() const { return m_rest; }

private:
    TFuzzBytes m_rest;
};

// The scratch folder, made on first use and removed at exit, with a trailing "/".
const std::string& ScratchFolder();
// Writes bytes to name in the scratch folder (a new file each time) and returns its path.
std::string WriteScratchFile(const std::string& name, TFuzzBytes bytes);
// Removes everything below the scratch folder, keeping the folder.
void ClearScratch();

// One input per binary setting value: its index and the bytes a fresh run stores.
std::vector<std::string> SettingsSeeds();

inline QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace quorvex::fuzz
