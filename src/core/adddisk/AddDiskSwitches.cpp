/*
 * Keeps the add/update dialog's scan switches in a plain struct. SwitchesFromOptions fills them
 * from the settings and applies the rules. ApplySwitchRules runs again after each click, and sets
 * cross-effects and enabled states. ScanOptionsOf turns the switches into the scan's options,
 * counting disabled switches as off. SaveSwitchesAsDefaults writes the checked states back to the
 * settings.
 */
#include "adddisk/AddDiskSwitches.h"

#include "config/Options.h"

namespace quorvex
{

TAddDiskSwitches SwitchesFromOptions(const TOptions& options, TAddDiskMode mode)
{
    TAddDiskSwitches s;
    s.BrowseArchive.Checked = options.InsideZipCheck();
    s.ArchiveDescOnly.Checked = options.ArchiveDescOnly();
    s.ArchiveQuickScan.Checked = options.ArchiveQuickScan();
    s.EjectMedia.Checked = options.EjectMediaCheck();
    s.ImportDiz.Checked = options.DescSourceChecked(TDescSource::FileIdDiz);
    s.ImportBBS.Checked = options.DescSourceChecked(TDescSource::FilesBbs);
    s.Import4DOS.Checked = options.DescSourceChecked(TDescSource::DescriptIon);
    s.ImportComment.Checked = options.DescSourceChecked(TDescSource::ArchiveComment);
    // In add mode KeepCurrent always starts unchecked, whatever the setting says.
    s.KeepCurrent.Checked = mode == TAddDiskMode::Update && options.DescKeepCurrentCheck();
    s.ImportDescRow = 0;
    ApplySwitchRules(s, mode, TSwitchClick::None);
    return s;
}

void ApplySwitchRules(TAddDiskSwitches& s, TAddDiskMode mode, TSwitchClick clicked)
{
    // These two cross-effects happen only on clicks. Unchecking BrowseArchive clears
    // ImportComment, and checking ImportComment checks BrowseArchive.
    if (clicked == TSwitchClick::BrowseArchive && !s.BrowseArchive.Checked)
        s.ImportComment.Checked = false;
    if (clicked == TSwitchClick::ImportComment && s.ImportComment.Checked)
        s.BrowseArchive.Checked = true;
    const bool anyImport = s.ImportDiz.Checked || s.ImportBBS.Checked || s.Import4DOS.Checked ||
                           s.ImportComment.Checked;
    // Enabled states are worked out fresh on each call; Checked values stay as they are, so a
    // switch comes back checked when it is enabled again.
    s.ArchiveDescOnly.Enabled = s.BrowseArchive.Checked && anyImport;
    s.ArchiveQuickScan.Enabled = mode == TAddDiskMode::Update && s.BrowseArchive.Checked;
    // The import row choice is offered only while current descriptions are kept.
    s.ImportDescEnabled = s.KeepCurrent.Checked;
}

TScanOptions ScanOptionsOf(const TAddDiskSwitches& s, const TOptions& options, TAddDiskMode mode)
{
    TScanOptions scan = ScanOptionsFromSettings(options, mode == TAddDiskMode::Update);
    scan.BrowseArchiveCheck = s.BrowseArchive.Checked;
    // A disabled switch counts as off even when it is checked. For example, ArchiveDescOnly
    // checked with no import source gives false.
    scan.ArchiveDescOnly = s.ArchiveDescOnly.Checked && s.ArchiveDescOnly.Enabled;
    scan.ArchiveQuickScan = s.ArchiveQuickScan.Checked && s.ArchiveQuickScan.Enabled;
    scan.EjectMediaCheck = s.EjectMedia.Checked;
    scan.ImportDizCheck = s.ImportDiz.Checked;
    scan.ImportBBSCheck = s.ImportBBS.Checked;
    scan.Import4DOSCheck = s.Import4DOS.Checked;
    scan.ImportCommentCheck = s.ImportComment.Checked;
    scan.KeepCurrentCheck = s.KeepCurrent.Checked;
    // The row goes through as-is: 0 is the disk being updated, 1 is all disks.
    scan.ImportDescCombo = s.ImportDescRow;
    return scan;
}

void SaveSwitchesAsDefaults(const TAddDiskSwitches& s, TOptions& options)
{
    options.SetDescSourceChecked(TDescSource::FileIdDiz, s.ImportDiz.Checked);
    options.SetDescSourceChecked(TDescSource::FilesBbs, s.ImportBBS.Checked);
    options.SetDescSourceChecked(TDescSource::DescriptIon, s.Import4DOS.Checked);
    options.SetDescSourceChecked(TDescSource::ArchiveComment, s.ImportComment.Checked);
    options.SetDescKeepCurrentCheck(s.KeepCurrent.Checked);
    options.SetInsideZipCheck(s.BrowseArchive.Checked);
    options.SetEjectMediaCheck(s.EjectMedia.Checked);
    // Checked states are saved even for disabled switches, so they return as defaults next time.
    options.SetArchiveDescOnly(s.ArchiveDescOnly.Checked);
    options.SetArchiveQuickScan(s.ArchiveQuickScan.Checked);
    options.SetChanged();
}

} // namespace quorvex
