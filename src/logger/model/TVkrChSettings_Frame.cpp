/*
 * Builds the channel editor's widgets from the field table and moves values between them and one
 * channel record. InitPara binds the record, its logger counterpart and the device, fills the
 * controls and then compares. After that a user action reaches a handler, which stores through
 * StoreControl, re-runs the visibility rules where the change can affect them, refreshes the
 * difference marks and emits handlerDone. Widgets are found by name in m_controls, so the names in
 * the layout lists, the field table and the handlers must agree. The connected signals fire on
 * user input only; code that sets a control itself has to call StoreControl afterwards.
 */
#include "logger/model/TVkrChSettings_Frame.h"

#include "core/Tx83Names.h"
#include "logger/model/ChSettingsVisibility.h"
#include "logger/model/ChannelEditorKit.h"
#include "logger/model/ChannelEditorTexts.h"
#include "logger/model/TFormelInput_Form.h"
#include "logger/model/TInputPolynom_Form.h"
#include "logger/model/TSelectWsWdCh_Form.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"
#include "ui/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <functional>

// The predicate is called again each time a row is drawn, so the marking follows the channel
// currently bound and needs no refresh. It must not be empty, because it is called without a test.
TSupplyRowDelegate::TSupplyRowDelegate(QObject *parent, std::function<bool(int)> valid)
    : QStyledItemDelegate(parent), m_valid(std::move(valid))
{
}

QSize TSupplyRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Keeps the natural width and fixes the row height at 18 pixels, whatever the font asks for.
    return {QStyledItemDelegate::sizeHint(option, index).width(), 18};
}

void TSupplyRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base call fills the option from the model, so it has to come first; otherwise it could
    // overwrite the font and colours set below.
    QStyledItemDelegate::initStyleOption(option, index);
    const bool bValid = m_valid(index.row());
    option->font.setItalic(!bValid);
    const bool bSelected = option->state & QStyle::State_Selected;
    const QColor colour =
        bSelected ? QColor(Qt::white) : (bValid ? option->palette.color(QPalette::WindowText) : QColor(Qt::red));
    // Both palette roles get the same colour because the style picks Text or HighlightedText by
    // the selection state.
    option->palette.setColor(QPalette::Text, colour);
    option->palette.setColor(QPalette::HighlightedText, colour);
}

namespace {

// Array order is the row order on screen. Each name must exist in the field table, since
// BuildControls dereferences the lookup without a test. In turn, a field of the table needs a
// widget from one of these lists or from the check boxes, because ShowChannelDescDetails uses each
// field's widget unchecked.
constexpr const char *LeftColumn[] = {
    "ChDesc_Name_ger_Edit",        "ChDesc_Unit_ger_Edit",          "ChDesc_Name_eng_Edit",
    "ChDesc_Unit_eng_Edit",        "ChDesc_TX83_Unit_ComboBox",     "ChDesc_MaxVal_Edit",
    "ChDesc_MaxValDev_Edit",       "ChDesc_MinVal_Edit",            "ChDesc_MinValDev_Edit",
    "ChDesc_ChType_ComboBox",      "ChDesc_TX83_Types_ComboBox",    "ChDesc_StoreIntervall_ComboBox",
    "ChDesc_TotalDigits_Edit",     "ChDesc_PostDigits_Edit",        "ChDesc_SensorSupply_ComboBox",
    "ChDesc_SensorSupply_PreDelay_ComboBox", "ChDesc_PreScale_Edit", "ChDesc_MaxCntVal_Edit",
};
constexpr const char *RightColumn[] = {
    "ChDesc_AdcChannel_ComboBox",      "ChDesc_MeasIntervall_ComboBox",    "ChDesc_AdcPT100_ComboBox",
    "ChDesc_AdcChannelType_ComboBox",  "ChDesc_VarekSyncSerType_ComboBox", "ChDesc_Master_ModbusRegAddr_Edit",
    "ChDesc_TeleStartPos_Edit",        "ChDesc_TeleLen_Edit",              "ChDesc_TelePostDotLen_Edit",
    "ChDesc_SepChar_Edit",             "ChDesc_ModbusRegAddr_Edit",        "ChDesc_ModbusDataType_ComboBox",
    "ChDesc_ModbusByteOrder_ComboBox", "ChDesc_DevDescIndex_Edit",         "ChDesc_WS_WD_Index_Edit",
    "ChDesc_Arch_Index_Edit",          "ChDesc_TeleType_ComboBox",         "ChDesc_WebCtrlType_ComboBox",
    "ChDesc_TeleInput_TX83_Unit_ComboBox",
};
// These two rows lie below both columns and take the full width.
constexpr const char *BottomRows[] = {"ChDesc_Polynom_Edit", "ChDesc_RPN_Formula_Edit"};

// The control's button ("...") where it has one.
const char *ButtonOf(const QString &sControl)
{
    if (sControl == QLatin1StringView("ChDesc_WS_WD_Index_Edit"))
        return "ChDesc_WS_WD_Index_Button";
    if (sControl == QLatin1StringView("ChDesc_Polynom_Edit"))
        return "ChDesc_Polynom_Button";
    if (sControl == QLatin1StringView("ChDesc_RPN_Formula_Edit"))
        return "ChDesc_RPN_Formula_Button";
    return nullptr;
}

// Makes the name announced for a plain field: "ChDesc_MaxVal_Edit" becomes
// "ChDesc_MaxVal_EditChange", while a check box gets "Click" as its ending.
QString HandlerName(const QString &sControl, const ChSettingsField &f)
{
    switch (f.kind) {
    case ChFieldKind::CheckBox:
        return sControl + QStringLiteral("Click");
    default:
        return sControl + QStringLiteral("Change");
    }
}

}  // namespace

TVkrChSettings_Frame::TVkrChSettings_Frame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VkrChSettings_Frame"));
    // The controls must exist before RetranslateUi walks them. No record is bound yet, so a
    // handler that ran now would return at its null test.
    BuildControls();
    resize(788, 673);
    RetranslateUi();
}

void TVkrChSettings_Frame::BuildControls()
{
    // Adds one caption and control pair to a grid and registers both, plus the "..." button if
    // there is one, in m_controls. The field's kind decides the widget: a combo box for Combo,
    // otherwise a line edit. The widgets get the frame as parent, which therefore deletes them.
    auto addRow = [this](QGridLayout *grid, int row, const ChSettingsField &f) {
        const QString name = QLatin1StringView(f.control);
        auto *label = new QLabel(ChSettingsCaptionOf(f.label), this);
        label->setObjectName(QLatin1StringView(f.label));
        m_controls[QLatin1StringView(f.label)] = label;
        grid->addWidget(label, row, 0);
        QWidget *w = nullptr;
        if (f.kind == ChFieldKind::Combo) {
            auto *box = new QComboBox(this);
            box->addItems(f.items());
            if (name == QLatin1StringView("ChDesc_SensorSupply_ComboBox")) {
                // The rows are judged at drawing time through SupplyRowValid. An unusable row can
                // still be clicked; ChDesc_SensorSupply_ComboBoxSelect is what turns the choice
                // down.
                box->setItemDelegate(new TSupplyRowDelegate(box, [this](int r) { return SupplyRowValid(r); }));
                connect(box, &QComboBox::activated, this, &TVkrChSettings_Frame::ChDesc_SensorSupply_ComboBoxSelect);
            }
            w = box;
        } else {
            auto *edit = new QLineEdit(this);
            edit->setValidator(new Win1252Validator(edit));
            if (f.maxLength > 0)
                edit->setMaxLength(f.maxLength);
            edit->setReadOnly(f.kind == ChFieldKind::ReadOnlyEdit);
            // A read-only edit gets the event filter instead of the typing signals: its value
            // comes from a dialog, which a double-click opens through eventFilter.
            if (f.kind == ChFieldKind::ReadOnlyEdit)
                edit->installEventFilter(this);
            else {
                // textEdited is emitted for typing but not for setText, so filling the form does
                // not store anything. The name is captured by value because the lambda outlives
                // this call.
                connect(edit, &QLineEdit::textEdited, this, [this, name] { ControlChanged(name); });
                // Leaving the edit (or Return) ends the typing: the next edit starts from what is stored.
                connect(edit, &QLineEdit::editingFinished, this, [this] { m_sTypedControl.clear(); });
            }
            w = edit;
        }
        w->setObjectName(name);
        m_controls[name] = w;
        if (const char *button = ButtonOf(name)) {
            auto *b = new QPushButton(QStringLiteral("..."), this);
            b->setObjectName(QLatin1StringView(button));
            b->setFixedWidth(28);
            m_controls[QLatin1StringView(button)] = b;
            auto *rowBox = new QHBoxLayout;
            rowBox->addWidget(w, 1);
            rowBox->addWidget(b);
            grid->addLayout(rowBox, row, 1);
        } else {
            grid->addWidget(w, row, 1);
        }
    };

    auto *top = new QVBoxLayout(this);
    auto *checks = new QHBoxLayout;
    // The check boxes carry their own caption and so need no label row. Their clicked signal is
    // not emitted by setChecked, which keeps loading a record from storing it.
    for (const char *name : {"ChDesc_ArchivationOnOff_CheckBox", "ChDesc_ActivationOnOff_CheckBox"}) {
        auto *c = new QCheckBox(ChSettingsCaptionOf(name), this);
        c->setObjectName(QLatin1StringView(name));
        m_controls[QLatin1StringView(name)] = c;
        const QString n = QLatin1StringView(name);
        connect(c, &QCheckBox::clicked, this, [this, n] { ControlChanged(n); });
        checks->addWidget(c);
        checks->addStretch();
    }
    top->addLayout(checks);

    auto *columns = new QHBoxLayout;
    for (const auto &column : {std::span<const char *const>(LeftColumn), std::span<const char *const>(RightColumn)}) {
        auto *grid = new QGridLayout;
        int row = 0;
        for (const char *name : column)
            addRow(grid, row++, *ChSettingsFieldOf(QLatin1StringView(name)));
        // The empty row after the last one takes the spare height, so the shorter column stays
        // packed at the top.
        grid->setRowStretch(row, 1);
        columns->addLayout(grid, 1);
    }
    top->addLayout(columns, 1);
    auto *bottom = new QGridLayout;
    int row = 0;
    for (const char *name : BottomRows)
        addRow(bottom, row++, *ChSettingsFieldOf(QLatin1StringView(name)));
    top->addLayout(bottom);

    auto combo = [this](const char *name) { return static_cast<QComboBox *>(Control(QLatin1StringView(name))); };
    // Combos whose choice does more than store its own field, such as setting other controls or
    // re-running the visibility rules. A combo missing here falls back to ControlChanged.
    const std::pair<const char *, void (TVkrChSettings_Frame::*)()> special[] = {
        {"ChDesc_AdcChannelType_ComboBox", &TVkrChSettings_Frame::ChDesc_AdcChannelType_ComboBoxChange},
        {"ChDesc_AdcChannel_ComboBox", &TVkrChSettings_Frame::ChDesc_AdcChannel_ComboBoxChange},
        {"ChDesc_AdcPT100_ComboBox", &TVkrChSettings_Frame::ChDesc_AdcPT100_ComboBoxChange},
        {"ChDesc_ChType_ComboBox", &TVkrChSettings_Frame::ChDesc_ChType_ComboBoxChange},
        {"ChDesc_TX83_Types_ComboBox", &TVkrChSettings_Frame::ChDesc_TX83_Types_ComboBoxChange},
        {"ChDesc_TX83_Unit_ComboBox", &TVkrChSettings_Frame::ChDesc_TX83_Unit_ComboBoxChange},
        {"ChDesc_VarekSyncSerType_ComboBox", &TVkrChSettings_Frame::ChDesc_VarekSyncSerType_ComboBoxChange},
    };
    // The supply combo is skipped because addRow has already connected it; a second connection
    // would store and announce the same choice twice. The activated signal reports a choice by the
    // user, not a setCurrentIndex from code.
    for (const ChSettingsField &f : ChSettingsFields()) {
        if (f.kind != ChFieldKind::Combo || QLatin1StringView(f.control) == QLatin1StringView("ChDesc_SensorSupply_ComboBox"))
            continue;
        void (TVkrChSettings_Frame::*handler)() = nullptr;
        for (const auto &[name, h] : special)
            if (QLatin1StringView(name) == QLatin1StringView(f.control))
                handler = h;
        const QString n = QLatin1StringView(f.control);
        if (handler)
            connect(combo(f.control), &QComboBox::activated, this, handler);
        else
            connect(combo(f.control), &QComboBox::activated, this, [this, n] { ControlChanged(n); });
    }
    QString typeHint;
    for (int i = 0; i < ChTypes_Hint_DEU.Count(); ++i)
        typeHint += ChTypes_Hint_DEU.Text(i) + u'\r';
    combo("ChDesc_ChType_ComboBox")->setToolTip(typeHint);

    connect(static_cast<QPushButton *>(Control(QStringLiteral("ChDesc_Polynom_Button"))), &QPushButton::clicked, this,
            &TVkrChSettings_Frame::ChDesc_Polynom_ButtonClick);
    connect(static_cast<QPushButton *>(Control(QStringLiteral("ChDesc_RPN_Formula_Button"))), &QPushButton::clicked,
            this, &TVkrChSettings_Frame::ChDesc_RPN_Formula_ButtonClick);
    connect(static_cast<QPushButton *>(Control(QStringLiteral("ChDesc_WS_WD_Index_Button"))), &QPushButton::clicked,
            this, &TVkrChSettings_Frame::ChDesc_WS_WD_Index_ButtonClick);
    // Rows the frame starts without; the visibility rules show them where they apply.
    for (const char *name : {"ChDesc_MaxCntVal_PreText_Label", "ChDesc_MaxCntVal_Edit",
                             "ChDesc_Master_ModbusRegAddr_Label", "ChDesc_Master_ModbusRegAddr_Edit",
                             "ChDesc_VarekSyncSerType_PreText_Label", "ChDesc_VarekSyncSerType_ComboBox"})
        Control(QLatin1StringView(name))->hide();
}

// Call this before InitPara if the formula tooltip is wanted at once: ShowFormulaHint does nothing
// while the formula dialog is not set.
void TVkrChSettings_Frame::SetDialogs(TFormelInput_Form *pFormula, TInputPolynom_Form *pPolynom,
                                      TSelectWsWdCh_Form *pChooser)
{
    m_formula = pFormula;
    m_polynom = pPolynom;
    m_chooser = pChooser;
}

// Gives null for an unknown name. Callers that pass a fixed name cast and use the result without a
// test, so renaming a control means changing those places too.
QWidget *TVkrChSettings_Frame::Control(const QString &sName) const
{
    const auto it = m_controls.find(sName);
    return it == m_controls.end() ? nullptr : it->second;
}

// Binds the frame to one channel and fills it; call it again to switch channels. The result is 0
// even when no record could be bound.
int TVkrChSettings_Frame::InitPara(int iChInd, tChannelDescList *pChList_PC, tChannelDescList *pChList_Logger,
                                   DeviceDesc_t *pDev, tDeviceDescList *pDevList_PC, const QLocale &format)
{
    formatSettings = format;
    iChDescInd = iChInd;
    pChannelDescList_PC = pChList_PC;
    pChannelDescList_Logger = pChList_Logger;
    pDeviceDescList_PC = pDevList_PC;
    pDevEntry = pDev;
    const bool bIndexOk = iChInd >= 0 && iChInd < MAX_NUM_CHANNELS;
    // The pointers lead straight into the callers' lists, so an edit changes the working copy
    // itself and the lists must outlive their use here. An index outside 0 to MAX_NUM_CHANNELS -
    // 1, or a missing list, gives null: the handlers then return early and the controls keep their
    // former contents.
    ChDescPtr_PC = bIndexOk && pChList_PC ? &(*pChList_PC)[iChInd] : nullptr;
    ChDescPtr_Logger = bIndexOk && pChList_Logger ? &(*pChList_Logger)[iChInd] : nullptr;
    bUpdateChDescView = false;
    // Everything is shown first, so a frame without a record stays fully visible. With a record,
    // ShowChannelDescDetails narrows this down again.
    MakeAllSettingsVisible();
    ShowChannelDescDetails();
    UpdateDifferenciesChDescView();
    // Taken after filling, so that the first refused type change can fall back to the type that
    // was loaded.
    iLast_ChType_Index = static_cast<QComboBox *>(Control(QStringLiteral("ChDesc_ChType_ComboBox")))->currentIndex();
    return 0;
}

// An index the list does not have becomes -1, an empty selection: with 5 entries, 4 selects the
// last one and 7 selects nothing. Signals are blocked so that the change stays silent.
void TVkrChSettings_Frame::SetComboIndex(QComboBox *box, int iIndex)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(iIndex >= 0 && iIndex < box->count() ? iIndex : -1);
}

// Changes the display only. A caller that wants the text in the record has to follow with
// StoreControl.
void TVkrChSettings_Frame::SetEditText(const char *sControl, const QString &sText)
{
    static_cast<QLineEdit *>(Control(QLatin1StringView(sControl)))->setText(sText);
}

// Without a device record the controls still load and store: the channel is the user's to edit.
int TVkrChSettings_Frame::ShowChannelDescDetails()
{
    if (!ChDescPtr_PC)
        return -1;
    // While this is set StoreControl returns at once, so a half-filled form cannot write back into
    // the record being shown.
    bUpdateChDescView = true;
    // The snapshot in m_beforeTyping may belong to another channel. Without this reset, a refused
    // text could copy that channel's record over the one now bound.
    m_sTypedControl.clear();
    const ChannelDesc_t &ch = *ChDescPtr_PC;
    for (const ChSettingsField &f : ChSettingsFields()) {
        QWidget *w = Control(QLatin1StringView(f.control));
        MarkRefused(w, false);
        switch (f.kind) {
        case ChFieldKind::Edit:
        case ChFieldKind::ReadOnlyEdit:
            static_cast<QLineEdit *>(w)->setText(f.text(ch));
            break;
        case ChFieldKind::Combo:
            SetComboIndex(static_cast<QComboBox *>(w), f.index(ch));
            break;
        case ChFieldKind::CheckBox:
            static_cast<QCheckBox *>(w)->setChecked(f.index(ch) != 0);
            break;
        }
    }
    const bool bGerman = IsGermanLanguage();
    Control(QStringLiteral("ChDesc_MaxValDev_Edit"))
        ->setToolTip(bGerman ? QStringLiteral("Toleranz für MAX-Wert in % vom Messbereich (MIN ... MAX).")
                             : QStringLiteral("Margin for MAX-value as % of measurement range (MIN ... MAX)."));
    Control(QStringLiteral("ChDesc_MinValDev_Edit"))
        ->setToolTip(bGerman ? QStringLiteral("Toleranz für MIN-Wert in % vom Messbereich (MIN ... MAX).")
                             : QStringLiteral("Margin for MIN-value as % of measurement range (MIN ... MAX)."));
    Control(QStringLiteral("ChDesc_AdcChannelType_ComboBox"))->setToolTip(AdcChCurrVoltTypesGain.Text(ch.uAdcCh_Type));
    ShowPolynom();
    ShowFormulaHint();
    // The fallback for a refused supply choice is the stored value, whether or not it is valid for
    // the channel.
    iLast_SensorSupply_Index = ch.uSensorSupply;
    bUpdateChDescView = false;
    ApplyVisibility();
    // A missing device is reported as -1 although the controls have been filled.
    return pDevEntry ? 0 : -1;
}

void TVkrChSettings_Frame::ShowPolynom()
{
    auto *edit = static_cast<QLineEdit *>(Control(QStringLiteral("ChDesc_Polynom_Edit")));
    edit->setText(PolynomEditText(*ChDescPtr_PC));
    // setText leaves the cursor at the end, which would scroll a long polynomial to its tail;
    // position 0 shows its beginning.
    edit->setCursorPosition(0);
    edit->setToolTip(PolynomHintText(*ChDescPtr_PC));
}

void TVkrChSettings_Frame::ShowFormulaHint()
{
    if (!m_formula || !pChannelDescList_PC)
        return;
    // The dialog serves as a formatter here: it is loaded with the channel but not opened, and its
    // readable formula becomes the tooltip. This replaces what the shared dialog held, so it has
    // to be loaded again before it is opened.
    m_formula->InitForm(pChannelDescList_PC, iChDescInd);
    Control(QStringLiteral("ChDesc_RPN_Formula_Edit"))->setToolTip(m_formula->Get_Formula());
}

// Compares field by field, so it must run after each store. Without a logger record there is
// nothing to compare with and the marks stay as they are.
int TVkrChSettings_Frame::UpdateDifferenciesChDescView()
{
    if (!ChDescPtr_PC || !ChDescPtr_Logger)
        return 0;
    for (const ChSettingsField &f : ChSettingsFields())
        MarkDifference(Control(QLatin1StringView(f.control)), f.differs(*ChDescPtr_PC, *ChDescPtr_Logger));
    return 0;
}

void TVkrChSettings_Frame::ApplyVisibility()
{
    ShowChannelDescTypeVisibility(ChDescPtr_PC, pDevEntry);
}

// Applies the rules to each control they know: hidden unless listed as shown, disabled unless
// listed as enabled. Missing records are passed on to the rules as null, and the view is still
// applied before -1 is returned.
int TVkrChSettings_Frame::ShowChannelDescTypeVisibility(const ChannelDesc_t *pRecord, const DeviceDesc_t *pDevice)
{
    const ChSettingsView view = ChSettingsViewFor(pRecord, pDevice, bAdvancedSettings);
    for (const QString &name : ChSettingsControlNames())
        if (QWidget *w = Control(name)) {
            w->setHidden(!view.shown.contains(name));
            w->setEnabled(view.enabled.contains(name));
        }
    auto *range = static_cast<QComboBox *>(Control(QStringLiteral("ChDesc_AdcChannelType_ComboBox")));
    // Only the row texts change, so the selected index survives. The loop stops at the shorter of
    // the two lists.
    for (int i = 0; i < range->count() && i < view.rangeRows.size(); ++i)
        range->setItemText(i, view.rangeRows[i]);
    return pRecord && pDevice ? 0 : -1;
}

void TVkrChSettings_Frame::MakeAllSettingsVisible()
{
    // Asks the rules for the view without record or device and with advanced settings on. This
    // only shows controls; what that view leaves out keeps its state.
    const ChSettingsView view = ChSettingsViewFor(nullptr, nullptr, true);
    for (const QString &name : view.shown)
        if (QWidget *w = Control(name))
            w->show();
}

// Reads the control by its widget type and writes the value into the bound record. An edit passes
// its text with index -1, a combo or check box passes its index with an empty text.
void TVkrChSettings_Frame::StoreControl(const QString &sControl)
{
    if (bUpdateChDescView || !ChDescPtr_PC)
        return;
    QWidget *w = Control(sControl);
    const ChSettingsField *f = ChSettingsFieldOf(sControl);
    if (!w || !f)
        return;
    QString text;
    int index = -1;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        text = e->text();
    else if (auto *c = qobject_cast<QComboBox *>(w))
        index = c->currentIndex();
    else if (auto *b = qobject_cast<QCheckBox *>(w))
        index = b->isChecked() ? 1 : 0;
    // Storing a different control ends the typing run. Otherwise a refusal there would restore the
    // old snapshot and undo changes made since.
    if (sControl != m_sTypedControl)
        m_sTypedControl.clear();
    const ChStoreResult r = StoreChSettingsField(*ChDescPtr_PC, sControl, text, index);
    const bool bRefused = r == ChStoreResult::NotANumber || r == ChStoreResult::OutOfRange;
    // Each keystroke is stored, so a refusal has to undo the earlier ones as well. If a limit was
    // 50 and the first key stored 1, a refused second key brings back 50, not 1. The whole record
    // is restored, which is sound only because the snapshot is dropped as soon as another control
    // is stored.
    if (bRefused && !m_sTypedControl.isEmpty())
        *ChDescPtr_PC = m_beforeTyping;
    // The refused text stays in the control so that the user can correct it; the mark and the
    // status tip show that the record does not hold it. The next accepted value clears both.
    MarkRefused(w, bRefused);
    w->setStatusTip(bRefused ? ChannelEditorTextOf(r == ChStoreResult::NotANumber ? ChannelEditorText::RefusedNumber
                                                                                  : ChannelEditorText::RefusedRange)
                             : QString());
}

void TVkrChSettings_Frame::Done(const char *sHandler)
{
    emit handlerDone(QLatin1StringView(sHandler));
}

void TVkrChSettings_Frame::StoreAndRefresh(const QString &sControl, bool bRules, const QString &sHandler)
{
    // The visibility rules and the comparison read the record, not the controls, so the store has
    // to come first. Listeners of handlerDone then find record and display up to date.
    StoreControl(sControl);
    if (bRules)
        ApplyVisibility();
    UpdateDifferenciesChDescView();
    emit handlerDone(sHandler);
}

// Fills and stores the German and the English unit text together, whatever the current language.
// An index of 0 or below leaves both texts alone, so a typed unit is kept.
void TVkrChSettings_Frame::SetUnitTextsFromUnit(int iUnit)
{
    if (iUnit <= 0)
        return;
    SetEditText("ChDesc_Unit_ger_Edit", TX83_UnitID_List_DEU.Text(iUnit));
    SetEditText("ChDesc_Unit_eng_Edit", TX83_UnitID_List_ENG.Text(iUnit));
    StoreControl(QStringLiteral("ChDesc_Unit_ger_Edit"));
    StoreControl(QStringLiteral("ChDesc_Unit_eng_Edit"));
}

void TVkrChSettings_Frame::ControlChanged(const QString &sControl)
{
    const ChSettingsField *f = ChSettingsFieldOf(sControl);
    if (!ChDescPtr_PC || !f)
        return;
    // The snapshot is taken at the first keystroke only and before the store below changes the
    // record. Later keystrokes in the same edit keep it, until editingFinished or another store
    // clears m_sTypedControl.
    if (f->kind == ChFieldKind::Edit && sControl != m_sTypedControl) {
        m_sTypedControl = sControl;
        m_beforeTyping = *ChDescPtr_PC;
    }
    StoreAndRefresh(sControl, false, HandlerName(sControl, *f));
}

void TVkrChSettings_Frame::ChDesc_AdcChannelType_ComboBoxChange()
{
    if (!ChDescPtr_PC)
        return;
    auto *range = static_cast<QComboBox *>(Control(QStringLiteral("ChDesc_AdcChannelType_ComboBox")));
    // The tooltip depends on the selected row, so it is renewed here as well as when a channel is
    // loaded.
    range->setToolTip(AdcChCurrVoltTypesGain.Text(range->currentIndex()));
    StoreAndRefresh(range->objectName(), false, QStringLiteral("ChDesc_AdcChannelType_ComboBoxChange"));
}

void TVkrChSettings_Frame::ChDesc_AdcChannel_ComboBoxChange()
{
    if (!ChDescPtr_PC)
        return;
    // The input is part of the record the visibility rules read, so they run again after the
    // store.
    StoreAndRefresh(QStringLiteral("ChDesc_AdcChannel_ComboBox"), true, QStringLiteral("ChDesc_AdcChannel_ComboBoxChange"));
}

void TVkrChSettings_Frame::ChDesc_AdcPT100_ComboBoxChange()
{
    if (!ChDescPtr_PC)
        return;
    StoreAndRefresh(QStringLiteral("ChDesc_AdcPT100_ComboBox"), true, QStringLiteral("ChDesc_AdcPT100_ComboBoxChange"));
}

// Frequency is a type of the two precipitation counter inputs only.
void TVkrChSettings_Frame::ChDesc_ChType_ComboBoxChange()
{
    if (!ChDescPtr_PC)
        return;
    auto *box = static_cast<QComboBox *>(Control(QStringLiteral("ChDesc_ChType_ComboBox")));
    // A refused choice is replaced in the box before anything is stored, so the record does not
    // receive the frequency type from here. The box goes back to the type accepted last.
    if (box->currentIndex() == enChType_COUNTER_FREQ && ChDescPtr_PC->uAdcChannel != enAdcCh_NS1 &&
        ChDescPtr_PC->uAdcChannel != enAdcCh_NS2)
        SetComboIndex(box, iLast_ChType_Index);
    StoreControl(box->objectName());
    ApplyVisibility();
    UpdateDifferenciesChDescView();
    // Read from the box again because the choice may have been reverted above.
    iLast_ChType_Index = box->currentIndex();
    Done("ChDesc_ChType_ComboBoxChange");
}

void TVkrChSettings_Frame::ChDesc_TX83_Types_ComboBoxChange()
{
    if (!ChDescPtr_PC)
        return;
    StoreControl(QStringLiteral("ChDesc_TX83_Types_ComboBox"));
    // The unit is looked up from the type just stored in the record, so the store above must come
    // first. Unit and unit texts are then set and stored in turn, since setting the controls from
    // code triggers no handler.
    const uint8_t unit = Get_TX83_UnitIndex(ChDescPtr_PC->uTX83_Type_Index);
    SetComboIndex(static_cast<QComboBox *>(Control(QStringLiteral("ChDesc_TX83_Unit_ComboBox"))), unit);
    StoreControl(QStringLiteral("ChDesc_TX83_Unit_ComboBox"));
    SetUnitTextsFromUnit(unit);
    // The rules and the marks run once, after type, unit and texts are all in the record.
    ApplyVisibility();
    UpdateDifferenciesChDescView();
    Done("ChDesc_TX83_Types_ComboBoxChange");
}

// A unit from the list fixes the unit texts, and whether they may be typed follows it.
void TVkrChSettings_Frame::ChDesc_TX83_Unit_ComboBoxChange()
{
    if (!ChDescPtr_PC)
        return;
    // The texts go in before the refresh, so one pass over the marks covers them and the unit.
    SetUnitTextsFromUnit(static_cast<QComboBox *>(Control(QStringLiteral("ChDesc_TX83_Unit_ComboBox")))->currentIndex());
    StoreAndRefresh(QStringLiteral("ChDesc_TX83_Unit_ComboBox"), true, QStringLiteral("ChDesc_TX83_Unit_ComboBoxChange"));
}

void TVkrChSettings_Frame::ChDesc_VarekSyncSerType_ComboBoxChange()
{
    if (!ChDescPtr_PC)
        return;
    auto *box = static_cast<QComboBox *>(Control(QStringLiteral("ChDesc_VarekSyncSerType_ComboBox")));
    StoreControl(box->objectName());
    // The prescale text follows from the chosen row and replaces what was there. Both fields are
    // stored, but the handler is announced under the combo's name.
    SetEditText("ChDesc_PreScale_Edit", SyncSerialPreScaleText(box->currentIndex()));
    StoreAndRefresh(QStringLiteral("ChDesc_PreScale_Edit"), false, QStringLiteral("ChDesc_VarekSyncSerType_ComboBoxChange"));
}

bool TVkrChSettings_Frame::SupplyRowValid(int iRow) const
{
    // Uses the current pointers at each call; either may be null and is passed on as it is.
    return IsSensSupplyValid(iRow, ChDescPtr_PC, pDevEntry);
}

void TVkrChSettings_Frame::ChDesc_SensorSupply_ComboBoxSelect()
{
    if (!ChDescPtr_PC)
        return;
    auto *box = static_cast<QComboBox *>(Control(QStringLiteral("ChDesc_SensorSupply_ComboBox")));
    // With row 2 accepted last, choosing an unusable row 5 puts the box back to 2 and 2 is stored
    // again. An accepted row becomes the new fallback.
    if (SupplyRowValid(box->currentIndex()))
        iLast_SensorSupply_Index = box->currentIndex();
    else
        SetComboIndex(box, iLast_SensorSupply_Index);
    StoreAndRefresh(box->objectName(), false, QStringLiteral("ChDesc_SensorSupply_ComboBoxSelect"));
}

void TVkrChSettings_Frame::ChDesc_Polynom_ButtonClick()
{
    if (!ChDescPtr_PC || !m_polynom)
        return;
    m_polynom->SetPolynomParaDetails(ChDescPtr_PC);
    // 1 is QDialog::Accepted. The dialog writes the coefficients directly into the record without
    // StoreControl, so the text, tooltip and marks have to be refreshed here. handlerDone follows
    // even after a cancel.
    if (m_polynom->exec() == 1) {
        m_polynom->GetPolynomParaDetails(ChDescPtr_PC);
        ShowPolynom();
        UpdateDifferenciesChDescView();
    }
    Done("ChDesc_Polynom_ButtonClick");
}

void TVkrChSettings_Frame::ChDesc_RPN_Formula_ButtonClick()
{
    if (!ChDescPtr_PC || !m_formula)
        return;
    // The dialog is shared and may hold another channel's formula, so it is loaded again each time
    // before it opens.
    m_formula->InitForm(pChannelDescList_PC, iChDescInd);
    if (m_formula->exec() == 1) {
        auto *edit = static_cast<QLineEdit *>(Control(QStringLiteral("ChDesc_RPN_Formula_Edit")));
        // The edit holds the RPN form, which is what gets stored; the readable formula appears
        // only as the tooltip.
        edit->setText(m_formula->Get_RPN_Formula());
        edit->setToolTip(m_formula->Get_Formula());
        StoreControl(edit->objectName());
        UpdateDifferenciesChDescView();
    }
    Done("ChDesc_RPN_Formula_ButtonClick");
}

// The button clears the link when the chooser gives no channel; a double-click leaves it.
void TVkrChSettings_Frame::ChooseLinkedChannel(bool bNoneWritesNoLink)
{
    // The caller must have checked m_chooser. A missing list is passed as null, otherwise a
    // pointer to its first element.
    m_chooser->InitForm(pChannelDescList_PC ? pChannelDescList_PC->data() : nullptr,
                        pDeviceDescList_PC ? pDeviceDescList_PC->data() : nullptr, static_cast<unsigned>(iChDescInd));
    if (m_chooser->exec() != 1)
        return;
    const int sel = m_chooser->GetSelChIndex();
    // A choice of 7 writes "7". A result outside the channel range writes CH_DESC_INDEX_NONE if
    // the flag is set; otherwise the text stays and the store below just repeats it.
    if (sel >= 0 && sel < MAX_NUM_CHANNELS)
        SetEditText("ChDesc_WS_WD_Index_Edit", QString::number(sel));
    else if (bNoneWritesNoLink)
        SetEditText("ChDesc_WS_WD_Index_Edit", QString::number(CH_DESC_INDEX_NONE));
    StoreControl(QStringLiteral("ChDesc_WS_WD_Index_Edit"));
    UpdateDifferenciesChDescView();
}

void TVkrChSettings_Frame::ChDesc_WS_WD_Index_ButtonClick()
{
    if (!ChDescPtr_PC || !m_chooser)
        return;
    ChooseLinkedChannel(true);
    Done("ChDesc_WS_WD_Index_ButtonClick");
}

void TVkrChSettings_Frame::ChDesc_WS_WD_Index_EditDblClick()
{
    if (!ChDescPtr_PC || !m_chooser)
        return;
    ChooseLinkedChannel(false);
    Done("ChDesc_WS_WD_Index_EditDblClick");
}

bool TVkrChSettings_Frame::eventFilter(QObject *watched, QEvent *event)
{
    // The edit is recognised by its object name, so the names set in BuildControls matter here.
    // The event is not consumed: it goes on to the base class after the dialog has closed.
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QString name = watched->objectName();
        if (name == QLatin1StringView("ChDesc_Polynom_Edit"))
            ChDesc_Polynom_ButtonClick();
        else if (name == QLatin1StringView("ChDesc_RPN_Formula_Edit"))
            ChDesc_RPN_Formula_ButtonClick();
        else if (name == QLatin1StringView("ChDesc_WS_WD_Index_Edit"))
            ChDesc_WS_WD_Index_EditDblClick();
    }
    return QWidget::eventFilter(watched, event);
}

void TVkrChSettings_Frame::RetranslateUi()
{
    // Lists chosen by the language marker first, so that the module's texts do not cover them; the
    // choice stays.
    for (const ChSettingsField &f : ChSettingsFields()) {
        auto *box = f.kind == ChFieldKind::Combo ? qobject_cast<QComboBox *>(Control(QLatin1StringView(f.control)))
                                                 : nullptr;
        const QStringList items = box ? f.items() : QStringList();
        // Texts are replaced by position, which is right only while both lists have the same
        // length; a box with a different count is left alone.
        if (!box || items.size() != box->count())
            continue;
        const QSignalBlocker quiet(box);
        for (int i = 0; i < items.size(); ++i)
            if (box->itemText(i) != items[i])
                box->setItemText(i, items[i]);
    }
    RetranslateFormTexts(this);
    // The captions are shared channel-editor texts, outside this frame's own context.
    for (const ChSettingsCaptionRow &row : ChSettingsCaptions) {
        // Runs after RetranslateFormTexts so that the shared captions have the last word. A name
        // without a widget gives null, both casts fail and the row is skipped.
        QWidget *w = findChild<QWidget *>(QLatin1StringView(row.control));
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(ChSettingsCaptionOf(row.control));
        else if (auto *box = qobject_cast<QAbstractButton *>(w))
            box->setText(ChSettingsCaptionOf(row.control));
    }
}

void TVkrChSettings_Frame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}
