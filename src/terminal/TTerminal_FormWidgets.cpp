/*
 * Creates the controls of the terminal window and lays them out; what they do is left to the form.
 * BuildWidgets makes the controls of the main window first, then has the two Modbus pages built
 * and puts them into the tab control, and arranges everything in rows at the end. Each control is
 * kept in a member and carries that member's name as its object name. Qt's parent-child tree owns
 * the controls, so the members are plain pointers that are valid only as long as the window lives.
 * The pump timer gets its interval here but is not started.
 */
#include "terminal/TTerminal_FormWidgets.h"

#include "ui/TRadioGroup.h"

#include <QCoreApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Makes a label that belongs to its parent; the object name lets it be found by name in the widget
// tree.
QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Hands the widget back with its own type, so that creating, naming and storing it fit into one
// expression.
template <typename T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

}  // namespace

// Expects a window that has no layout yet, since Qt refuses a second one. A second call would
// create all controls again and leave the members pointing at the new set.
void TTerminal_FormWidgets::BuildWidgets(QDialog *window, int iPumpIntervalMs)
{
    Connection_Status_Label = label(QStringLiteral("Connection_Status_Label"), QString(), window);
    // The texts are looked up under "TTerminal_Form", the context that the form's own tr() calls
    // use, so one set of translations serves both.
    Disable_AutoInstValues_CheckBox = named(new QCheckBox(QCoreApplication::translate("TTerminal_Form", "automatische Telegrammabfrage"), window),
                                            QStringLiteral("Disable_AutoInstValues_CheckBox"));
    // Automatic polling starts out switched on. The firmware update and the protocol switch clear
    // this box and then call its handler themselves.
    Disable_AutoInstValues_CheckBox->setChecked(true);
    IO_Data_CheckBox = named(new QCheckBox(QCoreApplication::translate("TTerminal_Form", "E/A-Datenanzeige"), window), QStringLiteral("IO_Data_CheckBox"));
    ChangeBaudrate_TerminalView_Label = label(QStringLiteral("ChangeBaudrate_TerminalView_Label"),
                                              QCoreApplication::translate("TTerminal_Form", "Baudrate:"), window);
    ChangeBaudrate_TerminalView_ComboBox = named(new QComboBox(window), QStringLiteral("ChangeBaudrate_TerminalView_ComboBox"));
    Switch_Modbus_Varek_Button = named(new QPushButton(QStringLiteral("VAREK >> MODBUS-RTU"), window),
                                       QStringLiteral("Switch_Modbus_Varek_Button"));
    FW_Update_Button = named(new QPushButton(QCoreApplication::translate("TTerminal_Form", "Firmware Update"), window), QStringLiteral("FW_Update_Button"));

    InputOutput_Memo = named(new QPlainTextEdit(window), QStringLiteral("InputOutput_Memo"));
    InputOutput_Memo->setReadOnly(true);
    // Each line of the traffic stays on one line and is scrolled sideways, so columns remain
    // aligned under each other.
    InputOutput_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont memoFont(QStringLiteral("Lucida Console"));
    // If the named font is not installed, the hint makes Qt look for another fixed-width one. The
    // size is given in pixels, not in points.
    memoFont.setStyleHint(QFont::Monospace);
    memoFont.setPixelSize(17);
    InputOutput_Memo->setFont(memoFont);

    Cmd2Send_Label = label(QStringLiteral("Cmd2Send_Label"), QCoreApplication::translate("TTerminal_Form", "Befehl:"), window);
    Cmd2Send_Edit = named(new QLineEdit(window), QStringLiteral("Cmd2Send_Edit"));
    // The menu is only filled here. With the custom policy set below, the edit no longer opens its
    // standard menu but emits customContextMenuRequested, and the menu has to be shown in answer
    // to that signal.
    CmdLine_PopupMenu = named(new QMenu(window), QStringLiteral("CmdLine_PopupMenu"));
    Parse_Cmd_Str = CmdLine_PopupMenu->addAction(QCoreApplication::translate("TTerminal_Form", "Parse String (#xx)"));
    Parse_Cmd_Str->setObjectName(QStringLiteral("Parse_Cmd_Str"));
    Parse_Cmd_Str->setCheckable(true);
    // Parsing of #xx is on until the user unticks it.
    Parse_Cmd_Str->setChecked(true);
    Cmd2Send_Edit->setContextMenuPolicy(Qt::CustomContextMenu);
    Varek_request_Button = named(new QPushButton(QCoreApplication::translate("TTerminal_Form", "senden"), window), QStringLiteral("Varek_request_Button"));
    Erase_TerminalView_Button = named(new QPushButton(QCoreApplication::translate("TTerminal_Form", "Löschen"), window),
                                      QStringLiteral("Erase_TerminalView_Button"));
    // Label and box sit in a panel of their own, so one call shows or hides both. The panel has no
    // margins, which keeps it level with the rest of the command row, and while hidden it takes no
    // room there.
    Endekennung_Panel = named(new QWidget(window), QStringLiteral("Endekennung_Panel"));
    Endekennung_Label = label(QStringLiteral("Endekennung_Label"), QCoreApplication::translate("TTerminal_Form", "Endekennung:"), Endekennung_Panel);
    Endekennung_ComboBox = named(new QComboBox(Endekennung_Panel), QStringLiteral("Endekennung_ComboBox"));
    auto *endLayout = new QHBoxLayout(Endekennung_Panel);
    endLayout->setContentsMargins(0, 0, 0, 0);
    endLayout->addWidget(Endekennung_Label);
    endLayout->addWidget(Endekennung_ComboBox);
    Endekennung_Panel->hide();

    // The history lies over the command edit while it is shown, outside the layout.
    LastCmds_ComboBox = named(new QComboBox(window), QStringLiteral("LastCmds_ComboBox"));
    // Ten entries are visible at once; a longer history scrolls.
    LastCmds_ComboBox->setMaxVisibleItems(10);
    LastCmds_ComboBox->hide();

    Answer_Label = label(QStringLiteral("Answer_Label"), QCoreApplication::translate("TTerminal_Form", "Antwort:"), window);
    Answer_Edit = named(new QLineEdit(window), QStringLiteral("Answer_Edit"));
    Answer_Edit->setReadOnly(true);

    Modbus_PageControl = named(new QTabWidget(window), QStringLiteral("Modbus_PageControl"));
    // The pages are created without a parent; addTab gives them to the tab control, which then
    // owns them. The order of the addTab calls makes the predefined registers tab 0 and the manual
    // entry tab 1.
    predef_register_TabSheet = buildPredefPage();
    manual_register_TabSheet = buildManualPage();
    Modbus_PageControl->addTab(predef_register_TabSheet, QCoreApplication::translate("TTerminal_Form", "Vordefinierte Register"));
    Modbus_PageControl->addTab(manual_register_TabSheet, QCoreApplication::translate("TTerminal_Form", "Manuelle Eingabe"));

    Timer1 = named(new QTimer(window), QStringLiteral("Timer1"));
    // The caller chooses the interval; the form's constant for it is 50 ms.
    Timer1->setInterval(iPumpIntervalMs);

    // The row layouts are made without a parent and get one when they are added to the window's
    // layout below. The controls already belong to the window or the panel, so the rows only place
    // them.
    auto *top = new QHBoxLayout;
    // The status text gets the spare width, which pushes both buttons to the right edge.
    top->addWidget(Connection_Status_Label, 1);
    top->addWidget(Switch_Modbus_Varek_Button);
    top->addWidget(FW_Update_Button);
    auto *options = new QHBoxLayout;
    options->addWidget(Disable_AutoInstValues_CheckBox);
    options->addWidget(IO_Data_CheckBox);
    // The stretch separates the two check boxes on the left from the baud rate and the erase
    // button on the right.
    options->addStretch(1);
    options->addWidget(ChangeBaudrate_TerminalView_Label);
    options->addWidget(ChangeBaudrate_TerminalView_ComboBox);
    options->addWidget(Erase_TerminalView_Button);
    auto *cmdRow = new QHBoxLayout;
    cmdRow->addWidget(Cmd2Send_Label);
    cmdRow->addWidget(Cmd2Send_Edit, 1);
    cmdRow->addWidget(Endekennung_Panel);
    cmdRow->addWidget(Varek_request_Button);
    auto *answerRow = new QHBoxLayout;
    answerRow->addWidget(Answer_Label);
    answerRow->addWidget(Answer_Edit, 1);
    auto *layout = new QVBoxLayout(window);
    layout->addLayout(top);
    layout->addLayout(options);
    // The memo alone has a stretch factor, so extra height of the window goes to the traffic
    // display first.
    layout->addWidget(InputOutput_Memo, 1);
    layout->addLayout(cmdRow);
    layout->addLayout(answerRow);
    layout->addWidget(Modbus_PageControl);

}

// Builds the page where a register is chosen by name only. The page is returned without a parent,
// and the caller must place it in the tab control.
QWidget *TTerminal_FormWidgets::buildPredefPage()
{
    auto *page = named(new QWidget, QStringLiteral("predef_register_TabSheet"));
    Parameter_predef_Register_ComboBox = named(new QComboBox(page), QStringLiteral("Parameter_predef_Register_ComboBox"));
    // Editable, so a name can be typed as well as picked; registerComboBoxChange therefore passes
    // on the text besides the index.
    Parameter_predef_Register_ComboBox->setEditable(true);
    Data_predef_register_Label = label(QStringLiteral("Data_predef_register_Label"), QCoreApplication::translate("TTerminal_Form", "Daten:"), page);
    Data_predef_register_Edit = named(new QLineEdit(page), QStringLiteral("Data_predef_register_Edit"));
    // Matches the "Lesen" caption of the button: data can be entered only once writing is chosen.
    Data_predef_register_Edit->setEnabled(false);
    Modbus_predef_register_read_write_RadioGroup = named(new TRadioGroup(QString(), page),
                                                         QStringLiteral("Modbus_predef_register_read_write_RadioGroup"));
    // The order of the items must agree with kRegisterReadItem and kRegisterWriteItem, by which
    // the form sets and tests the choice.
    Modbus_predef_register_read_write_RadioGroup->SetItems({QCoreApplication::translate("TTerminal_Form", "Lesen"), QCoreApplication::translate("TTerminal_Form", "Schreiben")});
    predef_register_request_Button = named(new QPushButton(QCoreApplication::translate("TTerminal_Form", "Lesen"), page),
                                           QStringLiteral("predef_register_request_Button"));

    auto *layout = new QHBoxLayout(page);
    // The register names get about twice the spare width of the data field.
    layout->addWidget(Parameter_predef_Register_ComboBox, 2);
    layout->addWidget(Data_predef_register_Label);
    layout->addWidget(Data_predef_register_Edit, 1);
    layout->addWidget(Modbus_predef_register_read_write_RadioGroup);
    layout->addWidget(predef_register_request_Button);

    return page;
}

// Builds the page where slave address, register address, count and function are set one by one. As
// with the other page, the caller takes over the result.
QWidget *TTerminal_FormWidgets::buildManualPage()
{
    auto *page = named(new QWidget, QStringLiteral("manual_register_TabSheet"));
    // Makes an edit for whole numbers from 0 to the given maximum. The validator belongs to the
    // edit and goes with it. It checks typing only: setText passes it by, and an edit may be left
    // blank, so code that reads these fields needs a default.
    auto digits = [page](const QString &name, int maximum) {
        auto *edit = named(new QLineEdit(page), name);
        edit->setValidator(new QIntValidator(0, maximum, edit));
        return edit;
    };
    SlaveAddress_Label = label(QStringLiteral("SlaveAddress_Label"), QCoreApplication::translate("TTerminal_Form", "Slave Adresse:"), page);
    SlaveAddress_Edit = digits(QStringLiteral("SlaveAddress_Edit"), 255);
    RegisterAddress_Label = label(QStringLiteral("RegisterAddress_Label"), QCoreApplication::translate("TTerminal_Form", "Register Adresse:"), page);
    // 65535 is the largest 16-bit number, so an address typed here fits the uint16_t used for the
    // catalogue lookup.
    RegisterAddress_Edit = digits(QStringLiteral("RegisterAddress_Edit"), 65535);
    RegisterCount_Label = label(QStringLiteral("RegisterCount_Label"), QCoreApplication::translate("TTerminal_Form", "Anzahl Register:"), page);
    RegisterCount_Edit = digits(QStringLiteral("RegisterCount_Edit"), 255);
    FunctionCode_Label = label(QStringLiteral("FunctionCode_Label"), QCoreApplication::translate("TTerminal_Form", "Funktion:"), page);
    // The form uses the enFCT_CODE values as indexes into this box, so its entries must be added
    // in that order.
    FunctionCode_ComboBox = named(new QComboBox(page), QStringLiteral("FunctionCode_ComboBox"));
    Parameter_manual_Register_ComboBox = named(new QComboBox(page), QStringLiteral("Parameter_manual_Register_ComboBox"));
    ReadDevIdCode_ComboBox = named(new QComboBox(page), QStringLiteral("ReadDevIdCode_ComboBox"));
    // Shown only while device identification is the chosen function; FunctionCode_ComboBoxChange
    // swaps it with the register names.
    ReadDevIdCode_ComboBox->hide();
    Data_manual_register_Label = label(QStringLiteral("Data_manual_register_Label"), QCoreApplication::translate("TTerminal_Form", "Daten:"), page);
    Data_manual_register_Edit = named(new QLineEdit(page), QStringLiteral("Data_manual_register_Edit"));
    Modbus_manual_register_read_write_RadioGroup = named(new TRadioGroup(QString(), page),
                                                         QStringLiteral("Modbus_manual_register_read_write_RadioGroup"));
    // The same item order as on the other page, since one handler serves both radio groups.
    Modbus_manual_register_read_write_RadioGroup->SetItems({QCoreApplication::translate("TTerminal_Form", "Lesen"), QCoreApplication::translate("TTerminal_Form", "Schreiben")});
    manual_register_request_Button = named(new QPushButton(QCoreApplication::translate("TTerminal_Form", "Lesen"), page),
                                           QStringLiteral("manual_register_request_Button"));

    // Three short rows, so that every caption and the function's full name fit the terminal's
    // minimum width; the address edits are wide enough for their largest number.
    for (auto [edit, widest] : {std::pair<QLineEdit *, const char *>{SlaveAddress_Edit, "255"},
                                {RegisterAddress_Edit, "65535"},
                                {RegisterCount_Edit, "255"}})
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1String(widest)) + 20);
    // The box follows its longest entry even when entries are added after the first showing, which
    // Qt's default policy would not do.
    FunctionCode_ComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *addresses = new QHBoxLayout;
    // Labels and edits are different types, so the casts give the list the one common type it
    // needs.
    for (QWidget *w : {static_cast<QWidget *>(SlaveAddress_Label), static_cast<QWidget *>(SlaveAddress_Edit),
                       static_cast<QWidget *>(RegisterAddress_Label), static_cast<QWidget *>(RegisterAddress_Edit),
                       static_cast<QWidget *>(RegisterCount_Label), static_cast<QWidget *>(RegisterCount_Edit)})
        addresses->addWidget(w);
    addresses->addStretch(1);
    auto *function = new QHBoxLayout;
    function->addWidget(FunctionCode_Label);
    function->addWidget(FunctionCode_ComboBox);
    function->addStretch(1);
    auto *data = new QHBoxLayout;
    // Both boxes have the same stretch and only one is visible at a time. A hidden widget takes no
    // room, so they appear to share one place in the row.
    data->addWidget(Parameter_manual_Register_ComboBox, 2);
    data->addWidget(ReadDevIdCode_ComboBox, 2);
    data->addWidget(Data_manual_register_Label);
    data->addWidget(Data_manual_register_Edit, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(addresses);
    left->addLayout(function);
    left->addLayout(data);
    // The three rows form the left column and take the spare width; the read/write choice and the
    // button stand beside them, not in any one row.
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(Modbus_manual_register_read_write_RadioGroup);
    layout->addWidget(manual_register_request_Button);

    return page;
}
