/*
 * Builds a modal about dialog in code: title, version, drawn logo, two address labels that act as
 * links, and a list of the libraries used. The constructor creates the widgets before it lays them
 * out and styles the links, while the version text waits until the dialog is shown. Mouse events
 * on the two labels arrive through eventFilter, which changes their look or starts the click
 * handlers, and both handlers go out through OpenUrl. The devices given to SetFoundDevices are
 * kept as a copy and used when the mail link is clicked.
 */
#include "app/TAbout_Form.h"

#include "app/AboutMail.h"
#include "app/AppForms.h"
#include "app/TMainForm.h"
#include "core/SharedHelpers.h"
#include "ui/Language.h"
#include "ui/Opener.h"
#include "ui/Prompts.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Varek Device Utility");

// A logo of our own: the program's initials on a sky-blue badge.
QPixmap ownLogo()
{
    QPixmap logo(220, 90);
    // A new pixmap has undefined content. The transparent fill lets the dialog's background show
    // around the rounded corners.
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x6f, 0xb5));
    p.setPen(Qt::NoPen);
    // Two pixels are left free on each side, so the badge measures 216 by 86 and its smoothed edge
    // is not cut off.
    p.drawRoundedRect(logo.rect().adjusted(2, 2, -2, -2), 18, 18);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 30, QFont::Bold));
    p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("VDU"));
    return logo;
}

// Prefers the main window's version and asks GetFileVersion only while there is no main window, so
// the dialog also works without one.
QString version()
{
    return MainForm ? MainForm->sVersion : GetFileVersion(QString());
}

}  // namespace

TAbout_Form::TAbout_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About_Form"));
    setWindowTitle(kCaption);
    setModal(true);
    // Both links call this member instead of OpenTarget directly, so assigning another function
    // redirects them together.
    OpenUrl = OpenTarget;

    Title_Label = new QLabel(kCaption, this);
    Title_Label->setObjectName(QStringLiteral("Title_Label"));
    Title_Label->setFont(QFont(QStringLiteral("Tahoma"), 22, QFont::Bold));
    Version_Label = new QLabel(this);
    Version_Label->setObjectName(QStringLiteral("Version_Label"));
    Logo_Image = new QLabel(this);
    Logo_Image->setObjectName(QStringLiteral("Logo_Image"));
    Logo_Image->setPixmap(ownLogo());
    WebLink_Label = new QLabel(QStringLiteral("web:  ") + QString::fromLatin1(kMakerAddresses.sWeb), this);
    WebLink_Label->setObjectName(QStringLiteral("WebLink_Label"));
    Email_Label = new QLabel(QStringLiteral("Email: ") + QString::fromLatin1(kMakerAddresses.sSupportMail), this);
    Email_Label->setObjectName(QStringLiteral("Email_Label"));
    UsedModules_Info_RichEdit = new QTextEdit(this);
    UsedModules_Info_RichEdit->setObjectName(QStringLiteral("UsedModules_Info_RichEdit"));
    UsedModules_Info_RichEdit->setReadOnly(true);
    UsedModules_Info_RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UsedModules_Info_RichEdit->setFixedHeight(120);
    Ok_Button = new QPushButton(QStringLiteral("Ok"), this);
    Ok_Button->setObjectName(QStringLiteral("Ok_Button"));
    // Closes the dialog with result 1, which equals QDialog::Accepted.
    connect(Ok_Button, &QPushButton::clicked, this, [this] { done(1); });

    auto *layout = new QVBoxLayout(this);
    // The order in this list is the order from top to bottom in the dialog.
    for (QLabel *l : {Title_Label, Version_Label, Logo_Image, WebLink_Label, Email_Label}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    // QLabel has no clicked signal, so the dialog watches the labels' events itself.
    for (QLabel *l : {WebLink_Label, Email_Label}) {
        l->setMouseTracking(true);
        l->installEventFilter(this);
        SetLinkLook(l, false);
    }
    setMouseTracking(true);
    layout->addWidget(UsedModules_Info_RichEdit);
    layout->addWidget(Ok_Button, 0, Qt::AlignHCenter);
    setFixedWidth(460);
    FillUsedModules();
    RetranslateUi();
}

// The version shown comes from qVersion(), which names the Qt library loaded at run time and can
// differ from the one used to compile.
void TAbout_Form::FillUsedModules()
{
    // What the program links, with the licences under which Debian ships it.
    UsedModules_Info_RichEdit->setHtml(QStringLiteral(
        "<p style='font-size:8pt'><b>VarekDeviceUtility uses</b></p>"
        "<p style='font-size:8pt'><i>Qt %1 (Core, Gui, Widgets, Network) &#8211; The Qt Company Ltd. and "
        "contributors, https://www.qt.io</i></p>"
        "<p style='font-size:8pt'><i>Qt Charts &#8211; The Qt Company Ltd.</i></p>"
        "<p style='font-size:8pt'><i>Licences: Qt Core, Gui, Widgets and Network under LGPL 3.0; "
        "Qt Charts under GPL 3.0</i></p>")
                                          .arg(QString::fromLatin1(qVersion())));
}

// iHigh is the index of the last row to keep, not a count: with 5 rows, 2 keeps three, 9 keeps all
// five and -1 keeps none. The lower limit of 0 matters because mid() takes a length of -1 as "up
// to the end" and lower values must not reach it either.
void TAbout_Form::SetFoundDevices(const QList<TAutoDetectDevPara> &rows, int iHigh)
{
    m_FoundDevices = rows.mid(0, std::max(0, std::min(int(rows.size()), iHigh + 1)));
}

void TAbout_Form::RetranslateUi()
{
    // The mail's labels follow at the next click: the body is built then.
    RetranslateFormTexts(this);
}

void TAbout_Form::showEvent(QShowEvent *event)
{
    // Set at each showing and not in the constructor, so it follows the main window's version at
    // that time.
    Version_Label->setText(QStringLiteral("V") + version());
    QDialog::showEvent(event);
}

// Qt sends LanguageChange when a translator is installed or removed, so an open dialog changes its
// texts at once.
void TAbout_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TAbout_Form::SetLinkLook(QLabel *label, bool bHot)
{
    label->setStyleSheet(bHot ? QStringLiteral("color: blue") : QStringLiteral("color: black"));
    label->setCursor(bHot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TAbout_Form::eventFilter(QObject *watched, QEvent *event)
{
    // The cast gives null for an object that is no label, which then matches neither link and goes
    // on to the base class.
    auto *label = qobject_cast<QLabel *>(watched);
    if (label == WebLink_Label || label == Email_Label) {
        if (event->type() == QEvent::Enter)
            SetLinkLook(label, true);
        else if (event->type() == QEvent::Leave)
            SetLinkLook(label, false);
        else if (event->type() == QEvent::MouseButtonRelease) {
            if (label == WebLink_Label)
                WebLink_LabelClick();
            else
                Email_LabelClick();
            // The release is consumed here. Enter and Leave only change the look and still go on
            // to the base class.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAbout_Form::WebLink_LabelClick()
{
    OpenUrl(QString::fromLatin1(kMakerAddresses.sWeb));
}

void TAbout_Form::Email_LabelClick()
{
    // Version and device list are read at the click, so the mail reflects the latest
    // SetFoundDevices call.
    const QString url = AboutMailUrl(QString::fromLatin1(kMakerAddresses.sSupportMail),
                                     QStringLiteral("Varek Device Utility V") + version(),
                                     AboutMailBody(m_FoundDevices));
    // A false result from OpenUrl is what brings up the error box.
    if (!OpenUrl(url))
        Prompts().Message(kCaption, tr("Fehler beim Senden der EMail!"), IPrompts::Icon::Error);
}
