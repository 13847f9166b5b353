/*
 * Decodes block-structured LZH data. Each block starts with its symbol count and three Huffman
 * code descriptions: a small code for code lengths, the main code of literals and match lengths,
 * and the position code. The main code's lengths are themselves coded with the small code, so the
 * header must be read in that order. Run decodes symbols until the block count runs out and then
 * reads the next header, while TWindowOutput stops it at the unpacked size. The parameters set the
 * window size, the position code size and the width of its count field.
 */
#include "decompress/LzhStatic.h"

#include "decompress/BitInput.h"
#include "decompress/HuffmanMsb.h"
#include "decompress/WindowOutput.h"

namespace quorvex
{

namespace
{

constexpr unsigned MatchMin = 3;
constexpr int CharCodes = 256 + 256 + 2 - MatchMin; // literals and match lengths 3..256
constexpr unsigned CharCountBits = 9;
constexpr int LengthCodes = 19; // the code of the code lengths
constexpr unsigned LengthCountBits = 5;

class TLzhStatic
{
public:
    TLzhStatic(const TLzhParams& p, IByteSource& source) : m_p(p), m_bits(source) {}
    void Run(TWindowOutput& out);

private:
    void ReadBlockHeader();
    void ReadLengthLengths(int count, unsigned countBits, int special, THuffmanMsb& code);
    void ReadCharLengths();

    TLzhParams m_p;
    TMsbBits m_bits;
    THuffmanMsb m_lengthCode, m_charCode, m_posCode;
    uint32_t m_blockLeft = 0;
};

// Lengths are 3-bit values; a 7 is extended by each following 1 bit up to a 0 bit, which Peek(16)
// counts from bit 12, just after the three. For example, 111 1 0 gives length 8 and drops 5 bits;
// the total dropped is always len - 3.
void TLzhStatic::ReadLengthLengths(int count, unsigned countBits, int special, THuffmanMsb& code)
{
    uint8_t lens[32] = {};
    int n = int(m_bits.Get(countBits));
    // A zero count means the code has a single symbol, given in the next field, and no lengths
    // follow.
    if (n == 0) {
        int c = int(m_bits.Get(countBits));
        if (c >= count) ThrowDecodeError(ecInvalidDecodeTree);
        code.SetSingle(c);
        return;
    }
    if (n > count) ThrowDecodeError(ecInvalidDecodeTree);
    int i = 0;
    while (i < n) {
        m_bits.Need(16);
        unsigned len = m_bits.Peek(3);
        if (len == 7) {
            uint32_t look = m_bits.Peek(16);
            for (uint32_t mask = 1u << 12; mask && (look & mask); mask >>= 1)
                ++len;
            if (len > 16) ThrowDecodeError(ecInvalidDecodeTree);
            m_bits.Drop(len - 3);
        } else {
            m_bits.Drop(3);
        }
        lens[i++] = uint8_t(len);
        // Only after the special-th length (the third, for the length code; -1 never matches) does
        // a 2-bit field add 0 to 3 zero lengths. Entries past n stay zero, so those symbols get no
        // code.
        if (i == special) {
            int zeros = int(m_bits.Get(2));
            if (i + zeros > count) ThrowDecodeError(ecInvalidDecodeTree);
            while (zeros-- > 0)
                lens[i++] = 0;
        }
    }
    if (!code.Build(lens, count, 8)) ThrowDecodeError(ecInvalidDecodeTree);
}

void TLzhStatic::ReadCharLengths()
{
    uint8_t lens[CharCodes] = {};
    int n = int(m_bits.Get(CharCountBits));
    if (n == 0) {
        int c = int(m_bits.Get(CharCountBits));
        if (c >= CharCodes) ThrowDecodeError(ecInvalidDecodeTree);
        m_charCode.SetSingle(c);
        return;
    }
    if (n > CharCodes) ThrowDecodeError(ecInvalidDecodeTree);
    int i = 0;
    while (i < n) {
        int c = m_lengthCode.Decode(m_bits);
        // Symbols 0 to 2 are zero runs: one zero, 3 to 18 zeros from 4 bits, or 20 to 531 zeros
        // from 9 bits. A symbol c above 2 is a length of c - 2.
        if (c <= 2) {
            int zeros = c == 0   ? 1
                        : c == 1 ? int(m_bits.Get(4)) + 3
                                 : int(m_bits.Get(CharCountBits)) + 20;
            if (i + zeros > CharCodes) ThrowDecodeError(ecInvalidDecodeTree);
            while (zeros-- > 0)
                lens[i++] = 0;
        } else {
            lens[i++] = uint8_t(c - 2);
        }
    }
    if (!m_charCode.Build(lens, CharCodes, 12)) ThrowDecodeError(ecInvalidDecodeTree);
}

void TLzhStatic::ReadBlockHeader()
{
    // A count of 0 stands for 65536 symbols.
    m_blockLeft = m_bits.Get(16);
    if (m_blockLeft == 0) m_blockLeft = 0x10000;
    // The order matters here, because ReadCharLengths decodes with m_lengthCode.
    ReadLengthLengths(LengthCodes, LengthCountBits, 3, m_lengthCode);
    ReadCharLengths();
    ReadLengthLengths(int(m_p.positionCodes), m_p.positionBits, -1, m_posCode);
}

void TLzhStatic::Run(TWindowOutput& out)
{
    while (!out.Done()) {
        if (m_blockLeft == 0) ReadBlockHeader();
        --m_blockLeft;
        int c = m_charCode.Decode(m_bits);
        if (c < 256) {
            out.Put(uint8_t(c));
            continue;
        }
        // Symbol 256 gives length 3, and each later symbol gives one more.
        uint32_t length = uint32_t(c) - 256 + MatchMin;
        uint32_t j = uint32_t(m_posCode.Decode(m_bits));
        // Position symbol j is the bit count of the distance. Symbols 0 and 1 give 0 and 1
        // directly; the others give 2^(j-1) plus j-1 more bits. For example, j 5 with bits 0110
        // gives 22, so the distance is 23.
        if (j > 1) j = (1u << (j - 1)) + m_bits.Get(j - 1);
        out.Copy(j + 1, length);
    }
    m_bits.CheckEnd();
}

} // namespace

int LzhStaticDecode(const TLzhParams& params, IByteSource& source, TDecodeSink& sink,
                    int64_t unpackedSize)
{
    try {
        // The ring never has fewer than 15 bits; larger dictionaries get their own size.
        unsigned windowBits = params.dictBits < 15 ? 15 : params.dictBits;
        TWindowOutput out(sink, windowBits, params.background, unpackedSize);
        TLzhStatic decoder(params, source);
        decoder.Run(out);
        out.Finish();
        return ecNone;
    } catch (...) {
        return CurrentDecodeErrorCode();
    }
}

} // namespace quorvex
