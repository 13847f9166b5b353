/*
 * Hands the raw input, as text, to both the RTF reader and the viewer's text conversion.
 */
#include "FuzzSupport.h"

#include "retrieve/RtfReader.h"
#include "retrieve/ViewerText.h"

#include <string_view>

namespace quorvex::fuzz
{

void FuzzViewer(TFuzzBytes bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ReadRtf(text);
    ViewerText(text);
}

} // namespace quorvex::fuzz
