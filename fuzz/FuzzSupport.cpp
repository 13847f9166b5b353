/*
 * Takes little-endian fields off the front of fuzz input, and keeps one temporary folder per
 * process for readers that take a file name, with files written into it and emptied out again.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace quorvex::fuzz
{

uint8_t TFuzzInput::Byte()
{
    if (m_rest.empty()) return 0;
    const uint8_t b = m_rest[0];
    m_rest = m_rest.subspan(1);
    return b;
}

// Bytes 01 02 03 with byteCount 3 give 0x030201; past the end, the missing bytes read as zero.
uint32_t TFuzzInput::Little(int byteCount)
{
    uint32_t value = 0;
    for (int i = 0; i < byteCount; ++i)
        value |= uint32_t(Byte()) << (8 * i);
    return value;
}

TFuzzBytes TFuzzInput::Take(size_t count)
{
    const size_t n = std::min(count, m_rest.size());
    const TFuzzBytes taken = m_rest.first(n);
    m_rest = m_rest.subspan(n);
    return taken;
}

const std::string& ScratchFolder()
{
    // QTemporaryDir replaces the XXXXXX to make a fresh name, and the static object removes the
    // folder at exit.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quorvex-fuzz-XXXXXX"));
    static const std::string path = dir.path().toStdString() + '/';
    return path;
}

std::string WriteScratchFile(const std::string& name, TFuzzBytes bytes)
{
    const std::string path = ScratchFolder() + name;
    // The old file is removed first, so no earlier content stays behind; if opening fails, the
    // path is still returned.
    QFile::remove(Q(path));
    QFile file(Q(path));
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

void ClearScratch()
{
    QDir dir(Q(ScratchFolder()));
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Symbolic links to folders are removed as links and never followed.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

} // namespace quorvex::fuzz
