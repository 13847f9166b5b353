/*
 * TFileWriter collects writes in a fixed buffer and writes it at m_filePos with positional writes,
 * so Position is m_filePos plus the buffered bytes. SeekTo and CopyFromFile flush first, so the
 * buffer never holds bytes for two places. TMemoryWriter writes into a string that grows as
 * needed.
 */
#include "catalog/WriteTarget.h"

#include "catalog/CatalogErrors.h"
#include "platform/FileIo.h"

#include <cerrno>
#include <cstring>

namespace quorvex
{

static std::string ErrnoText(int err)
{
    return std::strerror(err);
}

TFileWriter::TFileWriter(const std::string& fileName, size_t bufferSize) : m_capacity(bufferSize)
{
    m_fd = CreateForWriting(fileName);
    if (m_fd < 0) throw EStreamError("Cannot create file " + fileName + ". " + ErrnoText(errno));
    m_buffer = std::make_unique<unsigned char[]>(m_capacity);
}

TFileWriter::~TFileWriter()
{
    if (m_fd >= 0) CloseFile(m_fd);
}

void TFileWriter::WriteRaw(const void* data, size_t count)
{
    const auto* p = static_cast<const unsigned char*>(data);
    while (count > 0) {
        const int64_t n = WriteAt(m_fd, p, count, m_filePos);
        // Short writes are continued; a write of zero bytes is reported as a full disk.
        if (n <= 0) throw EStreamError(n < 0 ? ErrnoText(errno) : "Disk full");
        p += n;
        count -= static_cast<size_t>(n);
        m_filePos += n;
    }
}

void TFileWriter::Write(const void* data, size_t count)
{
    // With a 32768-byte buffer, a 40000-byte write flushes the buffer and goes straight to the
    // file, while 100 bytes that don't fit flush and are then buffered.
    if (m_used + count > m_capacity) {
        Flush();
        if (count >= m_capacity) {
            WriteRaw(data, count);
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_used, data, count);
    m_used += count;
}

void TFileWriter::Flush()
{
    if (m_used == 0) return;
    const size_t n = m_used;
    // Zeroed before writing, so after a throw the buffer counts as empty.
    m_used = 0;
    WriteRaw(m_buffer.get(), n);
}

bool TFileWriter::CopyFromFile(int fd, int64_t offset, int64_t length)
{
    Flush();
    int64_t in = offset;
    int64_t out = m_filePos;
    while (length > 0) {
        const int64_t n = CopyFileRange(fd, in, m_fd, out, static_cast<size_t>(length));
        if (n < 0 && m_filePos == out && CopyRangeUnsupported(errno))
            return false; // nothing copied yet: the caller takes the buffered way
        if (n < 0) throw EStreamError(ErrnoText(errno));
        if (n == 0) throw EStreamError("Unexpected end of the old catalog file.");
        length -= n;
        m_filePos = out;
    }
    return true;
}

void TFileWriter::SeekTo(int64_t offset)
{
    Flush();
    m_filePos = offset;
}

void TFileWriter::Close(bool sync)
{
    if (m_fd < 0) return;
    Flush();
    const int fd = m_fd;
    // Cleared before syncing and closing, so after a throw the destructor does not close the
    // descriptor again.
    m_fd = -1;
    if (sync && SyncFile(fd) != 0) {
        const int err = errno;
        CloseFile(fd);
        throw EStreamError(ErrnoText(err));
    }
    if (CloseFile(fd) != 0) throw EStreamError(ErrnoText(errno));
}

void TMemoryWriter::Write(const void* data, size_t count)
{
    // Grows only past the end; after a SeekTo back, writes overwrite the bytes already there.
    if (m_pos + count > m_data.size()) m_data.resize(m_pos + count);
    std::memcpy(m_data.data() + m_pos, data, count);
    m_pos += count;
}

} // namespace quorvex
