#pragma once
// What happens at program end to the files unpacked for launching and viewing.

namespace quorvex
{

class TWorkspace;

// Leave: nothing. Otherwise drops the names whose files are gone and deletes the rest,
// asking first with AskRemoveTemp. The program's private temporary folder goes only when
// nothing else is left in it. Failures to delete are ignored.
void RemoveTempExtractedFiles(TWorkspace& workspace); // as the TempRemoval setting says

} // namespace quorvex
