/*
 * Gives tests a temporary folder that QTemporaryDir deletes along with the object, plus helpers
 * that read a whole file as bytes or overwrite one with given bytes.
 */
#pragma once

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

namespace quorvex::testing
{

class TTempDir
{
public:
    std::string Path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }

private:
    QTemporaryDir m_dir;
};

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace quorvex::testing
