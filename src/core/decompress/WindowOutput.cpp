/*
 * Keeps the ring and its flush position. Bytes are handed to the sink in whole blocks, and once
 * more at Finish.
 */
#include "decompress/WindowOutput.h"

namespace quorvex
{

TWindowOutput::TWindowOutput(TDecodeSink& sink, unsigned windowBits, uint8_t background,
                             int64_t limit)
    : m_sink(sink), m_limit(limit < 0 ? 0 : limit)
{
    if (windowBits < 15) windowBits = 15;
    m_ring.assign(size_t(1) << windowBits, background);
    m_mask = m_ring.size() - 1;
}

void TWindowOutput::Copy(uint32_t distance, uint32_t length)
{
    if (int64_t(length) > Remaining()) length = uint32_t(Remaining());
    size_t src = size_t(m_pos - distance);
    // Copies byte by byte so that overlapping copies repeat; distance 1 with length 4 writes the
    // last byte four times. Before any output, the masked index wraps to the ring's end and reads
    // background bytes.
    while (length--)
        Put(m_ring[src++ & m_mask]);
}

void TWindowOutput::FlushBlock()
{
    size_t start = size_t(m_flushed) & m_mask;
    m_sink.Write(m_ring.data() + start, size_t(m_pos - m_flushed));
    m_flushed = m_pos;
}

void TWindowOutput::Finish()
{
    if (m_pos > m_flushed) FlushBlock();
}

} // namespace quorvex
