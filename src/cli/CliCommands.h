#pragma once
// The commands of quorvex-cli. Each command lives in a file of its own, declared there with
// its options, and is listed once in CliCommands.cpp.

#include "CliVerb.h"

#include <vector>

namespace quorvex::cli
{

// In the order `quorvex-cli --help` and the README list them.
const std::vector<const TCliVerb*>& Commands();

extern const TCliVerb NewVerb;
extern const TCliVerb DumpVerb;
extern const TCliVerb InfoVerb;
extern const TCliVerb LsVerb;
extern const TCliVerb SaveAsVerb;
extern const TCliVerb RewriteVerb;
extern const TCliVerb SettingsVerb;
extern const TCliVerb DrivesVerb;
extern const TCliVerb ArchiveVerb;
extern const TCliVerb SearchVerb;
extern const TCliVerb DuplicatesVerb;
extern const TCliVerb ScanVerb;
extern const TCliVerb DiskVerb;
extern const TCliVerb DescribeVerb;
extern const TCliVerb PropsVerb;
extern const TCliVerb GetVerb;
extern const TCliVerb CompareVerb;
extern const TCliVerb CheckVerb;
extern const TCliVerb SetCategoryVerb;
extern const TCliVerb ImportVesmodarVerb;
extern const TCliVerb ExportDescriptionsVerb;
extern const TCliVerb ReportVerb;

} // namespace quorvex::cli
