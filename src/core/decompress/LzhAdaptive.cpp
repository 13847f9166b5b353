/*
 * Decodes LHA -lh1- data with an adaptive Huffman tree whose nodes sit in arrays kept in ascending
 * order of count. Each symbol is read by walking from the root one bit at a time. Update then
 * raises the counts on that symbol's path and swaps nodes to restore the order. Literals go
 * straight to the window. A length symbol is followed by a position, read through a fixed 8-bit
 * lookup table plus six plain bits.
 */
#include "decompress/LzhAdaptive.h"

#include "decompress/BitInput.h"
#include "decompress/WindowOutput.h"

#include <cstring>

namespace quorvex
{

namespace
{

constexpr uint16_t MaxFreq = 0x8000;

} // namespace

// Every symbol starts at count 1. Leaves 0 to Symbols-1 get a Child past Nodes, which marks them
// as leaves, and each internal node j joins the pair i, i+1. With Symbols 314, node 314 joins
// leaves 0 and 1 with count 2, and the last pair, 624 and 625, ends at Root 626.
TAdaptiveHuffman::TAdaptiveHuffman()
{
    for (int i = 0; i < Symbols; ++i) {
        m_freq[i] = 1;
        m_son[i] = int16_t(i + Nodes);
        m_parent[i + Nodes] = int16_t(i);
    }
    for (int i = 0, j = Symbols; j <= Root; i += 2, ++j) {
        m_freq[j] = uint16_t(m_freq[i] + m_freq[i + 1]);
        m_son[j] = int16_t(i);
        m_parent[i] = m_parent[i + 1] = int16_t(j);
    }
    m_freq[Nodes] = 0xFFFF; // sentinel above every real count
    // Root's parent is 0, which ends the upward walk in Update.
    m_parent[Root] = 0;
}

// Halves every count and rebuilds the tree from the leaves, keeping nodes sorted by count.
void TAdaptiveHuffman::Rebuild()
{
    // Leaves are gathered at the front first, with their counts halved rounding up, so a count of
    // 1 stays 1 and no leaf drops to zero.
    int j = 0;
    for (int i = 0; i < Nodes; ++i) {
        if (m_son[i] >= Nodes) {
            m_freq[j] = uint16_t((m_freq[i] + 1) / 2);
            m_son[j] = m_son[i];
            ++j;
        }
    }
    // Each new internal node joins nodes i and i+1 and is inserted after the last node whose count
    // is not above its own, shifting the rest up one place. For example, counts 1,1,2,3 give a
    // pair sum of 2, placed after the existing 2.
    for (int i = 0, n = Symbols; n < Nodes; i += 2, ++n) {
        uint16_t f = uint16_t(m_freq[i] + m_freq[i + 1]);
        int k = n - 1;
        while (f < m_freq[k])
            --k;
        ++k;
        std::memmove(&m_freq[k + 1], &m_freq[k], size_t(n - k) * sizeof(m_freq[0]));
        m_freq[k] = f;
        std::memmove(&m_son[k + 1], &m_son[k], size_t(n - k) * sizeof(m_son[0]));
        m_son[k] = int16_t(i);
    }
    // Parents are set only now, once positions are final. An internal node sets both of its
    // children; a leaf entry sets the parent slot of its leaf.
    for (int i = 0; i < Nodes; ++i) {
        int k = m_son[i];
        m_parent[k] = int16_t(i);
        if (k < Nodes) m_parent[k + 1] = int16_t(i);
    }
}

void TAdaptiveHuffman::Update(int symbol)
{
    // Rebuilding when the root reaches 0x8000 halves the counts, so the increments below stay
    // within 16 bits.
    if (m_freq[Root] == MaxFreq) Rebuild();
    int c = m_parent[symbol + Nodes];
    do {
        uint16_t k = ++m_freq[c];
        int l = c + 1;
        // Example with counts 5,5,5,7 from c onward: raising c to 6 breaks the order, the scan
        // stops at the 7, and c trades places with the third 5, carrying its subtree along.
        if (k > m_freq[l]) {
            // Swap c with the last node of a smaller count so the order stays sorted.
            while (k > m_freq[++l]) {
            }
            --l;
            m_freq[c] = m_freq[l];
            m_freq[l] = k;
            // Children are repointed to their new parents before the son entries are exchanged. A
            // leaf (son at or above Nodes) has a single parent slot, hence the i < Nodes test.
            int i = m_son[c];
            m_parent[i] = int16_t(l);
            if (i < Nodes) m_parent[i + 1] = int16_t(l);
            int j = m_son[l];
            m_son[l] = int16_t(i);
            m_parent[j] = int16_t(c);
            if (j < Nodes) m_parent[j + 1] = int16_t(c);
            m_son[c] = int16_t(j);
            c = l;
        }
        // The walk goes on from the node's new position, so every ancestor on the final path gets
        // its count raised.
        c = m_parent[c];
    } while (c != 0);
}

namespace
{

// The fixed code of the upper six position bits: 1 code of 3 bits, 3 of 4, 8 of 5, 12 of 6,
// 24 of 7 and 16 of 8, assigned in canonical order.
struct TPositionCode {
    uint8_t value[256];
    uint8_t length[256];
    // Each code of len bits fills 2^(8-len) consecutive entries, so peeking 8 bits yields both the
    // symbol and how many bits to drop. The counts add up to exactly 256 entries and 64 symbols;
    // for example, symbol 0 fills entries 0 to 31 and symbol 1 fills 32 to 47.
    TPositionCode()
    {
        static const int counts[] = {1, 3, 8, 12, 24, 16};
        int symbol = 0;
        uint32_t code = 0; // left-aligned to 8 bits
        for (int len = 3; len <= 8; ++len) {
            for (int i = 0; i < counts[len - 3]; ++i, ++symbol) {
                uint32_t span = 1u << (8 - len);
                for (uint32_t j = 0; j < span; ++j) {
                    value[code + j] = uint8_t(symbol);
                    length[code + j] = uint8_t(len);
                }
                code += span;
            }
        }
    }
};

// Built once on first call and shared by every decode.
const TPositionCode& PositionCode()
{
    static const TPositionCode table;
    return table;
}

} // namespace

int LzhAdaptiveDecode(IByteSource& source, TDecodeSink& sink, int64_t unpackedSize)
{
    try {
        TMsbBits bits(source);
        TWindowOutput out(sink, 15, 0x20, unpackedSize);
        TAdaptiveHuffman tree;
        const TPositionCode& pos = PositionCode();
        while (!out.Done()) {
            // Child(Root) is the first of the root's two children. Adding the next bit picks one
            // of them, and the walk stops when a Child value reaches the leaf range.
            int n = tree.Child(TAdaptiveHuffman::Root);
            while (n < TAdaptiveHuffman::Nodes)
                n = tree.Child(n + int(bits.Get(1)));
            int symbol = n - TAdaptiveHuffman::Nodes;
            // Every decoded symbol, literal or length, updates the tree before the next one is
            // read.
            tree.Update(symbol);
            if (symbol < 256) {
                out.Put(uint8_t(symbol));
                continue;
            }
            // Distances run from 1 to 4096: the upper bits (0 to 63) come from the table, then six
            // plain bits, plus one. For example, table value 2 and plain bits 5 give 2*64+5+1 =
            // 134. Length symbols 256 to 313 give copies of 3 to 60 bytes.
            bits.Need(8);
            uint32_t top = bits.Peek(8);
            bits.Drop(pos.length[top]);
            uint32_t distance = (uint32_t(pos.value[top]) << 6 | bits.Get(6)) + 1;
            out.Copy(distance, uint32_t(symbol - 256 + 3));
        }
        out.Finish();
        bits.CheckEnd();
        return ecNone;
    } catch (...) {
        return CurrentDecodeErrorCode();
    }
}

} // namespace quorvex
