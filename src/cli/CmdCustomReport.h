#pragma once
// report FILE.ctf --layout FILE.CRP: the custom report a layout file marks in a catalog.

namespace quorvex::cli
{

class TCli;
class TArgs;

// The report command's arguments when they name a layout.
int RunCustomReport(TCli& cli, const TArgs& args);

} // namespace quorvex::cli
