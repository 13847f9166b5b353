/*
 * Gives the tests two helpers. Decode connects an in-memory source, a buffer writer and a sink
 * with the chosen check kind to one Decompress request, then returns the result code, the bytes
 * written so far and the check value. Because the bytes are returned even when the decode fails,
 * the damaged-input tests can bound partial output. PlainBySize maps a member's unpacked size back
 * to the fixture file it was made from.
 */
#include "DecodeHelpers.h"

#include <gtest/gtest.h>

using namespace quorvex;

namespace testdata
{

TDecoded Decode(TDecodeMethod method, const Bytes& packed, int64_t unpackedSize, TCheckKind check,
                uint16_t zipFlags)
{
    TMemorySource src(packed.data(), packed.size());
    TBufferWriter writer;
    TDecodeSink sink(writer, check);
    TDecodeRequest request;
    request.method = method;
    request.unpackedSize = unpackedSize;
    request.zipFlags = zipFlags;
    TDecoded r;
    r.code = Decompress(request, src, sink);
    r.data = writer.Data();
    r.check = sink.CheckValue();
    return r;
}

Bytes PlainBySize(uint32_t size)
{
    // The size is the only key, so each fixture must have its own size. An unlisted size records a
    // non-fatal failure and returns an empty vector, which makes the caller's comparison fail as
    // well.
    switch (size) {
    case 70000:
        return ReadFile(Fixture("mixed.bin"));
    case 3000:
        return ReadFile(Fixture("small.txt"));
    case 6000:
        return ReadFile(Fixture("skewed.txt"));
    case 5000:
        return ReadFile(Fixture("runs.bin"));
    case 4000:
        return ReadFile(Fixture("marker.bin"));
    default:
        ADD_FAILURE() << "no plain file of size " << size;
        return {};
    }
}

} // namespace testdata
