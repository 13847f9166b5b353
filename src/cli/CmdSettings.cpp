/*
 * Prints every setting or changes one. With no positional words, one TAB-separated row is printed
 * per setting: first each option from a TOptions read from the Qt settings store, then the stored
 * window, column-layout and report records read straight from that store. Each row says whether
 * its value matches the default. For options the default is a second TOptions built on an empty
 * in-memory store; for records it is the loader's default value. With NAME VALUE, the store is
 * first put through the revision check, then the one option is set from its text and saved.
 */
#include "CliCommands.h"
#include "CliSupport.h"

#include "config/ColumnLayouts.h"
#include "config/Options.h"
#include "config/OptionsText.h"
#include "config/ReportStore.h"
#include "config/RevisionCheck.h"
#include "config/WindowRecords.h"
#include "platform/Prompt.h"
#include "platform/SettingsStoreMemory.h"
#include "platform/SettingsStoreQt.h"

#include <QStringList>

#include <cstdio>
#include <memory>

namespace quorvex::cli
{

namespace
{

void PrintRow(const QString& name, const QString& value, bool isDefault, const QString& location)
{
    // Rows are name, value, "default" or "custom", and the location, each separated by a TAB.
    std::printf("%s\t%s\t%s\t%s\n", name.toUtf8().constData(), value.toUtf8().constData(),
                isDefault ? "default" : "custom", location.toUtf8().constData());
}

QString BoundsText(const TWindowBounds& b)
{
    return QStringLiteral("left=%1,top=%2,width=%3,height=%4")
        .arg(b.Left)
        .arg(b.Top)
        .arg(b.Width)
        .arg(b.Height);
}

QString LayoutText(const TColumnLayout& layout)
{
    QStringList columns;
    // Each position prints its order number, with a '-' in front when the column is hidden, so a
    // hidden column with order 3 prints "-3".
    for (int p = 0; p < LayoutColumnCount; ++p)
        columns.append((layout.Shown[size_t(p)] ? QString() : QStringLiteral("-")) +
                       QString::number(layout.Order[size_t(p)]));
    return columns.join(QLatin1Char(','));
}

QString FontText(const TReportFont& font)
{
    QString text = QStringLiteral("%1, %2 pt").arg(font.Name).arg(font.Size);
    const char* const styles[] = {"Bold", "Italic", "Underline", "Strike-out"};
    // Style bits 0 to 3 add Bold, Italic, Underline and Strike-out, so Style 5 adds ", Bold,
    // Strike-out". The colour is printed as eight zero-padded hex digits.
    for (int bit = 0; bit < 4; ++bit)
        if (font.Style & (1 << bit)) text += QStringLiteral(", ") + QLatin1String(styles[bit]);
    return text + QStringLiteral(", color 0x%1").arg(font.Color, 8, 16, QLatin1Char('0'));
}

QString Hex(uint32_t value)
{
    // Always eight hex digits, so 255 prints as 0x000000ff.
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

void PrintOptions(const TOptions& options)
{
    // Defaults come from options read from an empty in-memory store with the same environment.
    // Rows are then matched by index, which needs both lists in the same order and of the same
    // length.
    TMemorySettingsStore empty;
    const TOptions fresh(empty, options.Environment());
    const std::vector<TSettingText> values = DescribeOptions(options);
    const std::vector<TSettingText> defaults = DescribeOptions(fresh);
    for (size_t i = 0; i < values.size(); ++i)
        PrintRow(values[i].Name, values[i].Value, values[i].Value == defaults[i].Value,
                 values[i].Location);
}

void PrintRecords(const ISettingsStore& store)
{
    const QString none = QStringLiteral("(not stored)");
    // The marker is read as a single byte; when it is absent, the row says "(not stored)" and
    // counts as default.
    const auto marker = store.ReadBinaryOfSize(QString(), QLatin1String(RevisionMarkerValue), 1);
    PrintRow(QLatin1String(RevisionMarkerValue),
             marker ? QString::number(uint8_t(marker->at(0))) : none, !marker, QString());

    const auto main = LoadMainWindowRecord(store);
    // The main window's row adds the tree width, view style and sort byte after its bounds.
    PrintRow(QLatin1String(WindowValues::Main),
             main ? BoundsText(main->Bounds) + QStringLiteral(",tree=%1,view=%2,sort=%3")
                                                   .arg(main->TreeWidth)
                                                   .arg(main->ViewStyle)
                                                   .arg(main->SortByte)
                  : none,
             !main, QString());
    // Each of these windows stores its bounds and one value.
    for (const char* name : {WindowValues::Compare, WindowValues::UserList, WindowValues::Search,
                             WindowValues::DescAssist, WindowValues::Viewer}) {
        const auto record = LoadWindowRecord(store, QLatin1String(name));
        PrintRow(QLatin1String(name),
                 record
                     ? BoundsText(record->Bounds) + QStringLiteral(",value=%1").arg(record->Value)
                     : none,
                 !record, QString());
    }

    for (int list = 0; list < ColumnListCount; ++list) {
        const TColumnLayout layout = LoadColumnLayout(store, list);
        // A layout counts as default only when it equals the list's default layout as a whole.
        PrintRow(ColumnLayoutValueName(list), LayoutText(layout),
                 layout == DefaultColumnLayout(list), QLatin1String(ColumnsKey));
    }

    const QString reportKey = QLatin1String(ReportGenKey);
    const TReportSettings reportDefaults = TReportSettings::Defaults();
    // Loading on top of the defaults leaves any field missing from the store at its default.
    TReportSettings report = reportDefaults;
    LoadReportSettings(store, report);
    const uint32_t reportWord = EncodeReportSettingsWord(report);
    // The settings word is compared in its encoded form, so any differing bit makes the row
    // custom.
    PrintRow(QStringLiteral("Settings"), Hex(reportWord),
             reportWord == EncodeReportSettingsWord(reportDefaults), reportKey);
    // An empty printer name counts as the default.
    PrintRow(QStringLiteral("Printer"), report.Printer, report.Printer.isEmpty(), reportKey);
    const char* const margins[] = {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"};
    for (int m = 0; m < 4; ++m)
        PrintRow(QLatin1String(margins[m]), QString::number(report.Margins[size_t(m)], 'f', 2),
                 report.Margins[size_t(m)] == reportDefaults.Margins[size_t(m)], reportKey);
    PrintRow(QStringLiteral("PaperSize"), QString::number(report.PaperIndex),
             report.PaperIndex == reportDefaults.PaperIndex, reportKey);
    QStringList colors, defaultColors;
    // Report sections are numbered from 1 to ReportSectionCount; each one gets a font row, and
    // their background colours are collected into a single row after the loop.
    for (int s = 1; s <= ReportSectionCount; ++s) {
        PrintRow(ReportFontValueName(s), FontText(report.Section(s).Font),
                 report.Section(s).Font == reportDefaults.Section(s).Font,
                 reportKey + QStringLiteral(" (") + ReportSectionName(s) + QLatin1Char(')'));
        colors.append(Hex(report.Section(s).BackColor));
        defaultColors.append(Hex(reportDefaults.Section(s).BackColor));
    }
    PrintRow(QStringLiteral("SectionColors"), colors.join(QLatin1Char(',')),
             colors == defaultColors, reportKey);

    const TReportGenSettings genDefaults;
    TReportGenSettings gen;
    LoadReportGenSettings(store, gen);
    QStringList sources;
    for (const TReportColumnSlots& columnSlots : gen.Columns) {
        QStringList entries;
        for (int8_t slot : columnSlots)
            entries.append(QString::number(slot));
        sources.append(entries.join(QLatin1Char(',')));
    }
    // Slots within a column are joined by commas and columns by semicolons, so two columns with
    // slots 1,2 and 3 print "1,2;3".
    PrintRow(QStringLiteral("Columns"), sources.join(QLatin1Char(';')),
             gen.Columns == genDefaults.Columns, reportKey);
    PrintRow(QStringLiteral("MainSettings"), Hex(gen.MainSettings),
             gen.MainSettings == genDefaults.MainSettings, reportKey);
    PrintRow(QStringLiteral("ReplaceDelimiter"), gen.ReplaceDelimiter,
             gen.ReplaceDelimiter == genDefaults.ReplaceDelimiter, reportKey);
}

int RunSettings(TCli&, const TArgs& args)
{
    const QString storeFile = QString::fromLocal8Bit(args.Last("--store").value_or(std::string()));
    QStringList rest;
    for (const std::string& word : args.Positionals)
        rest.append(QString::fromLocal8Bit(word));
    // Either no words, which prints everything, or exactly a name and a value.
    if (rest.size() != 0 && rest.size() != 2) return UsageError(args.Verb());
    // Without --store, the program's own settings store is used; with it, the given file is used.
    std::unique_ptr<TQtSettingsStore> store = storeFile.isEmpty()
                                                  ? std::make_unique<TQtSettingsStore>()
                                                  : std::make_unique<TQtSettingsStore>(storeFile);
    if (rest.isEmpty()) {
        const TOptions options(*store);
        PrintOptions(options);
        PrintRecords(*store);
        return 0;
    }

    // Changing a setting writes the store as the program does, so it starts as the program does.
    RunRevisionCheck(*store);
    TOptions options(*store);
    QString error;
    // An unknown name or a value that does not parse is reported and exits with 1 before anything
    // is written.
    if (!SetOptionFromText(options, rest[0], rest[1], error)) {
        std::fprintf(stderr, "quorvex-cli settings: %s\n", error.toUtf8().constData());
        return 1;
    }
    TConsolePrompt prompt;
    // The store is written only here; the exit status is 0 when Save succeeds and 1 otherwise.
    return options.Save(prompt) ? 0 : 1;
}

} // namespace

const TCliVerb SettingsVerb = {
    .Name = "settings",
    .Summary = "print every setting, or change one",
    .Options = {{"--store", "FILE", "read and write this settings file instead of the program's"}},
    .Forms = {{nullptr,
               "[NAME VALUE]",
               {},
               "prints every setting with its value, whether it is the default and where it is "
               "kept (below); with NAME VALUE changes that setting and writes the store"}},
    .Run = RunSettings,
};

} // namespace quorvex::cli
