// The configuration window's controls: tool bar, the outer page control with the channels page and
// the service pages, the inner page control with a page per kind of tree node, and their choice lists.
#include "logger/editor/TConfig_Form.h"

#include "logger/editor/TCfgErrorList_Form.h"
#include "logger/editor/TGenSettingsView.h"
#include "logger/editor/TVkrCfgTextPage.h"
#include "logger/model/TVkrChSettings_Frame.h"
#include "logger/model/VkrTables.h"
#include "ui/TFlowLayout.h"
#include "ui/TextTableCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Clears first, so a repeated call does not double the rows. A QComboBox that was empty selects
// its first row by itself when rows arrive, so the index is set last; with the default -1 the box
// then shows no choice.
template <std::size_t N>
void FillCombo(QComboBox *box, const TextTable<N> &table, int iSelected = -1)
{
    box->clear();
    AddTextTableRows(box, table);
    box->setCurrentIndex(iSelected);
}

QComboBox *NewCombo(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

QLineEdit *NewEdit(QWidget *parent, const QString &name, int maxLength = -1)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox *NewCheck(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

// Made without a parent: nobody frees the page until a tab widget or scroll area takes it in and
// becomes its owner.
QWidget *NewPage(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    return page;
}

// Takes its page's frame in at the first show: setting it at once would lay out every control of the
// frame at program start, the dearest step of the start, for a page nobody sees yet. Until then the
// frame already lives inside the scroll area, so it and its controls are there to be filled.
class TPageScrollArea : public QScrollArea
{
public:
    // The frame becomes a child of the viewport at once, so findChild from the page reaches its
    // controls, and it is freed with the scroll area even if the page is never shown.
    TPageScrollArea(QWidget *page, QWidget *frame) : QScrollArea(page), m_frame(frame)
    {
        setWidgetResizable(true);
        frame->setParent(viewport());
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // widget() is null until the first show, so showing the page again skips this. m_frame is
        // a QPointer and reads null if the frame was destroyed earlier.
        if (m_frame && !widget())
            setWidget(m_frame);
        QScrollArea::showEvent(event);
    }

private:
    QPointer<QWidget> m_frame;
};

// setWidget hands the page over to the scroll area, so what goes into the tab widget is the
// wrapper and not the page. The resizable flag lets the page grow with the window.
QWidget *ScrollingPage(QWidget *page)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}

}  // namespace

// Builds from top to bottom: tool bar, PageControl1, bottom line. Choice lists and grids stay
// unfilled; FillChoiceLists and SetUpGrids do that and need the pointers set here, so they must
// run afterwards.
void TConfig_Form::BuildWidgets()
{
    setObjectName(QStringLiteral("Config_Form"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(BuildToolBar());

    // PageControl1 has to exist before BuildServicePages, which adds its tabs straight to it. The
    // order of the calls fixes the tab order: channels 0, status 1, calibration 2, then firmware,
    // log file and serial number at 3 to 5.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(BuildChannelsPage(), tr("Konfiguration"));
    BuildServicePages();
    layout->addWidget(PageControl1, 1);

    auto *bottom = new QHBoxLayout;
    Button1 = new QPushButton(tr("BA"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Ok_Button = new QPushButton(tr("Ok"), this);
    Ok_Button->setObjectName(QStringLiteral("Ok_Button"));
    IO_Data_CheckBox = new QCheckBox(tr("E/A-Datenanzeige"), this);
    IO_Data_CheckBox->setObjectName(QStringLiteral("IO_Data_CheckBox"));
    // The link's interface and the configuration's source sit on the bottom line, out of the tool
    // bar's width.
    Connection_Status_Label = new QLabel(this);
    Connection_Status_Label->setObjectName(QStringLiteral("Connection_Status_Label"));
    Cfg_Source_Label = new QLabel(this);
    Cfg_Source_Label->setObjectName(QStringLiteral("Cfg_Source_Label"));
    bottom->addWidget(Button1);
    bottom->addWidget(IO_Data_CheckBox);
    bottom->addSpacing(12);
    bottom->addWidget(Connection_Status_Label);
    bottom->addSpacing(12);
    bottom->addWidget(Cfg_Source_Label);
    bottom->addStretch(1);
    bottom->addWidget(Ok_Button);
    layout->addLayout(bottom);
    CfgErrorList_Form = new TCfgErrorList_Form(this);
    // Fits a 1280x800 screen under a panel and a title bar.
    resize(1100, 720);
}

QWidget *TConfig_Form::BuildToolBar()
{
    // Two rows: link, file and history commands above, editing below; each wraps onto a further
    // line where the window is too narrow for its captions.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto *top = new TFlowLayout(nullptr, 2);
    auto *bottom = new TFlowLayout(nullptr, 2);
    rows->addLayout(top);
    rows->addLayout(bottom);
    TFlowLayout *row = top;
    // Sets the member pointer it is given by reference. row is captured by reference too, so
    // switching it further down sends the later buttons to the second line. The tool tip starts as
    // a copy of the caption, and buttons appear in the order of the calls.
    const auto add = [&](QToolButton *&button, const char *name, const QString &text) {
        button = new QToolButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setToolTip(text);
        row->addWidget(button);
    };
    add(Connect_ToolButton, "Connect_ToolButton", tr("Verbinden"));
    add(Disconnect_ToolButton, "Disconnect_ToolButton", tr("Trennen"));
    add(ReadFileCfg_ToolButton, "ReadFileCfg_ToolButton", tr("Konfiguration öffnen"));
    add(WriteFileCfg_ToolButton, "WriteFileCfg_ToolButton", tr("Konfiguration speichern"));
    add(ResetCfg_ToolButton, "ResetCfg_ToolButton", tr("Werkseinstellung laden"));
    add(Undo_ToolButton, "Undo_ToolButton", tr("Rückgängig"));
    add(Redo_ToolButton, "Redo_ToolButton", tr("Wiederherstellen"));
    add(StartOnlineMode_ToolButton, "StartOnlineMode_ToolButton", tr("Online-Modus starten"));
    add(StopOnlineMode_ToolButton, "StopOnlineMode_ToolButton", tr("Online-Modus beenden"));
    add(WriteCom1_2_ToolButton, "WriteCom1_2_ToolButton", tr("Terminal COM1/COM2"));
    add(UserManual_ToolButton, "UserManual_ToolButton", tr("Bedienungsanleitung"));
    add(ArchCfg_ToolButton, "ArchCfg_ToolButton", tr("Archivinformationen"));
    row = bottom;
    // The logger's jobs lead the second row, in short captions, so both rows fit the window.
    add(ReadLoggerSts_ToolButton, "ReadLoggerSts_ToolButton", tr("Status lesen"));
    add(ReadCfg_ToolButton, "ReadCfg_ToolButton", tr("Lesen"));
    add(WriteCfg_ToolButton, "WriteCfg_ToolButton", tr("Schreiben"));
    // The short captions need a longer tool tip. This has to follow the add() calls, which create
    // the buttons and set the caption as their tip.
    ReadLoggerSts_ToolButton->setToolTip(tr("Loggerstatus lesen"));
    ReadCfg_ToolButton->setToolTip(tr("Konfiguration vom Logger lesen"));
    WriteCfg_ToolButton->setToolTip(tr("Konfiguration in den Logger schreiben"));
    add(NewDev_ToolButton, "NewDev_ToolButton", tr("Neues Gerät"));
    add(DelDev_ToolButton, "DelDev_ToolButton", tr("Gerät löschen"));
    add(AddCh_ToolButton, "AddCh_ToolButton", tr("Kanal hinzufügen"));
    add(DelCh_ToolButton, "DelCh_ToolButton", tr("Kanal löschen"));
    add(ChUp_ToolButton, "ChUp_ToolButton", tr("Kanal nach oben"));
    add(ChDown_ToolButton, "ChDown_ToolButton", tr("Kanal nach unten"));
    add(Sel_WS_Sensor_ToolButton, "Sel_WS_Sensor_ToolButton", tr("Windsensor wählen"));
    add(Sel_Preci_Sensor_ToolButton, "Sel_Preci_Sensor_ToolButton", tr("Niederschlagssensor wählen"));
    add(CalcMode_ToolButton, "CalcMode_ToolButton", tr("Berechnungsart"));
    return bar;
}

QWidget *TConfig_Form::BuildChannelsPage()
{
    QWidget *page = NewPage(QStringLiteral("Channels_TabSheet"));
    auto *layout = new QHBoxLayout(page);
    auto *splitter = new QSplitter(Qt::Horizontal, page);
    // The tree is in the splitter only for a moment: a splitter takes in child widgets as they are
    // created, and setParent moves the tree into treeColumn further down. That leaves treeColumn
    // at index 0 and PageControl2 at 1, which the stretch factor and the sizes count on.
    Channel_TreeView = new QTreeWidget(splitter);
    Channel_TreeView->setObjectName(QStringLiteral("Channel_TreeView"));
    Channel_TreeView->setHeaderHidden(true);
    // State image and node image side by side, each 16 pixels.
    Channel_TreeView->setIconSize(QSize(34, 16));
    Channel_TreeView->setMouseTracking(true);
    // The tree with the advanced-settings switch below it.
    auto *treeColumn = new QWidget(splitter);
    auto *treeLayout = new QVBoxLayout(treeColumn);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    Channel_TreeView->setParent(treeColumn);
    treeLayout->addWidget(Channel_TreeView, 1);
    Advanced_CheckBox = NewCheck(treeColumn, QStringLiteral("Advanced_CheckBox"), tr("Erweiterte Einstellungen"));
    treeLayout->addWidget(Advanced_CheckBox);
    PageControl2 = new QTabWidget(splitter);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    BuildPageControl2();
    // Only the page control has a stretch factor, so a wider window gives its extra room to it and
    // the tree column keeps its width. 300 and 760 are the starting split; a splitter scales them
    // if its real width differs.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 760});
    layout->addWidget(splitter);
    return page;
}

// Fills Pages first and adds the tabs last, in one loop, so a page's tab index equals its index in
// Pages. Each slot must be set before that loop runs.
void TConfig_Form::BuildPageControl2()
{
    Pages[enPageDevDesc] = BuildDevDescPage();
    Pages[enPageChannelDesc] = BuildChannelPage();
    // The view builds its pages in its constructor, here without a parent. Its destructor deletes
    // those that still have none, so once the loop below has wrapped them, the scroll areas own
    // them.
    m_genView = std::make_unique<TGenSettingsView>(State, nullptr);
    Pages[enPageGeneralSettings] = m_genView->GeneralSettingsPage();
    Pages[enPageCOM1] = m_genView->Com1Page();
    Pages[enPageCOM2] = m_genView->Com2Page();
    Pages[enPageUSB] = m_genView->UsbPage();
    Pages[enPageEthernet] = m_genView->EthernetPage();
    Pages[enPageMinValue] = BuildExtremePage(VkrChSet_MIN_Frame, "MIN");
    Pages[enPageMaxValue] = BuildExtremePage(VkrChSet_MAX_Frame, "MAX");
    VkrCfg_TabSheet = new TVkrCfgTextPage(State);
    Pages[enPageVkrCfg] = VkrCfg_TabSheet;
    // Captions and scroll flags are matched to Pages by position alone. A new page kind needs its
    // entry at the same index in both arrays; one missing at the end still compiles and yields an
    // empty caption or a page without scrolling.
    const QString captions[enPageCount] = {tr("Gerät"),    tr("Kanal"),    tr("General Settings"), tr("COM1"),
                                           tr("COM2"),     tr("USB"),      tr("ETHERNET"),         tr("MIN-Wert"),
                                           tr("MAX-Wert"), tr("Konfiguration")};
    // The settings pages scroll where the window is smaller than they are; the channel pages
    // scroll their frames themselves.
    const bool scrolls[enPageCount] = {true, false, true, true, true, true, true, false, false, false};
    // Pages[i] stays the page itself even where a scroll area is wrapped around it.
    // PageControl2->indexOf(Pages[i]) therefore finds no tab for a wrapped page; use i as the tab
    // index.
    for (int i = 0; i < enPageCount; ++i)
        PageControl2->addTab(scrolls[i] ? ScrollingPage(Pages[i]) : Pages[i], captions[i]);
}

// Apart from the MODBUS text, the controls of this page get no member pointer. They are reached
// through findChild with the object names given here, as FillChoiceLists does, so a renamed
// control must be renamed there too.
QWidget *TConfig_Form::BuildDevDescPage()
{
    QWidget *page = NewPage(QStringLiteral("DevDesc_TabSheet"));
    auto *form = new QFormLayout(page);
    const auto label = [page](const char *name, const QString &text) {
        auto *l = new QLabel(text, page);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    form->addRow(label("DevType_Label", tr("Gerätetyp")), NewCombo(page, QStringLiteral("DevType_ComboBox")));
    form->addRow(label("ComPortNo_Label", tr("Schnittstelle")), NewCombo(page, QStringLiteral("ComPortNo_ComboBox")));
    form->addRow(label("ComPortType_Label", tr("Schnittstellentyp")),
                 NewCombo(page, QStringLiteral("ComPortType_ComboBox")));
    form->addRow(label("InterpreterType_Label", tr("Protokoll")),
                 NewCombo(page, QStringLiteral("InterpreterType_ComboBox")));
    form->addRow(label("BusID_Label", tr("Bus-ID")), NewEdit(page, QStringLiteral("BusID_Edit")));
    // The limits of 21 and 10 characters hold for setText as well as for typing: QLineEdit cuts a
    // longer text.
    form->addRow(label("ReqCmd_Label", tr("Abfragebefehl")), NewEdit(page, QStringLiteral("ReqCmd_Edit"), 21));
    form->addRow(label("DescStr_Label", tr("Beschreibung")), NewEdit(page, QStringLiteral("DescStr_Edit"), 10));
    form->addRow(label("DevTermination_Label", tr("Abschluss")),
                 NewCombo(page, QStringLiteral("DevTermination_ComboBox")));
    form->addRow(label("DevDataFrame_Label", tr("Datenrahmen")),
                 NewCombo(page, QStringLiteral("DevDataFrame_ComboBox")));
    form->addRow(label("DevChecksum_Label", tr("Prüfsumme")), NewCombo(page, QStringLiteral("DevChecksum_ComboBox")));
    form->addRow(label("DevSepCharTele_Label", tr("Trennzeichen Telegramm")),
                 NewEdit(page, QStringLiteral("DevSepCharTele_Edit")));
    form->addRow(label("DevSepCharChks_Label", tr("Trennzeichen Prüfsumme")),
                 NewEdit(page, QStringLiteral("DevSepCharChks_Edit")));
    form->addRow(label("DevStartCharChks_Label", tr("Startzeichen Prüfsumme")),
                 NewEdit(page, QStringLiteral("DevStartCharChks_Edit")));
    form->addRow(label("DevTimeout_Label", tr("Timeout")), NewCombo(page, QStringLiteral("DevTimeout_ComboBox")));
    form->addRow(label("DevDelayAfterReceive_Label", tr("Pause nach Empfang")),
                 NewCombo(page, QStringLiteral("DevDelayAfterReceive_ComboBox")));
    form->addRow(NewCheck(page, QStringLiteral("DevSepCharChks_AfterChks_CheckBox"),
                          tr("Trennzeichen nach Prüfsumme")));
    form->addRow(NewCheck(page, QStringLiteral("DevSepCharChks_InsideChks_CheckBox"),
                          tr("Trennzeichen in Prüfsumme")));
    form->addRow(NewCheck(page, QStringLiteral("DevAutoTele_CheckBox"), tr("Telegramm automatisch senden")));
    MODBUS_RTU_Info_RichEdit = new QTextEdit(page);
    MODBUS_RTU_Info_RichEdit->setObjectName(QStringLiteral("MODBUS_RTU_Info_RichEdit"));
    MODBUS_RTU_Info_RichEdit->setReadOnly(true);
    MODBUS_RTU_Info_RichEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MODBUS_RTU_Info_RichEdit->setLineWrapMode(QTextEdit::NoWrap);
    // An explicit hide survives the showing of the page, so the text stays out of sight until it
    // is made visible itself.
    MODBUS_RTU_Info_RichEdit->hide();
    form->addRow(MODBUS_RTU_Info_RichEdit);
    return page;
}

// The frame scrolls inside the page while the row of boxes and buttons below it stays in view.
// This is why BuildPageControl2 does not wrap the page in a second scroll area.
QWidget *TConfig_Form::BuildChannelPage()
{
    QWidget *page = NewPage(QStringLiteral("ChannelDesc_TabSheet"));
    auto *layout = new QVBoxLayout(page);
    VkrChSet_MEAN_Frame = new TVkrChSettings_Frame;
    VkrChSet_MEAN_Frame->setObjectName(QStringLiteral("VkrChSet_MEAN_Frame"));
    layout->addWidget(new TPageScrollArea(page, VkrChSet_MEAN_Frame), 1);
    auto *row = new QHBoxLayout;
    MIN_VAL_CheckBox = NewCheck(page, QStringLiteral("MIN_VAL_CheckBox"), tr("MIN"));
    MAX_VAL_CheckBox = NewCheck(page, QStringLiteral("MAX_VAL_CheckBox"), tr("MAX"));
    Analog_Cfg_Ch_Button = new QPushButton(tr("Eingang konfigurieren"), page);
    Analog_Cfg_Ch_Button->setObjectName(QStringLiteral("Analog_Cfg_Ch_Button"));
    Cpy_ChSett_2_Other_Ch_Button = new QPushButton(tr("Auf andere Kanäle kopieren"), page);
    Cpy_ChSett_2_Other_Ch_Button->setObjectName(QStringLiteral("Cpy_ChSett_2_Other_Ch_Button"));
    row->addWidget(MIN_VAL_CheckBox);
    row->addWidget(MAX_VAL_CheckBox);
    row->addStretch(1);
    row->addWidget(Analog_Cfg_Ch_Button);
    row->addWidget(Cpy_ChSett_2_Other_Ch_Button);
    layout->addLayout(row);
    return page;
}

// Serves both extreme values: the caller's member pointer comes in by reference and is set here.
// With sName MIN the page is named MIN_Value_TabSheet and the frame VkrChSet_MIN_Frame.
QWidget *TConfig_Form::BuildExtremePage(TVkrChSettings_Frame *&frame, const char *sName)
{
    const QString name = QLatin1String(sName);
    QWidget *page = NewPage(name + QStringLiteral("_Value_TabSheet"));
    auto *layout = new QVBoxLayout(page);
    frame = new TVkrChSettings_Frame;
    frame->setObjectName(QStringLiteral("VkrChSet_") + name + QStringLiteral("_Frame"));
    layout->addWidget(new TPageScrollArea(page, frame));
    return page;
}

// Adds its pages straight to PageControl1, behind the channels page that BuildWidgets put in
// first. The two grids get their layout later, in SetUpGrids.
void TConfig_Form::BuildServicePages()
{
    QWidget *status = NewPage(QStringLiteral("Status_TabSheet"));
    Status_TabSheet = status;
    auto *statusLayout = new QVBoxLayout(status);
    VkrStatus_StringGrid = new QTableWidget(0, 2, status);
    VkrStatus_StringGrid->setObjectName(QStringLiteral("VkrStatus_StringGrid"));
    statusLayout->addWidget(VkrStatus_StringGrid);
    PageControl1->addTab(status, tr("Status"));

    QWidget *analog = NewPage(QStringLiteral("Vkr_Analog_Cfg_TabSheet"));
    auto *analogLayout = new QVBoxLayout(analog);
    AnalogIn_GainOffset_StringGrid = new QTableWidget(analog);
    AnalogIn_GainOffset_StringGrid->setObjectName(QStringLiteral("AnalogIn_GainOffset_StringGrid"));
    analogLayout->addWidget(AnalogIn_GainOffset_StringGrid);
    PageControl1->addTab(analog, tr("Kalibrierung"));

    // Firmware, log file and serial number jobs fill these pages.
    PageControl1->addTab(NewPage(QStringLiteral("Vkr_FW_TabSheet")), tr("Firmware"));
    PageControl1->addTab(NewPage(QStringLiteral("Vkr_Logfile_TabSheet")), tr("Logdatei"));
    PageControl1->addTab(NewPage(QStringLiteral("SerNo_TabSheet")), tr("Seriennummer"));
}

// Runs after BuildPageControl2, since it searches the page in Pages[enPageDevDesc]. It is meant
// for one call: FillCombo clears its box first, but the two time lists at the end are only
// appended to.
void TConfig_Form::FillChoiceLists()
{
    // The general-settings and port pages bring their own lists; these are the device page's.
    const auto combo = [this](const char *name) { return Pages[enPageDevDesc]->findChild<QComboBox *>(QLatin1String(name)); };
    // findChild gives null for a name that matches no combo, and FillCombo uses the pointer
    // unchecked, so each name must equal the one given in BuildDevDescPage.
    FillCombo(combo("DevDataFrame_ComboBox"), DataFrameTypes);
    FillCombo(combo("DevChecksum_ComboBox"), ChecksumTypes);
    FillCombo(combo("DevTermination_ComboBox"), TerminationTypes);
    FillCombo(combo("DevType_ComboBox"), DevTypes);
    FillCombo(combo("ComPortNo_ComboBox"), ComPortNo);
    FillCombo(combo("ComPortType_ComboBox"), ComPortType);
    FillCombo(combo("InterpreterType_ComboBox"), InterpreterTypes);
    QComboBox *timeout = combo("DevTimeout_ComboBox");
    QComboBox *delay = combo("DevDelayAfterReceive_ComboBox");
    // The row number is the value in steps of 20 ms for the timeout and 5 ms for the pause. Row 50
    // reads 1000ms in one list and 250ms in the other; the last row, 255, reads 5100ms and 1275ms.
    // The 256 rows match the range of a byte.
    for (int i = 0; i < 256; ++i) {
        timeout->addItem(QString::number(i * 20) + QStringLiteral("ms"));
        delay->addItem(QString::number(i * 5) + QStringLiteral("ms"));
    }
}

// Needs the two grids from BuildServicePages. The calibration captions are ordinary cells in row 0
// and column 0, which is why the headers are hidden. Row and column counts are set before the
// items, as a cell must exist to take one.
void TConfig_Form::SetUpGrids()
{
    QTableWidget *cal = AnalogIn_GainOffset_StringGrid;
    cal->setColumnCount(AnalogInTableTypes.Count());
    cal->setRowCount(AnalogInTableRowTypes.Count());
    cal->horizontalHeader()->hide();
    cal->verticalHeader()->hide();
    for (int c = 0; c < AnalogInTableTypes.Count(); ++c)
        cal->setItem(0, c, new QTableWidgetItem(AnalogInTableTypes.Text(c)));
    // Starts at 1 because the corner cell already holds the first column's caption; row text 0 is
    // not shown.
    for (int r = 1; r < AnalogInTableRowTypes.Count(); ++r)
        cal->setItem(r, 0, new QTableWidgetItem(AnalogInTableRowTypes.Text(r)));

    QTableWidget *status = VkrStatus_StringGrid;
    status->horizontalHeader()->hide();
    status->verticalHeader()->hide();
    status->setColumnWidth(0, 150);
    status->setColumnWidth(1, status->width() - 150 - 15);
    // The value column keeps filling the grid when the window is resized.
    status->horizontalHeader()->setStretchLastSection(true);
}
