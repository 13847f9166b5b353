#include "catalog/SaveTempFile.h"

#include "platform/FileIo.h"

#include <cstring>
#include <string_view>

namespace quorvex
{

TSaveTempFile::~TSaveTempFile()
{
    if (m_lockFd >= 0) CloseFile(m_lockFd);
}

bool TSaveTempFile::Create(const std::string& dir)
{
    std::string pattern = dir + "/" + Prefix + "XXXXXX" + Suffix;
    // The lock lives as long as this object (or the process): the mark of a save at work.
    const int fd = CreateLockedFile(pattern, std::strlen(Suffix));
    if (fd < 0) return false;
    m_lockFd = fd;
    m_path = pattern;
    return true;
}

void TSaveTempFile::Remove()
{
    if (!m_path.empty()) RemoveFile(m_path);
    m_path.clear();
}

int RemoveStaleSaveTemps(const std::string& dir)
{
    const std::string_view prefix = TSaveTempFile::Prefix;
    const std::string_view suffix = TSaveTempFile::Suffix;
    const size_t length = prefix.size() + 6 + suffix.size();
    int removed = 0;
    // The folder's name is bytes and stays so: it need not be UTF-8.
    for (const std::string& name : NamesInFolder(dir)) {
        if (name.size() != length || !name.starts_with(prefix) || !name.ends_with(suffix)) continue;
        const std::string path = dir + "/" + name;
        // Young files are spared too: a save may have created its file and not locked it yet.
        if (RemoveUnlockedFileOlderThan(path, TSaveTempFile::StaleSeconds)) ++removed;
    }
    return removed;
}

} // namespace quorvex
