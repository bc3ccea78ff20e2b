/*
 * Lets the user pick a device for a logger port and packs the choice into a TNewVkrDevice. Data
 * runs down a chain of controls: the kind row filters the descriptions, the chosen description
 * gives the telegram numbers, and description and telegram give the check list. Each stage refills
 * the next with signals blocked and then calls the next step itself, so one change causes one
 * refill. The dialog works on the caller's TIniDeviceList by reference, so that list must outlive
 * it. Set the interpreter filter first, then the root node, then show the dialog; the getters read
 * the controls, also after it has closed.
 */
#include "logger/editor/TSelectVkrDeviceTypeForm.h"

#include "devicefiles/DescriptionForms.h"
#include "devicefiles/TIniDeviceList.h"
#include "devicefiles/TIniDevicesInfoForm.h"
#include "logger/editor/VkrDeviceImport.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "ui/Companion.h"
#include "ui/Language.h"
#include "ui/Opener.h"
#include "ui/Prompts.h"
#include "ui/TCheckListBox.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Item data role for the entry index of a value. Rows are addressed by position but results by
// entry, and the two need not agree.
constexpr int ENTRY_ROLE = Qt::UserRole;

QLabel *NamedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TSelectVkrDeviceTypeForm::TSelectVkrDeviceTypeForm(TIniDeviceList &list, QWidget *parent)
    : TEditorDialog(CANCEL_RESULT, parent), m_list(list)
{
    setObjectName(QStringLiteral("SelectVkrDeviceTypeForm"));
    setWindowTitle(tr("Gerätetyp auswählen"));
    BuildControls();
    iComIntType = COM_INTERPRETER_ANY;
    SetSelectionEntries(DEV_TYPE_EMPTY_PORT);
    // Details_CheckBox starts unchecked, and setting it to false again emits no toggled signal, so
    // ShowDetails would not run and the panel has to be hidden here.
    DevDetails_Panel->hide();
    EnableDisableSubTypeCtrls();
}

// Creates the controls, then the layouts, then the connections. The selection handlers touch many
// of the controls, and the public pointers have no initial value, so those connections must stay
// behind the last control that is created.
void TSelectVkrDeviceTypeForm::BuildControls()
{
    VkrDevTypes_ComboBox = new QComboBox(this);
    VkrDevTypes_ComboBox->setObjectName(QStringLiteral("VkrDevTypes_ComboBox"));
    SubTypes_ListBox = new QListWidget(this);
    SubTypes_ListBox->setObjectName(QStringLiteral("SubTypes_ListBox"));
    SubTypeTeleNo_ComboBox = new QComboBox(this);
    SubTypeTeleNo_ComboBox->setObjectName(QStringLiteral("SubTypeTeleNo_ComboBox"));
    SubTypeTeleValues_CheckListBox = new TCheckListBox(this);
    SubTypeTeleValues_CheckListBox->setObjectName(QStringLiteral("SubTypeTeleValues_CheckListBox"));
    // With this policy Qt builds the context menu from the widget's own actions, so adding the two
    // actions below is all the menu needs.
    SubTypeTeleValues_CheckListBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *selectAll = new QAction(tr("alle selektieren"), SubTypeTeleValues_CheckListBox);
    selectAll->setObjectName(QStringLiteral("SelectAll_MenuItem"));
    auto *deselectAll = new QAction(tr("alle deselektieren"), SubTypeTeleValues_CheckListBox);
    deselectAll->setObjectName(QStringLiteral("DeselectAll_MenuItem"));
    SubTypeTeleValues_CheckListBox->addActions({selectAll, deselectAll});
    connect(selectAll, &QAction::triggered, this, [this] { SetAllValuesChecked(true); });
    connect(deselectAll, &QAction::triggered, this, [this] { SetAllValuesChecked(false); });

    Details_CheckBox = new QCheckBox(tr("Details"), this);
    Details_CheckBox->setObjectName(QStringLiteral("Details_CheckBox"));
    DevDetails_Panel = new QWidget(this);
    DevDetails_Panel->setObjectName(QStringLiteral("DevDetails_Panel"));
    DevDetails_Image = new QLabel(DevDetails_Panel);
    DevDetails_Image->setObjectName(QStringLiteral("DevDetails_Image"));
    DevDetails_Image->setFixedSize(200, 200);
    DevDetails_Image->setScaledContents(true);
    DevDetails_Label = NamedLabel(QString(), "DevDetails_Label", DevDetails_Panel);
    DevDetails_Label->setWordWrap(true);
    DevdetailsPdf_Button = new QPushButton(tr("Bedienungsanleitung"), DevDetails_Panel);
    DevdetailsPdf_Button->setObjectName(QStringLiteral("DevdetailsPdf_Button"));
    DevdetailsWebPdf_Button = new QPushButton(tr("Bedienungsanleitung (Web)"), DevDetails_Panel);
    DevdetailsWebPdf_Button->setObjectName(QStringLiteral("DevdetailsWebPdf_Button"));
    Import_Button = new QPushButton(tr("Importieren"), this);
    Import_Button->setObjectName(QStringLiteral("Import_Button"));

    auto *details = new QVBoxLayout(DevDetails_Panel);
    details->addWidget(DevDetails_Image);
    details->addWidget(DevDetails_Label);
    details->addWidget(DevdetailsPdf_Button);
    details->addWidget(DevdetailsWebPdf_Button);
    details->addStretch();

    m_subTypesLabel = NamedLabel(tr("Gerät:"), "SubTypes_Label", this);
    m_teleNoLabel = NamedLabel(tr("Telegrammnummer:"), "SubTypeTeleNo_Label", this);
    m_valuesLabel = NamedLabel(tr("Messwerte:"), "SubTypeTeleValues_Label", this);
    auto *choice = new QVBoxLayout;
    choice->addWidget(NamedLabel(tr("Anschluss:"), "VkrDevTypes_Label", this));
    choice->addWidget(VkrDevTypes_ComboBox);
    choice->addWidget(m_subTypesLabel);
    choice->addWidget(SubTypes_ListBox, 1);
    choice->addWidget(m_teleNoLabel);
    choice->addWidget(SubTypeTeleNo_ComboBox);
    choice->addWidget(m_valuesLabel);
    choice->addWidget(SubTypeTeleValues_CheckListBox, 1);
    // The lists take the height; with them hidden the room stays below, and each caption stays on
    // its control.
    choice->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(choice, 1);
    columns->addWidget(DevDetails_Panel, 0, Qt::AlignTop);
    auto *extras = new QHBoxLayout;
    extras->addWidget(Details_CheckBox);
    extras->addStretch();
    extras->addWidget(Import_Button);
    auto *top = new QVBoxLayout(this);
    top->addLayout(columns);
    top->addLayout(extras);
    AddOkAbortButtons(top, "Ok_Button", "Abbruch_Button");
    // Ok closes only when the register span fits one request.
    OkButton()->disconnect(this);
    // Has to follow the disconnect, which drops every connection from the button to this dialog
    // and would take this one with it.
    connect(OkButton(), &QPushButton::clicked, this, &TSelectVkrDeviceTypeForm::Ok_ButtonClick);

    // EnableDisableSubTypeCtrls unchecks Details first, so the refill that follows does not load a
    // picture for a panel that has just closed.
    connect(VkrDevTypes_ComboBox, &QComboBox::currentIndexChanged, this, [this] {
        EnableDisableSubTypeCtrls();
        ProcessChangeInterpreterClick();
    });
    connect(SubTypes_ListBox, &QListWidget::currentRowChanged, this, [this] { ProcessSubTypes_ListBox_Click(); });
    // Reacts to the user's choice of a telegram. ProcessSubTypes_ListBox_Click blocks this signal
    // while it refills the combo box and loads the values itself.
    connect(SubTypeTeleNo_ComboBox, &QComboBox::currentIndexChanged, this, [this] {
        AddTeleValues2CheckListBox(ChosenDescriptionIndex(), SelectedTeleNo());
    });
    connect(Details_CheckBox, &QCheckBox::toggled, this, [this] { ShowDetails(); });
    connect(DevdetailsPdf_Button, &QPushButton::clicked, this, [this] { OpenManual(false); });
    connect(DevdetailsWebPdf_Button, &QPushButton::clicked, this, [this] { OpenManual(true); });
    connect(Import_Button, &QPushButton::clicked, this, &TSelectVkrDeviceTypeForm::Import_ButtonClick);
    resize(640, 520);
}

// An interpreter outside the range leaves the filter as it was, but the description list is
// refilled either way. The kind rows take up a new filter at the next SetDevRootNodeStr, so call
// this one first.
void TSelectVkrDeviceTypeForm::SetComInterpreterType(int iInterpreter)
{
    if (iInterpreter >= enCI_VAREK && iInterpreter <= COM_INTERPRETER_ANY)
        iComIntType = iInterpreter;
    ProcessChangeInterpreterClick();
}

// The root node text is kept because it serves twice: SelectionEntries picks the kind rows by it,
// and GetNewVkrDevice later derives the port from it.
void TSelectVkrDeviceTypeForm::SetDevRootNodeStr(const QString &sRootNode, int iDevType)
{
    sSelection4Dev = sRootNode;
    SetSelectionEntries(iDevType);
    EnableDisableSubTypeCtrls();
}

// Fills aSelection and the combo box in the same order, since ChosenRow uses the combo index as
// the index into aSelection. Signals are blocked, so no handler runs and the caller has to call
// EnableDisableSubTypeCtrls afterwards. Without rows the index becomes -1 and ChosenRow gives
// null.
void TSelectVkrDeviceTypeForm::SetSelectionEntries(int iDevType)
{
    aSelection = SelectionEntries(sSelection4Dev, iDevType, iComIntType);
    const QSignalBlocker block(VkrDevTypes_ComboBox);
    VkrDevTypes_ComboBox->clear();
    for (const DevInterpreterType_t &row : aSelection)
        VkrDevTypes_ComboBox->addItem(row.sCaption);
    VkrDevTypes_ComboBox->setCurrentIndex(aSelection.empty() ? -1 : 0);
}

// The pointer leads into aSelection and is valid until the next SetSelectionEntries. Null means
// that no kind row is chosen, and callers have to allow for it.
const DevInterpreterType_t *TSelectVkrDeviceTypeForm::ChosenRow() const
{
    const int row = VkrDevTypes_ComboBox->currentIndex();
    return row >= 0 && row < static_cast<int>(aSelection.size()) ? &aSelection[static_cast<std::size_t>(row)]
                                                                  : nullptr;
}

// Shows the description, telegram and value controls for a common sensor and hides them for other
// kinds. The loop also shows the telegram selector for every sensor, so SetInterpreterVisibility
// must come after it to hide the selector again where the interpreter is not enCI_VAREK.
void TSelectVkrDeviceTypeForm::EnableDisableSubTypeCtrls()
{
    const DevInterpreterType_t *row = ChosenRow();
    const bool bSensor = row && row->iDevType == enDevType_CommonSensor;
    for (QWidget *w : std::initializer_list<QWidget *>{SubTypes_ListBox, m_subTypesLabel, SubTypeTeleValues_CheckListBox,
                                                       m_valuesLabel, SubTypeTeleNo_ComboBox, m_teleNoLabel})
        w->setVisible(bSensor);
    // If the box was checked, this emits toggled, and ShowDetails then hides the panel of the
    // previous kind.
    Details_CheckBox->setChecked(false);
    if (row)
        Details_CheckBox->setVisible(bSensor);
    if (bSensor)
        SetInterpreterVisibility();
}

void TSelectVkrDeviceTypeForm::SetInterpreterVisibility()
{
    const DevInterpreterType_t *row = ChosenRow();
    const bool bShow = aSelection.empty() || (row && row->iDevType == enDevType_CommonSensor && row->iIntType == enCI_VAREK);
    // Only a shown sensor part may show its telegram selector.
    const bool bVisible = bShow && SubTypes_ListBox->isVisibleTo(this);
    SubTypeTeleNo_ComboBox->setVisible(bVisible);
    m_teleNoLabel->setVisible(bVisible);
}

// Rebuilds the description list for the chosen kind. iaIndexMainDevList maps a list row to a
// position in the loaded list: with {2, 5}, row 1 shows lines[5], and ChosenDescriptionIndex
// returns 5 for it. The lines therefore have to come in the order of IniDevices(), one for each
// description.
void TSelectVkrDeviceTypeForm::ProcessChangeInterpreterClick()
{
    SetInterpreterVisibility();
    const DevInterpreterType_t *row = ChosenRow();
    iaIndexMainDevList = DescriptionsForKind(m_list.IniDevices(), row && row->iIntType == enCI_MODBUS_RTU);
    {
        // Clearing and selecting would otherwise run ProcessSubTypes_ListBox_Click on a
        // half-filled list, and again through the call below.
        const QSignalBlocker block(SubTypes_ListBox);
        SubTypes_ListBox->clear();
        QStringList lines;
        m_list.LoadSubDevTypeList4Vkr(lines);
        for (int i : iaIndexMainDevList)
            SubTypes_ListBox->addItem(lines[i]);
        SubTypes_ListBox->setCurrentRow(iaIndexMainDevList.isEmpty() ? -1 : 0);
    }
    // Called directly because the signals were blocked. It also covers the empty list, where it
    // clears the values and the register map.
    ProcessSubTypes_ListBox_Click();
}

int TSelectVkrDeviceTypeForm::ChosenDescriptionIndex() const
{
    const int row = SubTypes_ListBox->currentRow();
    if (row < 0 || row >= iaIndexMainDevList.size())
        return -1;
    const int index = iaIndexMainDevList[row];
    // The position is checked against the present size of the loaded list too, because
    // iaIndexMainDevList dates from the last refill.
    return index >= 0 && index < m_list.IniDevices().size() ? index : -1;
}

TIniDevice *TSelectVkrDeviceTypeForm::ChosenDescription() const
{
    const int index = ChosenDescriptionIndex();
    return index < 0 ? nullptr : &m_list.IniDevices()[index];
}

int TSelectVkrDeviceTypeForm::SelectedTeleNo() const
{
    return TeleNumberOrOne(SubTypeTeleNo_ComboBox->currentText());
}

// Loads telegram numbers and values for the selected description. Its configured telegram is
// preselected if the visible numbers contain it; otherwise the first visible one is taken. With 3
// configured and 1 and 2 visible, the combo box shows 1 and the values of telegram 1 are loaded.
// Without a visible number the telegram becomes -1. A description without configured telegram
// values leaves the combo box empty and keeps the configured number.
void TSelectVkrDeviceTypeForm::ProcessSubTypes_ListBox_Click()
{
    TIniDevice *ini = ChosenDescription();
    if (!ini) {
        SubTypeTeleValues_CheckListBox->clear();
        aMdbRegMap.clear();
        return;
    }
    int iTeleNo = TeleNumberOrOne(ini->DevicePara.InterpreterSettings.sTeleNrMomentanwerte);
    {
        const QSignalBlocker block(SubTypeTeleNo_ComboBox);
        SubTypeTeleNo_ComboBox->clear();
        SetInterpreterVisibility();
        // An open details panel has to follow the selection, since its own signal comes from the
        // check box alone.
        if (Details_CheckBox->isChecked())
            ShowDetails();
        if (!ini->DevicePara.InterpreterSettings.aConfigTeleValues.isEmpty()) {
            for (int n : VisibleTelegramNumbers(ini->DevicePara.InterpreterSettings))
                SubTypeTeleNo_ComboBox->addItem(QString::number(n));
            const int match = SubTypeTeleNo_ComboBox->findText(QString::number(iTeleNo));
            if (match >= 0) {
                SubTypeTeleNo_ComboBox->setCurrentIndex(match);
            } else {
                SubTypeTeleNo_ComboBox->setCurrentIndex(SubTypeTeleNo_ComboBox->count() > 0 ? 0 : -1);
                iTeleNo = SubTypeTeleNo_ComboBox->count() > 0 ? SubTypeTeleNo_ComboBox->itemText(0).toInt() : -1;
            }
        }
    }
    AddTeleValues2CheckListBox(ChosenDescriptionIndex(), iTeleNo);
}

// Fills the check list with registers for a Modbus-RTU row and with the values of one telegram
// otherwise. An index outside the loaded list returns before anything is cleared, so the rows
// shown stay as they are.
void TSelectVkrDeviceTypeForm::AddTeleValues2CheckListBox(int iDescIndex, int iTeleNo)
{
    if (iDescIndex < 0 || iDescIndex >= m_list.IniDevices().size())
        return;
    SubTypeTeleValues_CheckListBox->clear();
    // Only RegisterItems fills the map again. Clearing it for both kinds keeps registers of an
    // earlier Modbus choice out of the count made on Ok.
    aMdbRegMap.clear();
    const DevInterpreterType_t *row = ChosenRow();
    const int iInterpreter = row ? row->iIntType : enCI_VAREK;
    TInterpreterSettings &is = m_list.IniDevices()[iDescIndex].DevicePara.InterpreterSettings;
    const std::vector<TDevValueItem> items = iInterpreter == enCI_MODBUS_RTU
                                                 ? RegisterItems(is, IsGermanLanguage(), aMdbRegMap)
                                                 : TelegramValueItems(is, iTeleNo, IsGermanLanguage());
    for (const TDevValueItem &v : items) {
        // Passing the list as parent inserts the item and gives the list ownership, so clear()
        // above deletes the items of the previous fill.
        auto *item = new QListWidgetItem(v.sText, SubTypeTeleValues_CheckListBox);
        item->setData(ENTRY_ROLE, v.iEntry);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | (v.bEnabled ? Qt::ItemIsEnabled : Qt::NoItemFlags));
        item->setCheckState(v.bChecked ? Qt::Checked : Qt::Unchecked);
    }
}

void TSelectVkrDeviceTypeForm::SetAllValuesChecked(bool bChecked)
{
    for (int i = 0; i < SubTypeTeleValues_CheckListBox->count(); ++i)
        SubTypeTeleValues_CheckListBox->item(i)->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
}

// Holds one flag for each row, unchecked ones included, so that flag i belongs to row i.
QList<bool> TSelectVkrDeviceTypeForm::CheckedValues() const
{
    QList<bool> checked;
    for (int i = 0; i < SubTypeTeleValues_CheckListBox->count(); ++i)
        checked.append(SubTypeTeleValues_CheckListBox->item(i)->checkState() == Qt::Checked);
    return checked;
}

// Counts the registers needed for the checked values and closes the dialog if they fit. The limit
// itself is allowed: 125 registers close the dialog, 126 bring the warning and leave it open with
// the selection intact. The count is stored in both cases, so MbusGetNumRegs gives the result of
// the last click on Ok.
void TSelectVkrDeviceTypeForm::Ok_ButtonClick()
{
    iNumMbusRegs = GetNumReqRegs(aMdbRegMap, CheckedValues());
    if (iNumMbusRegs <= MAX_MODBUS_REQ_REGS) {
        done(OK_RESULT);
        return;
    }
    Prompts().Message(VkrMessageCaption(),
                      tr("Ihre Auswahl umfasst mehr als 125 Modbus Register!") + QStringLiteral("\n\n") +
                          tr("Um diese Anzahl Register zu lesen, müssen Sie mehrere Geräte konfigurieren!"),
                      IPrompts::Icon::Warning);
}

TSelectVkrDeviceTypeForm::~TSelectVkrDeviceTypeForm()
{
    ReleaseCompanions(this);
}

int TSelectVkrDeviceTypeForm::ShowModal()
{
    const int result = exec();
    // Closes the information window that a double click may have opened, so that it does not stay
    // behind after the modal run.
    CloseCompanion(IniDevicesInfoForm);
    return result;
}

int TSelectVkrDeviceTypeForm::GetVkrDevInd() const
{
    const DevInterpreterType_t *row = ChosenRow();
    return row ? row->iDevType : enDevType_NONE;
}

// iInterpreter and iTeleLen are set in every case, but iTeleNo only when a description is
// returned, so the caller must give it a start value. iTeleLen counts all rows of the check list,
// not just the checked ones.
int TSelectVkrDeviceTypeForm::GetVkrCommonDevInd(int &iTeleNo, int &iTeleLen, int &iInterpreter) const
{
    const DevInterpreterType_t *row = ChosenRow();
    iInterpreter = row ? row->iIntType : enCI_VAREK;
    iTeleLen = SubTypeTeleValues_CheckListBox->count();
    const int index = ChosenDescriptionIndex();
    // isVisibleTo asks whether the list would show if the dialog did. Plain isVisible would be
    // false here once the dialog has closed, which is when GetNewVkrDevice calls this.
    if (!SubTypes_ListBox->isVisibleTo(this) || index < 0)
        return -1;
    iTeleNo = SelectedTeleNo();
    return index;
}

// Searches from iRow and leaves the cursor iFirstNextInd on the row it found, where GetNextSelItem
// goes on. With rows 1 and 3 of four checked and carrying entries 4 and 7, GetFirstSelItem returns
// 4, GetNextSelItem returns 7 and then -1. The cursor is shared, so two such loops must not be
// nested.
int TSelectVkrDeviceTypeForm::NextCheckedFrom(int iRow)
{
    for (iFirstNextInd = iRow; iFirstNextInd < SubTypeTeleValues_CheckListBox->count(); ++iFirstNextInd) {
        const QListWidgetItem *item = SubTypeTeleValues_CheckListBox->item(iFirstNextInd);
        if (item->checkState() == Qt::Checked)
            return item->data(ENTRY_ROLE).toInt();
    }
    return -1;
}

int TSelectVkrDeviceTypeForm::GetFirstSelItem()
{
    return NextCheckedFrom(0);
}

int TSelectVkrDeviceTypeForm::GetNextSelItem()
{
    return NextCheckedFrom(iFirstNextInd + 1);
}

// Reads the choice from the controls, which keep their state after the dialog closes. Without a
// description, as for a kind that is no sensor, the description, telegram and checked values keep
// the defaults of TNewVkrDevice.
TNewVkrDevice TSelectVkrDeviceTypeForm::GetNewVkrDevice()
{
    TNewVkrDevice choice;
    choice.uDevType = static_cast<uint8_t>(GetVkrDevInd());
    int iTeleNo = 0;
    int iTeleLen = 0;
    int iInterpreter = enCI_VAREK;
    const int index = GetVkrCommonDevInd(iTeleNo, iTeleLen, iInterpreter);
    choice.uInterpreter = static_cast<uint8_t>(iInterpreter);
    if (index >= 0) {
        // This is the address of the element in the loaded list, not of a copy, so use it before
        // that list is changed.
        choice.pIniDevice = &m_list.IniDevices()[index];
        choice.iTeleNo = iTeleNo;
        for (int entry = GetFirstSelItem(); entry >= 0; entry = GetNextSelItem())
            choice.checkedValues.push_back(entry);
    }
    // The port comes from the root node text, compared exactly. Another text leaves the port at
    // its default, and ETHERNET sets no iPortTypeOf.
    if (sSelection4Dev == QLatin1String("COM1")) {
        choice.port = TVkrTreeRole::COM1;
        choice.iPortTypeOf = COM1;
    } else if (sSelection4Dev == QLatin1String("COM2")) {
        choice.port = TVkrTreeRole::COM2;
        choice.iPortTypeOf = COM2;
    } else if (sSelection4Dev == QLatin1String("ETHERNET")) {
        choice.port = TVkrTreeRole::Ethernet;
    }
    return choice;
}

std::optional<TNewVkrDevice> TSelectVkrDeviceTypeForm::ChooseNewVkrDevice()
{
    if (ShowModal() != OK_RESULT)
        return std::nullopt;
    return GetNewVkrDevice();
}

void TSelectVkrDeviceTypeForm::ShowDetails()
{
    DevDetails_Panel->setVisible(Details_CheckBox->isChecked());
    if (!Details_CheckBox->isChecked())
        return;
    const TIniDevice *ini = ChosenDescription();
    // Cleared first so that a description without a picture does not keep showing the one before
    // it.
    DevDetails_Image->clear();
    DevDetails_Label->setText(ini ? ini->sName + QLatin1Char('\n') + ini->sArtNo : QString());
    if (ini && ini->JpegPicture && !ini->JpegPicture->isNull())
        DevDetails_Image->setPixmap(QPixmap::fromImage(*ini->JpegPicture));
}

void TSelectVkrDeviceTypeForm::OpenManual(bool bWeb)
{
    const TIniDevice *ini = ChosenDescription();
    if (!ini)
        return;
    const bool bGerman = IsGermanLanguage();
    const QString sName = bWeb ? (bGerman ? ini->sUserManualWeb_DEU : ini->sUserManualWeb_ENG)
                               : (bGerman ? ini->sUserManual_DEU : ini->sUserManual_ENG);
    if (sName.isEmpty())
        return;
    // The web manual's target is passed on as it stands. A local name is taken relative to the
    // program folder, while filePath leaves an absolute path unchanged.
    OpenTarget(bWeb ? sName : QDir(m_list.ProgramPath()).filePath(sName));
}

void TSelectVkrDeviceTypeForm::Import_ButtonClick()
{
    QString sPath =
        Prompts().OpenFileName(tr("Gerätekonfiguration importieren"), tr("INI device configuration (*.ini)"), QString());
    if (sPath.isEmpty())
        return;
    // A typed name without extension means the description file.
    if (QFileInfo(sPath).suffix().isEmpty() && !QFileInfo::exists(sPath))
        sPath += QStringLiteral(".ini");
    // A successful import changes the loaded list, so the rows and their positions are built anew,
    // with the first row selected. Other results leave the lists alone.
    if (ImportDeviceDescription(m_list, sPath, Prompts()) == TDeviceImportResult::Imported)
        ProcessChangeInterpreterClick();
}

// The constructor does not fill the description list, so it is filled here at the latest, and a
// later show picks up descriptions loaded in between.
void TSelectVkrDeviceTypeForm::showEvent(QShowEvent *event)
{
    TEditorDialog::showEvent(event);
    ProcessChangeInterpreterClick();
    EnableDisableSubTypeCtrls();
    ProcessChangeInterpreterClick();
}

// Double clicks that a child control handles itself do not arrive here. ShowModal closes the
// window again.
void TSelectVkrDeviceTypeForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    TEditorDialog::mouseDoubleClickEvent(event);
    ShowCompanion(this, IniDevicesInfoForm);
}
