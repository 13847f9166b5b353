#include "FuzzSupport.h"

#include "decompress/ByteSource.h"
#include "decompress/Decompress.h"

namespace quorvex::fuzz
{

void FuzzDecompress(TFuzzBytes bytes)
{
    constexpr int methodCount = int(TDecodeMethod::ArcSquash) + 1;
    TFuzzInput in(bytes);
    TDecodeRequest request;
    request.method = TDecodeMethod(in.Byte() % methodCount);
    // Up to 16 MB: the members the decoders meet are bounded by their header's size too.
    request.unpackedSize = in.Little(3);
    request.zipFlags = uint16_t(in.Little(2));
    const TFuzzBytes packed = in.Rest();
    TMemorySource source(packed.data(), packed.size());
    TNullWriter writer;
    TDecodeSink sink(writer, TCheckKind::Crc32);
    // The top bit of the size: no limit, as for a gzip of several members.
    if (!(request.unpackedSize & 0x800000)) sink.SetOutputLimit(request.unpackedSize);
    Decompress(request, source, sink);
}

} // namespace quorvex::fuzz
