/*
 * Keeps the general-settings, port and Ethernet pages in step with the settings record in m_state.
 * ShowGeneralSettings fills the controls from a record while bUpdateGenSettingsView is set; a
 * user's edit ends in StoreAndMark, which writes all the controls back into the PC record and
 * emits generalSettingsStored. Controls that need a check first pass through a handler of their
 * own. The time slices live as texts in the grid's cells, are changed through small dialogs and
 * are turned back into record values at the store. An event filter sizes that grid and serves the
 * two synchronisation-channel edits.
 */
#include "logger/editor/TGenSettingsView.h"

#include "logger/editor/GenSettingsRules.h"
#include "logger/editor/TSelDateSyncForm.h"
#include "logger/editor/TSelTimeSyncForm.h"
#include "logger/editor/TSelectTimeSliceDispLcd_Form.h"
#include "logger/editor/TSelectTimeSliceOutput_Form.h"
#include "logger/editor/TSelectTime_Form.h"
#include "logger/editor/TTimeSliceDelegate.h"
#include "logger/editor/TmmCFG_Form.h"
#include "logger/model/ChannelEditorKit.h"
#include "logger/model/VkrTimeInputHelpers.h"
#include "ui/Language.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>

namespace {

const QString kCaption = QStringLiteral("Varek Device Utility");

// An index outside the list shows as no selection. StoreIndex leaves the field alone in that case,
// so a value the list does not know survives: 12 in a box of 8 rows shows empty and is still 12
// after the next store.
void ShowIndex(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

template <typename T>
void StoreIndex(const QComboBox *combo, T &field)
{
    if (combo->currentIndex() >= 0)
        field = static_cast<T>(combo->currentIndex());
}

// The scale byte carries the scale and, in LCD_VISIBLE_BIT, the display flag; lcd is null for the
// values that have no such box. The text comes from the record, so a refusal mark left by earlier
// typing is cleared.
void ShowScaled(QLineEdit *edit, QCheckBox *lcd, int32_t value, uint8_t scaleByte)
{
    edit->setText(ScaledRealText(value, scaleByte));
    MarkRefused(edit, false);
    if (lcd)
        lcd->setChecked((scaleByte & LCD_VISIBLE_BIT) != 0);
}

// A text that is no number or too large for the field is refused: the edit is marked and the
// record keeps its value, rather than the low 32 bits of a product landing in it.
void StoreScaled(QLineEdit *edit, const QCheckBox *lcd, int32_t &value, uint8_t &scaleByte)
{
    const ScaledRealStore r = StoreScaledReal(edit->text(), lcd && lcd->isChecked(), value, scaleByte);
    MarkRefused(edit, r != ScaledRealStore::Stored);
}

void ShowIp(QLineEdit *edit, uint32_t value)
{
    edit->setText(IP_Val_2_Str(value));
    MarkRefused(edit, false);
}

// A half-typed address is refused the same way and the record keeps the last valid one.
void StoreIp(QLineEdit *edit, uint32_t &field)
{
    bool ok = false;
    const uint32_t v = Str_2_IP_Val(edit->text(), &ok);
    if (ok)
        field = v;
    MarkRefused(edit, !ok);
}

// With DHCP the board takes its addresses itself; the manual ones are off.
void EnableManualAddresses(const QCheckBox *dhcp, std::initializer_list<QWidget *> manual)
{
    for (QWidget *w : manual)
        w->setEnabled(!dhcp->isChecked());
}

}  // namespace

// m_pages reads m_c, and members are initialised in the order the class declares them, so m_c has
// to be declared before m_pages. The dialogs are made once here and reused for each opening.
TGenSettingsView::TGenSettingsView(TConfigState &state, QWidget *pageParent)
    : m_state(state),
      m_c(BuildGenSettingsPages(pageParent)),
      m_pages{m_c.GeneralPage, m_c.Com1Page, m_c.Com2Page, m_c.UsbPage, m_c.EthernetPage},
      m_selTimeSync(std::make_unique<TSelTimeSyncForm>()),
      m_selDateSync(std::make_unique<TSelDateSyncForm>()),
      m_selectTime(std::make_unique<TSelectTime_Form>()),
      m_selectOutput(std::make_unique<TSelectTimeSliceOutput_Form>()),
      m_selectDispLcd(std::make_unique<TSelectTimeSliceDispLcd_Form>()),
      m_mmCfg(std::make_unique<TmmCFG_Form>())
{
    auto *cells = new TTimeSliceDelegate(&m_state.bTSlices, m_c.GenSett_TimeSlices_StringGrid);
    cells->SetSizeFont(m_c.Station_Name_Label->font());
    m_c.GenSett_TimeSlices_StringGrid->setItemDelegate(cells);
    // This also gives the grid its columns. SizeTimeSliceGrid divides by the column count, so it
    // has to come before ConnectHandlers installs the event filter that calls it.
    SetTimeSlicesStrGridStrings();
    ConnectHandlers();
}

// A page inside a tab widget or scroll area is freed by that owner; if the owner went first, the
// QPointer already reads null. Only a page without a parent is deleted here, so none is freed
// twice.
TGenSettingsView::~TGenSettingsView()
{
    // Pages no window took are ours to free.
    for (const QPointer<QWidget> &page : m_pages)
        if (page && !page->parent())
            delete page.data();
}

// Plain fields go straight to StoreAndMark; those that must check or adjust something first have a
// handler that ends there. textChanged, currentIndexChanged and toggled also fire when code sets a
// value, which is why bUpdateGenSettingsView is needed.
void TGenSettingsView::ConnectHandlers()
{
    for (QLineEdit *e : {m_c.Station_Name_Edit, m_c.StationHeight_Edit, m_c.Const2_Edit, m_c.Const3_Edit,
                         m_c.Var1_Edit, m_c.Var2_Edit, m_c.Var3_Edit, m_c.ArchID_Name_Edit, m_c.Cfg_GUID_Edit,
                         m_c.DateFormat_Edit, m_c.TimeFormat_Edit, m_c.DateSyncChInd_Edit, m_c.TimeSyncChInd_Edit,
                         m_c.IP_address_Edit, m_c.IP_subnetmask_Edit, m_c.IP_gateway_Edit, m_c.WL_IP_address_Edit,
                         m_c.WL_IP_subnetmask_Edit, m_c.WL_IP_gateway_Edit, m_c.WL_SSID_Edit, m_c.WL_PSK_Edit,
                         m_c.IP_address_NTP_Edit})
        connect(e, &QLineEdit::textChanged, this, &TGenSettingsView::StoreAndMark);
    connect(m_c.Cfg_AB_No_Edit, &QLineEdit::textChanged, this, &TGenSettingsView::Cfg_AB_No_EditChange);
    for (QComboBox *c : {m_c.DisplayOff_ComboBox, m_c.COM1.BR, m_c.COM1.Framing, m_c.COM2.BR, m_c.COM2.Framing,
                         m_c.COM_USB_BR_ComboBox, m_c.COM_USB_Framing_ComboBox})
        connect(c, &QComboBox::currentIndexChanged, this, &TGenSettingsView::StoreAndMark);
    for (QCheckBox *c : {m_c.StationHeight_LCD_CheckBox, m_c.Const2_LCD_CheckBox, m_c.Const3_LCD_CheckBox,
                         m_c.SensSupply_COM2_CheckBox, m_c.LINUX_Board_NTP_CheckBox})
        connect(c, &QCheckBox::toggled, this, &TGenSettingsView::StoreAndMark);
    connect(m_c.PowerDown_CheckBox, &QCheckBox::toggled, this, &TGenSettingsView::PowerDown_CheckBoxClick);
    connect(m_c.LINUX_Board_available_CheckBox, &QCheckBox::toggled, this,
            &TGenSettingsView::LINUX_Board_available_CheckBoxClick);
    connect(m_c.LINUX_Use_DHCP_CheckBox, &QCheckBox::toggled, this, &TGenSettingsView::LINUX_Use_DHCP_CheckBoxClick);
    connect(m_c.LINUX_WLAN_Use_DHCP_CheckBox, &QCheckBox::toggled, this,
            &TGenSettingsView::LINUX_WLAN_Use_DHCP_CheckBoxClick);
    connect(m_c.mmCFG_Button, &QPushButton::clicked, this, &TGenSettingsView::mmCFG_ButtonClick);
    // The signal gives row before column, the handler takes column before row, so the lambda swaps
    // them.
    connect(m_c.GenSett_TimeSlices_StringGrid, &QTableWidget::cellClicked, this,
            [this](int row, int col) { GenSett_TimeSlices_StringGridSelectCell(col, row); });
    // The columns follow the grid's width whenever its page lays it out.
    m_c.GenSett_TimeSlices_StringGrid->installEventFilter(this);
    m_c.TimeSyncChInd_Edit->installEventFilter(this);
    m_c.DateSyncChInd_Edit->installEventFilter(this);
}

// ---- Show and store ----

void TGenSettingsView::ShowGeneralSettings(const tVKR_GeneralSettings &gs)
{
    // While this is set, change signals from the controls store nothing. Without it the first
    // setter would write the whole page, with old values still in the other controls, into the PC
    // record, which may be the very gs being shown.
    m_state.bUpdateGenSettingsView = true;
    const GenSettingsControls &c = m_c;
    ShowIndex(c.COM_USB_BR_ComboBox, gs.iUSB_Baudrate_Index);
    ShowIndex(c.COM_USB_Framing_ComboBox, gs.iUSB_Framing_Index);
    ShowIndex(c.COM1.BR, gs.iCOM1_Baudrate_Index);
    ShowIndex(c.COM1.Framing, gs.iCOM1_Framing_Index);
    ShowIndex(c.COM2.BR, gs.iCOM2_Baudrate_Index);
    ShowIndex(c.COM2.Framing, gs.iCOM2_Framing_Index);
    ShowIp(c.IP_address_Edit, gs.uIP_Address);
    ShowIp(c.IP_subnetmask_Edit, gs.uIP_Subnetmask);
    ShowIp(c.IP_gateway_Edit, gs.uIP_Gateway);
    ShowIp(c.WL_IP_address_Edit, gs.uWL_IP_Address);
    ShowIp(c.WL_IP_subnetmask_Edit, gs.uWL_IP_Subnetmask);
    ShowIp(c.WL_IP_gateway_Edit, gs.uWL_IP_Gateway);
    c.ArchID_Name_Edit->setText(QString::number(gs.uArchID));
    c.Cfg_AB_No_Edit->setText(QString::number(gs.uAB_no));
    c.Station_Name_Edit->setText(FixedFieldText(gs.uStationName));
    c.PowerDown_CheckBox->setChecked(gs.bPowerSaveMode);
    c.SensSupply_COM2_CheckBox->setChecked(gs.uSensorSupply != 0);
    c.LINUX_Board_available_CheckBox->setChecked(gs.bLINUX_Board_Available);
    c.LINUX_Use_DHCP_CheckBox->setChecked(gs.bLINUX_Use_DHCP);
    c.LINUX_WLAN_Use_DHCP_CheckBox->setChecked(gs.bLINUX_WLAN_Use_DHCP);
    // toggled is silent when a box already has the value set, so the address fields are switched
    // explicitly here. The store at the end of both handlers does nothing while the flag is set.
    LINUX_Use_DHCP_CheckBoxClick();
    LINUX_WLAN_Use_DHCP_CheckBoxClick();
    c.LINUX_Board_NTP_CheckBox->setChecked(gs.bLINUX_Use_NTP);
    c.IP_address_NTP_Edit->setText(FixedFieldText(gs.uNTP_IP_Addr));
    c.WL_SSID_Edit->setText(FixedFieldText(gs.uWLAN_SSID));
    c.WL_PSK_Edit->setText(FixedFieldText(gs.uWLAN_PSK));
    ShowIndex(c.DisplayOff_ComboBox, gs.uDisplayOff);
    c.Cfg_GUID_Edit->setText(FixedFieldText(gs.uStrGUID));
    c.TimeFormat_Edit->setText(FixedFieldText(gs.uStrTimeFormat, _VKR_TIME_FORMAT_LEN_));
    c.DateFormat_Edit->setText(FixedFieldText(gs.uStrDateFormat, _VKR_DATE_FORMAT_LEN_));
    c.TimeSyncChInd_Edit->setText(QString::number(gs.uSyncTimeChInd));
    c.DateSyncChInd_Edit->setText(QString::number(gs.uSyncDateChInd));
    ShowScaled(c.StationHeight_Edit, c.StationHeight_LCD_CheckBox, gs.sStationHeight, gs.uGainStatHeight_Lcd_Scale);
    ShowScaled(c.Const2_Edit, c.Const2_LCD_CheckBox, gs.sConst2, gs.uGainConst2_Lcd_Scale);
    ShowScaled(c.Const3_Edit, c.Const3_LCD_CheckBox, gs.sConst3, gs.uGainConst3_Lcd_Scale);
    ShowScaled(c.Var1_Edit, nullptr, gs.sVar1, gs.uGainVar1_Lcd_Scale);
    ShowScaled(c.Var2_Edit, nullptr, gs.sVar2, gs.uGainVar2_Lcd_Scale);
    ShowScaled(c.Var3_Edit, nullptr, gs.sVar3, gs.uGainVar3_Lcd_Scale);
    ShowTimeSlices(gs);
    Set_ArchID_DateTime(gs.uArchID);
    m_state.bUpdateGenSettingsView = false;
}

void TGenSettingsView::StoreGeneralSettings()
{
    GeneralSettingsDetails2Record(m_state.GeneralSettings_PC());
}

// Writes the controls into gs. Refused addresses and numbers, and combos without a selection,
// leave their field as it was; uPara_mm_CFG is not touched here at all. The result is 0 whether or
// not the flag stopped the store, so it does not tell the two apart.
int TGenSettingsView::GeneralSettingsDetails2Record(tVKR_GeneralSettings &gs)
{
    if (m_state.bUpdateGenSettingsView)
        return 0;
    const GenSettingsControls &c = m_c;
    StoreIndex(c.COM_USB_BR_ComboBox, gs.iUSB_Baudrate_Index);
    StoreIndex(c.COM_USB_Framing_ComboBox, gs.iUSB_Framing_Index);
    StoreIndex(c.COM1.BR, gs.iCOM1_Baudrate_Index);
    StoreIndex(c.COM1.Framing, gs.iCOM1_Framing_Index);
    StoreIndex(c.COM2.BR, gs.iCOM2_Baudrate_Index);
    StoreIndex(c.COM2.Framing, gs.iCOM2_Framing_Index);
    StoreIp(c.IP_address_Edit, gs.uIP_Address);
    StoreIp(c.IP_subnetmask_Edit, gs.uIP_Subnetmask);
    StoreIp(c.IP_gateway_Edit, gs.uIP_Gateway);
    StoreIp(c.WL_IP_address_Edit, gs.uWL_IP_Address);
    StoreIp(c.WL_IP_subnetmask_Edit, gs.uWL_IP_Subnetmask);
    StoreIp(c.WL_IP_gateway_Edit, gs.uWL_IP_Gateway);
    gs.uArchID = ArchIdOf(c.ArchID_Name_Edit->text());
    gs.uAB_no = AbNoOf(c.Cfg_AB_No_Edit->text());
    SetFixedFieldText(gs.uStationName, c.Station_Name_Edit->text(), ' ');
    gs.bPowerSaveMode = c.PowerDown_CheckBox->isChecked();
    gs.uSensorSupply = SensorSupplyCOM2Of(c.SensSupply_COM2_CheckBox->isChecked(), gs.uSensorSupply);
    gs.bLINUX_Board_Available = c.LINUX_Board_available_CheckBox->isChecked();
    gs.bLINUX_Use_DHCP = c.LINUX_Use_DHCP_CheckBox->isChecked();
    gs.bLINUX_WLAN_Use_DHCP = c.LINUX_WLAN_Use_DHCP_CheckBox->isChecked();
    gs.bLINUX_Use_NTP = c.LINUX_Board_NTP_CheckBox->isChecked();
    SetFixedFieldText(gs.uNTP_IP_Addr, c.IP_address_NTP_Edit->text(), 0);
    SetFixedFieldText(gs.uWLAN_SSID, c.WL_SSID_Edit->text(), 0);
    SetFixedFieldText(gs.uWLAN_PSK, c.WL_PSK_Edit->text(), 0);
    StoreIndex(c.DisplayOff_ComboBox, gs.uDisplayOff);
    SetFixedFieldText(gs.uStrGUID, c.Cfg_GUID_Edit->text(), 0);
    SetFixedFieldText(gs.uStrTimeFormat, c.TimeFormat_Edit->text(), 0, _VKR_TIME_FORMAT_LEN_);
    SetFixedFieldText(gs.uStrDateFormat, c.DateFormat_Edit->text(), 0, _VKR_DATE_FORMAT_LEN_);
    gs.uSyncTimeChInd = SyncChIndexOf(c.TimeSyncChInd_Edit->text());
    gs.uSyncDateChInd = SyncChIndexOf(c.DateSyncChInd_Edit->text());
    StoreScaled(c.StationHeight_Edit, c.StationHeight_LCD_CheckBox, gs.sStationHeight, gs.uGainStatHeight_Lcd_Scale);
    StoreScaled(c.Const2_Edit, c.Const2_LCD_CheckBox, gs.sConst2, gs.uGainConst2_Lcd_Scale);
    StoreScaled(c.Const3_Edit, c.Const3_LCD_CheckBox, gs.sConst3, gs.uGainConst3_Lcd_Scale);
    StoreScaled(c.Var1_Edit, nullptr, gs.sVar1, gs.uGainVar1_Lcd_Scale);
    StoreScaled(c.Var2_Edit, nullptr, gs.sVar2, gs.uGainVar2_Lcd_Scale);
    StoreScaled(c.Var3_Edit, nullptr, gs.sVar3, gs.uGainVar3_Lcd_Scale);
    StoreTimeSlices(gs);
    return 0;
}

// Filling the controls is no edit: it neither stores nor marks.
void TGenSettingsView::StoreAndMark()
{
    if (m_state.bUpdateGenSettingsView)
        return;
    // The record is written before the signal goes out, so a directly connected slot reads the new
    // values.
    StoreGeneralSettings();
    emit generalSettingsStored();
}

// ---- Time slices ----

void TGenSettingsView::SetTimeSlicesStrGridStrings()
{
    // Only row 0 and column 0 are set, so a repeated call keeps the slice texts. The corner cell
    // is set twice; setItem replaces and frees the earlier item.
    TimeSliceCells cells;
    TimeSliceCaptions(cells, IsGermanLanguage());
    QTableWidget *grid = m_c.GenSett_TimeSlices_StringGrid;
    grid->setRowCount(VKR_TIME_SLICE_ROWS);
    grid->setColumnCount(VKR_TIME_SLICE_COLS);
    for (int i = 0; i < 5; ++i) {
        grid->setItem(0, i, new QTableWidgetItem(cells[0][static_cast<std::size_t>(i)]));
        grid->setItem(i, 0, new QTableWidgetItem(cells[static_cast<std::size_t>(i)][0]));
    }
}

// Gives each column an equal share of the grid's width, but at least its widest text. At 500
// pixels and 5 columns the share is (500 - 5 * 2) / 5 = 98; a column whose text needs 120 gets
// 120. Minimum width and height do not depend on the current width, so the resize events set off
// from here settle.
void TGenSettingsView::SizeTimeSliceGrid()
{
    QTableWidget *grid = m_c.GenSett_TimeSlices_StringGrid;
    constexpr int lineWidth = 1;
    constexpr int kTextPadding = 8;
    const int cols = grid->columnCount();
    const int rows = grid->rowCount();
    // A column is never narrower than its widest text in the bold of the captions: the grid may be
    // sized before its page was ever laid out, and it widens its page instead of cutting them.
    QFont bold = grid->font();
    bold.setFamily(QStringLiteral("Tahoma"));
    bold.setPointSizeF(m_c.Station_Name_Label->font().pointSizeF());
    bold.setBold(true);
    const QFontMetrics metrics(bold.resolve(grid->font()));
    QList<int> textWidths(cols, 0);
    int allTexts = 0;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r)
            if (const QTableWidgetItem *item = grid->item(r, c))
                textWidths[c] = std::max(textWidths[c], metrics.horizontalAdvance(item->text()) + kTextPadding);
        allTexts += textWidths[c] + lineWidth * 2;
    }
    grid->setMinimumWidth(allTexts + 2 * grid->frameWidth());
    const int colWidth = (grid->width() - cols * lineWidth * 2) / cols;
    // The label's height is settled only once its page is laid out; until then the size hint
    // serves as the lower bound. A label of 16 gives rows of 22, and 5 such rows a grid of (22 +
    // 2) * 5 = 120.
    const int rowHeight = std::max(m_c.Station_Name_Label->height(), m_c.Station_Name_Label->sizeHint().height()) + 6;
    for (int i = 0; i < cols; ++i)
        grid->setColumnWidth(i, std::max(colWidth, textWidths[i]));
    for (int i = 0; i < rows; ++i)
        grid->setRowHeight(i, rowHeight);
    const int height = (rowHeight + lineWidth * 2) * rows;
    grid->setFixedHeight(height);
    m_c.TimeSlices_Panel->setFixedHeight(height);
}

void TGenSettingsView::ShowTimeSlices(const tVKR_GeneralSettings &gs)
{
    const TimeSliceCells cells = TimeSliceCellTexts(gs, IsGermanLanguage());
    for (int r = 1; r < 5; ++r)
        for (int col = 1; col < 5; ++col)
            m_c.GenSett_TimeSlices_StringGrid->setItem(
                r, col, new QTableWidgetItem(cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)]));
}

// The reverse of ShowTimeSlices: the cell texts go into an array of the same shape, which
// StoreTimeSliceCells takes over into the record. A cell without an item stays an empty text, as
// do the places of the captions.
void TGenSettingsView::StoreTimeSlices(tVKR_GeneralSettings &gs) const
{
    TimeSliceCells cells;
    for (int r = 1; r < 5; ++r)
        for (int col = 1; col < 5; ++col)
            if (const QTableWidgetItem *item = m_c.GenSett_TimeSlices_StringGrid->item(r, col))
                cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] = item->text();
    StoreTimeSliceCells(cells, gs);
}

// Opens the dialog for the clicked column, puts its answer into the cell as text and stores the
// page, which reads the cell back. The first check drops clicks outside the slice rows and their
// columns, such as those on the caption row. An abort returns before the cell is touched, so
// nothing is stored or signalled.
void TGenSettingsView::GenSett_TimeSlices_StringGridSelectCell(int iCol, int iRow)
{
    if (iRow < 1 || iRow > TIME_SLICE_COUNT || iCol < enTSCol_Begin || iCol > enTSCol_Lcd)
        return;
    QTableWidget *grid = m_c.GenSett_TimeSlices_StringGrid;
    const auto text = [grid](int r, int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); };
    const QRect cell = grid->visualRect(grid->model()->index(iRow, iCol));
    const QPoint below = grid->viewport()->mapToGlobal(cell.bottomLeft());
    const QString rowCaption = text(iRow, 0);
    const QString colCaption = text(0, iCol);
    QString newText;
    if (iCol == enTSCol_Begin || iCol == enTSCol_End) {
        TSelectTime_Form &dlg = *m_selectTime;
        dlg.move(below);
        dlg.setWindowTitle(rowCaption);
        dlg.Label()->setText(colCaption + u':');
        if (dlg.exec() == TEditorDialog::CANCEL_RESULT)
            return;
        newText = dlg.DateTimePicker1()->time().toString(QStringLiteral("HH:mm:ss"));
    } else if (iCol == enTSCol_Output) {
        TSelectTimeSliceOutput_Form &dlg = *m_selectOutput;
        dlg.move(below);
        dlg.setWindowTitle(rowCaption);
        dlg.Label()->setText(colCaption + u':');
        dlg.SetTimeSliceStr(text(iRow, iCol));
        if (dlg.exec() == TEditorDialog::CANCEL_RESULT)
            return;
        newText = dlg.TimeSlice_Output_ComboBox()->currentText();
    } else {
        TSelectTimeSliceDispLcd_Form &dlg = *m_selectDispLcd;
        dlg.move(below);
        dlg.setWindowTitle(rowCaption);
        dlg.DispOnLcd_CheckBox()->setText(colCaption);
        if (dlg.exec() == TEditorDialog::CANCEL_RESULT)
            return;
        newText = dlg.DispOnLcd_CheckBox()->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    grid->setItem(iRow, iCol, new QTableWidgetItem(newText));
    StoreAndMark();
}

// ---- Handlers with a first step ----

void TGenSettingsView::PowerDown_CheckBoxClick()
{
    if (m_state.bUpdateGenSettingsView)
        return;
    // Power saving and the LINUX board exclude each other, and the board wins from both sides:
    // here the new tick is taken back, while LINUX_Board_available_CheckBoxClick switches power
    // saving off.
    if (m_c.PowerDown_CheckBox->isChecked() && m_state.GeneralSettings_PC().bLINUX_Board_Available) {
        Prompts().Message(kCaption, PowerSaveConflictMessage(), IPrompts::Icon::Warning);
        m_state.GeneralSettings_PC().bPowerSaveMode = false;
        m_c.PowerDown_CheckBox->setChecked(false);  // stores through this handler once more
        return;
    }
    StoreAndMark();
}

void TGenSettingsView::LINUX_Board_available_CheckBoxClick()
{
    if (m_state.bUpdateGenSettingsView)
        return;
    if (m_c.LINUX_Board_available_CheckBox->isChecked() && m_state.GeneralSettings_PC().bPowerSaveMode) {
        Prompts().Message(kCaption, PowerSaveConflictMessage(), IPrompts::Icon::Warning);
        m_state.GeneralSettings_PC().bPowerSaveMode = false;
        // Blocked because PowerDown_CheckBoxClick would store on its own, and the store below
        // follows anyway. The block ends with this scope.
        const QSignalBlocker quiet(m_c.PowerDown_CheckBox);
        m_c.PowerDown_CheckBox->setChecked(false);
    }
    StoreAndMark();
}

void TGenSettingsView::LINUX_Use_DHCP_CheckBoxClick()
{
    // The flag is not tested before this, since the fields must be switched while the page is
    // being filled as well. StoreAndMark tests it itself.
    EnableManualAddresses(m_c.LINUX_Use_DHCP_CheckBox,
                          {m_c.IP_address_PreText_Label, m_c.IP_address_Edit, m_c.IP_SubNetMask_PreText_Label,
                           m_c.IP_subnetmask_Edit, m_c.IP_Gateway_PreText_Label, m_c.IP_gateway_Edit});
    StoreAndMark();
}

void TGenSettingsView::LINUX_WLAN_Use_DHCP_CheckBoxClick()
{
    EnableManualAddresses(m_c.LINUX_WLAN_Use_DHCP_CheckBox,
                          {m_c.WL_IP_address_PreText_Label, m_c.WL_IP_address_Edit, m_c.WL_IP_SubNetMask_PreText_Label,
                           m_c.WL_IP_subnetmask_Edit, m_c.WL_IP_Gateway_PreText_Label, m_c.WL_IP_gateway_Edit});
    StoreAndMark();
}

void TGenSettingsView::Cfg_AB_No_EditChange()
{
    if (m_state.bUpdateGenSettingsView)
        return;
    const QString limited = LimitedAbNoText(m_c.Cfg_AB_No_Edit->text());
    // setText runs this handler again with the limited text, and that inner call stores. It ends
    // there as long as LimitedAbNoText leaves its own result unchanged. The comparison also spares
    // the cursor, which setText moves to the end.
    if (limited != m_c.Cfg_AB_No_Edit->text()) {
        m_c.Cfg_AB_No_Edit->setText(limited);  // stores through this handler once more
        return;
    }
    StoreAndMark();
}

// ---- Synchronisation channels ----

void TGenSettingsView::PickSyncChannel(TSelSyncChForm &picker, QLineEdit *edit)
{
    // The lists are handed over at each opening, as devices and channels may have changed since
    // the last one.
    picker.Init(&m_state.DeviceDescList_PC(), &m_state.ChannelDescList_PC());
    // Tests for Ok and not for CANCEL_RESULT, since the two pickers give 3 on abort; a test
    // against -1 would take that for a choice.
    if (picker.exec() == TEditorDialog::OK_RESULT) {
        // Blocked so that the new number is stored once, by the call below, which also runs after
        // an abort.
        const QSignalBlocker quiet(edit);
        edit->setText(QString::number(picker.GetSelIndex()));
    }
    StoreAndMark();
}

void TGenSettingsView::TimeSyncChInd_EditDblClick()
{
    PickSyncChannel(*m_selTimeSync, m_c.TimeSyncChInd_Edit);
}

void TGenSettingsView::DateSyncChInd_EditDblClick()
{
    PickSyncChannel(*m_selDateSync, m_c.DateSyncChInd_Edit);
}

void TGenSettingsView::ShowSyncChHint(QLineEdit *edit)
{
    // The text is made anew at each hover, so it follows edits to the number and to the lists.
    edit->setToolTip(SyncChHint(edit->text(), m_state.ChannelDescList_PC(), m_state.DeviceDescList_PC(), Language()));
}

bool TGenSettingsView::eventFilter(QObject *watched, QEvent *event)
{
    // No return here: the grid still gets the event. Its width is already the new one when a
    // resize arrives.
    if (watched == m_c.GenSett_TimeSlices_StringGrid && event->type() == QEvent::Resize)
        SizeTimeSliceGrid();
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && (edit == m_c.TimeSyncChInd_Edit || edit == m_c.DateSyncChInd_Edit)) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::ToolTip)
            ShowSyncChHint(edit);
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (edit == m_c.TimeSyncChInd_Edit)
                TimeSyncChInd_EditDblClick();
            else
                DateSyncChInd_EditDblClick();
            // The double-click ends here; passed on, it would select text in the edit.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Only the two channel pickers are centred; the time slice dialogs open at the clicked cell
// instead.
void TGenSettingsView::SetCenterPositions(int centreTop, int centreLeft)
{
    m_selDateSync->SetCenterPosition(centreTop, centreLeft);
    m_selTimeSync->SetCenterPosition(centreTop, centreLeft);
}

void TGenSettingsView::Set_ArchID_DateTime(uint32_t uArchID)
{
    m_c.ArchID_DateTime_Label->setText(ArchIdDateTimeText(uArchID));
}

// ---- mm format ----

void TGenSettingsView::mmCFG_ButtonClick()
{
    TmmCFG_Form &dlg = *m_mmCfg;
    const uint32_t uPC = m_state.GeneralSettings_PC().uPara_mm_CFG;
    const uint32_t uLogger = m_state.GeneralSettings_Logger().uPara_mm_CFG;
    // The order matters: the comparison reads its first value back from the dialog, so the PC
    // value must be shown there before the differences to the logger are marked.
    dlg.Display_mm_Configuration(uPC);
    dlg.SetLoggerCfgVal(uLogger);
    dlg.Logger_mm_CfgView_MarkDifferencies(dlg.mm_Configuration_2_Value(), uLogger);
    if (dlg.exec() == TEditorDialog::CANCEL_RESULT)
        return;
    // Written straight into the record because GeneralSettingsDetails2Record does not cover this
    // field; StoreAndMark then stores the controls and sends the signal.
    m_state.GeneralSettings_PC().uPara_mm_CFG = dlg.mm_Configuration_2_Value();
    StoreAndMark();
}
