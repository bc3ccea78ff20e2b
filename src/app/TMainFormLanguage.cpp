// The main window's part of the language switch: loading the module and re-initialising.
#include "app/TDeviceSearch.h"
#include "app/TMainForm.h"
#include "app/TResultsGrid.h"
#include "ui/Language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {
// Beside a program folder given by a test, the modules carry the program's own name.
const QString kProgramName = QStringLiteral("VarekDeviceUtility");
}  // namespace

QString TMainForm::ProgramFile() const
{
    const QString running = QCoreApplication::applicationFilePath();
    if (QFileInfo(running).absolutePath() + QLatin1Char('/') == sExecPath)
        return running;
    return sExecPath + kProgramName;
}

void TMainForm::SwitchLanguage(const QString &name)
{
    DeviceChange_Timer->stop();
    FHooked = false;
    SearchTimer->stop();
    if (LoadNewResourceModule(ProgramFile(), name)) {
        ReinitializeForms();
        // What the window's description set at its creation and the re-read would set again.
        StartID_Edit->setText(QStringLiteral("1"));
        EndID_Edit->setText(QStringLiteral("1"));
        RadioButton_COM->setChecked(true);
    }
    StartupInit();
    DeviceSearch->Grid().SetButtonsEnabled(false);
    DeviceSearch->Grid().ManageButtons();
}

void TMainForm::RetranslateUi()
{
    RetranslateFormTexts(this);
    // Built at run time, so rebuilt here; the parity names follow with the framing lists.
    Search_BitBtn->setText(tr("Hier klicken um angeschlossene Geräte zu suchen"));
    Suchen_ToolButton->setToolTip(Search_BitBtn->text());
}

void TMainForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QMainWindow::changeEvent(event);
}
