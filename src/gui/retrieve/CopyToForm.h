#pragma once
// "Copy To...": the copy progress window. It runs the whole copy once it is shown: the medium
// and destination above, the file being copied, the bar and the totals, and Cancel, which
// turns into "OK" when the copy is done.

#include "retrieve/CopyJob.h"

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quorvex
{

class TGuiWorkspace;

// Pages flying from one folder to another while files are copied.
class TCopyAnimation : public QWidget
{
    Q_OBJECT
public:
    explicit TCopyAnimation(bool severalFiles, QWidget* parent = nullptr);
    void SetRunning(bool running);
    bool Running() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer;
    bool m_several;
    int m_step = 0;
};

class TCopyToForm : public QDialog, public ICopyView
{
    Q_OBJECT
public:
    TCopyToForm(TGuiWorkspace& workspace, std::vector<TCopyEntry> entries,
                const QString& destination, TCopyOptions options, QWidget* parent = nullptr);
    ~TCopyToForm() override;

    TCopyJob& Job() { return *m_job; }
    bool Ended() const { return m_ended; }

    void ShowMedium(const QString& diskName) override;
    void ShowStatus(const QString& text) override;
    void ShowCopied(int64_t files, int64_t bytes) override;
    void ShowProgress(int64_t doneKiB, int64_t totalKiB) override;
    void SetAnimation(bool running) override;
    bool ContinueWithoutMissing(const QStringList& missing) override;
    TOverwriteReply AskOverwrite(const TOverwriteItem& existing, bool folder,
                                 const TOverwriteItem& incoming) override;
    void ProcessEvents() override;
    void Finished(const QString& message, bool aborted) override;

    TCopyAnimation* Animation = nullptr;
    QLabel* MediaCaption = nullptr;
    QLabel* MediaLabel = nullptr;
    QLabel* DestCaption = nullptr;
    QLabel* DestLabel = nullptr;
    QLabel* StatusLabel = nullptr;
    QLabel* CopiedCaption = nullptr;
    QLabel* CopiedLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CancelClick();

    TGuiWorkspace& m_workspace;
    std::unique_ptr<TCopyJob> m_job;
    bool m_started = false;
    bool m_ended = false;
    QString m_status;
};

} // namespace quorvex
