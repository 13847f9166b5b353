#pragma once
// The folder Copy To and Extract To propose: the one last chosen for either, else the user's
// downloads folder, else the home folder. Never the program's temporary folder, whose
// unpacked files go at exit.

#include <QString>

namespace quorvex
{

class TOptions;

QString ProposedTargetFolder(const TOptions& options);
// Kept in the settings for the next Copy To or Extract To.
void RememberTargetFolder(TOptions& options, const QString& folder);

} // namespace quorvex
