#pragma once
// Item icons for printed reports where no window has made them: the standard icons from the
// icon theme, and a plain page for the rest.

#include <QIcon>

namespace quorvex
{

QIcon StandardReportIcon(int index);

} // namespace quorvex
