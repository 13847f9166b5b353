/*
 * Decodes ARC's dynamically crunched members. The data is LZW codes that start 9 bits wide and
 * widen up to maxBits, read low bit first in fixed groups, with a clear code that restarts the
 * width. Each decoded byte goes through emit: straight to the window output when squashed, through
 * the run-length step otherwise.
 */
#include "decompress/ArcMethods.h"

#include "decompress/ArcRle.h"
#include "decompress/BitInput.h"
#include "decompress/LzwTable.h"

namespace quorvex
{

namespace
{

constexpr int ClearCode = 256;
constexpr int FirstFree = 257;

} // namespace

int ArcUncrunchDynamic(bool squashed, IByteSource& source, TDecodeSink& sink, int64_t unpackedSize)
{
    try {
        TWindowOutput out(sink, 15, 0, unpackedSize);
        TRleOutput rle(out);
        TInputBuffer in(source);
        // Squashed data has no header byte and uses a fixed 13 bits; otherwise the header byte
        // must be exactly 12.
        unsigned maxBits = 13;
        if (!squashed) {
            int b = in.GetByte();
            if (b < 0) ThrowDecodeError(ecReadError);
            if (b != 12) ThrowDecodeError(ecIncorrectBits);
            maxBits = unsigned(b);
        }
        // 12 bits allow 4096 codes and 13 bits allow 8192; no code is defined at or above this.
        const int maxCode = 1 << maxBits;
        TLzwTable table(maxCode);

        // Codes arrive low bit first in groups of width bytes (eight codes); a change of
        // width or a clear code drops what is left of the current group.
        unsigned width = 9;
        uint8_t group[16];
        unsigned groupBits = 0, offset = 0;
        bool newGroup = true;
        auto nextCode = [&]() -> int {
            // A group of width bytes holds eight codes, e.g. 9 bytes = 72 bits at width 9. A final
            // short group of 3 bytes yields two codes (18 bits). The third request finds 27 > 24,
            // refills from the ended data and returns -1.
            if (newGroup || offset + width > groupBits) {
                size_t n = 0;
                while (n < width) {
                    int b = in.GetByte();
                    if (b < 0) break;
                    group[n++] = uint8_t(b);
                }
                newGroup = false;
                groupBits = unsigned(n * 8);
                offset = 0;
                if (groupBits < width) return -1;
            }
            uint32_t v = 0;
            for (unsigned i = 0; i < width; ++i) {
                unsigned bit = offset + i;
                v |= uint32_t((group[bit >> 3] >> (bit & 7)) & 1) << i;
            }
            offset += width;
            return int(v);
        };
        auto emit = [&](uint8_t c) {
            if (squashed)
                out.Put(c);
            else
                rle.Put(c);
        };

        int freeCode = FirstFree;
        int code = nextCode();
        // Having no code at all is valid only for an empty member, and the first code must be a
        // literal byte.
        if (code < 0) return unpackedSize > 0 ? ecReadError : ecNone;
        if (code >= 256) ThrowDecodeError(ecInvalidCode);
        int oldCode = code;
        uint8_t finChar = uint8_t(code);
        emit(finChar);
        while (!out.Done()) {
            // Width grows once freeCode passes the largest code the width can hold, e.g. freeCode
            // 512 at width 9 moves to 10 bits; reading restarts at a fresh group.
            if (freeCode > (1 << width) - 1 && width < maxBits) {
                ++width;
                newGroup = true;
            }
            code = nextCode();
            if (code < 0) break;
            if (code == ClearCode) {
                // After a clear, numbering restarts one below FirstFree and the width drops back
                // to 9.
                freeCode = FirstFree - 1;
                width = 9;
                newGroup = true;
                code = nextCode();
                if (code < 0) break;
            }
            finChar = table.Expand(code, freeCode, oldCode, finChar, [&](uint8_t c) {
                emit(c);
                return true;
            });
            // Once maxCode entries exist, codes still decode but nothing new is defined.
            if (freeCode < maxCode) table.Define(freeCode++, oldCode, finChar);
            oldCode = code;
        }
        out.Finish();
        // The data ended (or said it ended) before the member was complete.
        if (!out.Done()) return ecReadError;
        return ecNone;
    } catch (...) {
        return CurrentDecodeErrorCode();
    }
}

} // namespace quorvex
