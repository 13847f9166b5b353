#pragma once
// tar members: the data follows each 512-byte header (a sparse member's runs one after the
// other); a hard link gets the data of the member it names; no check value.

#include "archive/MemberExtent.h"
#include "extract/UnBase.h"

#include <vector>

namespace quorvex
{

struct TMemberListing;

class TUnTAR : public TUnBase
{
public:
    bool AcceptsType(TArcType type) const override { return type == atTAR; }

protected:
    void ExtractMembers(QFile& archive) override;
    int DecodeMember(const TMemberData& member, QFile& archive, TDecodeSink& sink) override;

private:
    void CreateStoredFolders(const TMemberListing& listing);
    const std::vector<TSparseRun>* m_sparse = nullptr; // of the member being unpacked
};

} // namespace quorvex
