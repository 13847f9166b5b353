#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace quorvex::testing
{

// The dump lines of one disk without the file offsets, which differ from file to file; the
// disk's own name is left out so a disk renamed on its way compares equal.
inline std::vector<std::string> DiskLines(const std::string& dump, const std::string& disk)
{
    static const std::regex offsets(
        "\t(recordOffset|recordLength|folderIndexOffset|filesOffset|filesLength)=-?[0-9]+");
    std::vector<std::string> lines;
    std::istringstream in(dump);
    bool inDisk = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("disk\t", 0) == 0) {
            const std::string name = line.substr(5, line.find('\t', 5) - 5);
            inDisk = name == disk;
            if (inDisk) line = "disk\t" + line.substr(5 + name.size());
        } else if (line.rfind("catalog\t", 0) == 0) {
            inDisk = false;
        }
        if (inDisk) lines.push_back(std::regex_replace(line, offsets, ""));
    }
    return lines;
}

} // namespace quorvex::testing
