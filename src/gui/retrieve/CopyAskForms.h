#pragma once
// The two questions of a copy: "Missing Files or Folders" (items the catalog lists but the
// medium lacks) and "Replace Item?" (the target exists).

#include "retrieve/CopyJob.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quorvex
{

class TCopyMissingForm : public QDialog
{
    Q_OBJECT
public:
    TCopyMissingForm(const QStringList& missing, QWidget* parent = nullptr);
    // True for "Continue"; "Abort" and closing the dialog abort the copy.
    static bool AskContinue(const QStringList& missing, QWidget* parent);

    QListWidget* MissingList = nullptr;
    QPushButton* ContinueBtn = nullptr;
    QPushButton* AbortBtn = nullptr;
};

class TOverwriteAskForm : public QDialog
{
    Q_OBJECT
public:
    TOverwriteAskForm(const TOverwriteItem& existing, bool folder, const TOverwriteItem& incoming,
                      QWidget* parent = nullptr);
    static TOverwriteReply Ask(const TOverwriteItem& existing, bool folder,
                               const TOverwriteItem& incoming, QWidget* parent);
    TOverwriteReply Reply() const;

    QLabel* ExistingName = nullptr;
    QLabel* ExistingDetails = nullptr;
    QLabel* NewName = nullptr;
    QLabel* NewDetails = nullptr;
    QCheckBox* DontAskCheck = nullptr;
    QPushButton* YesBtn = nullptr;
    QPushButton* NoBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    TOverwriteReply::TAnswer m_answer = TOverwriteReply::Cancel;
};

} // namespace quorvex
