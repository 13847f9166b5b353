/*
 * Shows a disk's details: a header with its icon and bold name, a grid of caption and value
 * labels, a separator, a pie chart of used and free space and an OK button. TDiskPieChart takes
 * its percentage and legend texts once, when constructed, and each paint draws from those copies
 * alone, so later changes to the info are not shown.
 */
#include "gui/items/AdvDiskForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvex
{

const QColor TDiskPieChart::UsedColor = QColor(255, 0, 0);
const QColor TDiskPieChart::FreeColor = QColor(0, 210, 0);

// The clamp keeps the percentage within 0 to 100, which the angle arithmetic and the 100 - share
// of the free legend rely on.
TDiskPieChart::TDiskPieChart(const TAdvancedDiskInfo& info, QWidget* parent)
    : QWidget(parent), m_usedPercent(std::clamp(info.UsedPercent, 0, 100)),
      m_used("Used: " + info.Used), m_free("Free: " + info.Free),
      m_foot("Total capacity: " + info.Capacity)
{
    setObjectName("PieChart");
    setMinimumSize(260, 170);
}

void TDiskPieChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = fontMetrics();
    const int footHeight = fm.height() + 6;
    // The pie's side is limited by the height left above the footer and by half the width, so the
    // legends fit to its right, and never drops below 40: at 300 by 190 with a 16-pixel font
    // height, footHeight is 22 and side is min(160, 142) = 142.
    const int side = std::max(40, std::min(height() - footHeight - 8, width() / 2 - 8));
    const QRect pie(8, 4, side, side);

    // Angles in 1/16 degree, counter-clockwise from three o'clock; used first, from the top.
    const int used = m_usedPercent * 360 * 16 / 100;
    // Multiplying before dividing keeps precision: 25 % gives 25 * 360 * 16 / 100 = 1440, a
    // quarter turn. Negative spans run clockwise, so the used slice sweeps clockwise from twelve
    // o'clock and the free slice starts where it ends and covers the rest.
    const int start = 90 * 16;
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    if (m_usedPercent > 0) {
        p.setBrush(UsedColor);
        // At 100 % a plain circle is drawn instead of a full-span pie, and the free slice below is
        // skipped; 0 % is handled the same way the other round.
        if (m_usedPercent == 100)
            p.drawEllipse(pie);
        else
            p.drawPie(pie, start, -used);
    }
    if (m_usedPercent < 100) {
        p.setBrush(FreeColor);
        if (m_usedPercent == 0)
            p.drawEllipse(pie);
        else
            p.drawPie(pie, start - used, -(360 * 16 - used));
    }

    // Legends: a swatch and the text of each slice shown, with its share.
    int y = pie.top() + side / 2 - fm.height();
    const int x = pie.right() + 16;
    // Each call draws one row and moves y down, so the order of the calls sets the order of the
    // legends.
    auto legend = [&](const QColor& colour, const QString& text, int percent) {
        const QRect swatch(x, y + (fm.height() - 12) / 2, 12, 12);
        p.setBrush(colour);
        p.drawRect(swatch);
        p.drawText(QPoint(swatch.right() + 8, y + fm.ascent()),
                   text + "  (" + QString::number(percent) + " %)");
        y += fm.height() + 8;
    };
    if (m_usedPercent > 0) legend(UsedColor, m_used, m_usedPercent);
    if (m_usedPercent < 100) legend(FreeColor, m_free, 100 - m_usedPercent);
    p.drawText(QRect(0, height() - footHeight, width(), footHeight), Qt::AlignCenter, m_foot);
}

TAdvDiskForm::TAdvDiskForm(const TAdvancedDiskInfo& info, const QIcon& icon, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("AdvDiskForm");
    setWindowTitle("Advanced Disk Info");
    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(32, 32));
    auto* name = new QLabel(info.Name);
    name->setObjectName("NameLabel");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* header = new QHBoxLayout;
    header->addWidget(picture);
    header->addSpacing(8);
    header->addWidget(name, 1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    int row = 0;
    // Each call fills the next grid row, as row is advanced after the value is placed; values are
    // mouse-selectable so they can be copied.
    auto add = [&](const QString& caption, const QString& value) {
        grid->addWidget(new QLabel(caption), row, 0);
        auto* label = new QLabel(value);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(label, row++, 1);
    };
    add("File System:", info.FileSystem);
    add("Max. Filename Length:", info.MaxNameLength);
    add("Total Files:", info.TotalFiles);
    add("Total Folders:", info.TotalFolders);
    add("Bytes per Sector:", info.BytesPerSector);
    add("Sectors per Cluster:", info.SectorsPerCluster);
    add("Cluster Size:", info.ClusterSize);
    add("Lost in File System:", info.Lost);
    grid->setColumnStretch(1, 1);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    Chart = new TDiskPieChart(info);
    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto* v = new QVBoxLayout(this);
    v->addLayout(header);
    v->addWidget(line);
    v->addLayout(grid);
    v->addWidget(Chart, 1);
    v->addLayout(buttons);
    resize(380, sizeHint().height());
}

} // namespace quorvex
