#pragma once
// report FILE.ctf --layout FILE.CRP: the custom report a layout file marks in a catalog.

namespace quorvex::cli
{

class TCli;

// Whether the report command's arguments name a layout (then RunCustomReport takes them).
bool NamesReportLayout(int argc, char** argv);
int RunCustomReport(TCli& cli, int argc, char** argv);

} // namespace quorvex::cli
