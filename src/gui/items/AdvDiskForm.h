#pragma once
// "Advanced Disk Info": a Disk's geometry and counts, and a pie chart of its used and free
// space.

#include "properties/PropertiesPages.h"

#include <QDialog>
#include <QIcon>
#include <QWidget>

namespace quorvex
{

// The used slice in red and the free slice in green, their legends beside the pie and the
// total capacity below it. A slice of 0 % is left out.
class TDiskPieChart : public QWidget
{
    Q_OBJECT
public:
    TDiskPieChart(const TAdvancedDiskInfo& info, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {300, 190}; }

    static const QColor UsedColor;
    static const QColor FreeColor;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_usedPercent;
    QString m_used;
    QString m_free;
    QString m_foot;
};

class TAdvDiskForm : public QDialog
{
    Q_OBJECT
public:
    TAdvDiskForm(const TAdvancedDiskInfo& info, const QIcon& icon, QWidget* parent = nullptr);
    TDiskPieChart* Chart = nullptr;
};

} // namespace quorvex
