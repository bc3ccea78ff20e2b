// The device page of the configuration window: showing a device slot field by field, storing each
// edit back into it, which controls a device type shows, the Modbus register box, deleting a
// device, and the port pages' device details and time-outs.
#include "logger/editor/TConfig_Form.h"

#include "core/Win1252.h"
#include "logger/editor/TGenSettingsView.h"
#include "logger/editor/VkrChannelTree.h"
#include "logger/editor/VkrDeviceList.h"
#include "logger/editor/VkrModbusRegMap.h"
#include "logger/model/TVkrChSettings_Frame.h"
#include "logger/model/VkrDescHelpers.h"
#include "ui/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>

#include <charconv>

namespace {

// The page's rows: a control and, for all but the check boxes, its label.
enum TDevRow : int {
    // The enumerators index kDevRows, so a new row goes into both at the same position. They are
    // plain ints because the methods in the header take the row as an int.
    rowType,
    rowPortNo,
    rowPortType,
    rowInterpreter,
    rowBusID,
    rowReqCmd,
    rowDescStr,
    rowTermination,
    rowDataFrame,
    rowChecksum,
    rowSepCharTele,
    rowSepCharChks,
    rowStartCharChks,
    rowTimeout,
    rowDelay,
    rowAfterChks,
    rowInsideChks,
    rowAutoTele,
    // Stays last: it sizes kDevRows and ends the loops over the rows.
    rowCount,
};

// Both names are Qt object names on the device page, looked up at run time, so renaming a widget
// compiles and fails later. A null label marks a check box, which carries its own text.
struct TDevRowNames {
    const char *control;
    const char *label;
};

// Same order as TDevRow; entry n belongs to the enumerator with value n.
constexpr TDevRowNames kDevRows[rowCount] = {
    {"DevType_ComboBox", "DevType_Label"},
    {"ComPortNo_ComboBox", "ComPortNo_Label"},
    {"ComPortType_ComboBox", "ComPortType_Label"},
    {"InterpreterType_ComboBox", "InterpreterType_Label"},
    {"BusID_Edit", "BusID_Label"},
    {"ReqCmd_Edit", "ReqCmd_Label"},
    {"DescStr_Edit", "DescStr_Label"},
    {"DevTermination_ComboBox", "DevTermination_Label"},
    {"DevDataFrame_ComboBox", "DevDataFrame_Label"},
    {"DevChecksum_ComboBox", "DevChecksum_Label"},
    {"DevSepCharTele_Edit", "DevSepCharTele_Label"},
    {"DevSepCharChks_Edit", "DevSepCharChks_Label"},
    {"DevStartCharChks_Edit", "DevStartCharChks_Label"},
    {"DevTimeout_ComboBox", "DevTimeout_Label"},
    {"DevDelayAfterReceive_ComboBox", "DevDelayAfterReceive_Label"},
    {"DevSepCharChks_AfterChks_CheckBox", nullptr},
    {"DevSepCharChks_InsideChks_CheckBox", nullptr},
    {"DevAutoTele_CheckBox", nullptr},
};

// Controls whose change reruns the per-type visibility after storing.
constexpr TDevRow kRowsRerunningVisibility[] = {rowBusID, rowDescStr, rowSepCharTele, rowSepCharChks, rowTimeout,
                                                rowDelay};

// Types 3 to 18 count, except CommonSensor if its value lies in that range; CmdInt is named
// separately. A combo box without a choice gives -1, which the caller's cast turns into 255,
// outside 3 to 18.
bool IsTelegramOutput(uint8_t type)
{
    return type == enDevType_CmdInt || (type >= 3 && type <= 18 && type != enDevType_CommonSensor);
}

// A decimal byte; nothing for a number beyond a byte, so the old value stays rather than wraps.
std::optional<uint8_t> ByteOfText(const QString &sText)
{
    // A character beyond Latin-1 becomes '?', which the digit check below then rejects.
    const QByteArray digits = sText.trimmed().toLatin1();
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    // The parse must use up the whole text: "12" gives 12, while "12a", "-5" and an empty box
    // count as no number and give 0.
    const bool bNumber = ec == std::errc{} && end == digits.constData() + digits.size() && !digits.isEmpty();
    if (!bNumber)
        return uint8_t{0};
    // "300" ends here, so the caller leaves its field as it was.
    if (value > 255)
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

// No trimming here, unlike ByteOfText: a blank is a valid separator. The fallback serves an empty
// box, so the record still gets a separator.
uint8_t FirstCharOr(const QString &sText, char fallback)
{
    const QByteArray bytes = Win1252::fromUnicode(sText.left(1));
    return bytes.isEmpty() ? static_cast<uint8_t>(fallback) : static_cast<uint8_t>(bytes[0]);
}

// The way back from FirstCharOr: both use Windows-1252, so a byte above 127 shown in the box is
// stored as the same byte.
QString CharText(uint8_t c)
{
    return QString(Win1252::toUnicode(c));
}

}  // namespace

// iRow must lie in 0 to rowCount - 1. Callers use the result without a null check, so each control
// named in kDevRows has to exist on the page.
QWidget *TConfig_Form::DevControl(int iRow) const
{
    return Pages[enPageDevDesc]->findChild<QWidget *>(QLatin1StringView(kDevRows[iRow].control));
}

// Changes visibility and leaves the enabled state alone. A missing label is tolerated, a missing
// control is not.
void TConfig_Form::SetDevRowVisible(int iRow, bool bVisible)
{
    DevControl(iRow)->setVisible(bVisible);
    if (kDevRows[iRow].label)
        if (auto *label = Pages[enPageDevDesc]->findChild<QLabel *>(QLatin1StringView(kDevRows[iRow].label)))
            label->setVisible(bVisible);
}

// Shows or hides the whole set of rows at once, undoing any narrowing by device type. The register
// box ends up hidden either way, so ShowDeviceDescTypeMbusInfo has to run after this.
void TConfig_Form::EnableDevDescView(bool bEnable)
{
    for (int r = 0; r < rowCount; ++r)
        SetDevRowVisible(r, bEnable);
    Pages[enPageDevDesc]->setEnabled(bEnable);
    if (bEnable)
        EnableAllDescViewSettings();
    MODBUS_RTU_Info_RichEdit->hide();
}

void TConfig_Form::ShowDevDescDetails(const DeviceDesc_t *dev)
{
    if (!dev)
        return;
    // Filling the boxes emits their change signals. Without this flag the first one would send
    // DevDescControlChanged to store the half-filled page, overwriting fields of the record not
    // yet shown.
    State.bUpdateDevDescView = true;
    const auto combo = [this](int r, int index) { static_cast<QComboBox *>(DevControl(r))->setCurrentIndex(index); };
    const auto edit = [this](int r, const QString &text) { static_cast<QLineEdit *>(DevControl(r))->setText(text); };
    const auto check = [this](int r, bool on) { static_cast<QCheckBox *>(DevControl(r))->setChecked(on); };
    // The stored value is the list index. One beyond the list leaves the box without a choice, and
    // DevDescDetails2Record then leaves that field alone.
    combo(rowType, dev->uDevType);
    combo(rowPortNo, dev->uComPortNo);
    combo(rowPortType, dev->uComPortTyp);
    combo(rowInterpreter, dev->uInterpreterTyp);
    edit(rowBusID, QString::number(dev->uBusID));
    DevControl(rowBusID)->setToolTip(dev->uInterpreterTyp == enCI_VAREK ? tr("255 (Anforderungsbefehl ohne ID)")
                                                                         : QString());
    QString text, hint;
    GetDevReqCmd(*dev, text, hint);
    edit(rowReqCmd, text);
    DevControl(rowReqCmd)->setToolTip(hint);
    QString desc;
    GetDescStr(dev, desc, false);
    edit(rowDescStr, desc);
    combo(rowTermination, dev->uTerminationTyp);
    combo(rowDataFrame, dev->uDataFrame);
    combo(rowChecksum, dev->uChecksumTyp);
    edit(rowSepCharTele, CharText(dev->uSepCharTele));
    edit(rowSepCharChks, CharText(dev->uSepCharChecksum));
    edit(rowStartCharChks, QString::number(dev->uFirstCharChecksum));
    combo(rowTimeout, dev->uTimeout);
    combo(rowDelay, dev->uDelayAfterReceive);
    // Two flags share the byte: bit 0 is the box for after the checksum, bit 1 the one for inside
    // it. A stored 3 ticks both.
    check(rowAfterChks, dev->uSepCharChecksumAfterChecksum & 1);
    check(rowInsideChks, dev->uSepCharChecksumAfterChecksum & 2);
    check(rowAutoTele, dev->uAutoTeleOutput != 0);
    State.bUpdateDevDescView = false;
}

// Stores the whole page, not just the edited row, so the boxes must already show this device.
// Returns 0 after storing and -1 if there is no record or the page is being filled.
int TConfig_Form::DevDescDetails2Record(DeviceDesc_t *dev, int iSlot)
{
    if (!dev || State.bUpdateDevDescView)
        return -1;
    // A box without a choice (a value its list does not hold) keeps the stored value.
    const auto combo = [this](int r, uint8_t &field) {
        const int index = static_cast<QComboBox *>(DevControl(r))->currentIndex();
        if (index >= 0)
            field = static_cast<uint8_t>(index);
    };
    const auto text = [this](int r) { return static_cast<QLineEdit *>(DevControl(r))->text(); };
    const auto check = [this](int r) { return static_cast<QCheckBox *>(DevControl(r))->isChecked(); };
    combo(rowType, dev->uDevType);
    combo(rowPortNo, dev->uComPortNo);
    combo(rowPortType, dev->uComPortTyp);
    combo(rowInterpreter, dev->uInterpreterTyp);
    // An ID above 255 leaves the old one in place; an empty box stores 0.
    if (const std::optional<uint8_t> id = ByteOfText(text(rowBusID)))
        dev->uBusID = *id;
    QString hint;
    // The record already holds the new type and interpreter when the command text is handed over
    // with it.
    SetDevReqCmd(*dev, text(rowReqCmd), hint);
    DevControl(rowReqCmd)->setToolTip(hint);
    SetDescStr(*dev, text(rowDescStr));
    combo(rowTermination, dev->uTerminationTyp);
    combo(rowDataFrame, dev->uDataFrame);
    combo(rowChecksum, dev->uChecksumTyp);
    dev->uSepCharTele = FirstCharOr(text(rowSepCharTele), ';');
    dev->uSepCharChecksum = FirstCharOr(text(rowSepCharChks), '*');
    if (const std::optional<uint8_t> first = ByteOfText(text(rowStartCharChks)))
        dev->uFirstCharChecksum = *first;
    combo(rowTimeout, dev->uTimeout);
    combo(rowDelay, dev->uDelayAfterReceive);
    // Replaces the two low bits and keeps the rest: a stored 6 with "after" ticked and "inside"
    // clear becomes 4 | 1 = 5.
    dev->uSepCharChecksumAfterChecksum = static_cast<uint8_t>((dev->uSepCharChecksumAfterChecksum & ~3u)
                                                              | (check(rowAfterChks) ? 1u : 0u)
                                                              | (check(rowInsideChks) ? 2u : 0u));
    dev->uAutoTeleOutput = check(rowAutoTele) ? 1 : 0;
    // Runs after SetDescStr, because the tree text is read back from the record and not from the
    // edit box.
    SetDevDescStrChTreeView(iSlot);
    return 0;
}

// m_tree and m_items run in parallel: entry i of one describes item i of the other, and the loop
// stops at the shorter. Items whose text already matches are not touched.
void TConfig_Form::SetDevDescStrChTreeView(int iSlot)
{
    if (iSlot < 0 || iSlot >= MAX_NUM_DEVICES)
        return;
    QString desc;
    GetDescStr(&State.DeviceDescList_PC()[static_cast<std::size_t>(iSlot)], desc, false);
    for (std::size_t i = 0; i < m_tree.size() && i < m_items.size(); ++i)
        if (m_tree[i].role == TVkrTreeRole::Device && m_tree[i].iDevDescIndex == iSlot && m_tree[i].text != desc) {
            m_tree[i].text = desc;
            m_items[i]->setText(0, desc);
        }
}

// Works from the boxes instead of the record, so it can run before an edit is stored. It first
// enables everything on the page and then narrows by type.
void TConfig_Form::UpdateDevDescView()
{
    for (QWidget *w : Pages[enPageDevDesc]->findChildren<QWidget *>())
        w->setEnabled(true);
    const int type = static_cast<QComboBox *>(DevControl(rowType))->currentIndex();
    const auto hide = [this](std::initializer_list<int> rows) {
        for (int r : rows)
            SetDevRowVisible(r, false);
    };
    const auto show = [this](std::initializer_list<int> rows) {
        for (int r : rows)
            SetDevRowVisible(r, true);
    };
    const auto enable = [this](int r, bool bEnable) { DevControl(r)->setEnabled(bEnable); };
    SetDevRowVisible(rowType, false);
    hide({rowPortNo, rowPortType, rowInterpreter});
    if (type == enDevType_UNIVERSALLOGGER) {
        hide({rowReqCmd, rowTermination, rowDataFrame, rowChecksum, rowSepCharChks, rowStartCharChks, rowTimeout,
              rowDelay, rowSepCharTele, rowAutoTele, rowAfterChks});
    } else if (IsTelegramOutput(static_cast<uint8_t>(type))) {
        // The bus ID is open for editing if the interpreter box stands on Modbus RTU; the request
        // command is locked for these types in any case.
        enable(rowBusID, static_cast<QComboBox *>(DevControl(rowInterpreter))->currentIndex() == enCI_MODBUS_RTU);
        enable(rowReqCmd, false);
    } else if (type == enDevType_NONE) {
        // An empty slot keeps these rows in view but locked; the two checksum rows below are
        // hidden instead.
        for (int r : {rowBusID, rowReqCmd, rowTermination, rowDataFrame, rowSepCharTele, rowStartCharChks})
            enable(r, false);
        hide({rowChecksum, rowSepCharChks});
    } else if (type == enDevType_CommonSensor) {
        show({rowBusID, rowReqCmd, rowTermination, rowDataFrame, rowChecksum, rowSepCharTele, rowSepCharChks,
              rowStartCharChks, rowTimeout, rowDelay, rowAutoTele, rowAfterChks});
    }
    // Comes last so that the advanced mode brings back the rows hidden above, including the port
    // and interpreter rows.
    if (Advanced_CheckBox->isChecked())
        EnableDevDescView(true);
}

// Narrows the page further for Modbus RTU. It only hides rows, so it has to follow
// UpdateDevDescView, which shows most of them again for a CommonSensor.
void TConfig_Form::ShowDeviceDescTypeVisibility(const DeviceDesc_t *dev)
{
    if (!dev || Advanced_CheckBox->isChecked() || dev->uInterpreterTyp != enCI_MODBUS_RTU)
        return;
    if (dev->uDevType != enDevType_CommonSensor && dev->uDevType != enDevType_CmdInt)
        return;
    for (int r : {rowTermination, rowReqCmd, rowAutoTele, rowDataFrame, rowSepCharTele, rowSepCharChks, rowChecksum,
                  rowStartCharChks, rowAfterChks, rowInsideChks})
        SetDevRowVisible(r, false);
    // A CmdInt device loses the time-out row too, while a CommonSensor keeps it.
    if (dev->uDevType == enDevType_CmdInt)
        SetDevRowVisible(rowTimeout, false);
}

// Shows the register box for a Modbus RTU CommonSensor. For other devices it returns without
// hiding the box; that is done in EnableDevDescView.
void TConfig_Form::ShowDeviceDescTypeMbusInfo(int iSlot)
{
    if (iSlot < 0 || iSlot >= MAX_NUM_DEVICES)
        return;
    const DeviceDesc_t &dev = State.DeviceDescList_PC()[static_cast<std::size_t>(iSlot)];
    if (dev.uDevType != enDevType_CommonSensor || dev.uInterpreterTyp != enCI_MODBUS_RTU)
        return;
    MODBUS_RTU_Info_RichEdit->setPlainText(
        ModbusRegMapInfoLines(State.GeneralSettings_PC(), State.ChannelDescList_PC(), dev, iSlot, Language())
            .join(u'\n'));
    MODBUS_RTU_Info_RichEdit->show();
}

// The order matters: the boxes are filled first because UpdateDevDescView reads type and
// interpreter from them, then Modbus hides its rows, and the register box comes after the step
// that may hide it.
void TConfig_Form::ShowSelectedDevice()
{
    const int iDev = State.iDevDescInd;
    if (iDev < 0 || iDev >= MAX_NUM_DEVICES)
        return;
    const DeviceDesc_t *dev = &State.DeviceDescList_PC()[static_cast<std::size_t>(iDev)];
    ShowDevDescDetails(dev);
    UpdateDevDescView();
    ShowDeviceDescTypeVisibility(dev);
    ShowDeviceDescTypeMbusInfo(iDev);
    UpdateDifferenciesDevDescView();
}

// Handles an edit in any row. Signals raised while the page is being filled, or with no device
// selected, are dropped.
void TConfig_Form::DevDescControlChanged(int iRow)
{
    const int iDev = State.iDevDescInd;
    if (State.bUpdateDevDescView || iDev < 0 || iDev >= MAX_NUM_DEVICES)
        return;
    DeviceDesc_t *dev = &State.DeviceDescList_PC()[static_cast<std::size_t>(iDev)];
    UpdateDevDescView();
    DevDescDetails2Record(dev, iDev);
    UpdateDifferenciesDevDescView();
    // Runs after storing, since ShowDeviceDescTypeVisibility judges by the record, and after
    // UpdateDevDescView, which may have shown the rows it hides.
    for (TDevRow r : kRowsRerunningVisibility)
        if (r == iRow)
            ShowDeviceDescTypeVisibility(dev);
    UpdateDifferenciesTreeView();
}

// To be called once: the lambdas cannot be recognised as duplicates, so a second call would make
// each edit run its handler twice.
void TConfig_Form::ConnectDevDescPage()
{
    // The widget class picks the signal. Check boxes use clicked, which setChecked does not emit;
    // the other two signals also fire when code sets the value.
    for (int r = 0; r < rowCount; ++r) {
        QWidget *w = DevControl(r);
        if (auto *box = qobject_cast<QComboBox *>(w))
            connect(box, &QComboBox::currentIndexChanged, this, [this, r] { DevDescControlChanged(r); });
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            connect(edit, &QLineEdit::textChanged, this, [this, r] { DevDescControlChanged(r); });
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            connect(check, &QCheckBox::clicked, this, [this, r] { DevDescControlChanged(r); });
    }
    const GenSettingsControls &c = m_genView->Controls();
    connect(c.COM1.BR, &QComboBox::currentIndexChanged, this, [this] { AdjustTimeoutsOfPort(COM1); });
    connect(c.COM2.BR, &QComboBox::currentIndexChanged, this, [this] { AdjustTimeoutsOfPort(COM2); });
    // activated fires on a user's choice and not on setCurrentIndex, so ShowComDetails can fill
    // this box without writing the type back to the devices.
    connect(c.COM1.ComPortType, &QComboBox::activated, this, [this](int i) { SetPortTypeOfPort(COM1, i); });
    connect(c.COM2.ComPortType, &QComboBox::activated, this, [this](int i) { SetPortTypeOfPort(COM2, i); });
    for (uint8_t port : {COM1, COM2}) {
        const ComPageControls &pc = port == COM1 ? c.COM1 : c.COM2;
        // The delegate asks PortSupplyValid about a row when it needs the answer, so it follows
        // later changes to channels and devices.
        pc.SensorSupply->setItemDelegate(
            new TSupplyRowDelegate(pc.SensorSupply, [this, port](int row) { return PortSupplyValid(port, row); }));
        connect(pc.SensorSupply, &QComboBox::activated, this, [this, port] { PortSensorSupplySelect(port); });
        connect(pc.SensorSupply, &QComboBox::currentIndexChanged, this, [this, port] { PortSensorSupplyChange(port); });
        connect(pc.SensorSupplyDelay, &QComboBox::currentIndexChanged, this,
                [this, port] { PortSensorSupplyChange(port); });
    }
}

// The port's first channel stands for the whole port. Without a channel no supply is valid; a
// channel without a valid device index is checked with a null device.
bool TConfig_Form::PortSupplyValid(uint8_t port, int iRow) const
{
    const tChannelDescList &channels = State.Cfg_PC.channels;
    const tDeviceDescList &devices = State.Cfg_PC.devices;
    const int first = Get_First_Ch_Of_ComPort(&channels, &devices, port);
    if (first < 0)
        return false;
    const ChannelDesc_t &ch = channels[static_cast<std::size_t>(first)];
    const DeviceDesc_t *dev = ch.uDevDescIndex < MAX_NUM_DEVICES ? &devices[ch.uDevDescIndex] : nullptr;
    return IsSensSupplyValid(iRow, &ch, dev);
}

void TConfig_Form::PortSensorSupplySelect(uint8_t port)
{
    const ComPageControls &pc = port == COM1 ? m_genView->Controls().COM1 : m_genView->Controls().COM2;
    // A reference to the port's member, so the assignment below remembers the last valid choice
    // for the next call.
    int &last = port == COM1 ? m_iLast_COM1_SensorSupply_Index : m_iLast_COM2_SensorSupply_Index;
    if (PortSupplyValid(port, pc.SensorSupply->currentIndex()))
        last = pc.SensorSupply->currentIndex();
    else
        pc.SensorSupply->setCurrentIndex(last);
    PortSensorSupplyChange(port);
}

// Serves both the supply and the delay box and writes the pair to the port's channels. Nothing is
// stored while the view is being filled or if either box has no choice.
void TConfig_Form::PortSensorSupplyChange(uint8_t port)
{
    if (State.bUpdateGenSettingsView)
        return;
    const ComPageControls &pc = port == COM1 ? m_genView->Controls().COM1 : m_genView->Controls().COM2;
    const int supply = pc.SensorSupply->currentIndex();
    const int delay = pc.SensorSupplyDelay->currentIndex();
    if (supply < 0 || delay < 0)
        return;
    Set_SensorSupply_4_Channels_Of_ComPort(&State.ChannelDescList_PC(), &State.DeviceDescList_PC(), port,
                                           static_cast<uint8_t>(supply), static_cast<uint8_t>(delay));
    UpdateDifferenciesTreeView();
}

void TConfig_Form::AdjustTimeoutsOfPort(uint8_t port)
{
    // The general-settings view has stored the new baud rate before this runs.
    if (State.bUpdateGenSettingsView)
        return;
    // Only the given port is passed on, so a new baud rate on COM1 does not ask for an adjustment
    // on COM2.
    AdjustTimeoutsCOM(State.GeneralSettings_PC(), State.DeviceDescList_PC(), State.ChannelDescList_PC(), port);
    UpdateDifferenciesTreeView();
}

// The type belongs to the port, so each device in use there gets it; empty slots are skipped. A
// negative index is refused because the cast would store -1 as 255.
void TConfig_Form::SetPortTypeOfPort(uint8_t port, int iType)
{
    if (iType < 0)
        return;
    for (DeviceDesc_t &dev : State.DeviceDescList_PC())
        if (dev.uDevType != enDevType_NONE && dev.uComPortNo == port)
            dev.uComPortTyp = static_cast<uint8_t>(iType);
    UpdateDifferenciesTreeView();
}

// The first device in slot order that uses the port supplies the details. Returns 1 if one was
// found, else 0 with the boxes left as they were.
int TConfig_Form::ShowComDetails(uint8_t port)
{
    const tDeviceDescList &devices = State.DeviceDescList_PC();
    const ComPageControls &c = port == COM1 ? m_genView->Controls().COM1 : m_genView->Controls().COM2;
    for (const DeviceDesc_t &dev : devices) {
        if (dev.uDevType == enDevType_NONE || dev.uComPortNo != port)
            continue;
        c.DevType->setCurrentIndex(dev.uDevType);
        c.InterpreterType->setCurrentIndex(dev.uInterpreterTyp);
        c.ComPortType->setCurrentIndex(dev.uComPortTyp);
        return 1;
    }
    return 0;
}

int TConfig_Form::Show_COM1_Details()
{
    return ShowComDetails(COM1);
}

int TConfig_Form::Show_COM2_Details()
{
    return ShowComDetails(COM2);
}

void TConfig_Form::DelDev_ToolButtonClick()
{
    const int iDev = State.iDevDescInd;
    if (iDev < 0 || iDev >= MAX_NUM_DEVICES)
        return;
    DeleteDevice(State.DeviceDescList_PC(), State.ChannelDescList_PC(), iDev);
    // The channel selection is dropped before the display call, which also gets -1 for both
    // arguments, so no index from before the deletion is carried on.
    State.iChDescInd = -1;
    DisplayChannelConfiguration(-1, -1);
}

void TConfig_Form::Advanced_CheckBoxClick()
{
    const bool bAdvanced = Advanced_CheckBox->isChecked();
    // The frames get the new mode before the tree click handler runs below, so whatever it
    // refreshes already finds the flag set.
    for (TVkrChSettings_Frame *frame : {VkrChSet_MEAN_Frame, VkrChSet_MIN_Frame, VkrChSet_MAX_Frame})
        frame->bAdvancedSettings = bAdvanced;
    if (bAdvanced)
        EnableDevDescView(true);
    Channel_TreeViewClick();
}
