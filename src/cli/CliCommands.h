#pragma once
// The command table of quorvex-cli. Each command lives in a file of its own and is listed
// once in CliCommands.cpp.

#include <vector>

namespace quorvex::cli
{

class TCli;

struct TCliCommand {
    const char* Name;
    const char* Usage;
    const char* Summary;
    int (*Run)(TCli& cli, int argc, char** argv); // arguments after the command name
};

const std::vector<TCliCommand>& Commands();

int RunNew(TCli& cli, int argc, char** argv);
int RunDump(TCli& cli, int argc, char** argv);
int RunInfo(TCli& cli, int argc, char** argv);
int RunLs(TCli& cli, int argc, char** argv);
int RunSaveAs(TCli& cli, int argc, char** argv);
int RunRewrite(TCli& cli, int argc, char** argv);
int RunSettings(TCli& cli, int argc, char** argv);
int RunDrives(TCli& cli, int argc, char** argv);
int RunArchive(TCli& cli, int argc, char** argv);
int RunSearch(TCli& cli, int argc, char** argv);
int RunScan(TCli& cli, int argc, char** argv);
int RunDisk(TCli& cli, int argc, char** argv);
int RunDuplicates(TCli& cli, int argc, char** argv);
int RunDescribe(TCli& cli, int argc, char** argv);
int RunProps(TCli& cli, int argc, char** argv);
int RunGet(TCli& cli, int argc, char** argv);
int RunCompare(TCli& cli, int argc, char** argv);
int RunCheck(TCli& cli, int argc, char** argv);
int RunSetCategory(TCli& cli, int argc, char** argv);
int RunImportVesmodar(TCli& cli, int argc, char** argv);
int RunExportDescriptions(TCli& cli, int argc, char** argv);
int RunReport(TCli& cli, int argc, char** argv);

} // namespace quorvex::cli
