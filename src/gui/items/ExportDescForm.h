#pragma once
// "Exporting Descriptions": the format, sub-folders, whether entries already in the target
// files stay, and the line limits of the multi-line formats.

#include "descexport/DescExport.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorvex
{

class TExportDescForm : public QDialog
{
    Q_OBJECT
public:
    // shownPath: where the folder is on the medium, as the user reads it.
    explicit TExportDescForm(const QString& shownPath, QWidget* parent = nullptr);
    TDescExportOptions Options() const;
    // "Properties": shows the item's properties.
    std::function<void()> ShowProperties;

    QLabel* Label1 = nullptr;
    QLabel* NodeLabel = nullptr;
    QRadioButton* DescriptIonCheck = nullptr;
    QRadioButton* FilesBbsCheck = nullptr;
    QRadioButton* FileidDizCheck = nullptr;
    QCheckBox* SubfoldersCheck = nullptr;
    QCheckBox* KeepDescCheck = nullptr;
    QCheckBox* LimitLineLength = nullptr;
    QSpinBox* MaxChars = nullptr;
    QCheckBox* LimitNumberLines = nullptr;
    QSpinBox* MaxLines = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* PropertiesBtn = nullptr;

private:
    void UpdateStates();
};

class IBrowserLink;
class TGuiWorkspace;
struct TCurrentItem;

// "Export &Descriptions to Media" for the item (a file stands for its folder): the medium,
// the writability check, the dialog, then the export under the wait window.
void ExportDescriptionsToMedia(TGuiWorkspace& workspace, IBrowserLink& link,
                               const TCurrentItem& item, QWidget* parent);

} // namespace quorvex
