/*
 * Checks how the program's options are read from and written to a settings store. It covers the
 * defaults on an empty store, full round trips, and the fallbacks for values of a wrong type or
 * size or for folders that are gone. It also covers the messages of Apply and of a failed Save,
 * the hooks told what changed, and setting options from text. TestEnvironment supplies the default
 * folders and fonts; as the expectations show, folders under /exists/ count as present and /gone/
 * as missing. TScriptedPrompt keeps each message it is given in Shown, so caption, icon and text
 * can be checked.
 */
#include "OptionsTestSupport.h"

#include "config/FontRecords.h"
#include "config/Options.h"
#include "config/OptionsText.h"
#include "platform/Prompt.h"
#include "platform/SettingsStoreMemory.h"

#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quorvex;
using quorvex::test::TestEnvironment;

namespace
{

// The settings group every read and write in these tests goes to.
const QString Root;

// Each int becomes one byte, cut to a char, so values 0 to 255 fit.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

// Every setting as text: two settings objects are equal when these are.
std::vector<QString> Values(const TOptions& options)
{
    // One "name=value" entry per setting, so the vectors of two options objects can be compared
    // entry by entry.
    std::vector<QString> values;
    for (const TSettingText& t : DescribeOptions(options))
        values.push_back(t.Name + "=" + t.Value);
    return values;
}

// Changes every setting away from its fresh default.
void ChangeEverything(TOptions& o)
{
    // A word setting goes to its Max, or to its Min when it already is at Max, so each ends up
    // other than its fresh value.
    for (const TWordSettingDef& def : WordSettingTable()) {
        const int value = o.WordValue(def.Id);
        o.SetWordValue(def.Id, value == def.Max ? def.Min : def.Max);
    }
    o.SetWordValue(TWordSetting::DescWaitBar, 18);
    for (int slot = 0; slot < FontSlotCount; ++slot)
        o.SetFontSlot(slot, TFontSlot{slot % 2 == 0, -10 - slot, uint8_t(slot),
                                      QString("Face %1").arg(slot)});
    o.SetImportDescOrder({TDescSource::ArchiveComment, TDescSource::DescriptIon,
                          TDescSource::FileIdDiz, TDescSource::FilesBbs});
    // 255 is accepted as a toolbar entry here, while 256 is refused when set from text further
    // down.
    o.SetToolbarEntries({3, 0, 1, 255, 2});
    // A space, a comma and a quote inside names, which must come back apart and unchanged after a
    // save and reload.
    o.SetAutoloadList({"/cat/one.ctf", "/cat/with space, and comma.ctf", "quote\"d.ctf"});
    o.SetDescList({"README.1ST", "*.DOC"});
    o.SetExtractDir("/exists/extract/");
    o.SetCatalogPathEdit("/exists/catalogs/");
    o.SetViewerEdit("/usr/bin/less");
    o.SetShellEdit("/usr/bin/nautilus");
    o.SetUseIconThemeCheck(true);
    o.SetLastTargetFolder("/exists/target");
}

} // namespace

// On an empty store every option takes its fresh default, the folders coming from TestEnvironment.
TEST(OptionsLoad, WithoutStoredSettingsTheFreshDefaultsApply)
{
    TMemorySettingsStore store;
    const TOptions o(store, TestEnvironment());
    EXPECT_TRUE(o.IsChanged()); // so that the next save creates the store
    EXPECT_TRUE(o.CreateBakCheck());
    EXPECT_TRUE(o.InsideZipCheck());
    EXPECT_TRUE(o.AutoSaveCheck());
    EXPECT_EQ(o.AutoSaveEdit(), 15);
    EXPECT_FALSE(o.RestoreDirCheck());
    EXPECT_TRUE(o.AskRemoveTemp());
    EXPECT_EQ(o.ToolbarDock(), ToolbarTop);
    EXPECT_EQ(o.ToolbarButtonSize(), 25);
    EXPECT_EQ(o.ExtractDir(), "/tmp-test/");
    EXPECT_EQ(o.CatalogPathEdit(), "/prog/");
    EXPECT_EQ(o.ViewerEdit(), "/usr/bin/viewer");
    EXPECT_EQ(o.ShellEdit(), "");
    EXPECT_EQ(o.DescList(), TOptions::DefaultDescList());
    EXPECT_TRUE(o.FontSlot(fsAsciiViewer).UseCustom);
    EXPECT_EQ(o.FontSlot(fsAsciiViewer).Face, "Courier New");
    EXPECT_EQ(o.FontSlot(fsPropertiesDesc).Height, -15);
    EXPECT_FALSE(o.FontSlot(fsCatalogTree).UseCustom);
    EXPECT_EQ(o.EffectiveFont(fsAsciiViewer).Face, "Courier New");
    // Archive kinds 1 to 14 are on by default; 0 and 15 read as off.
    for (int kind = 1; kind <= 14; ++kind)
        EXPECT_TRUE(o.ArchiveKindEnabled(kind));
    EXPECT_FALSE(o.ArchiveKindEnabled(0));
    EXPECT_FALSE(o.ArchiveKindEnabled(15));
    EXPECT_TRUE(store.IsEmpty()); // loading never writes
}

// Only the shell value is stored, so the settings words are missing; their defaults are decoded
// and the options count as changed, to be written by the next save.
TEST(OptionsLoad, AStoreWithoutTheWordsDecodesTheirDefaults)
{
    TMemorySettingsStore store;
    store.Put(Root, "ExternalShell", QString("/bin/sh"));
    const TOptions o(store, TestEnvironment());
    EXPECT_TRUE(o.IsChanged());
    EXPECT_EQ(o.ShellEdit(), "/bin/sh");
    // "AdvSettings" 0x0005078F: keep descriptions and names, comment and FILE_ID.DIZ rows
    // ticked, autosave off at 17 minutes, archives sorted as files, double-click row 1, ask
    // before removing, quick scan, serial change and asking on.
    EXPECT_TRUE(o.DescKeepCurrentCheck());
    EXPECT_TRUE(o.UpdateNameCheck());
    EXPECT_TRUE(o.DescSourceChecked(TDescSource::ArchiveComment));
    EXPECT_TRUE(o.DescSourceChecked(TDescSource::FileIdDiz));
    EXPECT_FALSE(o.AutoSaveCheck());
    EXPECT_EQ(o.AutoSaveEdit(), 17);
    EXPECT_FALSE(o.ArchivesSortCheck());
    EXPECT_EQ(o.FileDoubleClickCombo(), dcProperties);
    EXPECT_TRUE(o.AskRemoveTemp());
    EXPECT_TRUE(o.ArchiveQuickScan());
    EXPECT_TRUE(o.SetSerialCheck());
    EXPECT_TRUE(o.SerialAskCheck());
    EXPECT_FALSE(o.CreateBakCheck());
    EXPECT_FALSE(o.InsideZipCheck());
    EXPECT_TRUE(o.AutohideCheck());
    EXPECT_FALSE(o.DisableSmoothCheck());
}

// Changes every setting, saves, and loads a second options object from the same store, which must
// read every value back.
TEST(OptionsSave, ARoundTripKeepsEveryValue)
{
    TMemorySettingsStore store;
    TOptions first(store, TestEnvironment());
    const std::vector<QString> fresh = Values(first);
    ChangeEverything(first);
    const std::vector<QString> changed = Values(first);
    // Confirms that each setting moved off its fresh value, so the round trip proves something for
    // every one.
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_NE(fresh[i], changed[i]);

    TScriptedPrompt prompt;
    // A successful save shows no message and clears the changed flag.
    ASSERT_TRUE(first.Save(prompt));
    EXPECT_FALSE(first.IsChanged());
    EXPECT_TRUE(prompt.Shown.empty());

    const TOptions second(store, TestEnvironment());
    EXPECT_EQ(Values(second), changed);
    EXPECT_FALSE(second.IsChanged()); // every value was there and readable
    EXPECT_EQ(second.FontSlot(3), first.FontSlot(3));
    // The revision marker is stored as the single byte 2.
    EXPECT_EQ(store.ReadBinary(Root, "RevisionMarker"), Bytes({2}));
    // Slot 2's face is "Face 2", 6 characters, and a font record takes the name's length plus 7
    // bytes: 13.
    EXPECT_EQ(store.ReadBinary(Root, "Font2")->size(), 7 + 6); // name length + 7
}

// Saving the untouched defaults and reading them back gives the same values.
TEST(OptionsSave, FreshSettingsRoundTripToo)
{
    TMemorySettingsStore store;
    TOptions first(store, TestEnvironment());
    ASSERT_TRUE(first.Save());
    const TOptions second(store, TestEnvironment());
    EXPECT_EQ(Values(second), Values(first));
}

// UseIconTheme is stored as a value of its own, not as a bit of any settings word. A store without
// it reads as off and as complete.
TEST(OptionsSave, TheIconThemeSwitchIsAValueOfItsOwnAndOptional)
{
    TMemorySettingsStore store;
    TOptions options(store, TestEnvironment());
    ASSERT_TRUE(options.Save());
    // Names of every value the first save wrote, taken while the switch is still off.
    const QStringList names = store.ValueNames(Root);
    const auto words = [&] {
        std::vector<std::optional<uint32_t>> values;
        for (const char* name : SettingsWordNames)
            values.push_back(store.ReadWord(Root, name));
        return values;
    };
    // The settings words as saved with the switch off, compared with the words after saving it on.
    const auto off = words();
    options.SetUseIconThemeCheck(true);
    ASSERT_TRUE(options.Save());
    EXPECT_EQ(store.ReadWord(Root, "UseIconTheme"), 1u);
    EXPECT_EQ(words(), off) << "no bit of the settings words carries it";
    EXPECT_TRUE(TOptions(store, TestEnvironment()).UseIconThemeCheck());

    // A store written without the value is complete: the switch is off and nothing is pending.
    TMemorySettingsStore older;
    for (const QString& name : names) {
        if (name == "UseIconTheme") continue;
        // Binary values are copied as bytes, any other value is read and copied as a string, so
        // older holds every value but the switch.
        if (const auto bytes = store.ReadBinary(Root, name))
            older.Put(Root, name, *bytes);
        else
            older.Put(Root, name, *store.ReadString(Root, name));
    }
    const TOptions reread(older, TestEnvironment());
    EXPECT_FALSE(reread.UseIconThemeCheck());
    // Nothing is pending, unlike the store without settings words above, so a missing UseIconTheme
    // needs no save.
    EXPECT_FALSE(reread.IsChanged());
}

// Each value below has the wrong type or the wrong length and falls back to its default; the
// options count as changed so the next save writes them in their proper form.
TEST(OptionsLoad, ValuesOfTheWrongTypeOrSizeTakeTheirDefaults)
{
    TMemorySettingsStore store;
    store.Put(Root, "RevisionMarker", Bytes({2}));
    store.Put(Root, "Settings", Bytes({0x12, 0x34}));      // too short
    store.Put(Root, "AdvSettings", QString("0x0005078F")); // text, not bytes
    store.Put(Root, "Settings2", Bytes({1, 0, 0, 0, 0}));  // too long
    store.Put(Root, "ArchiveSupport", qlonglong(0));       // a number
    store.Put(Root, "UseFontData", Bytes({0}));
    // The record claims a name of 200 bytes in a 7-byte value, so the slot keeps its default face.
    store.Put(Root, "Font2", Bytes({1, 0, 0, 0, 0, 200, 'A'})); // name longer than the record
    store.Put(Root, "Font3", QByteArray());
    // Three bytes for four sources: the default order, with FileIdDiz first, applies.
    store.Put(Root, "ImportDescOrder", Bytes({3, 2, 1}));
    store.Put(Root, "CustomToolbar", QString("1,2,3"));
    store.Put(Root, "Autoload", Bytes({'a'}));
    store.Put(Root, "TempDir", Bytes({'/'}));
    const TOptions o(store, TestEnvironment());
    EXPECT_TRUE(o.IsChanged());
    EXPECT_EQ(o.DescWaitBar(), 12);       // from 0x315CAEA2
    EXPECT_EQ(o.AutoSaveEdit(), 17);      // from 0x0005078F
    EXPECT_TRUE(o.ShowShortcutsCheck());  // from 1
    EXPECT_TRUE(o.ArchiveKindEnabled(9)); // from 0xFFFF
    EXPECT_EQ(o.FontSlot(2).Face, "Courier New");
    EXPECT_TRUE(o.FontSlot(2).UseCustom);
    EXPECT_EQ(o.ImportDescOrder()[0], TDescSource::FileIdDiz);
    // The autoload value stored as bytes gives no entries.
    EXPECT_TRUE(o.AutoloadList().isEmpty());
    // TempDir stored as bytes gives the default temporary folder.
    EXPECT_EQ(o.ExtractDir(), "/tmp-test/");
}

// The stored byte at position r names the source for row r; the first two cases show 0 as
// FileIdDiz, 1 as FilesBbs, 2 as DescriptIon and 3 as ArchiveComment.
TEST(OptionsLoad, ImportDescOrderMovesEachStoredSourceToItsRow)
{
    struct TCase {
        QByteArray Stored;
        TDescSourceOrder Expected;
    };
    using S = TDescSource;
    // Both damaged cases, bytes 9 and 200 out of range or one byte four times, come out in the
    // same single order: FileIdDiz, DescriptIon, ArchiveComment, FilesBbs.
    const TCase cases[] = {
        {Bytes({2, 0, 1, 3}), {S::DescriptIon, S::FileIdDiz, S::FilesBbs, S::ArchiveComment}},
        {Bytes({3, 2, 1, 0}), {S::ArchiveComment, S::DescriptIon, S::FilesBbs, S::FileIdDiz}},
        // damaged bytes still leave every source in exactly one row
        {Bytes({9, 200, 1, 1}), {S::FileIdDiz, S::DescriptIon, S::ArchiveComment, S::FilesBbs}},
        {Bytes({1, 1, 1, 1}), {S::FileIdDiz, S::DescriptIon, S::ArchiveComment, S::FilesBbs}},
    };
    for (const TCase& c : cases) {
        TMemorySettingsStore store;
        store.Put(Root, "ImportDescOrder", c.Stored);
        const TOptions o(store, TestEnvironment());
        // The stored bytes are shown in hex when a case fails.
        EXPECT_EQ(o.ImportDescOrder(), c.Expected) << c.Stored.toHex().constData();
    }
}

// Ticks are kept per source, not per row, so moving a row carries its tick along.
TEST(OptionsLoad, DescSourceChecksFollowTheirSourceNotTheirRow)
{
    TMemorySettingsStore store;
    // Rows read DescriptIon, FileIdDiz, FilesBbs, ArchiveComment.
    store.Put(Root, "ImportDescOrder", Bytes({2, 0, 1, 3}));
    store.Put(Root, "Settings", Bytes({0x22, 0x2E, 0x5C, 0x31})); // DESCRIPT.ION and FILES.BBS off
    TOptions o(store, TestEnvironment());
    EXPECT_EQ(o.DescSourceAt(0), TDescSource::DescriptIon);
    EXPECT_FALSE(o.DescSourceChecked(TDescSource::DescriptIon));
    EXPECT_FALSE(o.DescSourceChecked(TDescSource::FilesBbs));
    EXPECT_TRUE(o.DescSourceChecked(TDescSource::FileIdDiz));
    // Rows 0 and 1 swap, so DescriptIon goes to row 1 and stays unticked.
    o.MoveDescSourceRow(0, +1); // "Lower priority"
    EXPECT_EQ(o.DescSourceRow(TDescSource::DescriptIon), 1);
    EXPECT_FALSE(o.DescSourceChecked(TDescSource::DescriptIon));
    o.MoveDescSourceRow(0, -1); // nothing above the first row
    // The refused move leaves FileIdDiz, moved up by the swap, in row 0.
    EXPECT_EQ(o.DescSourceAt(0), TDescSource::FileIdDiz);
}

// Archive kind k is bit k - 1 of the ArchiveSupport word. Byte 1 is 0xFE, clearing bit 8, so kind
// 9 (ZIP) is off while kind 8 stays on.
TEST(OptionsLoad, ArchiveSupportSwitchesKindsAndIsWrittenWithOtherBitsSet)
{
    TMemorySettingsStore store;
    store.Put(Root, "ArchiveSupport", Bytes({0xFF, 0xFE, 0, 0})); // bit 8 clear: ZIP off
    TOptions o(store, TestEnvironment());
    EXPECT_FALSE(o.ArchiveKindEnabled(9));
    EXPECT_FALSE(o.ArcZIP());
    EXPECT_TRUE(o.ArchiveKindEnabled(8));
    // TAR is bit 11, as the written value shows.
    o.SetArcTAR(false);
    ASSERT_TRUE(o.Save());
    // The upper bytes were stored as 0 but their bits are written as set: 0xFFFFFFFF without bits
    // 8 and 11 is 0xFFFFF6FF.
    EXPECT_EQ(store.ReadWord(Root, "ArchiveSupport"), 0xFFFFFFFFu & ~(1u << 8) & ~(1u << 11));
}

// A stored extract or catalog folder that is gone or empty, or no stored value at all, gives the
// default, /tmp-test/ or /prog/, with no prompt involved in loading.
TEST(OptionsLoad, FolderSettingsFallBackSilentlyWhenTheFolderIsGone)
{
    struct TCase {
        QVariant Stored;
        QString ExtractDir;
    };
    const TCase cases[] = {
        {QString("/exists/x/"), "/exists/x/"},
        {QString("/gone/"), "/tmp-test/"},
        {QString(""), "/tmp-test/"},
        {QVariant(), "/tmp-test/"},
    };
    for (const TCase& c : cases) {
        TMemorySettingsStore store;
        store.Put(Root, "ExternalShell", QString());
        // An invalid QVariant leaves both folder values out of the store.
        if (c.Stored.isValid()) {
            store.Put(Root, "TempDir", c.Stored);
            store.Put(Root, "CatalogDir", c.Stored);
        }
        const TOptions o(store, TestEnvironment());
        EXPECT_EQ(o.ExtractDir(), c.ExtractDir);
        // The catalog folder falls back to /prog/ exactly where the extract folder falls back.
        EXPECT_EQ(o.CatalogPathEdit(), c.ExtractDir == "/tmp-test/" ? "/prog/" : c.ExtractDir);
    }
}

// Apply checks both folders: a missing one is reset to its default with one warning, an existing
// one without a trailing separator gets one appended.
TEST(OptionsApply, MissingFoldersAreResetWithAMessage)
{
    TMemorySettingsStore store;
    TOptions o(store, TestEnvironment());
    o.SetExtractDir("/gone/extract");
    o.SetCatalogPathEdit("/exists/catalogs");
    TScriptedPrompt prompt;
    o.Apply(prompt);
    // Only the extract folder is missing, so exactly one message.
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Invalid folder");
    EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Warning);
    EXPECT_EQ(prompt.Shown[0].Text,
              "Folder \"/gone/extract\", set as temporary folder for extracting files does not "
              "exist!\rReverting to default Windows temporary folder.");
    EXPECT_EQ(o.ExtractDir(), "/tmp-test/");
    EXPECT_EQ(o.CatalogPathEdit(), "/exists/catalogs/"); // separator appended

    // An empty folder counts as missing and appears as "" in the message.
    o.SetCatalogPathEdit("");
    o.Apply(prompt);
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[1].Text,
              "Folder \"\", set as default folder for catalog storage does not exist!\r"
              "Reverting to program folder.");
    EXPECT_EQ(o.CatalogPathEdit(), "/prog/");
}

// The first Apply reports First; each later one reports only the settings changed since the Apply
// before it.
TEST(OptionsApply, HooksLearnWhatTheyMustRedo)
{
    TMemorySettingsStore store;
    TOptions o(store, TestEnvironment());
    std::vector<TApplyChanges> seen;
    // The hook gets the options object itself and what changed.
    o.AddApplyHook([&](const TOptions& options, const TApplyChanges& changes) {
        EXPECT_EQ(&options, &o);
        seen.push_back(changes);
    });
    TScriptedPrompt prompt;
    o.Apply(prompt);
    o.SetArchivesSortCheck(!o.ArchivesSortCheck());
    o.Apply(prompt);
    o.SetFormattedSizesCheck(!o.FormattedSizesCheck());
    o.Apply(prompt);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].First);
    EXPECT_FALSE(seen[0].ArchivesSortChanged);
    EXPECT_FALSE(seen[1].First);
    EXPECT_TRUE(seen[1].ArchivesSortChanged);
    EXPECT_FALSE(seen[1].FormattedSizesChanged);
    EXPECT_FALSE(seen[2].ArchivesSortChanged);
    EXPECT_TRUE(seen[2].FormattedSizesChanged);
}

// A store that refuses writes and one that fails while flushing give the same error message, and
// in both the options stay pending.
TEST(OptionsSave, AStoreThatCannotBeWrittenIsReportedAndStaysPending)
{
    for (bool failAtFlush : {false, true}) {
        TMemorySettingsStore store;
        TOptions o(store, TestEnvironment());
        o.SetCreateBakCheck(false);
        if (failAtFlush)
            store.SetFailFlush(true);
        else
            store.SetWritable(false);
        TScriptedPrompt prompt;
        EXPECT_FALSE(o.Save(prompt));
        EXPECT_TRUE(o.IsChanged());
        ASSERT_EQ(prompt.Shown.size(), 1u);
        EXPECT_EQ(prompt.Shown[0].Caption, "Error saving config");
        EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Error);
        EXPECT_EQ(prompt.Shown[0].Text,
                  "An error has occurred while writing the settings!\r\nPlease check the "
                  "settings file.\r\nThere may be a more serious problem involved.");
        // Only the store that refuses writes is checked for being empty.
        if (!failAtFlush) {
            EXPECT_TRUE(store.IsEmpty()); // nothing written
        }
    }
}

// The message carries the store's file name on a line of its own.
TEST(OptionsSave, TheFailureMessageNamesTheSettingsFileInPlaceOfTheRegistry)
{
    TMemorySettingsStore store;
    store.SetFileName("/home/u/.config/Talmirex/Quorvex.conf");
    store.SetWritable(false);
    TOptions o(store, TestEnvironment());
    TScriptedPrompt prompt;
    EXPECT_FALSE(o.Save(prompt));
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_TRUE(prompt.Shown[0].Text.contains("\r\n/home/u/.config/Talmirex/Quorvex.conf\r\n"));
    EXPECT_FALSE(prompt.Shown[0].Text.contains("registry", Qt::CaseInsensitive));
}

// Saving clears the changed flag; a setter given the current value leaves it clear, a real edit
// sets it, and Load rereads the store, dropping every edit.
TEST(Options, EditsSetTheChangedFlagAndAReloadUndoesThem)
{
    TMemorySettingsStore store;
    TOptions o(store, TestEnvironment());
    ASSERT_TRUE(o.Save());
    o.SetCreateBakCheck(o.CreateBakCheck()); // same value: no edit
    EXPECT_FALSE(o.IsChanged());
    o.SetAutoSaveEdit(500); // clamped to the spin box's range
    // 240 is the highest value AutoSaveEdit takes; 241 is refused when set from text below.
    EXPECT_EQ(o.AutoSaveEdit(), 240);
    EXPECT_TRUE(o.IsChanged());
    o.SetAutoloadList({"/a.ctf"});
    o.Load(); // the dialog's Cancel
    // 15 is what the save above stored, the fresh default.
    EXPECT_EQ(o.AutoSaveEdit(), 15);
    EXPECT_TRUE(o.AutoloadList().isEmpty());
    EXPECT_FALSE(o.IsChanged());
}

// SetOptionFromText takes a setting's name in any case and its value as text; it returns false
// with an error text for an unknown name or a value it cannot take.
TEST(OptionsText, SettingsAreSetFromTextAndBadTextIsRefused)
{
    TMemorySettingsStore store;
    TOptions o(store, TestEnvironment());
    QString error;
    EXPECT_TRUE(SetOptionFromText(o, "createbakcheck", "off", error));
    EXPECT_FALSE(o.CreateBakCheck());
    EXPECT_TRUE(SetOptionFromText(o, "ToolbarDock", "Toolbar4", error));
    EXPECT_EQ(o.ToolbarDock(), ToolbarRight);
    EXPECT_TRUE(SetOptionFromText(o, "TempRemoval", "AlwaysLeaveTemp", error));
    EXPECT_TRUE(o.AlwaysLeaveTemp());
    // The fields are the custom flag, the height, the style letters B and S for bold and
    // strike-out, and the face; colons after the third field belong to the face, so "Sans: Serif"
    // stays whole.
    EXPECT_TRUE(SetOptionFromText(o, "Font0", "custom:-12:BS:Sans: Serif", error));
    EXPECT_EQ(o.FontSlot(0), (TFontSlot{true, -12, fsBold | fsStrikeOut, "Sans: Serif"}));
    // Numbers and source names can be mixed, with quotes around a name holding a space; 2 puts
    // DescriptIon in row 0.
    EXPECT_TRUE(
        SetOptionFromText(o, "ImportDescOrder", "2,\"archive comment\",FILES.BBS,0", error));
    EXPECT_EQ(o.DescSourceAt(0), TDescSource::DescriptIon);
    EXPECT_TRUE(SetOptionFromText(o, "AutoloadList", "a.ctf,\"b c.ctf\"", error));
    EXPECT_EQ(o.AutoloadList(), QStringList({"a.ctf", "b c.ctf"}));

    // Refused in turn: an unknown name, 241 above 240, text where a number belongs, a word that is
    // no on/off value, a dock past Toolbar4, a font text without its fields, a repeated source,
    // and a toolbar entry of 256.
    const std::pair<const char*, const char*> refused[] = {
        {"NoSuchSetting", "1"},         {"AutoSaveEdit", "241"},     {"AutoSaveEdit", "x"},
        {"CreateBakCheck", "maybe"},    {"ToolbarDock", "Toolbar5"}, {"Font1", "bold"},
        {"ImportDescOrder", "0,0,1,2"}, {"CustomToolbar", "1,256"},
    };
    for (const auto& [name, value] : refused) {
        error.clear();
        EXPECT_FALSE(SetOptionFromText(o, name, value, error)) << name << " " << value;
        EXPECT_FALSE(error.isEmpty());
    }
}

// A slot that is not custom takes the font SystemFont gives for its number; a stored record is
// still kept in the slot.
TEST(Options, SlotsNotCustomUseTheSystemsFont)
{
    auto env = TestEnvironment();
    env.SystemFont = [](int slot) {
        return TFontSlot{false, slot < 2 ? -12 : -13, 0, slot < 2 ? "Icon Title" : "Toolkit"};
    };
    TMemorySettingsStore store;
    // Four zero bytes turn custom off for every slot.
    store.Put(Root, "UseFontData", QByteArray(4, 0)); // no slot custom
    store.Put(Root, "Font1", EncodeFontSlotRecord(TFontSlot{true, -20, fsBold, "Stored"}));
    const TOptions o(store, env);
    EXPECT_EQ(o.FontSlot(fsCatalogTree).Face, "Icon Title");
    EXPECT_EQ(o.FontSlot(fsFileList).Face, "Stored"); // kept for when it is made custom
    // Slot 1 is below 2, so its effective font is Icon Title at -12, not the stored record.
    EXPECT_EQ(o.EffectiveFont(fsFileList), (TFontSlot{false, -12, 0, "Icon Title"}));
    EXPECT_EQ(o.EffectiveFont(fsAsciiViewer), (TFontSlot{false, -13, 0, "Toolkit"}));
}

// Points HOME and XDG_CONFIG_HOME at a temporary folder: ProgramFolder is that home until it has a
// Documents folder, then the Documents folder.
TEST(OptionsEnvironment, CatalogsDefaultToTheUsersDocumentsOrHomeFolder)
{
    // The program's own folder is no place for the user's catalogs on this platform.
    quorvex::testing::TTempDir home;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.Path("")));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.Path(".config")));
    const QString base = QDir(QString::fromStdString(home.Path(""))).absolutePath();
    EXPECT_EQ(TOptionsEnvironment::System().ProgramFolder, base + "/");
    QDir().mkpath(base + "/Documents");
    EXPECT_EQ(TOptionsEnvironment::System().ProgramFolder, base + "/Documents/");
    // Both variables get their earlier state back, and an unset XDG_CONFIG_HOME is unset again, so
    // later tests see the real environment.
    qputenv("HOME", savedHome);
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
}
