/*
 * Unpacks each non-folder member of a ZIP archive. It takes sizes and method from the central
 * listing, and takes from each member's local header where its data starts and whether it is
 * encrypted. ExtractMembers stores the encryption flag, check byte and member name in fields just
 * before it calls ExtractMember, which leads back into DecodeMember for that same member.
 * Unencrypted members go straight to the base decoder; encrypted ones first get a password from
 * FindPassword.
 */
#include "extract/UnZIP.h"

#include "archive/ZipRecords.h"
#include "base/ArchiveErrors.h"
#include "base/ByteOrder.h"
#include "decompress/ByteSource.h"
#include "decompress/DecodeErrors.h"
#include "decompress/MethodCodes.h"
#include "decompress/ZipCrypto.h"
#include "extract/MemberListing.h"
#include "platform/NativeNames.h"

namespace quorvex
{

namespace
{

constexpr int MaxPasswordAsks = 3;

} // namespace

TUnZIP::TUnZIP()
{
    m_decoderErrorsShown = true;
}

void TUnZIP::ExtractMembers(QFile& archive)
{
    const TMemberListing listing = ListArchiveMembers(ArchiveFile());
    for (const TListedMember& listed : listing.Members) {
        const TMemberExtent& x = listed.Extent;
        if (x.Folder) continue;
        uint8_t header[zip::LocalHeaderLength];
        // A local header that cannot be read ends the whole extraction, while one with a wrong
        // signature is only reported and its member skipped.
        if (!ReadAt(archive, x.LocalHeaderPos, header, sizeof header)) Fail(E_READ);
        const uint32_t signature = GetU32(header);
        if (signature != zip::LocalHeaderSignature && signature != zip::Zip250Signature) {
            Report(E_LOCALHEADER);
            continue;
        }
        TListedMember located = listed;
        // Data starts after the fixed header, the name and the extra field, whose lengths the
        // local header keeps at offsets 26 and 28; these local lengths can differ from the central
        // listing's.
        located.Extent.DataPos = x.LocalHeaderPos + int64_t(zip::LocalHeaderLength) +
                                 GetU16(header + 26) + GetU16(header + 28);
        TMemberData m = DataOf(located, archive);
        m.Method = ZipDecodeMethod(x.Method);
        m.ZipFlags = uint16_t(x.Flags);
        m.DosAttributes = listed.Member.ExternalAttr & 0xFF;
        const uint16_t flags = GetU16(header + 6);
        // Bit 0 of the local general purpose flags marks the member as encrypted.
        m_encrypted = flags & 1;
        // With the sizes after the data the check byte is the high byte of the DOS time.
        m_cryptCheck = (flags & 8) ? header[11] : uint8_t(m.StoredCheck >> 24);
        m_memberName = NameFromNative(m.StoredName);
        ExtractMember(m, archive);
    }
    if (listing.Error) Fail(listing.Error);
    // A member kept because its file exists was dealt with: there was something to do.
    if (m_unpacked == 0 && m_kept == 0) Fail(E_NOTHINGTODO);
}

std::string TUnZIP::FindPassword(const uint8_t* header, uint8_t check, const QString& memberName)
{
    auto fits = [&](const QString& password) {
        TZipCrypto keys(password.toStdString());
        return keys.CheckHeader(header, check);
    };
    // Known passwords are tried before the user is asked.
    for (const QString& password : Passwords)
        if (fits(password)) return password.toStdString();
    if (!OnGetPassword) Fail(E_NOONPASSWORD);
    for (int ask = 0; ask < MaxPasswordAsks; ++ask) {
        QString password;
        bool tryAgain = true;
        OnGetPassword(*this, memberName, password, tryAgain);
        if (fits(password)) {
            // Put first so that the next encrypted member tries it before the others.
            Passwords.prepend(password);
            return password.toStdString();
        }
        Report(E_INVALIDPASSWORD);
        // At most MaxPasswordAsks asks; the callback can stop sooner by clearing tryAgain, and
        // either way the search ends in Fail.
        if (!tryAgain) break;
    }
    Fail(E_PASSWORDFAILED);
}

int TUnZIP::DecodeMember(const TMemberData& member, QFile& archive, TDecodeSink& sink)
{
    if (!m_encrypted) return TUnBase::DecodeMember(member, archive, sink);
    uint8_t header[TZipCrypto::HeaderSize];
    if (member.PackedSize < int64_t(sizeof header) ||
        !ReadAt(archive, member.DataPos, header, sizeof header))
        return ecReadError;
    const std::string password = FindPassword(header, m_cryptCheck, m_memberName);
    TZipCrypto keys(password);
    keys.CheckHeader(header, m_cryptCheck);
    if (!member.Method) return ecUnsupportedMethod;
    TDeviceSource packed(archive, member.PackedSize - int64_t(sizeof header));
    TDecryptingSource source(packed, keys);
    TDecodeRequest request;
    request.method = *member.Method;
    request.unpackedSize = member.UnpackedSize;
    request.zipFlags = member.ZipFlags;
    return Decompress(request, source, sink);
}

} // namespace quorvex
