/*
 * Builds the main window's controls in code and joins them into nested layouts; the pointers
 * filled here are what the rest of the window works with. BuildWidgets runs the steps in a fixed
 * order: toolbar, settings panel, results area, because the large search button copies its picture
 * from a toolbar button. Widgets are owned by their Qt parents, so the member pointers must not be
 * deleted by hand. Translated captions name the context "TMainForm" explicitly, the same one tr()
 * uses inside that class. No signals are connected and the combo boxes and check lists get no
 * entries here.
 */
#include "app/TMainFormWidgets.h"

#include "ui/TCheckListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

// Used here only for the height limit of the settings panel, which is this value plus 40, so 284
// pixels.
constexpr int kResultsTopWithDetails = 244;

// Creates an empty line edit. The object name is set to the member's own name, so findChild can
// reach the control by the name used in code; the other make helpers follow the same rule.
QLineEdit *makeEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// The text arrives already translated, since the helper does no lookup of its own. The label is
// not placed in a layout; the caller has to do that.
QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The group box comes without a layout. Callers install one by passing the box to the layout's
// constructor, which makes that layout responsible for the children added to it.
QGroupBox *makeGroup(const QString &name, const QString &caption, QWidget *parent)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    return group;
}

// Adds a button of uniform size to the bar, in call order from left to right. The bar wraps the
// button in an action of its own, and that action, not the button, controls whether it is visible.
QToolButton *makeToolButton(QToolBar *bar, const QString &name, const QString &caption, const QIcon &icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(icon);
    // A null icon, as passed for the Test and Device Init-Files buttons, switches to text only;
    // otherwise the caption would sit below an empty picture area.
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(100, 56);
    button->setIconSize(QSize(28, 28));
    bar->addWidget(button);
    return button;
}

}  // namespace

// Meant to run once per window: a second run would replace the pointers and append three more
// entries to Ms_Labels. Both layout calls for the panel and the results box must follow the Build
// calls, which create those widgets. The results box has stretch 1, so while visible it takes the
// spare height.
void TMainFormWidgets::BuildWidgets(QMainWindow *window)
{
    BuildToolBar(window);
    auto *central = new QWidget(window);
    central->setObjectName(QStringLiteral("Central_Widget"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    BuildSettingsPanel(central);
    BuildResultsArea(central);
    layout->addWidget(Settings_Panel);
    layout->addWidget(Results_GroupBox, 1);
    // Keeps the settings at the top while no results are shown.
    layout->addStretch(0);
    // The window takes ownership of the central widget, and with it of the settings panel, the
    // results box, the search button and the port menu.
    window->setCentralWidget(central);
}

// Must run before BuildResultsArea, which reads the icon of Suchen_ToolButton. Pictures come from
// the window's current style, so their look follows the platform and no image files are needed.
void TMainFormWidgets::BuildToolBar(QMainWindow *window)
{
    ToolBar1 = new QToolBar(window);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    window->addToolBar(Qt::TopToolBarArea, ToolBar1);
    QStyle *st = window->style();
    Suchen_ToolButton = makeToolButton(ToolBar1, QStringLiteral("Suchen_ToolButton"), QCoreApplication::translate("TMainForm", "Suchen"),
                                       st->standardIcon(QStyle::SP_FileDialogContentsView));
    Details_ToolButton = makeToolButton(ToolBar1, QStringLiteral("Details_ToolButton"), QCoreApplication::translate("TMainForm", "Einstellungen"),
                                        st->standardIcon(QStyle::SP_FileDialogDetailedView));
    Terminal_ToolButton = makeToolButton(ToolBar1, QStringLiteral("Terminal_ToolButton"), QCoreApplication::translate("TMainForm", "Terminal"),
                                         st->standardIcon(QStyle::SP_ComputerIcon));
    VKR_CFG_ToolButton = makeToolButton(ToolBar1, QStringLiteral("VKR_CFG_ToolButton"), QCoreApplication::translate("TMainForm", "VKR Config"),
                                        st->standardIcon(QStyle::SP_DriveHDIcon));
    ToolButton1 = makeToolButton(ToolBar1, QStringLiteral("ToolButton1"), QCoreApplication::translate("TMainForm", "Info"),
                                 st->standardIcon(QStyle::SP_MessageBoxInformation));
    ToolButton2 = makeToolButton(ToolBar1, QStringLiteral("ToolButton2"), QCoreApplication::translate("TMainForm", "Hilfe"),
                                 st->standardIcon(QStyle::SP_DialogHelpButton));
    // The language buttons carry plain literals instead of translated texts, so their captions are
    // created the same whichever language is loaded. The two buttons after them are handled the
    // same way.
    German_ToolButton = makeToolButton(ToolBar1, QStringLiteral("German_ToolButton"), QStringLiteral("German"),
                                       st->standardIcon(QStyle::SP_ArrowLeft));
    English_ToolButton = makeToolButton(ToolBar1, QStringLiteral("English_ToolButton"), QStringLiteral("English"),
                                        st->standardIcon(QStyle::SP_ArrowRight));
    Test_ToolButton = makeToolButton(ToolBar1, QStringLiteral("Test_ToolButton"), QStringLiteral("Test"), QIcon());
    GenDevIni_ToolButton = makeToolButton(ToolBar1, QStringLiteral("GenDevIni_ToolButton"),
                                          QStringLiteral("Device Init-Files"), QIcon());
    // A toolbar hides its widgets through their actions.
    for (QAction *a : ToolBar1->actions()) {
        // The action is named as well as the button, because hiding the button itself has no
        // lasting effect in a toolbar. Code that wants to show or hide one of these two can find
        // its action by this name.
        if (ToolBar1->widgetForAction(a) == Test_ToolButton)
            a->setObjectName(QStringLiteral("Test_ToolButton_Action"));
        if (ToolBar1->widgetForAction(a) == GenDevIni_ToolButton)
            a->setObjectName(QStringLiteral("GenDevIni_ToolButton_Action"));
    }

}

// Lays the panel out in three columns: interface settings, then bus addresses above timeouts, then
// switches above the status memo. Their stretch factors are 3, 1 and 1, so the interface group
// gets the largest share of extra width. The edits start empty and the combo boxes and check lists
// have no entries until other code fills them.
void TMainFormWidgets::BuildSettingsPanel(QWidget *parent)
{
    Settings_Panel = new QWidget(parent);
    Settings_Panel->setObjectName(QStringLiteral("Settings_Panel"));
    auto *panel = new QHBoxLayout(Settings_Panel);
    panel->setContentsMargins(0, 0, 0, 0);

    // Interface, ports, baud rates and framing.
    ComPort_GroupBox = makeGroup(QStringLiteral("ComPort_GroupBox"), QCoreApplication::translate("TMainForm", "serielle Schnittstellen"), Settings_Panel);
    auto *com = new QGridLayout(ComPort_GroupBox);
    // The three radio buttons share ComPort_GroupBox as parent, which is what makes them exclude
    // each other in Qt. Giving one a different parent would let two be checked at once.
    RadioButton_COM = new QRadioButton(QCoreApplication::translate("TMainForm", "COM (seriell)"), ComPort_GroupBox);
    RadioButton_COM->setObjectName(QStringLiteral("RadioButton_COM"));
    RadioButton_Ethernet = new QRadioButton(QCoreApplication::translate("TMainForm", "Ethernet"), ComPort_GroupBox);
    RadioButton_Ethernet->setObjectName(QStringLiteral("RadioButton_Ethernet"));
    RadioButton_Modbus_TCP_IP = new QRadioButton(QCoreApplication::translate("TMainForm", "Modbus over TCP/IP"), ComPort_GroupBox);
    RadioButton_Modbus_TCP_IP->setObjectName(QStringLiteral("RadioButton_Modbus_TCP_IP"));
    auto *radios = new QVBoxLayout;
    radios->addWidget(RadioButton_COM);
    radios->addWidget(RadioButton_Ethernet);
    radios->addWidget(RadioButton_Modbus_TCP_IP);
    radios->addStretch();
    // The interface grid has four rows. The radio buttons take column 0 and the two check lists
    // columns 1 and 2 over the full height, while framing and Ethernet fields use columns 3 and 4
    // from row 1 down.
    com->addLayout(radios, 0, 0, 4, 1);

    ComPorts_Label = makeLabel(QStringLiteral("ComPorts_Label"), QCoreApplication::translate("TMainForm", "COM-Ports:"), ComPort_GroupBox);
    ComPorts_CheckListBox = new TCheckListBox(ComPort_GroupBox);
    ComPorts_CheckListBox->setObjectName(QStringLiteral("ComPorts_CheckListBox"));
    ComPorts_CheckListBox->setFixedWidth(110);
    // With this policy a right click only emits customContextMenuRequested; no menu appears unless
    // a connected handler opens it.
    ComPorts_CheckListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    Baudrates_Label = makeLabel(QStringLiteral("Baudrates_Label"), QCoreApplication::translate("TMainForm", "Baudraten:"), ComPort_GroupBox);
    Baudrates_CheckListBox = new TCheckListBox(ComPort_GroupBox);
    Baudrates_CheckListBox->setObjectName(QStringLiteral("Baudrates_CheckListBox"));
    Baudrates_CheckListBox->setFixedWidth(110);
    // Each tuple gives a label, its list and the grid column, so ports land in column 1 and baud
    // rates in column 2. The stretch below each list keeps label and list together at the top.
    for (auto [label, list, column] : {std::tuple{ComPorts_Label, ComPorts_CheckListBox, 1},
                                       std::tuple{Baudrates_Label, Baudrates_CheckListBox, 2}}) {
        auto *box = new QVBoxLayout;
        box->addWidget(label);
        box->addWidget(list);
        box->addStretch();
        com->addLayout(box, 0, column, 4, 1);
    }

    auto *framing = new QGridLayout;
    Databits_Label = makeLabel(QStringLiteral("Databits_Label"), QCoreApplication::translate("TMainForm", "Datenbits:"), ComPort_GroupBox);
    Databits_ComboBox = new QComboBox(ComPort_GroupBox);
    Databits_ComboBox->setObjectName(QStringLiteral("Databits_ComboBox"));
    Paritaet_Label = makeLabel(QStringLiteral("Paritaet_Label"), QCoreApplication::translate("TMainForm", "Parität:"), ComPort_GroupBox);
    Paritaet_ComboBox = new QComboBox(ComPort_GroupBox);
    Paritaet_ComboBox->setObjectName(QStringLiteral("Paritaet_ComboBox"));
    Stopbits_Label = makeLabel(QStringLiteral("Stopbits_Label"), QCoreApplication::translate("TMainForm", "Stopbits:"), ComPort_GroupBox);
    Stopbits_ComboBox = new QComboBox(ComPort_GroupBox);
    Stopbits_ComboBox->setObjectName(QStringLiteral("Stopbits_ComboBox"));
    framing->addWidget(Databits_Label, 0, 0);
    framing->addWidget(Databits_ComboBox, 0, 1);
    framing->addWidget(Paritaet_Label, 1, 0);
    framing->addWidget(Paritaet_ComboBox, 1, 1);
    framing->addWidget(Stopbits_Label, 2, 0);
    framing->addWidget(Stopbits_ComboBox, 2, 1);
    // Row 3 is empty and absorbs spare height, so the three framing rows stay close together at
    // the top. Row 4 does the same for the Ethernet fields.
    framing->setRowStretch(3, 1);
    com->addLayout(framing, 1, 3, 3, 1);

    auto *ethernet = new QGridLayout;
    IP_Address_Label = makeLabel(QStringLiteral("IP_Address_Label"), QCoreApplication::translate("TMainForm", "IP-Adresse:"), ComPort_GroupBox);
    IP_Address_Edit = makeEdit(QStringLiteral("IP_Address_Edit"), ComPort_GroupBox);
    IP_Port_No_Label = makeLabel(QStringLiteral("IP_Port_No_Label"), QCoreApplication::translate("TMainForm", "Port:"), ComPort_GroupBox);
    IP_Port_No_Edit = makeEdit(QStringLiteral("IP_Port_No_Edit"), ComPort_GroupBox);
    Transaction_ID_Label = makeLabel(QStringLiteral("Transaction_ID_Label"), QCoreApplication::translate("TMainForm", "Transaction ID:"), ComPort_GroupBox);
    Transaction_ID_Edit = makeEdit(QStringLiteral("Transaction_ID_Edit"), ComPort_GroupBox);
    Protocol_ID_Label = makeLabel(QStringLiteral("Protocol_ID_Label"), QCoreApplication::translate("TMainForm", "Protocol ID:"), ComPort_GroupBox);
    Protocol_ID_Edit = makeEdit(QStringLiteral("Protocol_ID_Edit"), ComPort_GroupBox);
    Unit_ID_Label = makeLabel(QStringLiteral("Unit_ID_Label"), QCoreApplication::translate("TMainForm", "Unit ID:"), ComPort_GroupBox);
    Unit_ID_Edit = makeEdit(QStringLiteral("Unit_ID_Edit"), ComPort_GroupBox);
    ethernet->addWidget(IP_Address_Label, 0, 0);
    // The address spans columns 1 to 3, which matches the width of the row below that holds two
    // label and edit pairs side by side.
    ethernet->addWidget(IP_Address_Edit, 0, 1, 1, 3);
    ethernet->addWidget(IP_Port_No_Label, 1, 0);
    ethernet->addWidget(IP_Port_No_Edit, 1, 1);
    ethernet->addWidget(Transaction_ID_Label, 2, 0);
    ethernet->addWidget(Transaction_ID_Edit, 2, 1);
    ethernet->addWidget(Protocol_ID_Label, 2, 2);
    ethernet->addWidget(Protocol_ID_Edit, 2, 3);
    ethernet->addWidget(Unit_ID_Label, 3, 0);
    ethernet->addWidget(Unit_ID_Edit, 3, 1);
    ethernet->setRowStretch(4, 1);
    com->addLayout(ethernet, 1, 4, 3, 1);
    // Column 5 holds nothing and takes the spare width, which keeps the fields packed to the left
    // when the window grows.
    com->setColumnStretch(5, 1);
    panel->addWidget(ComPort_GroupBox, 3);

    // Bus IDs and timeouts, one above the other.
    auto *middle = new QVBoxLayout;
    BusAddr_GroupBox = makeGroup(QStringLiteral("BusAddr_GroupBox"), QCoreApplication::translate("TMainForm", "Bus-Adressen"), Settings_Panel);
    auto *bus = new QGridLayout(BusAddr_GroupBox);
    SearchID_CheckBox = new QCheckBox(QCoreApplication::translate("TMainForm", "folgende ID's prüfen"), BusAddr_GroupBox);
    SearchID_CheckBox->setObjectName(QStringLiteral("SearchID_CheckBox"));
    StartID_Label = makeLabel(QStringLiteral("StartID_Label"), QCoreApplication::translate("TMainForm", "Start:"), BusAddr_GroupBox);
    StartID_Edit = makeEdit(QStringLiteral("StartID_Edit"), BusAddr_GroupBox);
    EndID_Label = makeLabel(QStringLiteral("EndID_Label"), QCoreApplication::translate("TMainForm", "Ende:"), BusAddr_GroupBox);
    EndID_Edit = makeEdit(QStringLiteral("EndID_Edit"), BusAddr_GroupBox);
    bus->addWidget(SearchID_CheckBox, 0, 0, 1, 4);
    bus->addWidget(StartID_Label, 1, 0);
    bus->addWidget(StartID_Edit, 1, 1);
    bus->addWidget(EndID_Label, 1, 2);
    bus->addWidget(EndID_Edit, 1, 3);
    middle->addWidget(BusAddr_GroupBox);

    Timeout_GroupBox = makeGroup(QStringLiteral("Timeout_GroupBox"), QCoreApplication::translate("TMainForm", "Wartezeiten"), Settings_Panel);
    auto *timeouts = new QGridLayout(Timeout_GroupBox);
    ReadTimeout_Label = makeLabel(QStringLiteral("ReadTimeout_Label"), QCoreApplication::translate("TMainForm", "Lesen:"), Timeout_GroupBox);
    ReadTimeout_Edit = makeEdit(QStringLiteral("ReadTimeout_Edit"), Timeout_GroupBox);
    WriteTimeout_Label = makeLabel(QStringLiteral("WriteTimeout_Label"), QCoreApplication::translate("TMainForm", "Schreiben:"), Timeout_GroupBox);
    WriteTimeout_Edit = makeEdit(QStringLiteral("WriteTimeout_Edit"), Timeout_GroupBox);
    NachBefehTimeout_Label = makeLabel(QStringLiteral("NachBefehTimeout_Label"), QCoreApplication::translate("TMainForm", "Nach Befehl:"), Timeout_GroupBox);
    NachBefehTimeout_Edit = makeEdit(QStringLiteral("NachBefehTimeout_Edit"), Timeout_GroupBox);
    // The two arrays are matched by index: entry i of both goes into row i. A new timeout needs an
    // entry at the same position in each, plus a higher loop limit.
    const std::array<QLabel *, 3> labels = {ReadTimeout_Label, WriteTimeout_Label, NachBefehTimeout_Label};
    const std::array<QLineEdit *, 3> edits = {ReadTimeout_Edit, WriteTimeout_Edit, NachBefehTimeout_Edit};
    for (int i = 0; i < 3; ++i) {
        // Names count from 1, so row 0 holds Ms_Label1 and row 2 holds Ms_Label3. The unit is the
        // same in any language and is not translated.
        QLabel *ms = makeLabel(QStringLiteral("Ms_Label") + QString::number(i + 1), QStringLiteral("[ms]"),
                               Timeout_GroupBox);
        Ms_Labels.append(ms);
        timeouts->addWidget(labels[size_t(i)], i, 0);
        timeouts->addWidget(edits[size_t(i)], i, 1);
        timeouts->addWidget(ms, i, 2);
    }
    middle->addWidget(Timeout_GroupBox);
    panel->addLayout(middle, 1);

    // General switches and the status memo.
    auto *right = new QVBoxLayout;
    General_GroupBox = makeGroup(QStringLiteral("General_GroupBox"), QCoreApplication::translate("TMainForm", "Allgemein"), Settings_Panel);
    auto *general = new QVBoxLayout(General_GroupBox);
    Stop_Search_After_First_Found_Device_CheckBox = new QCheckBox(QCoreApplication::translate("TMainForm", "Suche nach einem Gerät beenden"), General_GroupBox);
    Stop_Search_After_First_Found_Device_CheckBox->setObjectName(
        QStringLiteral("Stop_Search_After_First_Found_Device_CheckBox"));
    IO_Data_CheckBox = new QCheckBox(QCoreApplication::translate("TMainForm", "E/A-Datenanzeige"), General_GroupBox);
    IO_Data_CheckBox->setObjectName(QStringLiteral("IO_Data_CheckBox"));
    general->addWidget(Stop_Search_After_First_Found_Device_CheckBox);
    general->addWidget(IO_Data_CheckBox);
    right->addWidget(General_GroupBox);
    Status_GroupBox = makeGroup(QStringLiteral("Status_GroupBox"), QCoreApplication::translate("TMainForm", "Status"), Settings_Panel);
    auto *status = new QVBoxLayout(Status_GroupBox);
    Status_Memo = new QPlainTextEdit(Status_GroupBox);
    Status_Memo->setObjectName(QStringLiteral("Status_Memo"));
    // Blocks typing by the user only; code can still append lines, and the text can still be
    // selected and copied.
    Status_Memo->setReadOnly(true);
    status->addWidget(Status_Memo);
    right->addWidget(Status_GroupBox, 1);
    panel->addLayout(right, 1);
    // Caps the panel at 284 pixels, so extra window height goes to the results and not to the
    // settings. The lists' fixed height of 150 and the memo's minimum of 60 have to fit below this
    // limit.
    Settings_Panel->setMaximumHeight(kResultsTopWithDetails + 40);
    ComPorts_CheckListBox->setFixedHeight(150);
    Baudrates_CheckListBox->setFixedHeight(150);
    Status_Memo->setMinimumHeight(60);

    // Port popup menu on the port group and the port list.
    SerialPorts_PopupMenu = new QMenu(parent);
    SerialPorts_PopupMenu->setObjectName(QStringLiteral("SerialPorts_PopupMenu"));
    // The menu has this single entry. It is only created here; triggering it does nothing until
    // the action is connected.
    erminal1 = SerialPorts_PopupMenu->addAction(QCoreApplication::translate("TMainForm", "Terminal"));
    erminal1->setObjectName(QStringLiteral("erminal1"));
    // The group box needs the policy as well as the port list, since each widget emits its own
    // customContextMenuRequested signal, with a position relative to itself.
    ComPort_GroupBox->setContextMenuPolicy(Qt::CustomContextMenu);
    
}

// Creates the results table and the large search button. The table sits in a layout, but the
// button is a direct child of the parent and belongs to no layout, so its position has to be set
// in code. Being created after the panel and the results box, it is stacked above both.
void TMainFormWidgets::BuildResultsArea(QWidget *parent)
{
    Results_GroupBox = makeGroup(QStringLiteral("Results_GroupBox"), QCoreApplication::translate("TMainForm", "Gefundene Geräte"), parent);
    auto *layout = new QVBoxLayout(Results_GroupBox);
    // Starts with no rows. The column count follows kGridColWidths, so the header texts below must
    // keep one entry per width, in the same order.
    SearchResults_StringGrid = new QTableWidget(0, int(kGridColWidths.size()), Results_GroupBox);
    SearchResults_StringGrid->setObjectName(QStringLiteral("SearchResults_StringGrid"));
    SearchResults_StringGrid->setHorizontalHeaderLabels(
        {QCoreApplication::translate("TMainForm", "Abbildung der Geräte"), QCoreApplication::translate("TMainForm", "Geräteeigenschaften"), QCoreApplication::translate("TMainForm", "Bedienungsanleitung"), QCoreApplication::translate("TMainForm", "Terminal")});
    SearchResults_StringGrid->verticalHeader()->hide();
    // Selection and editing are both off, so the table only displays what code puts into it.
    SearchResults_StringGrid->setSelectionMode(QAbstractItemView::NoSelection);
    SearchResults_StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The last column grows to the right edge, so its width on screen can differ from a width set
    // for it.
    SearchResults_StringGrid->horizontalHeader()->setStretchLastSection(true);
    QFont headerFont(QStringLiteral("Tahoma"), 12, QFont::Bold);
    SearchResults_StringGrid->horizontalHeader()->setFont(headerFont);
    layout->addWidget(SearchResults_StringGrid);

    // RetranslateUi looks up this same German text through tr(). The two literals must stay
    // identical, or the button would lose its translation after a language switch.
    Search_BitBtn = new QPushButton(QCoreApplication::translate("TMainForm", "Hier klicken um angeschlossene Geräte zu suchen"), parent);
    Search_BitBtn->setObjectName(QStringLiteral("Search_BitBtn"));
    QFont big = Search_BitBtn->font();
    big.setPointSize(14);
    big.setBold(true);
    Search_BitBtn->setFont(big);
    // The toolbar's search picture, loaded once for both buttons.
    Search_BitBtn->setIcon(Suchen_ToolButton->icon());
    Search_BitBtn->setIconSize(QSize(40, 40));
    // The size is computed last because the hint depends on the text, font and icon set above. A
    // hint of 400 gives 440 and is raised to 520, while a hint of 600 gives 640; the height is 90
    // either way.
    Search_BitBtn->resize(std::max(520, Search_BitBtn->sizeHint().width() + 40), 90);
}
