#include "FuzzSupport.h"

#include "archive/ArchiveSource.h"
#include "archive/PeResources.h"

namespace quorvex::fuzz
{

void FuzzPeResources(TFuzzBytes bytes)
{
    TFuzzInput in(bytes);
    const unsigned chosen = in.Little(2);
    TArchiveSource source;
    if (!source.Open(Q(WriteScratchFile("fuzz.exe", in.Rest())))) return;
    TPeStringResources resources;
    if (!resources.Open(source)) return;
    // The ones a self-extracting program keeps its archive offset in, and one the input names.
    for (const unsigned id : {1u, 2u, 3u, 4u, chosen})
        resources.String(id, 5 + int(id % 300));
}

} // namespace quorvex::fuzz
