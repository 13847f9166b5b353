/*
 * Carries a decoder's error code in the exception EDecodeError and maps it back to a code or to
 * message text.
 */
#include "decompress/DecodeErrors.h"

#include <new>

namespace quorvex
{

EDecodeError::EDecodeError(int code) : std::runtime_error(DecodeErrorText(code)), m_code(code) {}

void ThrowDecodeError(int code)
{
    throw EDecodeError(code);
}

// Valid only inside a catch handler, since it rethrows the current exception. Exceptions other
// than EDecodeError and bad_alloc pass through uncaught.
int CurrentDecodeErrorCode()
{
    try {
        throw;
    } catch (const EDecodeError& e) {
        return e.Code();
    } catch (const std::bad_alloc&) {
        return ecOutOfMemory;
    }
}

// Known codes take their text from ArchiveErrorText; any other code yields empty text.
const char* DecodeErrorText(int code)
{
    switch (code) {
    case ecBadFileHeader:
    case ecBadBlock:
    case ecBadHuffmanCode:
    case ecInvalidCode:
    case ecIncorrectBits:
    case ecWriteError:
    case ecIncompleteCodeSet:
    case ecFileFailsCrc:
    case ecInvalidDecodeTree:
    case ecReadError:
    case ecBadLengths:
    case ecOutOfMemory:
    case ecPasswordProtected:
    case ecAmbiguousTree:
    case ecStackOverflow:
    case ecUnsupportedMethod:
    case ecUnknownFileType:
    case ecVersionError:
    case ecInvalidPassword:
        return ArchiveErrorText(code);
    default:
        return "";
    }
}

} // namespace quorvex
