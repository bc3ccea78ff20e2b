/*
 * Builds the widgets of five settings pages and hands back pointers to the ones other code needs.
 * BuildGenSettingsPages runs one builder per page: PageBuilder places controls in the current grid
 * row, the page functions store the returned pointers in a GenSettingsControls, and ListRow adds
 * whole caption-and-list rows for the port pages. Rows advance only through Next(), so the order
 * of calls is the layout. No record is read and no signal connected here; list rows and initial
 * selections are set before the caller gets the struct, so handlers connected to it afterwards do
 * not see those changes.
 */
#include "logger/editor/GenSettingsPages.h"

#include "logger/model/ChannelEditorKit.h"
#include "logger/model/VkrTables.h"
#include "logger/transfer/ConfigWindowText.h"
#include "ui/TextTableCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds one page's controls row by row in a two-column grid (caption, control, extra).
class PageBuilder
{
public:
    // The outer layout is installed on the page and takes over the grid, so both belong to the
    // page and not to the builder. The builder can go out of scope after a page is finished
    // without affecting any widget.
    PageBuilder(QWidget *parent, const char *name) : m_page(new QWidget(parent)), m_grid(new QGridLayout)
    {
        m_page->setObjectName(QString::fromLatin1(name));
        auto *outer = new QVBoxLayout(m_page);
        outer->addLayout(m_grid);
        m_outer = outer;
    }
    QWidget *Page() const { return m_page; }
    // Takes whatever goes below the grid, such as panels and the closing stretch. Items appear in
    // the order they are added, so the stretch has to come last to push the rest to the top.
    QVBoxLayout *Outer() const { return m_outer; }

    // Fills column 0 of the current row and does not advance, so the control added next lands
    // beside its caption. The text is translated once, at construction; a later language change
    // does not reach it through this class.
    QLabel *Label(const char *name, const char *text)
    {
        auto *l = new QLabel(ConfigWindowText(text), m_page);
        l->setObjectName(QString::fromLatin1(name));
        m_grid->addWidget(l, m_row, 0);
        return l;
    }
    // A maxLength of 0 leaves Qt's own default limit in place instead of forbidding input. With
    // bText the edit gets a validator, which it owns as its parent. Numeric edits are built
    // without one, so their text can be anything and the code that stores it has to cope with text
    // that is no number.
    QLineEdit *Edit(const char *name, int maxLength = 0, bool bText = false)
    {
        auto *e = new QLineEdit(m_page);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        if (bText)
            e->setValidator(new Win1252Validator(e));
        m_grid->addWidget(e, m_row, 1);
        return e;
    }
    QComboBox *Combo(const char *name)
    {
        auto *c = new QComboBox(m_page);
        c->setObjectName(QString::fromLatin1(name));
        m_grid->addWidget(c, m_row, 1);
        return c;
    }
    // In column 0 the box spans caption and control columns, because its own text serves as the
    // caption. In any other column it takes one cell, which lets it share the row with an edit:
    // column 2 is free beside a control in column 1.
    QCheckBox *Check(const char *name, const char *text, int column = 0)
    {
        auto *c = new QCheckBox(ConfigWindowText(text), m_page);
        c->setObjectName(QString::fromLatin1(name));
        m_grid->addWidget(c, m_row, column, 1, column == 0 ? 2 : 1);
        return c;
    }
    // A further widget of the current row, after the control.
    void Extra(QWidget *w) { m_grid->addWidget(w, m_row, 2); }
    // Has to follow each finished row. Without it the next caption and control would be put into
    // the same cells, on top of the previous ones.
    void Next() { ++m_row; }

private:
    QWidget *m_page;
    QGridLayout *m_grid;
    QVBoxLayout *m_outer = nullptr;
    // Grid row that the next widget goes into; shared by all adding methods and changed by Next()
    // alone.
    int m_row = 0;
};

// One row of a port page: caption and a list box filled from the table.
template <std::size_t N>
QComboBox *ListRow(PageBuilder &b, const char *caption, const char *name, const TextTable<N> &table, bool bEnabled = true)
{
    // The caption gets an empty object name, so these labels cannot be looked up by name, unlike
    // the list boxes.
    b.Label("", caption);
    QComboBox *combo = b.Combo(name);
    AddTextTableRows(combo, table);
    combo->setEnabled(bEnabled);
    // The row is closed here, so callers go straight on to the next ListRow without calling Next()
    // themselves.
    b.Next();
    return combo;
}

// Both ports share this layout and differ only in object names and in the baud rate and framing
// tables. The names are taken by position: 0 baud rate, 1 framing, 2 sensor supply, 3 supply
// delay, 4 device type, 5 port type, 6 interpreter. Swapping two entries compiles but gives the
// boxes each other's names.
template <std::size_t NB, std::size_t NF>
ComPageControls BuildComPage(PageBuilder &b, const char *const names[7], const TextTable<NB> &baudrates,
                             const TextTable<NF> &framings)
{
    ComPageControls c;
    c.BR = ListRow(b, QT_TRANSLATE_NOOP("TConfig_Form", "Baudrate:"), names[0], baudrates);
    // The enum value serves as a row index, so it depends on the order of the baud rate table. It
    // works only because ListRow has already filled the box; an empty box has no row to select.
    c.BR->setCurrentIndex(enCOM1_BR_9600);
    c.Framing = ListRow(b, QT_TRANSLATE_NOOP("TConfig_Form", "Framing:"), names[1], framings);
    c.Framing->setCurrentIndex(0);
    c.SensorSupply = ListRow(b, QT_TRANSLATE_NOOP("TConfig_Form", "Sensorversorgung:"), names[2], TSensorSupply_str);
    c.SensorSupplyDelay =
        ListRow(b, QT_TRANSLATE_NOOP("TConfig_Form", "Vorlaufzeit:"), names[3], TSensorSupplyPreDelay_str);
    // Type and interpreter only show the port's first device.
    c.DevType = ListRow(b, QT_TRANSLATE_NOOP("TConfig_Form", "Gerätetyp:"), names[4], DevTypes, false);
    c.ComPortType = ListRow(b, QT_TRANSLATE_NOOP("TConfig_Form", "Schnittstellentyp:"), names[5], ComPortType);
    c.InterpreterType =
        ListRow(b, QT_TRANSLATE_NOOP("TConfig_Form", "Protokoll:"), names[6], InterpreterTypes, false);
    // Takes up the spare height, so the seven rows stay together at the top of the page.
    b.Outer()->addStretch();
    return c;
}

// Listed in the order in which BuildComPage creates the rows; kCom2Names has to keep the same
// order.
constexpr const char *kCom1Names[7] = {"COM1_BR_ComboBox",
                                       "COM1_Framing_ComboBox",
                                       "COM1__SensorSupply_ComboBox",
                                       "COM1__SensorSupplyDelay_ComboBox",
                                       "COM1__DevType_ComboBox",
                                       "COM1__ComPortType_ComboBox",
                                       "COM1__InterpreterType_ComboBox"};
constexpr const char *kCom2Names[7] = {"COM2_BR_ComboBox",
                                       "COM2_Framing_ComboBox",
                                       "COM2__SensorSupply_ComboBox",
                                       "COM2__SensorSupplyDelay_ComboBox",
                                       "COM2__DevType_ComboBox",
                                       "COM2__ComPortType_ComboBox",
                                       "COM2__InterpreterType_ComboBox"};

// Column 2 places the box to the right of the edit in the same row, so call it after Edit() and
// before Next().
QCheckBox *LcdCheck(PageBuilder &b, const char *name)
{
    return b.Check(name, QT_TRANSLATE_NOOP("TConfig_Form", "Anzeige im LCD"), 2);
}

// Fills the grid first, then puts the time-slice panel and the button panel below it through the
// outer layout. Labels whose pointers are not kept in the struct can only be reached by object
// name.
void BuildGeneralPage(GenSettingsControls &c, QWidget *parent)
{
    PageBuilder b(parent, "GeneralSettings_TabSheet");
    c.GeneralPage = b.Page();
    c.Station_Name_Label = b.Label("Station_Name_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Stationsname:"));
    // At most five characters, and the validator applies because this is a text field.
    c.Station_Name_Edit = b.Edit("Station_Name_Edit", 5, true);
    b.Next();
    b.Label("DisplayOff_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Display aus nach:"));
    c.DisplayOff_ComboBox = b.Combo("DisplayOff_ComboBox");
    AddTextTableRows(c.DisplayOff_ComboBox, DisplayOffTypes);
    b.Next();
    c.PowerDown_CheckBox = b.Check("PowerDown_CheckBox", QT_TRANSLATE_NOOP("TConfig_Form", "Stromsparmodus"));
    // Shares the row with the power-saving box, which covers columns 0 and 1; hence column 2 and
    // no Next() in between.
    c.SensSupply_COM2_CheckBox =
        b.Check("SensSupply_COM2_CheckBox", QT_TRANSLATE_NOOP("TConfig_Form", "Sensorversorgung COM2"), 2);
    b.Next();
    b.Label("ArchID_Name_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Archiv-ID:"));
    c.ArchID_Name_Edit = b.Edit("ArchID_Name_Edit");
    // Created by hand because Label() would put it into column 0, over the caption. It has no text
    // until someone sets one.
    c.ArchID_DateTime_Label = new QLabel(c.GeneralPage);
    c.ArchID_DateTime_Label->setObjectName(QStringLiteral("ArchID_DateTime_Label"));
    b.Extra(c.ArchID_DateTime_Label);
    b.Next();
    b.Label("Cfg_AB_No_Label", QT_TRANSLATE_NOOP("TConfig_Form", "AB-Nr.:"));
    c.Cfg_AB_No_Edit = b.Edit("Cfg_AB_No_Edit");
    b.Next();
    b.Label("Cfg_GUID_Label", QT_TRANSLATE_NOOP("TConfig_Form", "GUID:"));
    c.Cfg_GUID_Edit = b.Edit("Cfg_GUID_Edit", 0, true);
    b.Next();
    b.Label("StationHeight_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Stationshöhe in m:"));
    c.StationHeight_Edit = b.Edit("StationHeight_Edit");
    c.StationHeight_LCD_CheckBox = LcdCheck(b, "StationHeight_LCD_CheckBox");
    b.Next();
    b.Label("Const2_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Const2:"));
    c.Const2_Edit = b.Edit("Const2_Edit");
    c.Const2_LCD_CheckBox = LcdCheck(b, "Const2_LCD_CheckBox");
    b.Next();
    b.Label("Const3_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Const3:"));
    c.Const3_Edit = b.Edit("Const3_Edit");
    c.Const3_LCD_CheckBox = LcdCheck(b, "Const3_LCD_CheckBox");
    b.Next();
    b.Label("Var1_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Var1:"));
    c.Var1_Edit = b.Edit("Var1_Edit");
    b.Next();
    b.Label("Var2_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Var2:"));
    c.Var2_Edit = b.Edit("Var2_Edit");
    b.Next();
    b.Label("Var3_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Var3:"));
    c.Var3_Edit = b.Edit("Var3_Edit");
    b.Next();
    b.Label("DateFormat_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Datumsformat:"));
    c.DateFormat_Edit = b.Edit("DateFormat_Edit", 0, true);
    b.Next();
    b.Label("TimeFormat_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Zeitformat:"));
    c.TimeFormat_Edit = b.Edit("TimeFormat_Edit", 0, true);
    b.Next();
    b.Label("DateSyncChInd_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Kanal für das Datum:"));
    c.DateSyncChInd_Edit = b.Edit("DateSyncChInd_Edit");
    // Move events then arrive without a pressed button, which lets a hint follow the mouse over
    // the edit. The same holds for the time channel below.
    c.DateSyncChInd_Edit->setMouseTracking(true);
    b.Next();
    b.Label("TimeSyncChInd_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Kanal für die Uhrzeit:"));
    c.TimeSyncChInd_Edit = b.Edit("TimeSyncChInd_Edit");
    c.TimeSyncChInd_Edit->setMouseTracking(true);
    b.Next();

    c.TimeSlices_Panel = new QWidget(c.GeneralPage);
    c.TimeSlices_Panel->setObjectName(QStringLiteral("TimeSlices_Panel"));
    auto *panelLayout = new QVBoxLayout(c.TimeSlices_Panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // Five by five matches TimeSliceCells: row 0 and column 0 hold captions as ordinary cells,
    // which is why both headers are hidden. The table starts without items, so item() returns null
    // for a cell until one has been set.
    c.GenSett_TimeSlices_StringGrid = new QTableWidget(5, 5, c.TimeSlices_Panel);
    c.GenSett_TimeSlices_StringGrid->setObjectName(QStringLiteral("GenSett_TimeSlices_StringGrid"));
    c.GenSett_TimeSlices_StringGrid->horizontalHeader()->hide();
    c.GenSett_TimeSlices_StringGrid->verticalHeader()->hide();
    // Stops the view from opening a cell editor on its own for clicks or keys; code can still
    // change the cell texts.
    c.GenSett_TimeSlices_StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.GenSett_TimeSlices_StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    panelLayout->addWidget(c.GenSett_TimeSlices_StringGrid);
    b.Outer()->addWidget(c.TimeSlices_Panel);

    c.Panel59 = new QWidget(c.GeneralPage);
    c.Panel59->setObjectName(QStringLiteral("Panel59"));
    // Makes the panel paint its own background, so a palette colour set on it becomes visible
    // instead of the page showing through.
    c.Panel59->setAutoFillBackground(true);
    auto *mmRow = new QHBoxLayout(c.Panel59);
    c.mmCFG_Button = new QPushButton(ConfigWindowText(QT_TRANSLATE_NOOP("TConfig_Form", "mm Config")), c.Panel59);
    c.mmCFG_Button->setObjectName(QStringLiteral("mmCFG_Button"));
    mmRow->addWidget(c.mmCFG_Button);
    // Keeps the button at its natural width on the left instead of stretching it across the panel.
    mmRow->addStretch();
    b.Outer()->addWidget(c.Panel59);
    b.Outer()->addStretch();
}

// Lays out the LAN block, then the WLAN block with the same three address rows, then the time
// server. Several captions are identical in both blocks, so only the object names, with WL_ in
// front for WLAN, tell them apart.
void BuildEthernetPage(GenSettingsControls &c, QWidget *parent)
{
    PageBuilder b(parent, "ETHERNET_Settings_TabSheet");
    c.EthernetPage = b.Page();
    c.LINUX_Board_available_CheckBox = b.Check("LINUX_Board_available_CheckBox",
                                               QT_TRANSLATE_NOOP("TConfig_Form", "Linux-Board vorhanden"));
    b.Next();
    c.LINUX_Use_DHCP_CheckBox = b.Check("LINUX_Use_DHCP_CheckBox", QT_TRANSLATE_NOOP("TConfig_Form", "LAN: DHCP"));
    b.Next();
    c.IP_address_PreText_Label = b.Label("IP_address_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "IP-Adresse:"));
    c.IP_address_Edit = b.Edit("IP_address_Edit", 15);
    b.Next();
    c.IP_SubNetMask_PreText_Label =
        b.Label("IP_SubNetMask_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Subnetzmaske:"));
    c.IP_subnetmask_Edit = b.Edit("IP_subnetmask_Edit", 15);
    b.Next();
    c.IP_Gateway_PreText_Label = b.Label("IP_Gateway_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Gateway:"));
    c.IP_gateway_Edit = b.Edit("IP_gateway_Edit", 15);
    b.Next();
    c.LINUX_WLAN_Use_DHCP_CheckBox =
        b.Check("LINUX_WLAN_Use_DHCP_CheckBox", QT_TRANSLATE_NOOP("TConfig_Form", "WLAN: DHCP"));
    b.Next();
    c.WL_IP_address_PreText_Label =
        b.Label("WL_IP_address_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "IP-Adresse:"));
    c.WL_IP_address_Edit = b.Edit("WL_IP_address_Edit", 15);
    b.Next();
    c.WL_IP_SubNetMask_PreText_Label =
        b.Label("WL_IP_SubNetMask_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Subnetzmaske:"));
    c.WL_IP_subnetmask_Edit = b.Edit("WL_IP_subnetmask_Edit", 15);
    b.Next();
    c.WL_IP_Gateway_PreText_Label =
        b.Label("WL_IP_Gateway_PreText_Label", QT_TRANSLATE_NOOP("TConfig_Form", "Gateway:"));
    c.WL_IP_gateway_Edit = b.Edit("WL_IP_gateway_Edit", 15);
    b.Next();
    b.Label("WL_SSID_Label", QT_TRANSLATE_NOOP("TConfig_Form", "SSID:"));
    c.WL_SSID_Edit = b.Edit("WL_SSID_Edit", 32, true);
    b.Next();
    b.Label("WL_PSK_Label", QT_TRANSLATE_NOOP("TConfig_Form", "PSK:"));
    c.WL_PSK_Edit = b.Edit("WL_PSK_Edit", 16, true);
    // Only the display is masked; text() still returns the characters as typed.
    c.WL_PSK_Edit->setEchoMode(QLineEdit::Password);
    b.Next();
    c.LINUX_Board_NTP_CheckBox =
        b.Check("LINUX_Board_NTP_CheckBox", QT_TRANSLATE_NOOP("TConfig_Form", "Zeitserver (NTP)"));
    b.Next();
    b.Label("IP_address_NTP_Label", QT_TRANSLATE_NOOP("TConfig_Form", "IP-Adresse:"));
    // Longer than the other address edits and given the text validator, so input is not limited to
    // the length of a dotted address.
    c.IP_address_NTP_Edit = b.Edit("IP_address_NTP_Edit", 32, true);
    b.Next();
    b.Outer()->addStretch();
}

}  // namespace

// Each block gives its builder a scope of its own; the pages outlive it because they belong to
// parent. With a null parent nothing owns the pages yet, and the caller has to place them in a
// window or delete them.
GenSettingsControls BuildGenSettingsPages(QWidget *parent)
{
    GenSettingsControls c;
    BuildGeneralPage(c, parent);
    {
        PageBuilder b(parent, "COM1_Settings_TabSheet");
        c.Com1Page = b.Page();
        c.COM1 = BuildComPage(b, kCom1Names, TBaudrates_COM1_str, TFramings_COM1_From_VKR_str);
    }
    {
        PageBuilder b(parent, "COM2_Settings_TabSheet");
        c.Com2Page = b.Page();
        c.COM2 = BuildComPage(b, kCom2Names, TBaudrates_COM2_str, TFramings_COM2_From_VKR_str);
    }
    {
        PageBuilder b(parent, "USB_Settings_TabSheet");
        c.UsbPage = b.Page();
        c.COM_USB_BR_ComboBox =
            ListRow(b, QT_TRANSLATE_NOOP("TConfig_Form", "Baudrate:"), "COM_USB_BR_ComboBox", TBaudrates_USB_str);
        // Selected by enum value as a row index, as on the COM pages, and therefore tied to the
        // order of the USB table.
        c.COM_USB_BR_ComboBox->setCurrentIndex(enUSB_BR_115200);
        c.COM_USB_Framing_ComboBox = ListRow(b, QT_TRANSLATE_NOOP("TConfig_Form", "Framing:"), "COM_USB_Framing_ComboBox",
                                             TFramings_COM_USB_From_VKR_str);
        c.COM_USB_Framing_ComboBox->setCurrentIndex(0);
        b.Outer()->addStretch();
    }
    BuildEthernetPage(c, parent);
    return c;
}
