#pragma once
// The extractors of ARJ, LHA, ZOO and ARC: each takes its members, in archive order, from
// the walk of its directory reader.

#include "extract/UnBase.h"

namespace quorvex
{

class TUnARJ : public TUnBase
{
public:
    bool AcceptsType(TArcType type) const override { return type == atARJ || type == atArjExe; }

protected:
    void ExtractMembers(QFile& archive) override;
};

class TUnLHA : public TUnBase
{
public:
    bool AcceptsType(TArcType type) const override { return type >= atLHA && type <= atLzhExe; }

protected:
    void ExtractMembers(QFile& archive) override;
};

class TUnZOO : public TUnBase
{
public:
    bool AcceptsType(TArcType type) const override { return type == atZOO; }

protected:
    void ExtractMembers(QFile& archive) override;
};

class TUnARC : public TUnBase
{
public:
    TUnARC() { m_arcOrder = true; }
    bool AcceptsType(TArcType type) const override { return type == atARC || type == atArcExe; }

protected:
    void ExtractMembers(QFile& archive) override;
};

} // namespace quorvex
