/*
 * Turns each command-line argument into a catalog file name, keeping their order and count.
 */
#include "session/LaunchArguments.h"

#include <QByteArray>

namespace quorvex
{

std::vector<std::string> CatalogArguments(const std::vector<std::string>& args,
                                          const std::string& currentFolder)
{
    std::vector<std::string> names;
    for (std::string arg : args) {
        if (arg.starts_with("file://")) {
            const size_t slash = arg.find('/', 7);
            const std::string host = arg.substr(7, slash == std::string::npos ? slash : slash - 7);
            // Only a file of this machine can be read; anything else is left as it was given.
            if (slash != std::string::npos && (host.empty() || host == "localhost"))
                arg = QByteArray::fromPercentEncoding(QByteArray::fromStdString(arg.substr(slash)))
                          .toStdString();
        } else if (!arg.empty() && arg[0] != '/' && !currentFolder.empty()) {
            // Relative names are joined to currentFolder, so ./x.ctf in /home/u gives
            // /home/u/x.ctf; absolute and empty names, and every name when currentFolder is empty,
            // stay as given.
            if (arg.starts_with("./")) arg.erase(0, 2);
            arg = currentFolder + (currentFolder.back() == '/' ? "" : "/") + arg;
        }
        names.push_back(std::move(arg));
    }
    return names;
}

} // namespace quorvex
