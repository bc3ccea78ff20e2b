// The calibration tab: the gains and offsets of the ten analog paths in the grid, reading them all,
// writing defaults, and the two buttons per row in the grid that set the row's defaults or run its
// two-point calibration; the password field unlocks every writing button.
#include "logger/editor/TConfig_Form.h"

#include "devicefiles/GridCells.h"
#include "logger/transfer/TVkrJobEngine.h"
#include "logger/transfer/VkrCalibrationCmds.h"
#include "ui/TMyButton.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int kDefaultColumn = 3;
constexpr int kCalibrationColumn = 4;

}  // namespace

// The order matters: the grid buttons need Cal_Buttons filled before ManageButtons can place them,
// and the connections need the controls and the engine to exist. The last call sets the starting
// state of the writing buttons, because no textChanged signal has arrived yet to do it.
void TConfig_Form::SetUpCalibrationControls()
{
    BuildCalibrationControls();
    CreateCalButtons();
    ManageButtons();
    ConnectCalibrationControls();
    EnableDisableWriteCalDataButtons();
}

void TConfig_Form::BuildCalibrationControls()
{
    // The tool bar and the log go on whatever page holds the grid. If that page has no box layout,
    // both are still its children but get no place in a layout.
    QWidget *page = AnalogIn_GainOffset_StringGrid->parentWidget();
    auto *bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("Calibration_ToolBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    ReadAnalogIn_Button = new QPushButton(tr("Werte lesen"), bar);
    ReadAnalogIn_Button->setObjectName(QStringLiteral("ReadAnalogIn_Button"));
    SetDefAnalogIn_Button = new QPushButton(tr("Defaultwerte setzen"), bar);
    SetDefAnalogIn_Button->setObjectName(QStringLiteral("SetDefAnalogIn_Button"));
    Password_MaskEdit = new QLineEdit(bar);
    Password_MaskEdit->setObjectName(QStringLiteral("Password_MaskEdit"));
    Password_MaskEdit->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "#".
    Password_MaskEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 35"));
    Password_MaskEdit->setMaximumWidth(200);
    auto *passwordLabel = new QLabel(tr("Passwort:"), bar);
    passwordLabel->setBuddy(Password_MaskEdit);
    row->addWidget(ReadAnalogIn_Button);
    row->addWidget(SetDefAnalogIn_Button);
    row->addStretch();
    row->addWidget(passwordLabel);
    row->addWidget(Password_MaskEdit);

    CalLog_Memo = new QPlainTextEdit(page);
    CalLog_Memo->setObjectName(QStringLiteral("CalLog_Memo"));
    CalLog_Memo->setReadOnly(true);
    if (auto *layout = qobject_cast<QBoxLayout *>(page->layout())) {
        // Index 0 puts the bar above everything the page already shows, while the log is appended
        // below it.
        layout->insertWidget(0, bar);
        layout->addWidget(CalLog_Memo);
    }
}

// Fills each empty slot of Cal_Buttons. A slot that already has a button keeps it and is only
// hidden, until ManageButtons shows it again.
void TConfig_Form::CreateCalButtons()
{
    for (int k = 0; k < VKR_CAL_BUTTONS; ++k) {
        if (Cal_Buttons[size_t(k)]) {
            Cal_Buttons[size_t(k)]->hide();
            continue;
        }
        // Created without a parent; the grid takes ownership when ManageButtons sets it as a cell
        // widget.
        auto *button = new TMyButton(IsCalDefaultButton(k) ? QStringLiteral("set default") : QStringLiteral("calibration"));
        button->setObjectName(QStringLiteral("Cal_Button%1").arg(k));
        // The index is kept as text on the button itself, and the click handler parses it back, so
        // changing sFctName changes which path a click serves.
        button->sFctName = QString::number(k);
        connect(button, &QPushButton::clicked, this, [this, button] { CalButtonClick(button->sFctName.toInt()); });
        Cal_Buttons[size_t(k)] = button;
    }
}

void TConfig_Form::ManageButtons()
{
    // The grid owns its cell widgets and keeps them in their cells as it scrolls and resizes.
    QTableWidget *grid = AnalogIn_GainOffset_StringGrid;
    const QFontMetrics metrics = fontMetrics();
    // Widths are measured in the window's font, with 16 pixels to spare, so the captions still fit
    // when the font is larger.
    grid->setColumnWidth(kDefaultColumn, metrics.horizontalAdvance(QStringLiteral("  set default  ")) + 16);
    grid->setColumnWidth(kCalibrationColumn, metrics.horizontalAdvance(QStringLiteral("  calibration  ")) + 16);
    grid->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("Analog In 1 (buffer off)")) + 16);
    for (int k = 0; k < VKR_CAL_BUTTONS; ++k) {
        const int column = IsCalDefaultButton(k) ? kDefaultColumn : kCalibrationColumn;
        // By the numbering in the header, k = 7 is odd and goes to row 7 / 2 + 1 = 4, column 4,
        // while k = 6 goes to the same row in column 3.
        grid->setCellWidget(CalButtonRow(k), column, Cal_Buttons[size_t(k)]);
        Cal_Buttons[size_t(k)]->show();
    }
}

// Both directions of the tab's traffic are wired here: the buttons start jobs by their codes, and
// the engine answers with cell texts, log lines, the locking of buttons and the end of the job.
void TConfig_Form::ConnectCalibrationControls()
{
    TVkrJobEngine *engine = m_engine.get();
    ConnectJobStarter(ReadAnalogIn_Button, VKR_JOB_READ_CAL);
    ConnectJobStarter(SetDefAnalogIn_Button, VKR_JOB_WRITE_CAL_DEFAULTS);
    connect(Password_MaskEdit, &QLineEdit::textChanged, this, &TConfig_Form::Password_MaskEditChange);
    connect(engine, &TVkrJobEngine::calCellChanged, this, &TConfig_Form::ShowCalCell);
    connect(engine, &TVkrJobEngine::calLogAdded, this, [this](const QStringList &lines) {
        for (const QString &line : lines)
            CalLog_Memo->appendPlainText(line);
    });
    connect(engine, &TVkrJobEngine::calButtonsDisabled, this, &TConfig_Form::DisableCalButtons);
    // However a calibration job ends (done, read back, given up, cut off by a disconnect), the
    // buttons are left as the password allows, never all enabled.
    connect(engine, &TVkrJobEngine::jobEnded, this, [this](int32_t jobCode) {
        if (jobCode == VKR_JOB_READ_CAL || jobCode == VKR_JOB_WRITE_CAL_DEFAULTS || jobCode == VKR_JOB_CALIBRATION)
            EnableDisableWriteCalDataButtons();
    });
}

void TConfig_Form::ShowCalCell(int row, int column, const QString &text)
{
    GridCells::SetText(AnalogIn_GainOffset_StringGrid, row, column, text);
}

// Only hands the index to the engine; anything the grid or the log shows of it comes back through
// the signals connected above.
void TConfig_Form::CalButtonClick(int k)
{
    m_engine->CalButtonClick(k);
}

void TConfig_Form::EnableCalButtons()
{
    for (TMyButton *button : Cal_Buttons)
        button->setEnabled(true);
}

// Leaves button k as the only one enabled in the grid; a k outside the index range disables them
// all. SetDefAnalogIn_Button is not touched.
void TConfig_Form::DisableCalButtons(int k)
{
    for (int i = 0; i < VKR_CAL_BUTTONS; ++i)
        Cal_Buttons[size_t(i)]->setEnabled(i == k);
}

// Compares the whole text exactly, case included, and sets both the button for all defaults and
// the grid buttons. ReadAnalogIn_Button is left alone, since reading does not depend on the
// password.
void TConfig_Form::EnableDisableWriteCalDataButtons()
{
    const bool unlocked = Password_MaskEdit->text() == m_engine->AccessCodes().sCalPassword;
    SetDefAnalogIn_Button->setEnabled(unlocked);
    if (unlocked) {
        EnableCalButtons();
        return;
    }
    for (TMyButton *button : Cal_Buttons)
        button->setEnabled(false);
}

// Runs at each edit of the field, so removing one character of a matching password locks the
// buttons again.
void TConfig_Form::Password_MaskEditChange()
{
    EnableDisableWriteCalDataButtons();
}
