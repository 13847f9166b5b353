#pragma once
// Reading a description file the assistant lists: from the medium, or out of an archive on it
// into the program's temporary folder, as the text the assistant shows.

#include <QString>

#include <string>
#include <string_view>

namespace quorvex
{

class TWorkspace;
struct TFileRec;

constexpr size_t DescFileReadLimit = 32000;

inline constexpr std::string_view ExtractFailedLine =
    "***  Description Assistant: UNABLE TO EXTRACT FILE  ***";
inline constexpr std::string_view ReadErrorLine =
    "***  Description Assistant: FILE READ ERROR  ***";
inline constexpr std::string_view TruncatedLine =
    "***  Description Assistant: File Too Long - TRUNCATED  ***";

// The shown form of the bytes read: zero bytes become character 255, the box characters are
// mapped when convert is on (a text that reads as UTF-8 holds none and is left alone), and a
// file that filled the whole read gets the "TRUNCATED" line.
std::string DescFileShownText(std::string bytes, bool convert);

// The text of file (a row of the assistant's list) on the medium in drive: read from there,
// or for an archive member taken out of its archive first (a temporary file of the program).
// A file that cannot be read or taken out gives its marker line.
std::string ReadDescriptionFile(TWorkspace& workspace, const QString& drive, TFileRec* file,
                                bool convert);

} // namespace quorvex
