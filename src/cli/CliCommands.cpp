/*
 * Gathers pointers to the verbs declared extern in the header into a single list, built on first
 * use and kept in the order given here.
 */
#include "CliCommands.h"

namespace quorvex::cli
{

const std::vector<const TCliVerb*>& Commands()
{
    static const std::vector<const TCliVerb*> commands = {
        &NewVerb,         &DumpVerb,           &InfoVerb,
        &LsVerb,          &SaveAsVerb,         &RewriteVerb,
        &SettingsVerb,    &DrivesVerb,         &ArchiveVerb,
        &SearchVerb,      &DuplicatesVerb,     &ScanVerb,
        &DiskVerb,        &DescribeVerb,       &PropsVerb,
        &GetVerb,         &CompareVerb,        &CheckVerb,
        &SetCategoryVerb, &ImportVesmodarVerb, &ExportDescriptionsVerb,
        &ReportVerb,
    };
    return commands;
}

} // namespace quorvex::cli
