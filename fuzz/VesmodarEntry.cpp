/*
 * Splits one input into the four files of a Vesmodar database in the scratch folder, then runs
 * each file reader, the database check and the import over them.
 */
#include "FuzzSupport.h"

#include "catalog/CatalogErrors.h"
#include "catalog/CatalogOpener.h"
#include "platform/Prompt.h"
#include "vesmodar/VesmodarCheck.h"
#include "vesmodar/VesmodarFiles.h"
#include "vesmodar/VesmodarImport.h"
#include "workspace/Workspace.h"

namespace quorvex::fuzz
{

namespace
{

// Only the two exceptions a damaged file raises are swallowed; any other escapes to the fuzzer.
template <typename TRead> void ReadQuietly(TRead read)
{
    try {
        read();
    } catch (const EVesmodarDamaged&) {
    } catch (const EStreamError&) {
    }
}

} // namespace

void FuzzVesmodar(TFuzzBytes bytes)
{
    // Built once for all runs; the prompt's record of shown messages is cleared each run.
    static TScriptedPrompt prompt;
    static TWorkspace workspace({.Prompt = &prompt});
    prompt.Shown.clear();

    TFuzzInput in(bytes);
    const std::string base = ScratchFolder() + "DB";
    // Each of these files takes a length from in.Little(2), then that many bytes; DB.FDS gets
    // whatever is left.
    for (const char* ext : {".DSK", ".FIL", ".CMT"})
        WriteScratchFile(std::string("DB") + ext, in.Take(in.Little(2)));
    WriteScratchFile("DB.FDS", in.Rest());

    ReadQuietly([&] { ReadVesmodarDisks(base + ".DSK"); });
    ReadQuietly([&] { ReadVesmodarEntries(base + ".FIL"); });
    ReadQuietly([&] { ReadVesmodarComments(base + ".CMT"); });
    ReadQuietly([&] { ReadVesmodarDescriptions(base + ".FDS"); });
    CheckVesmodarDatabase(base + ".DSK");
    // The imported catalog is deleted so the shared workspace does not grow from run to run.
    if (TTreeNode* catalog = ImportVesmodar(workspace, base)) DeleteItemNode(catalog);
}

} // namespace quorvex::fuzz
