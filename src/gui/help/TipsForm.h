#pragma once
// The tips window: one tip at a time about the program's features, with Previous and Next,
// and the switch that shows it at every start.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quorvex
{

class TTipsForm : public QDialog
{
    Q_OBJECT
public:
    TTipsForm(int first, bool showAtStart, QWidget* parent = nullptr);
    static const QStringList& Tips();
    int Current() const { return m_current; }
    void ShowTip(int index); // wraps around at both ends

    QCheckBox* TipsCheck;
    QPushButton* PreviousBtn;
    QPushButton* NextBtn;
    QLabel* TipText;

private:
    int m_current = 0;
    QLabel* m_counter;
};

} // namespace quorvex
