/*
 * Decodes imploded data: up to three trees are read from the start of the bit stream, then each
 * flag bit selects either a literal or a match, which is copied through the window output until
 * that output reports done.
 */
#include "decompress/Explode.h"

#include "decompress/BitInput.h"
#include "decompress/HuffmanLsb.h"
#include "decompress/WindowOutput.h"

namespace quorvex
{

namespace
{

constexpr unsigned RootBits = 10;

// A tree as stored: a byte count, then bytes of (number of values - 1) << 4 | (length - 1).
// The stored codes are the complements of the canonical codes of these lengths, so the
// decoder looks them up with the bits inverted.
void ReadTree(TLsbBits& bits, int values, THuffmanLsb& tree)
{
    uint8_t lens[256];
    int n = 0;
    int bytes = int(bits.Get(8)) + 1;
    while (bytes--) {
        uint32_t b = bits.Get(8);
        int repeat = int(b >> 4) + 1;
        // A run that would pass the value count is refused here, and a total short of it after the
        // last byte is refused below; byte 0x23 adds 3 values of length 4.
        if (n + repeat > values) ThrowDecodeError(ecAmbiguousTree);
        while (repeat--)
            lens[n++] = uint8_t((b & 0x0F) + 1);
    }
    if (n != values) ThrowDecodeError(ecAmbiguousTree);
    // Only an oversubscribed tree is refused; an incomplete one is built, and a code that lands in
    // one of its gaps raises ecAmbiguousTree.
    if (tree.Build(lens, values, RootBits) == THuffmanLsb::TResult::OverSubscribed)
        ThrowDecodeError(ecAmbiguousTree);
}

int DecodeSymbol(TLsbBits& bits, const THuffmanLsb& tree)
{
    bits.Need(16);
    const THuffEntry* t = tree.Table();
    // Inverting the buffered bits turns the stored complement codes back into canonical ones, so
    // the same table serves both lookups.
    uint32_t inverted = ~uint32_t(bits.m_bits);
    THuffEntry e = t[inverted & ((1u << RootBits) - 1)];
    if (e.op & THuffmanLsb::OpSub) {
        bits.Drop(e.bits);
        inverted >>= e.bits;
        e = t[e.value + (inverted & ((1u << (e.op & 0x0F)) - 1))];
    }
    if (e.op == THuffmanLsb::OpInvalid) ThrowDecodeError(ecAmbiguousTree);
    bits.Drop(e.bits);
    return e.value;
}

} // namespace

int ExplodeDecode(uint16_t zipFlags, IByteSource& source, TDecodeSink& sink, int64_t unpackedSize)
{
    try {
        const bool bigWindow = zipFlags & 2;
        const bool literalTree = zipFlags & 4;
        TLsbBits bits(source);
        THuffmanLsb literals, lengths, distances;
        if (literalTree) ReadTree(bits, 256, literals);
        ReadTree(bits, 64, lengths);
        ReadTree(bits, 64, distances);
        const unsigned lowBits = bigWindow ? 7 : 6;
        const uint32_t minMatch = literalTree ? 3 : 2;
        TWindowOutput out(sink, 15, 0, unpackedSize);
        while (!out.Done()) {
            if (bits.Get(1)) {
                out.Put(uint8_t(literalTree ? DecodeSymbol(bits, literals) : bits.Get(8)));
                continue;
            }
            uint32_t distance = bits.Get(lowBits);
            // The low 6 or 7 distance bits come raw and the tree supplies the upper 6, so
            // distances reach 4096 or 8192.
            distance |= uint32_t(DecodeSymbol(bits, distances)) << lowBits;
            uint32_t length = uint32_t(DecodeSymbol(bits, lengths));
            // Length symbol 63 takes 8 more raw bits: symbol 63 with extra 10 and three trees
            // gives 63 + 10 + 3 = 76 bytes.
            if (length == 63) length += bits.Get(8);
            out.Copy(distance + 1, length + minMatch);
        }
        out.Finish();
        bits.CheckEnd();
        return ecNone;
    } catch (...) {
        return CurrentDecodeErrorCode();
    }
}

} // namespace quorvex
