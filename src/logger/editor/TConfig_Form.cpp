/*
 * Runs the life of the configuration dialog: setting up its widgets and State, connecting the
 * controls, showing, moving and closing. The constructor builds the widgets, puts them and State
 * into the idle condition and only then connects signals. Each time the dialog is opened, FormShow
 * chooses between the view with a logger and the offline view. Ending it leads through done to
 * FormClose, which shuts the online mode, the link and the accompanying windows. Dialogs handed in
 * from outside are kept as plain pointers and re-centred whenever this window moves or changes
 * size.
 */
#include "logger/editor/TConfig_Form.h"

#include "logger/editor/TCfgErrorList_Form.h"
#include "logger/editor/TGenSettingsView.h"
#include "logger/editor/TSelectTerminalCOMPort_Form.h"
#include "logger/editor/VkrCfgSatellites.h"
#include "logger/transfer/TVkrJobEngine.h"
#include "logger/transfer/TVkrOnlineCycle.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TIoDataPanesSink.h"
#include "terminal/TerminalForms.h"
#include "terminal/TerminalSinks.h"
#include "logger/model/TFormelInput_Form.h"
#include "logger/model/TInputPolynom_Form.h"
#include "logger/model/TSelectWsWdCh_Form.h"
#include "logger/model/TVkrChSettings_Frame.h"
#include "logger/transfer/TPdfReportWriter.h"
#include "ui/Companion.h"
#include "ui/Language.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

// The order matters: FormCreate needs the widgets, and because it runs before ConnectControls, the
// page and button states it sets do not start the handlers connected there.
TConfig_Form::TConfig_Form(QWidget *parent) : QDialog(parent)
{
    BuildWidgets();
    FormCreate();
    ConnectControls();
    ConnectDialogButtons();
    SetUpLink();
}

TConfig_Form::~TConfig_Form()
{
    // The shared windows this one showed are not its own to destroy.
    ReleaseCompanions(this);
}

// Puts State and the controls into the condition without a logger or a selection. The index fields
// start at -1, which is no valid position in a list, and the undo list starts empty with its index
// at -1 to match.
void TConfig_Form::FormCreate()
{
    State.uLast_ChOutUnit_Index = 255;
    State.iWriteReadComTickCount = 0;
    State.bOnlineMode = false;
    State.bOM_CmdDone = true;

    Undo_ToolButton->setEnabled(false);
    Redo_ToolButton->setEnabled(false);
    PageControl1->setCurrentIndex(0);
    Connection_Status_Label->clear();

    State.bGlobUpdateChSettings = false;
    State.bOnFirstShowReadSettings = false;
    State.bUpdateGenSettingsView = false;
    State.bUpdateDevDescView = false;
    // Read by FormShow, which loads a default configuration offline only while this is set, and
    // clears it afterwards.
    State.bFirstStart = true;
    State.iCFG_Cmd = 0;
    State.bCFG_Cmd_State = 0;
    State.iDevDescInd = -1;
    State.iChDescInd = -1;

    for (QToolButton *b : {AddCh_ToolButton, DelCh_ToolButton, NewDev_ToolButton, DelDev_ToolButton,
                           Sel_WS_Sensor_ToolButton, Sel_Preci_Sensor_ToolButton, CalcMode_ToolButton})
        b->setEnabled(false);
    WriteFileCfg_ToolButton->setEnabled(true);
    ChUp_ToolButton->hide();
    ChDown_ToolButton->hide();
    Cfg_Source_Label->clear();
    // The link buttons show the offline state until a logger link is opened.
    Disconnect_ToolButton->hide();
    StopOnlineMode_ToolButton->setEnabled(false);

    EnableChannelDescView(false);
    State.iUndoRedoIndex = -1;
    State.aUndoRedo.clear();
    SetUpGrids();
    ActivateAndHidePages(-1);
    EnableGeneralSettingsView(QString(), false);
    // Each node entry starts with null pointers and indexes of -1, so no entry refers to a device
    // or channel before the tree is filled.
    for (DevChNodeData_t &d : State.DevChTreeNodeData)
        d = DevChNodeData_t{nullptr, -1, nullptr, -1};
    // The logger side and the PC side each have their own device and channel lists; all four are
    // reset so that neither starts with leftovers.
    DeInitDevDescList(State.DeviceDescList_Logger());
    DeInitChDescList(State.ChannelDescList_Logger());
    DeInitDevDescList(State.DeviceDescList_PC());
    DeInitChDescList(State.ChannelDescList_PC());
    EnableDevDescView(false);
    EnableChannelDescView(false);
    FillChoiceLists();
}

void TConfig_Form::ConnectControls()
{
    // Rebuilding the tree changes its current item by itself. The flag keeps these handlers from
    // running against a tree that is only partly filled.
    connect(Channel_TreeView, &QTreeWidget::itemClicked, this, [this] {
        if (!m_bTreeRebuilding)
            Channel_TreeViewClick();
    });
    connect(Channel_TreeView, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_bTreeRebuilding)
            RecolourTreeFonts();
    });
    // Pages other than these three need no handler on being shown.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int iPage) {
        if (iPage == enPageChannelDesc)
            ChannelDesc_TabSheetShow();
        else if (iPage == enPageMinValue)
            MIN_Value_TabSheetShow();
        else if (iPage == enPageMaxValue)
            MAX_Value_TabSheetShow();
    });
    // The three frames share one handler; the captured frame pointer tells it which of them has
    // finished.
    for (TVkrChSettings_Frame *frame : {VkrChSet_MEAN_Frame, VkrChSet_MIN_Frame, VkrChSet_MAX_Frame})
        connect(frame, &TVkrChSettings_Frame::handlerDone, this,
                [this, frame](const QString &sHandler) { FrameHandlerDone(frame, sHandler); });
    connect(AddCh_ToolButton, &QToolButton::clicked, this, &TConfig_Form::AddCh_ToolButtonClick);
    connect(DelCh_ToolButton, &QToolButton::clicked, this, &TConfig_Form::DelCh_ToolButtonClick);
    connect(ChUp_ToolButton, &QToolButton::clicked, this, &TConfig_Form::ChUp_ToolButtonClick);
    connect(ChDown_ToolButton, &QToolButton::clicked, this, &TConfig_Form::ChDown_ToolButtonClick);
    connect(DelDev_ToolButton, &QToolButton::clicked, this, &TConfig_Form::DelDev_ToolButtonClick);
    // clicked reports only a user's click, unlike toggled, so code that sets a check box does not
    // start these handlers.
    connect(MIN_VAL_CheckBox, &QCheckBox::clicked, this, &TConfig_Form::MIN_VAL_CheckBoxClick);
    connect(MAX_VAL_CheckBox, &QCheckBox::clicked, this, &TConfig_Form::MAX_VAL_CheckBoxClick);
    connect(Advanced_CheckBox, &QCheckBox::clicked, this, &TConfig_Form::Advanced_CheckBoxClick);
    ConnectDevDescPage();
    // m_genView has to exist by this point, so it must be created while the widgets are built.
    connect(m_genView.get(), &TGenSettingsView::generalSettingsStored, this,
            [this] { UpdateDifferenciesChDescView(); });
    connect(Undo_ToolButton, &QToolButton::clicked, this, &TConfig_Form::Undo_ToolButtonClick);
    connect(Redo_ToolButton, &QToolButton::clicked, this, &TConfig_Form::Redo_ToolButtonClick);
    connect(WriteFileCfg_ToolButton, &QToolButton::clicked, this, &TConfig_Form::WriteFileCfg_ToolButtonClick);
    connect(ReadFileCfg_ToolButton, &QToolButton::clicked, this, &TConfig_Form::ReadFileCfg_ToolButtonClick);
    connect(ResetCfg_ToolButton, &QToolButton::clicked, this, &TConfig_Form::ResetCfg_ToolButtonClick);
    connect(UserManual_ToolButton, &QToolButton::clicked, this, &TConfig_Form::UserManual_ToolButtonClick);
    connect(ArchCfg_ToolButton, &QToolButton::clicked, this, &TConfig_Form::ArchCfg_ToolButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TConfig_Form::Button1Click);
    connect(Ok_Button, &QPushButton::clicked, this, &TConfig_Form::Ok_ButtonClick);
}

// All three frames work with the same dialog objects. The pointers are stored here as well so that
// SetCenterPositions can reach them; a null one is skipped there.
void TConfig_Form::SetChannelDialogs(TFormelInput_Form *pFormula, TInputPolynom_Form *pPolynom,
                                     TSelectWsWdCh_Form *pChooser)
{
    for (TVkrChSettings_Frame *frame : {VkrChSet_MEAN_Frame, VkrChSet_MIN_Frame, VkrChSet_MAX_Frame})
        frame->SetDialogs(pFormula, pPolynom, pChooser);
    m_formula = pFormula;
    m_polynom = pPolynom;
    m_chooser = pChooser;
}

void TConfig_Form::SetDeviceDetails(const TConfigDeviceDetails &details)
{
    TakeLinkDetails(details);
}

// Blocks until the dialog has ended. Since done passes on a fixed result, the value does not tell
// how the user closed it.
int TConfig_Form::ShowModal()
{
    return exec();
}

void TConfig_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example on restoring a minimised
    // window. Skipping it keeps the view and the selected page from being reset then.
    if (!event->spontaneous())
        FormShow();
}

// With a logger available the view is prepared on each opening. Offline, the default configuration
// is loaded on the first opening only, so a later one keeps what the user has edited.
void TConfig_Form::FormShow()
{
    Cfg_Source_Label->clear();
    State.bOM_CmdDone = true;
    if (State.bVKR_Dev_Available) {
        ShowWithLogger();
    } else if (State.bFirstStart) {
        ResetCfg_ToolButtonClick();
        // The first offline view shows no differences.
        State.Cfg_Logger = State.Cfg_PC;
        UpdateDifferenciesTreeView();
    }
    PlaceProgressForm();
    EnableDisableWriteCalDataButtons();
    State.bFirstStart = false;
    ShowCfgViewBeside(*this, {Ok_Button});
    PageControl1->setCurrentIndex(0);
    m_genView->SetTimeSlicesStrGridStrings();
    m_genView->SizeTimeSliceGrid();
    SetCenterPositions();
}

// QDialog's accept() and reject() both end here, which makes this the one place for cleaning up.
// The given result is ignored and 1 is always passed on.
void TConfig_Form::done(int)
{
    FormClose();
    QDialog::done(1);
}

// Online mode is ended before the link is closed, so the cycle is not left running on a closed
// link.
void TConfig_Form::FormClose()
{
    CloseOnlineMode();
    CloseLink();
    CloseCfgSatellites();
    CloseCompanion(IO_Data_Form);
    // A window child of this one: Qt leaves it up when this one closes.
    CloseCompanion(CfgErrorList_Form);
}

void TConfig_Form::Ok_ButtonClick()
{
    // Takes the same way out as the window's close box.
    close();
}

// Works out the middle of this window, frame included, in screen coordinates: top 100 and height
// 600 give 400, left 200 and width 800 give 600. The vertical value is passed first. Dialogs that
// have not been provided are skipped.
void TConfig_Form::SetCenterPositions()
{
    const QRect frame = frameGeometry();
    const int top = frame.top() + frame.height() / 2;
    const int left = frame.left() + frame.width() / 2;
    if (m_formula)
        m_formula->SetCenterPosition(top, left);
    if (m_polynom)
        m_polynom->SetCenterPosition(top, left);
    if (m_chooser)
        m_chooser->SetCenterPosition(top, left);
    CentreChannelPageDialogs(top, left);
    if (m_selectTerminalPort)
        m_selectTerminalPort->SetCenterPosition(top, left);
    m_genView->SetCenterPositions(top, left);
}

// The base class handles the event first; the accompanying windows are then placed by the new
// geometry.
void TConfig_Form::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PlaceProgressForm();
    PlaceCfgViewBeside(*this, {Ok_Button});
    SetCenterPositions();
}

// Moving changes the centre as well, so the dialogs' positions are renewed here too and they open
// over the window's current place.
void TConfig_Form::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    PlaceCfgViewBeside(*this, {Ok_Button});
    SetCenterPositions();
}

void TConfig_Form::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

// The tree captions are renewed separately, after the form's own texts.
void TConfig_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
    // Roots keep their role; only their captions follow the language.
    RefreshTreeItems();
}
