#include "catalog/SaveTempFile.h"

#include "platform/FileIo.h"

#include <QDir>

#include <cstring>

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
    const QString prefix = QString::fromLatin1(TSaveTempFile::Prefix);
    const QStringList names = QDir(QString::fromStdString(dir))
                                  .entryList({prefix + "??????" + TSaveTempFile::Suffix},
                                             QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString& name : names) {
        const std::string path = dir + "/" + name.toStdString();
        // Young files are spared too: a save may have created its file and not locked it yet.
        if (RemoveUnlockedFileOlderThan(path, TSaveTempFile::StaleSeconds)) ++removed;
    }
    return removed;
}

} // namespace quorvex
