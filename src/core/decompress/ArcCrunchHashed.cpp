/*
 * Decodes ARC crunching methods 5 to 7: fixed 12-bit codes read high bit first, whose string table
 * is THashedTable, so each new string lands in the slot the compressor's hashing gave it. A code
 * is expanded by walking predecessors back to a literal, pushing followers on a stack and emitting
 * them reversed, through the run-length step except for method 5.
 */
#include "decompress/ArcMethods.h"

#include "decompress/ArcRle.h"
#include "decompress/BitInput.h"

#include <vector>

namespace quorvex
{

namespace
{

constexpr int TableSize = 4096;
constexpr uint16_t NoPredecessor = 0xFFFF;

// The string table of the first crunching generations: a code is the slot its string hashed
// to, so the decoder repeats the compressor's hashing and probing to number new strings.
class THashedTable
{
public:
    // Literals go in through the same hashing; their key is the follower plus 0xFFFF, so byte c
    // hashes as c - 1 and its code is that slot, not c.
    explicit THashedTable(bool newHash) : m_newHash(newHash), m_entries(TableSize)
    {
        for (int c = 0; c < 256; ++c)
            Add(NoPredecessor, uint8_t(c));
    }
    bool Full() const { return m_used >= TableSize; }
    bool Used(int code) const { return m_entries[size_t(code)].used; }
    uint16_t Predecessor(int code) const { return m_entries[size_t(code)].predecessor; }
    uint8_t Follower(int code) const { return m_entries[size_t(code)].follower; }

    void Add(uint16_t predecessor, uint8_t follower)
    {
        // Once all 4096 slots are used, adds are dropped; this keeps a free slot for Slot's linear
        // search, which would otherwise never end.
        if (Full()) return;
        int slot = Slot(predecessor, follower);
        TEntry& e = m_entries[size_t(slot)];
        e.used = true;
        e.next = 0;
        e.predecessor = predecessor;
        e.follower = follower;
        ++m_used;
    }

private:
    struct TEntry {
        bool used = false;
        uint16_t next = 0;
        uint16_t predecessor = 0;
        uint8_t follower = 0;
    };

    int Hash(uint16_t predecessor, uint8_t follower) const
    {
        uint32_t key = (uint32_t(predecessor) + follower) & 0xFFFF;
        if (m_newHash) return int((key * 15073u) & 0x0FFF);
        uint32_t square = (key | 0x0800) & 0xFFFF;
        square *= square;
        return int((square >> 6) & 0x0FFF);
    }
    // The hashed slot if free; otherwise the end of its chain is linked to the first free
    // slot from 101 places further on.
    int Slot(uint16_t predecessor, uint8_t follower)
    {
        int h = Hash(predecessor, follower);
        if (!m_entries[size_t(h)].used) return h;
        // guard caps the chain walk at TableSize steps should the links form a loop.
        for (int guard = 0; m_entries[size_t(h)].next && guard < TableSize; ++guard)
            h = m_entries[size_t(h)].next;
        // Wraps within the 4096 slots, e.g. a chain ending at 4050 starts the search at 55.
        int slot = (h + 101) & 0x0FFF;
        while (m_entries[size_t(slot)].used)
            slot = (slot + 1) & 0x0FFF;
        m_entries[size_t(h)].next = uint16_t(slot);
        return slot;
    }

    bool m_newHash;
    std::vector<TEntry> m_entries;
    int m_used = 0;
};

} // namespace

int ArcUncrunchHashed(int method, IByteSource& source, TDecodeSink& sink, int64_t unpackedSize)
{
    try {
        const bool withRle = method != 5;
        TMsbBits bits(source);
        TWindowOutput out(sink, 15, 0, unpackedSize);
        TRleOutput rle(out);
        THashedTable table(method == 7);
        // Room for TableSize + 1 bytes: the walk pushes at most TableSize entries, since depth is
        // checked before each push, and the root's byte adds one more.
        std::vector<uint8_t> stack(TableSize + 1);
        auto emit = [&](uint8_t c) {
            if (withRle)
                rle.Put(c);
            else
                out.Put(c);
        };
        if (out.Done()) return ecNone;
        int code = int(bits.Get(12));
        // The first code must be a literal, whose byte is its follower.
        if (!table.Used(code) || table.Predecessor(code) != NoPredecessor)
            ThrowDecodeError(ecInvalidCode);
        int oldCode = code;
        uint8_t finChar = table.Follower(code);
        emit(finChar);
        while (!out.Done()) {
            code = int(bits.Get(12));
            int inCode = code;
            size_t depth = 0;
            // A code not yet defined is the previous string plus that string's first byte. That
            // byte (finChar) is pushed first and the walk starts from oldCode.
            if (!table.Used(code)) {
                stack[depth++] = finChar;
                code = oldCode;
            }
            while (table.Predecessor(code) != NoPredecessor) {
                if (depth >= TableSize || !table.Used(code)) ThrowDecodeError(ecStackOverflow);
                stack[depth++] = table.Follower(code);
                code = table.Predecessor(code);
                if (code >= TableSize) ThrowDecodeError(ecInvalidCode);
            }
            finChar = table.Follower(code);
            stack[depth++] = finChar;
            // Bytes come off the stack in reverse, so the root's literal goes first; emission
            // stops once the member is full.
            while (depth && !out.Done())
                emit(stack[--depth]);
            // The new string is the previous one plus this string's first byte. oldCode takes the
            // code as read, not the root the walk ended on.
            table.Add(uint16_t(oldCode), finChar);
            oldCode = inCode;
        }
        out.Finish();
        // Fails when the last codes were taken from past the end of the data.
        bits.CheckEnd();
        return ecNone;
    } catch (...) {
        return CurrentDecodeErrorCode();
    }
}

} // namespace quorvex
