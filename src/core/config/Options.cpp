/*
 * TOptions holds every setting of the run and keeps one changed flag. It starts from fresh
 * defaults, and Load reads each value from the store's root key, setting the flag for each value
 * that is missing or unreadable so that the next Save writes it. Setters go through Change, which
 * sets the flag only when a value really differs. Save writes every value and then flushes,
 * clearing the flag only when the flush succeeds. Apply repairs the two folders and then calls the
 * hooks, telling them what changed since the previous Apply.
 */
#include "config/Options.h"

#include "config/CommaText.h"
#include "config/FontRecords.h"
#include "config/RevisionCheck.h"
#include "platform/Prompt.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsStoreMemory.h"

#include <algorithm>
#include <memory>

namespace quorvex
{

namespace
{

// Every read and write of the settings goes through this one key.
const QString Root; // the program's own key

QString Name(const char* name)
{
    return QString::fromLatin1(name);
}
// Slot 3 gives the value name "Font3".
QString FontValueName(int slot)
{
    return Name(OptionValues::FontPrefix) + QString::number(slot);
}

// Each source's check mark lives in its own bit of the settings words.
TWordSetting CheckSetting(TDescSource source)
{
    // ArchiveComment and any value outside the enum fall through to the archive comment setting.
    switch (source) {
    case TDescSource::FileIdDiz:
        return TWordSetting::ImportDescFileIdDiz;
    case TDescSource::FilesBbs:
        return TWordSetting::ImportDescFilesBbs;
    case TDescSource::DescriptIon:
        return TWordSetting::ImportDescDescriptIon;
    case TDescSource::ArchiveComment:
        break;
    }
    return TWordSetting::ImportDescArchiveComment;
}

// SetImportDescOrder compares a sorted order against this array, so it must list the sources in
// ascending enum order.
constexpr TDescSourceOrder FreshDescOrder = {TDescSource::FileIdDiz, TDescSource::FilesBbs,
                                             TDescSource::DescriptIon, TDescSource::ArchiveComment};

} // namespace

QString DescSourceName(TDescSource source)
{
    switch (source) {
    case TDescSource::FileIdDiz:
        return QStringLiteral("FILE_ID.DIZ");
    case TDescSource::FilesBbs:
        return QStringLiteral("FILES.BBS");
    case TDescSource::DescriptIon:
        return QStringLiteral("DESCRIPT.ION");
    case TDescSource::ArchiveComment:
        break;
    }
    return QStringLiteral("archive comment");
}

const QStringList& TOptions::DefaultDescList()
{
    static const QStringList masks = {QStringLiteral("FILE_ID.DIZ"), QStringLiteral("DESCRIPT.ION"),
                                      QStringLiteral("*.NFO"), QStringLiteral("*.TXT")};
    return masks;
}

// Only a reference to the store is kept, so the store must outlive the options. The prompt may be
// null.
TOptions::TOptions(ISettingsStore& store, TOptionsEnvironment environment, IPrompt* prompt)
    : m_store(store), m_prompt(prompt), m_environment(std::move(environment))
{
    ResetToFresh();
    Load();
}

void TOptions::ResetToFresh()
{
    m_words = FreshWordSettings();
    for (int slot = 0; slot < FontSlotCount; ++slot) {
        TFontSlot& font = m_fonts[size_t(slot)];
        // These two slots default to a custom Courier New at height -15. The others copy the
        // system font with the custom flag off, so EffectiveFont keeps following the environment.
        if (slot == fsPropertiesDesc || slot == fsAsciiViewer) {
            font = TFontSlot{true, -15, 0, QStringLiteral("Courier New")};
        } else {
            font = m_environment.SystemFontOf(slot);
            font.UseCustom = false;
        }
    }
    m_descOrder = FreshDescOrder;
    m_toolbar.Load(std::nullopt, m_environment.ToolbarControls);
    m_autoload.clear();
    m_descFiles = DefaultDescList();
    m_extractDir = m_environment.TempFolder;
    m_catalogPath = m_environment.ProgramFolder;
    m_viewer = m_environment.DefaultViewer;
    m_shell.clear();
    m_lastTarget.clear();
    m_useIconTheme = false;
}

void TOptions::Load()
{
    // Everything starts from the fresh values, so that a reload also undoes edits of values
    // the store does not hold.
    ResetToFresh();
    m_changed = false;
    // Without the key, every value stays fresh and the changed flag makes the first Save write
    // them all.
    if (!m_store.KeyExists(Root)) {
        m_changed = true;
        return;
    }

    ReadFonts();
    ReadDescOrder();

    const auto toolbar = m_store.ReadBinary(Root, Name(OptionValues::CustomToolbar));
    // Without a toolbar a missing layout stays unknown and is not written, so it is no change.
    if (!toolbar && !m_environment.ToolbarControls.empty()) m_changed = true;
    m_toolbar.Load(toolbar, m_environment.ToolbarControls);

    // The words start from their defaults, so a missing word keeps its default while the others
    // are read. The whole array is then decoded at once.
    TSettingsWords words = DefaultSettingsWords;
    for (int w = 0; w < SettingsWordCount; ++w) {
        if (const std::optional<uint32_t> word = m_store.ReadWord(Root, Name(SettingsWordNames[w])))
            words[size_t(w)] = *word;
        else
            m_changed = true;
    }
    m_words = DecodeSettingsWords(words);

    // A stored empty string yields an empty list, not the default masks.
    if (const auto autoload = m_store.ReadString(Root, Name(OptionValues::Autoload)))
        m_autoload = FromCommaText(*autoload);
    else
        m_changed = true;
    if (const auto masks = m_store.ReadString(Root, Name(OptionValues::DescFiles)))
        m_descFiles = FromCommaText(*masks);
    else
        m_changed = true;
    // A missing or empty folder keeps the fresh value. Any folder the environment does not accept,
    // stored or fresh, falls back.
    ReadFolder(OptionValues::TempDir, m_extractDir, m_environment.TempFolder);
    ReadFolder(OptionValues::CatalogDir, m_catalogPath, m_environment.ProgramFolder);
    ReadProgram(OptionValues::ExternalViewer, m_viewer);
    ReadProgram(OptionValues::ExternalShell, m_shell);
    // Stores written before this value existed are complete without it, so its absence is no
    // change to save.
    if (const auto icons = m_store.ReadWord(Root, Name(OptionValues::UseIconTheme)))
        m_useIconTheme = (*icons & 1u) != 0;
    // Likewise; a folder gone since is passed over where it is proposed.
    if (const auto target = m_store.ReadString(Root, Name(OptionValues::LastTargetDir)))
        m_lastTarget = *target;
}

void TOptions::ReadFonts()
{
    // Bit n of the word is slot n's custom flag, the same layout Save writes.
    if (const auto use = m_store.ReadWord(Root, Name(OptionValues::UseFontData))) {
        for (int slot = 0; slot < FontSlotCount; ++slot)
            m_fonts[size_t(slot)].UseCustom = (*use >> slot) & 1u;
    } else {
        m_changed = true;
    }
    for (int slot = 0; slot < FontSlotCount; ++slot) {
        const auto record = m_store.ReadBinary(Root, FontValueName(slot));
        // A missing or too short record leaves the slot's fresh height, style and face. The record
        // never touches the custom flag.
        const std::optional<TFontSlot> font = record ? DecodeFontSlotRecord(*record) : std::nullopt;
        if (!font) {
            m_changed = true;
            continue;
        }
        TFontSlot& target = m_fonts[size_t(slot)];
        target.Height = font->Height;
        target.Style = font->Style;
        target.Face = font->Face;
    }
}

void TOptions::ReadDescOrder()
{
    const auto stored = m_store.ReadBinaryOfSize(Root, Name(OptionValues::ImportDescOrder), 4);
    if (!stored) {
        m_changed = true;
        return;
    }
    // Each stored source is moved to its row by exchanging rows, so the rows stay a
    // permutation of the sources whatever the bytes say.
    for (int row = 0; row < DescSourceCount; ++row) {
        const int source = uint8_t((*stored)[row]);
        if (source >= DescSourceCount) continue;
        const int now = DescSourceRow(TDescSource(source));
        std::swap(m_descOrder[size_t(now)], m_descOrder[size_t(row)]);
    }
}

void TOptions::ReadFolder(const char* valueName, QString& folder, const QString& fallback)
{
    const auto stored = m_store.ReadString(Root, Name(valueName));
    if (!stored) m_changed = true;
    if (stored && !stored->isEmpty()) folder = *stored;
    if (!m_environment.IsFolder(folder)) folder = fallback;
}

void TOptions::ReadProgram(const char* valueName, QString& program)
{
    const auto stored = m_store.ReadString(Root, Name(valueName));
    if (!stored) m_changed = true;
    // Unlike folders, programs are not checked for existence.
    if (stored && !stored->isEmpty()) program = *stored;
}

bool TOptions::Save()
{
    TConsolePrompt console;
    return Save(m_prompt ? *m_prompt : console);
}

bool TOptions::Save(IPrompt& prompt)
{
    auto reportFailure = [this, &prompt] {
        const QString file = m_store.FileName();
        QString text = QStringLiteral("An error has occurred while writing the settings!\r\n");
        text += file.isEmpty() ? QStringLiteral("Please check the settings file.")
                               : QStringLiteral("Please check the settings file:\r\n") + file;
        text += QStringLiteral("\r\nThere may be a more serious problem involved.");
        prompt.Inform(QStringLiteral("Error saving config"), text, TPromptIcon::Error);
        return false;
    };
    // An unwritable store gets the message and nothing is written, so the changed flag stays set.
    if (!m_store.IsWritable()) return reportFailure();

    // A single write that fails is passed over; the flush at the end tells whether it all held.
    uint32_t useFonts = 0;
    for (int slot = 0; slot < FontSlotCount; ++slot)
        if (m_fonts[size_t(slot)].UseCustom) useFonts |= 1u << slot;
    m_store.WriteWord(Root, Name(OptionValues::UseFontData), useFonts);
    for (int slot = 0; slot < FontSlotCount; ++slot)
        m_store.WriteBinary(Root, FontValueName(slot), EncodeFontSlotRecord(m_fonts[size_t(slot)]));
    QByteArray order;
    for (TDescSource source : m_descOrder)
        order.append(char(source));
    m_store.WriteBinary(Root, Name(OptionValues::ImportDescOrder), order);
    // An unknown layout is not written, so any layout already in the store stays.
    if (m_toolbar.IsKnown())
        m_store.WriteBinary(Root, Name(OptionValues::CustomToolbar), m_toolbar.Stored());
    const TSettingsWords words = EncodeSettingsWords(m_words);
    for (int w = 0; w < SettingsWordCount; ++w)
        m_store.WriteWord(Root, Name(SettingsWordNames[w]), words[size_t(w)]);
    m_store.WriteString(Root, Name(OptionValues::Autoload), ToCommaText(m_autoload));
    m_store.WriteString(Root, Name(OptionValues::DescFiles), ToCommaText(m_descFiles));
    m_store.WriteString(Root, Name(OptionValues::TempDir), m_extractDir);
    m_store.WriteString(Root, Name(OptionValues::CatalogDir), m_catalogPath);
    m_store.WriteString(Root, Name(OptionValues::ExternalViewer), m_viewer);
    m_store.WriteString(Root, Name(OptionValues::ExternalShell), m_shell);
    m_store.WriteWord(Root, Name(OptionValues::UseIconTheme), m_useIconTheme ? 1u : 0u);
    // An empty last target is not written, so the store keeps whatever it held.
    if (!m_lastTarget.isEmpty())
        m_store.WriteString(Root, Name(OptionValues::LastTargetDir), m_lastTarget);
    WriteRevisionMarker(m_store);

    // Only a successful flush clears the changed flag.
    if (!m_store.Flush()) return reportFailure();
    m_changed = false;
    return true;
}

void TOptions::Apply()
{
    TConsolePrompt console;
    Apply(m_prompt ? *m_prompt : console);
}

void TOptions::Apply(IPrompt& prompt)
{
    const QChar quote = QLatin1Char('"');
    if (!m_environment.IsFolder(m_extractDir)) {
        prompt.Inform(QStringLiteral("Invalid folder"),
                      QStringLiteral("Folder ") + quote + m_extractDir + quote +
                          QStringLiteral(", set as temporary folder for extracting files does "
                                         "not exist!\rReverting to default Windows temporary "
                                         "folder."),
                      TPromptIcon::Warning);
        // The fallback folder itself is not checked again.
        m_extractDir = m_environment.TempFolder;
    }
    // Both folders are assigned directly rather than through Change, so repairing them here never
    // sets the changed flag.
    m_extractDir = WithTrailingSeparator(m_extractDir);
    if (!m_environment.IsFolder(m_catalogPath)) {
        prompt.Inform(QStringLiteral("Invalid folder"),
                      QStringLiteral("Folder ") + quote + m_catalogPath + quote +
                          QStringLiteral(", set as default folder for catalog storage does not "
                                         "exist!\rReverting to program folder."),
                      TPromptIcon::Warning);
        m_catalogPath = m_environment.ProgramFolder;
    }
    m_catalogPath = WithTrailingSeparator(m_catalogPath);

    TApplyChanges changes;
    // The two Changed flags compare against the values remembered at the previous Apply, so on the
    // first call they are false and only First is set.
    changes.First = !m_applied;
    changes.ArchivesSortChanged = m_applied && m_appliedArchivesSort != ArchivesSortCheck();
    changes.FormattedSizesChanged = m_applied && m_appliedFormattedSizes != FormattedSizesCheck();
    m_applied = true;
    m_appliedArchivesSort = ArchivesSortCheck();
    m_appliedFormattedSizes = FormattedSizesCheck();
    // Hooks run in the order they were added.
    for (const TApplyHook& hook : m_applyHooks)
        hook(*this, changes);
}

// Equality is tested with the type's operator==, so setting an equal value leaves the flag alone.
template <typename T> void TOptions::Change(T& target, const T& value)
{
    if (target == value) return;
    target = value;
    m_changed = true;
}

void TOptions::SetWordValue(TWordSetting id, int value)
{
    // The value is fitted to the setting's range before the comparison, so a value that fits to
    // the current one is no change.
    Change(m_words[size_t(id)], FitWordSetting(WordSettingDef(id), value));
}

bool TOptions::ArchiveKindEnabled(int kind) const
{
    // Kinds outside 1..14 always count as disabled.
    if (kind < 1 || kind > 14) return false;
    return m_words[size_t(ArchiveKindSetting(kind))] != 0;
}

void TOptions::SetFontSlot(int slot, const TFontSlot& font)
{
    // An out-of-range slot is ignored.
    if (slot < 0 || slot >= FontSlotCount) return;
    Change(m_fonts[size_t(slot)], font);
}

TFontSlot TOptions::EffectiveFont(int slot) const
{
    const TFontSlot& own = FontSlot(slot);
    // A custom slot returns its own record. Otherwise the system font is asked for each time, and
    // the slot's stored face and height are ignored.
    if (own.UseCustom) return own;
    return m_environment.SystemFontOf(slot);
}

void TOptions::SetImportDescOrder(const TDescSourceOrder& order)
{
    TDescSourceOrder sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Example: an order naming one source twice sorts differently from the fresh order, so it is
    // dropped.
    if (sorted != FreshDescOrder) return; // not a permutation of the four sources
    Change(m_descOrder, order);
}

int TOptions::DescSourceRow(TDescSource source) const
{
    // The order is always a permutation, so every source is found and the result is within 0..3.
    return int(std::find(m_descOrder.begin(), m_descOrder.end(), source) - m_descOrder.begin());
}

void TOptions::MoveDescSourceRow(int row, int delta)
{
    const int to = row + delta;
    // A move from a missing row, past either end or by zero is ignored. Row 0 with delta -1 does
    // nothing.
    if (row < 0 || row >= DescSourceCount || to < 0 || to >= DescSourceCount || to == row) return;
    std::swap(m_descOrder[size_t(row)], m_descOrder[size_t(to)]);
    m_changed = true;
}

bool TOptions::DescSourceChecked(TDescSource source) const
{
    return m_words[size_t(CheckSetting(source))] != 0;
}

void TOptions::SetDescSourceChecked(TDescSource source, bool checked)
{
    // The bool becomes 1 or 0 and is fitted like any other word value.
    SetWordValue(CheckSetting(source), checked);
}

void TOptions::SetToolbarEntries(std::vector<uint8_t> entries)
{
    // Editing a copy lets Change compare whole layouts, so identical entries set no flag.
    TToolbarLayout layout = m_toolbar;
    layout.SetEntries(std::move(entries));
    Change(m_toolbar, layout);
}

void TOptions::SetToolbarControls(std::vector<uint8_t> controls)
{
    m_environment.ToolbarControls = std::move(controls);
    std::optional<QByteArray> stored;
    // The layout is rebuilt from what the store holds and the new controls. Without the key there
    // is nothing to read.
    if (m_store.KeyExists(Root))
        stored = m_store.ReadBinary(Root, Name(OptionValues::CustomToolbar));
    // This is the same rule as in Load: without toolbar controls, a missing layout is no change.
    if (!stored && !m_environment.ToolbarControls.empty()) m_changed = true;
    m_toolbar.Load(stored, m_environment.ToolbarControls);
}

void TOptions::SetAutoloadList(const QStringList& catalogs)
{
    Change(m_autoload, catalogs);
}
void TOptions::SetDescList(const QStringList& masks)
{
    Change(m_descFiles, masks);
}
void TOptions::SetExtractDir(const QString& folder)
{
    // Folders set here are not checked. Apply does that.
    Change(m_extractDir, folder);
}
void TOptions::SetCatalogPathEdit(const QString& folder)
{
    Change(m_catalogPath, folder);
}
void TOptions::SetViewerEdit(const QString& program)
{
    Change(m_viewer, program);
}
void TOptions::SetShellEdit(const QString& program)
{
    Change(m_shell, program);
}
void TOptions::SetLastTargetFolder(const QString& folder)
{
    Change(m_lastTarget, folder);
}
void TOptions::SetUseIconThemeCheck(bool on)
{
    Change(m_useIconTheme, on);
}

} // namespace quorvex
