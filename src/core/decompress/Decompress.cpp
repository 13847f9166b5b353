/*
 * Routes one member to its decoder by method and returns that decoder's error code, ecNone on
 * success. The member's header size goes to every decoder except inflate, whose data marks its own
 * end. Several methods share a decoder and differ only in the first argument it receives.
 */
#include "decompress/Decompress.h"

#include "decompress/ArcMethods.h"
#include "decompress/ArjFast.h"
#include "decompress/DecodeErrors.h"
#include "decompress/Explode.h"
#include "decompress/Inflate.h"
#include "decompress/LzhAdaptive.h"
#include "decompress/LzhStatic.h"
#include "decompress/StoredCopy.h"
#include "decompress/ZooLzw.h"
#include "decompress/Unreduce.h"
#include "decompress/Unshrink.h"

namespace quorvex
{

int Decompress(const TDecodeRequest& r, IByteSource& source, TDecodeSink& sink)
{
    switch (r.method) {
    case TDecodeMethod::Stored:
        return StoredCopy(source, sink, r.unpackedSize);
    case TDecodeMethod::Shrink:
        return UnshrinkDecode(source, sink, r.unpackedSize);
    case TDecodeMethod::Reduce1:
    case TDecodeMethod::Reduce2:
    case TDecodeMethod::Reduce3:
    case TDecodeMethod::Reduce4:
        // The four Reduce methods are consecutive in the enum, so the offset from Reduce1 plus one
        // gives the factor 1 to 4; Reduce3 gives 2 + 1 = 3.
        return UnreduceDecode(int(r.method) - int(TDecodeMethod::Reduce1) + 1, source, sink,
                              r.unpackedSize);
    case TDecodeMethod::Implode:
        return ExplodeDecode(r.zipFlags, source, sink, r.unpackedSize);
    case TDecodeMethod::Deflate:
        return Inflate(source, sink);
    case TDecodeMethod::ArjLzh:
        // ARJ methods 1 to 3 and four of the LHA methods share one static-tree decoder, told apart
        // by the parameter set passed first.
        return LzhStaticDecode(LzhArj, source, sink, r.unpackedSize);
    case TDecodeMethod::ArjFast:
        return ArjFastDecode(source, sink, r.unpackedSize);
    case TDecodeMethod::Lh1:
        return LzhAdaptiveDecode(source, sink, r.unpackedSize);
    case TDecodeMethod::Lh4:
        return LzhStaticDecode(LzhLh4, source, sink, r.unpackedSize);
    case TDecodeMethod::Lh5:
        return LzhStaticDecode(LzhLh5, source, sink, r.unpackedSize);
    case TDecodeMethod::Lh6:
        return LzhStaticDecode(LzhLh6, source, sink, r.unpackedSize);
    case TDecodeMethod::Lh7:
        return LzhStaticDecode(LzhLh7, source, sink, r.unpackedSize);
    case TDecodeMethod::ZooLzw:
        return ZooLzwDecode(source, sink, r.unpackedSize);
    case TDecodeMethod::ArcPack:
        return ArcUnpack(source, sink, r.unpackedSize);
    case TDecodeMethod::ArcSqueeze:
        return ArcUnsqueeze(source, sink, r.unpackedSize);
    case TDecodeMethod::ArcCrunch5:
        // Crunch 5 to 7 share the hashed decoder, with the method number as its argument; crunch 8
        // and squash share the dynamic one, with true selecting squash.
        return ArcUncrunchHashed(5, source, sink, r.unpackedSize);
    case TDecodeMethod::ArcCrunch6:
        return ArcUncrunchHashed(6, source, sink, r.unpackedSize);
    case TDecodeMethod::ArcCrunch7:
        return ArcUncrunchHashed(7, source, sink, r.unpackedSize);
    case TDecodeMethod::ArcCrunch8:
        return ArcUncrunchDynamic(false, source, sink, r.unpackedSize);
    case TDecodeMethod::ArcSquash:
        return ArcUncrunchDynamic(true, source, sink, r.unpackedSize);
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return ecUnsupportedMethod;
}

} // namespace quorvex
