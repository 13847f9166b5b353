/*
 * Shows the Insert Media dialog and ends it by itself once the requested medium is there. Two
 * sources call LookNow: a one-second timer and the mount-table watch. LookNow asks the request's
 * Present callback and, on true, finishes with pbOK. The three buttons, Escape, the close box and
 * detection all go through Finish, which records the answer and stops the timer. TGuiMediumPrompt
 * runs the dialog modally over the active window.
 */
#include "gui/desktop/MediaForm.h"

#include "platform/MountTableWatch.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

// How often the drives are looked at: a disc put in changes no mount table until it is
// mounted, so the mount table alone does not tell.
constexpr int WatchInterval = 1000;

// A type name holding "CD" or "DVD" in any case counts as optical, and one holding a double quote
// mark counts as a floppy. Anything else counts as removable media. When the theme has no such
// icon, the style's matching drive icon is used instead. For example, "DVD-R" gives media-optical,
// or SP_DriveCDIcon without a theme.
QIcon MediumPicture(const QString& mediaTypeName, const QStyle* style)
{
    const bool optical = mediaTypeName.contains(QLatin1String("CD"), Qt::CaseInsensitive) ||
                         mediaTypeName.contains(QLatin1String("DVD"), Qt::CaseInsensitive);
    const bool floppy = mediaTypeName.contains(QLatin1String("\""));
    const QString theme = optical  ? QStringLiteral("media-optical")
                          : floppy ? QStringLiteral("media-floppy")
                                   : QStringLiteral("drive-removable-media");
    const QStyle::StandardPixmap fallback = optical  ? QStyle::SP_DriveCDIcon
                                            : floppy ? QStyle::SP_DriveFDIcon
                                                     : QStyle::SP_DriveHDIcon;
    return QIcon::fromTheme(theme, style->standardIcon(fallback));
}

} // namespace

TMediaForm::TMediaForm(const TMediumRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request)
{
    setObjectName("MediaForm");
    setWindowTitle("Insert Media");
    Picture = new QLabel;
    Picture->setObjectName("Picture");
    QPixmap picture = MediumPicture(request.MediaTypeName, style()).pixmap(48, 48);
    if (picture.width() < 48) // a style's own icons come small
        picture = picture.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Picture->setPixmap(picture);
    Picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    TextLabel = new QLabel("Please insert media labeled:");
    NameLabel = new QLabel(request.DiskName);
    NameLabel->setObjectName("NameLabel");
    QFont bold = NameLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    NameLabel->setFont(bold);
    // Plain text, so a disk name that looks like markup is shown exactly as catalogued.
    NameLabel->setTextFormat(Qt::PlainText);
    TypeLabel = new QLabel("(Media type: " + request.MediaTypeName + ")");
    TypeLabel->setObjectName("TypeLabel");
    QString details =
        "Volume label: " + (request.Label.isEmpty() ? QStringLiteral("(none)") : request.Label);
    details += "\nSerial number: " + request.Serial;
    DetailsLabel = new QLabel(details);
    DetailsLabel->setObjectName("DetailsLabel");
    DetailsLabel->setTextFormat(Qt::PlainText);
    auto* waiting = new QLabel("The medium is picked up as soon as it is in the drive.");
    waiting->setEnabled(false);

    OKBtn = new QPushButton("&OK");
    OKBtn->setObjectName("OKBtn");
    OKBtn->setToolTip("Look for the medium again");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("&Cancel");
    CancelBtn->setObjectName("CancelBtn");
    ManualBtn = new QPushButton("&Manual Select");
    ManualBtn->setObjectName("ManualBtn");
    // Without AllowManual the button is hidden here and is also left out of the button row below,
    // so the row holds two buttons.
    ManualBtn->setVisible(request.AllowManual);
    connect(OKBtn, &QPushButton::clicked, this, [this] { Finish(pbOK); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { Finish(pbCancel); });
    connect(ManualBtn, &QPushButton::clicked, this, [this] { Finish(pbManualSelect); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(TextLabel);
    texts->addWidget(NameLabel);
    texts->addWidget(TypeLabel);
    texts->addSpacing(6);
    texts->addWidget(DetailsLabel);
    texts->addSpacing(6);
    texts->addWidget(waiting);
    auto* top = new QHBoxLayout;
    top->addWidget(Picture);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout; // a centred row of two or three
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    if (request.AllowManual) buttons->addWidget(ManualBtn);
    buttons->addStretch(1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addSpacing(8);
    v->addLayout(buttons);
    // The size is fixed: the layout's height, and at least 360 pixels of width.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    // The timer starts at once and keeps running until Finish stops it. It is parented to the
    // dialog, so it goes with it.
    Watch = new QTimer(this);
    Watch->setInterval(WatchInterval);
    connect(Watch, &QTimer::timeout, this, [this] { LookNow(); });
    Watch->start();
    // A changed mount table is seen at once; the timer covers the rest.
    m_mountChanges = new TMountTableWatch(this);
    connect(m_mountChanges, &TMountTableWatch::Changed, this, [this] { LookNow(); });
}

// Deleting the watch here takes it out of the dialog's children before QDialog's own destructor
// runs.
TMediaForm::~TMediaForm()
{
    delete m_mountChanges;
}

void TMediaForm::LookNow()
{
    // m_looking stops a second look from starting if a timer or mount signal arrives while Present
    // is still running, should Present process events. A request without a Present callback, or a
    // hidden dialog, does nothing.
    if (m_looking || !m_request.Present || !isVisible()) return;
    m_looking = true;
    const bool present = m_request.Present();
    m_looking = false;
    if (present) Finish(pbOK);
}

// The answer is stored before the dialog closes, so Answer() holds it once exec() returns.
// Stopping the timer keeps any further look from running after the close. Only pbCancel rejects;
// pbOK and pbManualSelect both accept. The base class's reject is called directly, since this
// class's reject would come back here.
void TMediaForm::Finish(int answer)
{
    m_answer = answer;
    Watch->stop();
    if (answer == pbCancel)
        QDialog::reject();
    else
        QDialog::accept();
}

// The override sends Escape and the close box through Finish, so they leave pbCancel in m_answer.
void TMediaForm::reject()
{
    Finish(pbCancel); // Escape and the window's close button
}

int TGuiMediumPrompt::AskForMedium(const TMediumRequest& request)
{
    // The dialog lives on the stack for this one question. With no active window its parent is
    // null and it opens as a top-level window.
    TMediaForm form(request, QApplication::activeWindow());
    form.exec();
    // m_answer stays 0 when the dialog closed without passing through Finish; that case is
    // reported as pbCancel.
    return form.Answer() ? form.Answer() : int(pbCancel);
}

} // namespace quorvex
