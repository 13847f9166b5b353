#pragma once
// gzip: one output file, its data between the header fields and the 8-byte trailer, or, for
// a file of several members, the data of each in turn.

#include "extract/UnBase.h"

namespace quorvex
{

class TUnGZIP : public TUnBase
{
public:
    TUnGZIP();
    bool AcceptsType(TArcType type) const override { return type == atGZip; }

protected:
    void ExtractMembers(QFile& archive) override;
    int DecodeMember(const TMemberData& member, QFile& archive, TDecodeSink& sink) override;
    bool ChecksPassed(const TMemberData& member, uint32_t computed) const override;

private:
    bool m_membersPassed = true; // every member's CRC matched its trailer
};

} // namespace quorvex
