#include "CliCommands.h"

namespace quorvex::cli
{

const std::vector<TCliCommand>& Commands()
{
    static const std::vector<TCliCommand> commands = {
        {"new", "new FILE.ctf [--name NAME] [--force]",
         "write an empty catalog; --force replaces an existing one", RunNew},
        {"dump", "dump FILE.ctf", "print every item of a catalog, tab-separated", RunDump},
        {"info", "info FILE.ctf", "the catalog and its disks, without file lists", RunInfo},
        {"ls", "ls FILE.ctf [DISK[\\PATH]]", "the items of one level", RunLs},
        {"save-as", "save-as IN.ctf OUT.ctf", "save under a new name, unchanged disks copied",
         RunSaveAs},
        {"rewrite", "rewrite IN.ctf OUT.ctf", "save under a new name, every disk re-encoded",
         RunRewrite},
        {"settings", "settings [--store FILE] [NAME VALUE]", "print every setting, or change one",
         RunSettings},
        {"drives", "drives", "list the drives with their media", RunDrives},
        {"archive",
         "archive list FILE [--spec MASK] | archive extract FILE DEST [MEMBER...] [--folders] "
         "[--overwrite]",
         "list the members of an archive file, or unpack them", RunArchive},
        {"search", "search FILE.ctf... [--name TEXT] [OPTIONS] [--report OUT.txt|OUT.html]",
         "find files, folders and disks, or report them", RunSearch},
        {"duplicates",
         "duplicates FILE.ctf... [--name] [--size] [--date] [--attr] [--files|--folders|--disks] "
         "[--no-archives] [--mask TEXT]",
         "list items that look like copies of each other, group by group", RunDuplicates},
        {"scan", "scan FILE.ctf DIR [--name NAME] [--update NAME] [OPTIONS]",
         "catalogue a folder or a medium as a disk", RunScan},
        {"disk",
         "disk rename FILE.ctf DISK NEWNAME | disk delete FILE.ctf DISK | disk copy|move SRC.ctf "
         "DISK DST.ctf",
         "rename or remove a disk, or copy or move it to another catalog", RunDisk},
        {"describe", "describe FILE.ctf DISK[\\PATH] TEXT",
         "set (or with an empty TEXT clear) the description of a disk, folder or file",
         RunDescribe},
        {"props", "props FILE.ctf [DISK[\\PATH]]",
         "the fields of the properties pages of the catalog, a disk, folder or file", RunProps},
        {"get", "get FILE.ctf DISK\\PATH... DEST [--folders] [--overwrite]",
         "copy files and folders from their media, unpack archive members", RunGet},
        {"compare", "compare FILE.ctf DISK[\\PATH] DIR",
         "new, same, changed and deleted files of a disk or folder against DIR", RunCompare},
        {"check", "check DIR FILE.ctf... [--no-subfolders] [--size] [--date] [--attr]",
         "which files of DIR the catalogs already hold", RunCheck},
        {"set-category",
         "set-category FILE.ctf DISK\\PATH... [--category NAME|--none] [--flag NAME=on|off]...",
         "set the category and flags of files and folders", RunSetCategory},
        {"import-vesmodar", "import-vesmodar BASE OUT.ctf",
         "make a catalog of a Vesmodar database (BASE.DSK, .FIL, .CMT, .FDS)", RunImportVesmodar},
        {"export-descriptions",
         "export-descriptions FILE.ctf DISK[\\PATH] --ion|--bbs|--diz [--subfolders] [--replace] "
         "[--max-chars N] [--max-lines N]",
         "write the descriptions of a disk or folder to its medium as description files",
         RunExportDescriptions},
        {"report",
         "report FILE.ctf [DISK[\\PATH]] --text|--html OUT [--columns N,N,...] "
         "[--delimiter space|tab|comma] [--replace TEXT] [--title TEXT]",
         "the main window's list of a catalog, disk, folder or archive as a report", RunReport},
    };
    return commands;
}

} // namespace quorvex::cli
