// The "Report Settings" dialog on scripted printers: what it shows, how units, paper and the
// section controls follow each other, and OK and Cancel against the settings store.
#include "gui/reports/RepSettingsForm.h"
#include "reports/ReportSettings.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quorvex;

namespace
{

// Two scripted printers, with "Label Printer" as the default.
class TScriptedPrinters : public IReportPrinters
{
public:
    QStringList Names() const override { return {"Office Laser", "Label Printer"}; }
    QString DefaultName() const override { return "Label Printer"; }
    TReportPrinterInfo Info(const QString& name) const override
    {
        // Each paper entry holds a name, a paper code, and a width and height in millimetres (A4
        // is 210 by 297). The test later expects choosing A4 to store PaperIndex 9, matching its
        // code here.
        if (name == "Office Laser")
            return {name,
                    {{"A4", 9, 210, 297}, {"Letter", 1, 215.9, 279.4}, {"Roll", 256, 80, 500}},
                    9,
                    false,
                    600};
        // Any name other than "Office Laser" gets the label printer's single paper.
        return {name, {{"Label 4x6", 1000, 101.6, 152.4}}, 1000, true, 300};
    }
};

void Activate(QComboBox* box, const QString& text)
{
    // If the text is not in the box, the ASSERT ends only this helper, not the test that called
    // it.
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. Emitting
    // it here makes the form react as it would to the user.
    emit box->activated(index);
}

void SaveShot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    widget.grab().save(folder + "/" + name + ".png");
}

TEST(ReportSettingsForm, ShowsTheStoredSettingsAndTheirDefaults)
{
    TScriptedPrinters printers;
    TReportSettings settings = TReportSettings::Defaults();
    // The stored name differs only in letter case. The test expects the printer to be matched
    // anyway and shown in the printer's own spelling.
    settings.Printer = "office LASER"; // stored in other case
    TRepSettingsForm form(settings, printers);
    form.show();
    EXPECT_EQ(form.PrinterLabel->text(), "Office Laser");
    EXPECT_EQ(form.UnitsBox->currentText(), "mm");
    EXPECT_EQ(form.TopEdit->text(), "10.00");
    EXPECT_EQ(form.RightEdit->text(), "10.00");
    // The list holds "Default" followed by the printer's three papers.
    EXPECT_EQ(form.PaperBox->count(), 4); // "Default", A4, Letter, Roll
    EXPECT_EQ(form.PaperBox->currentText(), "Default");
    // With "Default" paper chosen, the width field is empty and the orientation box is disabled.
    EXPECT_TRUE(form.WidthEdit->text().isEmpty());
    EXPECT_FALSE(form.OrientationBox->isEnabled());
    EXPECT_EQ(form.SectionBox->currentText(), "Page Header");
    EXPECT_EQ(form.FontLine->text(), "Times New Roman, 8 pt, Italic");
    EXPECT_TRUE(form.IncludeCheck->isChecked());
    EXPECT_TRUE(form.IconsCheck->isChecked());
    SaveShot(form, "report-settings");

    // A printer name that is gone selects the default printer, with its own papers.
    settings.Printer = "Gone";
    TRepSettingsForm other(settings, printers);
    // A printer name that no longer exists falls back to DefaultName, so only the label paper is
    // listed.
    EXPECT_EQ(other.PrinterLabel->text(), "Label Printer");
    EXPECT_EQ(other.PaperBox->count(), 1);
}

TEST(ReportSettingsForm, UnitsPaperAndSectionsFollowEachOther)
{
    TScriptedPrinters printers;
    TReportSettings settings = TReportSettings::Defaults();
    settings.Printer = "Office Laser";
    TRepSettingsForm form(settings, printers);
    form.show();

    Activate(form.UnitsBox, "inches");
    // Switching to inches: 10 mm / 25.4 = 0.3937, shown as "0.39".
    EXPECT_EQ(form.TopEdit->text(), "0.39");
    form.LeftEdit->setText("not a number");
    form.BottomEdit->setText("1.5");
    // setText does not emit editingFinished, so it is emitted by hand. The test expects the
    // invalid left margin to fall back to 0.39 and the bottom margin to be shown as "1.50".
    emit form.BottomEdit->editingFinished();
    EXPECT_EQ(form.LeftEdit->text(), "0.39");
    EXPECT_EQ(form.BottomEdit->text(), "1.50");

    Activate(form.PaperBox, "A4");
    // A4 in inches: 210 / 25.4 = 8.27 and 297 / 25.4 = 11.69.
    EXPECT_EQ(form.WidthEdit->text(), "8.27");
    EXPECT_EQ(form.HeightEdit->text(), "11.69");
    EXPECT_TRUE(form.OrientationBox->isEnabled());
    Activate(form.OrientationBox, "Portrait");

    Activate(form.SectionBox, "Column Headers");
    EXPECT_EQ(form.FontLine->text(), "Arial, 10 pt, Bold, Italic");
    // Excluding a section disables its font and colour buttons.
    form.IncludeCheck->click();
    EXPECT_FALSE(form.FontBtn->isEnabled());
    EXPECT_FALSE(form.SectionColorBtn->isEnabled());
    Activate(form.SectionBox, "Report Details");
    EXPECT_TRUE(form.IncludeCheck->isChecked());
    // The details section is always included: its box is checked and disabled, and its font button
    // stays enabled.
    EXPECT_FALSE(form.IncludeCheck->isEnabled());
    EXPECT_TRUE(form.FontBtn->isEnabled());
    Activate(form.SectionBox, "Column Headers");
    EXPECT_FALSE(form.IncludeCheck->isChecked()); // kept when the section was left
    SaveShot(form, "report-settings-excluded");

    Activate(form.SectionBox, "Disk Heading");
    // The font and colour dialogs are replaced by functions that change the value they are given
    // and return true, which counts as accepting the dialog.
    form.ChooseFont = [](QFont& font) {
        font.setPointSize(9);
        font.setBold(false);
        font.setUnderline(true);
        return true;
    };
    form.ChooseColor = [](QColor& color) {
        color = QColor(0x12, 0x34, 0x56);
        return true;
    };
    form.FontBtn->click();
    form.SectionColorBtn->click();
    // The font line now shows 9 pt and Underline; Bold is gone because the function turned it off.
    EXPECT_TRUE(form.FontLine->text().endsWith(", 9 pt, Underline"));

    const TReportSettings result = form.Settings();
    EXPECT_EQ(result.Units, ruInches);
    // Margins are stored in the chosen units, so the 10 mm default is stored as 10 / 25.4 inches.
    EXPECT_NEAR(result.Margins[rmTop], 10 / 25.4, 1e-12);
    EXPECT_EQ(result.Margins[rmBottom], 1.5);
    EXPECT_EQ(result.PaperIndex, 9);
    EXPECT_TRUE(result.Portrait);
    EXPECT_FALSE(result.Section(rsColumnHeaders).Included);
    EXPECT_TRUE(result.Section(rsReportDetails).Included);
    EXPECT_EQ(result.Section(rsDiskHeading).Font.Size, 9);
    EXPECT_EQ(result.Section(rsDiskHeading).Font.Style, fsUnderline);
    // QColor(0x12, 0x34, 0x56) stored as 0x00BBGGRR becomes 0x00563412.
    EXPECT_EQ(result.Section(rsDiskHeading).BackColor, 0x00563412u);
    EXPECT_EQ(result.Printer, "Office Laser");
}

// OK stores every value; Cancel reads them back, so changes since the last OK are gone.
TEST(ReportSettingsForm, OkStoresAndCancelRereads)
{
    TWorkspace workspace;
    TScriptedPrinters printers;
    TReportSettings settings = ReadReportSettings(workspace.SettingsStore());
    // The zero-delay shot runs once ShowReportSettings has opened its modal dialog. It finds the
    // dialog as the active modal widget, applies change, and then presses OK or Cancel.
    const auto run = [&](bool ok, const std::function<void(TRepSettingsForm&)>& change) {
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TRepSettingsForm*>(QApplication::activeModalWidget());
            ASSERT_TRUE(form);
            change(*form);
            (ok ? form->OKBtn : form->CancelBtn)->click();
        });
        // The expectations below show true returned for OK and false for Cancel.
        return ShowReportSettings(nullptr, workspace, settings, &printers);
    };
    EXPECT_TRUE(run(true, [](TRepSettingsForm& form) {
        form.IconsCheck->setChecked(false);
        form.TopEdit->setText("12.25");
    }));
    EXPECT_FALSE(settings.IncludeIcons);
    // What OK wrote to the store must equal the settings held in memory.
    EXPECT_EQ(ReadReportSettings(workspace.SettingsStore()), settings);
    EXPECT_EQ(settings.Margins[rmTop], 12.25);
    // With no printer stored yet, the scripted default printer is chosen.
    EXPECT_EQ(settings.Printer, "Label Printer");

    EXPECT_FALSE(run(false, [](TRepSettingsForm& form) {
        form.IconsCheck->setChecked(true);
        form.IncludeCheck->click();
        form.TopEdit->setText("3");
        emit form.TopEdit->editingFinished();
    }));
    // After Cancel, the values from the last OK remain: icons off, top margin 12.25, and the page
    // header still included despite the IncludeCheck click.
    EXPECT_FALSE(settings.IncludeIcons);
    EXPECT_EQ(settings.Margins[rmTop], 12.25);
    EXPECT_TRUE(settings.Section(rsPageHeader).Included);
}

// The paper table names the same page sizes as the printing system does for each paper code.
TEST(ReportSettingsForm, PaperIndexesMatchThePageSizesOfTheirCodes)
{
    // Index 0 is skipped. Every other index must give the QPageSize id of its paper code, or -1
    // where that code has no standard size.
    for (int index = 1; index < ReportPaperIndexCount; ++index) {
        SCOPED_TRACE(index);
        const QPageSize::PageSizeId id = QPageSize::id(ReportPaperCode(index));
        EXPECT_EQ(ReportPaperPageSizeId(index), id == QPageSize::Custom ? -1 : int(id));
    }
}

TEST(ReportSettingsForm, StoredFontsAndColoursOnScreen)
{
    // The bold and strike-out flags each turn on the matching QFont property, and italic stays
    // off.
    const QFont font = ReportQFont({0, 14, fsBold | fsStrikeOut, "Arial"});
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_FALSE(font.italic());
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::darkBlue);
    // The system window-text colour is taken from the given palette, while a fixed colour such as
    // yellow maps straight to its QColor.
    EXPECT_EQ(ReportQColor(SystemColorWindowText, palette), QColor(Qt::darkBlue));
    EXPECT_EQ(ReportQColor(ColorYellow, palette), QColor(Qt::yellow));
}

} // namespace
