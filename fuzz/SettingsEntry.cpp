/*
 * Fuzzes the reading of stored settings against a baseline store that holds every value a fresh
 * run writes. TRecordingStore notes each distinct binary value as it is written, so SettingsSeeds
 * can give the fuzzer one seed per binary value, its first byte naming which value FuzzSettings
 * later replaces. Each run copies the baseline, overwrites that one value with the rest of the
 * input, and runs every settings reader over the copy.
 */
#include "FuzzSupport.h"

#include "config/ColumnLayouts.h"
#include "config/Options.h"
#include "config/OptionsText.h"
#include "config/ReportStore.h"
#include "config/RevisionCheck.h"
#include "config/WindowRecords.h"
#include "platform/Prompt.h"
#include "platform/SettingsStoreMemory.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quorvex::fuzz
{

namespace
{

// Both SavedSettings and FuzzSettings walk this list, so each window record loaded is one the
// baseline holds.
const char* const WindowNames[] = {WindowValues::Compare, WindowValues::UserList,
                                   WindowValues::Search, WindowValues::DescAssist,
                                   WindowValues::Viewer};

// A fixed environment: every folder check succeeds and each system font is an empty slot.
TOptionsEnvironment Environment()
{
    TOptionsEnvironment env;
    env.TempFolder = QStringLiteral("/tmp/");
    env.ProgramFolder = QStringLiteral("/home/");
    env.DefaultViewer = QStringLiteral("/usr/bin/viewer");
    env.FolderExists = [](const QString&) { return true; };
    env.SystemFont = [](int) { return TFontSlot{}; };
    // Buttons with separators between them, as the main toolbar has.
    env.ToolbarControls = {1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 9, 0, 10, 11};
    return env;
}

// Keeps the key and name of every binary value written.
class TRecordingStore : public TMemorySettingsStore
{
public:
    // In first-write order, without duplicates; a seed's first byte is an index into it.
    std::vector<std::pair<QString, QString>> BinaryValues;

protected:
    bool WriteRaw(const QString& key, const QString& name, const QVariant& value) override
    {
        if (value.typeId() == QMetaType::QByteArray) {
            const std::pair<QString, QString> entry{key, name};
            // A value written twice is kept once, so each index names a distinct key and name.
            if (std::find(BinaryValues.begin(), BinaryValues.end(), entry) == BinaryValues.end())
                BinaryValues.push_back(entry);
        }
        // Recording only observes; the value is still stored as the memory store stores it.
        return TMemorySettingsStore::WriteRaw(key, name, value);
    }
};

// Every value the program writes, as a fresh run writes it.
const TRecordingStore& SavedSettings()
{
    // Built on the first call and shared by all later runs, which only read it. The revision
    // marker is written first, and Load runs before Save, so Save writes the values a fresh run
    // loads.
    static const TRecordingStore saved = [] {
        TRecordingStore store;
        TScriptedPrompt prompt;
        WriteRevisionMarker(store);
        TOptions options(store, Environment(), &prompt);
        options.Load();
        options.Save(prompt);
        SaveReportSettings(store, TReportSettings{});
        SaveReportGenSettings(store, TReportGenSettings{});
        for (int list = 0; list < ColumnListCount; ++list)
            SaveColumnLayout(store, list, DefaultColumnLayout(list));
        const TScreenSize screen{1920, 1080};
        for (const char* name : WindowNames)
            SaveWindowRecord(store, QLatin1String(name), TWindowRecord{{10, 20, 640, 480}, 7},
                             screen);
        SaveMainWindowRecord(store, TMainWindowRecord{{0, 0, 1024, 768}, 200}, screen);
        return store;
    }();
    return saved;
}

} // namespace

std::vector<std::string> SettingsSeeds()
{
    const TRecordingStore& saved = SavedSettings();
    std::vector<std::string> seeds;
    for (size_t i = 0; i < saved.BinaryValues.size(); ++i) {
        const auto& [key, name] = saved.BinaryValues[i];
        // The leading byte is the index, for FuzzSettings to pick the same key; the third value
        // gives byte 2 followed by its saved bytes, or by nothing when the read gives no value.
        seeds.push_back(char(i) + saved.ReadBinary(key, name).value_or(QByteArray()).toStdString());
    }
    return seeds;
}

void FuzzSettings(TFuzzBytes bytes)
{
    const TRecordingStore& saved = SavedSettings();
    TFuzzInput in(bytes);
    // The index wraps with the modulo: with 12 recorded values, a first byte of 14 picks index 2.
    const auto& [key, name] = saved.BinaryValues[in.Byte() % saved.BinaryValues.size()];
    const TFuzzBytes value = in.Rest();
    // A copy, so the replaced value never reaches the baseline used by later runs.
    TMemorySettingsStore store = saved;
    // Only the chosen value changes; every other reader sees what a fresh run wrote.
    store.Put(key, name,
              QByteArray(reinterpret_cast<const char*>(value.data()), qsizetype(value.size())));

    TScriptedPrompt prompt;
    TOptions options(store, Environment(), &prompt);
    options.Load();
    // Turns the loaded options into their text form, so that code also sees the fuzzed value.
    DescribeOptions(options);
    TReportSettings report;
    LoadReportSettings(store, report);
    TReportGenSettings reportGen;
    LoadReportGenSettings(store, reportGen);
    for (int list = 0; list < ColumnListCount; ++list)
        LoadColumnLayout(store, list);
    for (const char* window : WindowNames)
        LoadWindowRecord(store, QLatin1String(window));
    LoadMainWindowRecord(store);
    // Last: a marker it does not like empties the store.
    RunRevisionCheck(store);
}

} // namespace quorvex::fuzz
