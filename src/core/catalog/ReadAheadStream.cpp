/*
 * Buffered reading of one file: m_bufferStart is the file offset of the buffer's first byte,
 * m_bufferPos the next byte to hand out, m_bufferCount the bytes held and m_filePos the offset
 * just past them. A Seek inside the buffered range only moves m_bufferPos; a Seek anywhere else
 * empties the buffer so that the next Read or CopyToStream refills it from the new offset.
 */
#include "catalog/ReadAheadStream.h"

#include "catalog/CatalogErrors.h"
#include "catalog/WriteTarget.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <cstring>

namespace quorvex
{

TReadAheadStream::TReadAheadStream(const std::string& fileName, int32_t bufferSize,
                                   int /*fileMode*/)
    : m_fileName(fileName)
{
    // Sharing modes have no counterpart here; the file is simply opened for reading.
    bool notRegular = false;
    m_fd = OpenRegularForReading(fileName, notRegular);
    if (m_fd < 0) throw EReadBufferError(notRegular ? MsgNotRegularFile : MsgFileOpenError);
    // A requested size of 0 or less becomes 1; anything above MaxBufferSize becomes MaxBufferSize.
    m_bufferSize = std::clamp(bufferSize, 1, MaxBufferSize);
    m_buffer = std::make_unique<unsigned char[]>(static_cast<size_t>(m_bufferSize));
}

TReadAheadStream::~TReadAheadStream()
{
    if (m_fd >= 0) CloseFile(m_fd);
}

void TReadAheadStream::Seek(int64_t offset)
{
    if (offset >= m_bufferStart && offset < m_bufferStart + m_bufferCount) {
        m_bufferPos = static_cast<int32_t>(offset - m_bufferStart);
        return;
    }
    // Negative offsets clamp to 0, and Position then equals the new offset over an empty buffer.
    m_filePos = std::max<int64_t>(offset, 0);
    m_bufferStart = m_filePos;
    m_bufferPos = m_bufferCount = 0;
}

int64_t TReadAheadStream::Size() const
{
    TOpenFileStatus st;
    return StatusOf(m_fd, st) ? st.Size : 0;
}

bool TReadAheadStream::Refill()
{
    // The start moves before the read so Position stays right even when nothing is read.
    m_bufferStart = m_filePos;
    m_bufferPos = 0;
    m_bufferCount = 0;
    const int64_t got = ReadAt(m_fd, m_buffer.get(), static_cast<size_t>(m_bufferSize), m_filePos);
    if (got <= 0) return false;
    m_bufferCount = static_cast<int32_t>(got);
    m_filePos += got;
    return true;
}

int32_t TReadAheadStream::Read(void* dest, int32_t count)
{
    auto* out = static_cast<unsigned char*>(dest);
    int32_t copied = 0;
    bool failed = false;
    while (copied < count && !failed) {
        // A failed refill leaves m_bufferCount at 0, so n is 0 and the loop ends with the bytes
        // copied so far.
        if (m_bufferPos == m_bufferCount) failed = !Refill();
        const int32_t n = std::min(count - copied, m_bufferCount - m_bufferPos);
        std::memcpy(out + copied, m_buffer.get() + m_bufferPos, static_cast<size_t>(n));
        m_bufferPos += n;
        copied += n;
    }
    return copied;
}

bool TReadAheadStream::CopyToStream(TWriteTarget& dest, int64_t count)
{
    bool failed = false;
    while (count > 0 && !failed) {
        if (m_bufferPos == m_bufferCount) failed = !Refill();
        const int32_t n =
            static_cast<int32_t>(std::min<int64_t>(count, m_bufferCount - m_bufferPos));
        // n is zero only after a failed refill, and then nothing is written.
        if (n > 0) dest.Write(m_buffer.get() + m_bufferPos, static_cast<size_t>(n));
        m_bufferPos += n;
        count -= n;
    }
    return count == 0;
}

bool TReadAheadStream::Eof()
{
    // Size queries the open file on each call, so a file that grows while it is read is seen.
    return m_bufferPos == m_bufferCount && m_filePos >= Size();
}

} // namespace quorvex
