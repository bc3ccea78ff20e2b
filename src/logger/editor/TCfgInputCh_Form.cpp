/*
 * Edits a private copy of a channel record through two ranges, an electrical input and a physical
 * output. Init copies the record and fills the controls; after that each change of a limit, kind
 * or type runs CalculateGainOffset4InOut, which refreshes the formula text. bInit suppresses that
 * recalculation during filling, when only some of the fields hold their new values. Range code and
 * output limits are written into the copy when the dialog ends with Ok, and the caller then
 * collects it with GetChDesc.
 */
#include "logger/editor/TCfgInputCh_Form.h"

#include "core/Tx83Names.h"
#include "logger/editor/VkrAnalogInput.h"
#include "logger/editor/VkrChannelList.h"
#include "logger/model/ChannelEditorKit.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"
#include "ui/Language.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Text that is not a number, including an empty field or one half typed, counts as the fallback,
// so a calculation can run after each keystroke.
double ReadOr(const QLineEdit *edit, double dFallback)
{
    return ReadDotNumber(edit->text()).value_or(dFallback);
}

}  // namespace

TCfgInputCh_Form::TCfgInputCh_Form(QWidget *parent) : TEditorDialog(CANCEL_RESULT, parent)
{
    setObjectName(QStringLiteral("CfgInputCh_Form"));
    setWindowTitle(tr("Eingang konfigurieren"));
    BuildControls();
    FillLists();
    Output_MIN_Edit->setText(QStringLiteral("0"));
    Output_MAX_Edit->setText(QStringLiteral("10"));

    // Connected after the default output texts are set, so these do not start a calculation before
    // a record has been given.
    for (QLineEdit *edit : {Input_MIN_Edit, Input_MAX_Edit})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { InputLimitChanged(edit); });
    for (QLineEdit *edit : {Output_MIN_Edit, Output_MAX_Edit})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!bInit)
                CalculateGainOffset4InOut();
        });
    connect(Input_SrcType_ComboBox, &QComboBox::currentIndexChanged, this, &TCfgInputCh_Form::InputKindChanged);
    connect(Output_DataType_ComboBox, &QComboBox::currentIndexChanged, this,
            &TCfgInputCh_Form::AdjustOutput_DataType_Unit);
}

void TCfgInputCh_Form::BuildControls()
{
    auto *top = new QVBoxLayout(this);
    // One group per side: the choice box, then minimum and maximum with their unit labels; the
    // controls are named after the side ("Input_MIN_Edit", "Output_DataType_ComboBox").
    auto addRangeGroup = [this, top](const QString &caption, const QString &side, const QString &boxName,
                                     QComboBox *&box, QLineEdit *&minEdit, QLineEdit *&maxEdit, QLabel **units) {
        auto *group = new QGroupBox(caption, this);
        group->setObjectName(side + QStringLiteral("_GroupBox"));
        auto *form = new QFormLayout(group);
        box = new QComboBox(group);
        box->setObjectName(side + boxName);
        form->addRow(box);
        // Pointers to the caller's member pointers, so that one loop creates both edits and still
        // stores each in its own member.
        QLineEdit **edits[2] = {&minEdit, &maxEdit};
        const QString ends[2] = {QStringLiteral("_MIN"), QStringLiteral("_MAX")};
        const QString captions[2] = {tr("Minimum:"), tr("Maximum:")};
        for (int i = 0; i < 2; ++i) {
            *edits[i] = new QLineEdit(group);
            (*edits[i])->setObjectName(side + ends[i] + QStringLiteral("_Edit"));
            units[i] = new QLabel(group);
            units[i]->setObjectName(side + ends[i] + QStringLiteral("_Unit_Label"));
            units[i]->setMinimumWidth(40);
            auto *row = new QHBoxLayout;
            row->addWidget(*edits[i]);
            row->addWidget(units[i]);
            form->addRow(captions[i], row);
        }
        top->addWidget(group);
    };
    addRangeGroup(tr("Input"), QStringLiteral("Input"), QStringLiteral("_SrcType_ComboBox"), Input_SrcType_ComboBox,
                  Input_MIN_Edit, Input_MAX_Edit, m_inUnit);
    addRangeGroup(tr("Output"), QStringLiteral("Output"), QStringLiteral("_DataType_ComboBox"),
                  Output_DataType_ComboBox, Output_MIN_Edit, Output_MAX_Edit, m_outUnit);

    InOutConv_Label1 = new QLabel(this);
    InOutConv_Label1->setObjectName(QStringLiteral("InOutConv_Label1"));
    InOutConv_Label1->setWordWrap(true);
    top->addWidget(InOutConv_Label1);
    AddOkAbortButtons(top, "Ok_Button", "Abbruch_Button");
}

// Refills both boxes in the current language and keeps the selection by index, which works because
// an index means the same entry in both languages. The signals are blocked because clear() and the
// first addItem() change the current index and would otherwise alter the record's type or range.
void TCfgInputCh_Form::FillLists()
{
    const bool german = IsGermanLanguage();
    const QSignalBlocker blockTypes(Output_DataType_ComboBox);
    const QSignalBlocker blockKinds(Input_SrcType_ComboBox);
    // On the first call both boxes are empty, so -1 is saved and restored and nothing is selected
    // until Init.
    const int type = Output_DataType_ComboBox->currentIndex();
    const int kind = Input_SrcType_ComboBox->currentIndex();
    Output_DataType_ComboBox->clear();
    for (int i = 0; i < enTX83_TypeID_LastItem; ++i)
        Output_DataType_ComboBox->addItem(german ? TX83_TypeID_List_DEU.Text(i) : TX83_TypeID_List_ENG.Text(i));
    Input_SrcType_ComboBox->clear();
    for (int i = 0; i < enSrcType_LastItem; ++i)
        Input_SrcType_ComboBox->addItem(german ? SrcTypeUnits_str_DEU.Text(i) : SrcTypeUnits_str_ENG.Text(i));
    Output_DataType_ComboBox->setCurrentIndex(type);
    Input_SrcType_ComboBox->setCurrentIndex(kind);
}

// Without a selection the kind is enSrcType_Common, so the callers never receive -1.
int TCfgInputCh_Form::Kind() const
{
    const int kind = Input_SrcType_ComboBox->currentIndex();
    return kind >= 0 ? kind : enSrcType_Common;
}

// The record must be copied before the view is filled, since the filling and the limit checks read
// m_ch. One calculation at the end replaces those suppressed meanwhile.
void TCfgInputCh_Form::Init(const ChannelDesc_t &ch)
{
    m_ch = ch;
    bInit = true;
    UpdateChDesc2View();
    bInit = false;
    CalculateGainOffset4InOut();
}

void TCfgInputCh_Form::GetChDesc(ChannelDesc_t &ch) const
{
    ch = m_ch;
}

void TCfgInputCh_Form::ShowInputRange(double dMin, double dMax)
{
    Input_MIN_Edit->setText(AnaInNumberText(dMin));
    Input_MAX_Edit->setText(AnaInNumberText(dMax));
}

// The kind is selected before any limit is written: even while filling, each new input text is
// clamped through Kind(), and the old kind would cut it to the wrong range.
void TCfgInputCh_Form::UpdateChDesc2View()
{
    const double outMax = ScaledIntegerValue(m_ch.sMaxVal, m_ch.uMaxVal_Scale);
    const double outMin = ScaledIntegerValue(m_ch.sMinVal, m_ch.uMinVal_Scale);
    const TAnaInRange range = AnaInRangeOfCode(m_ch.uAdcCh_Type, m_ch.uAdcChannel);
    {
        // The type rule runs when the dialog shows; the kind's labels are set here.
        const QSignalBlocker blockKinds(Input_SrcType_ComboBox);
        const QSignalBlocker blockTypes(Output_DataType_ComboBox);
        Input_SrcType_ComboBox->setCurrentIndex(range.kind);
        Output_DataType_ComboBox->setCurrentIndex(
            m_ch.uTX83_Type_Index < enTX83_TypeID_LastItem ? m_ch.uTX83_Type_Index : 0);
    }
    // Called by hand because the box's signal was blocked. It also records the kind, so that
    // choosing the same one again later does not reset the range.
    InputKindChanged(range.kind);
    // The full ADC range is the starting point, for example -10 to 10 for a limit of 10; it stays
    // in the edits if no narrower range can be derived below.
    ShowInputRange(-range.dLimit, range.dLimit);

    const std::optional<double> inMin = AnaInInputOf(m_ch, range.kind, outMin);
    const std::optional<double> inMax = AnaInInputOf(m_ch, range.kind, outMax);
    // Equal limits count as no stored range: a record with 0 and 0 fails the first test and takes
    // the other branch.
    if (outMax > outMin && inMin && inMax) {
        ShowInputRange(*inMin, *inMax);
        Output_MIN_Edit->setText(AnaInNumberText(outMin));
        Output_MAX_Edit->setText(AnaInNumberText(outMax));
    } else {
        // Without a stored range (or a gain to turn round) the outputs follow from the ADC range.
        Output_MIN_Edit->setText(AnaInNumberText(AnaInOutputOf(m_ch, range.kind, -range.dLimit)));
        Output_MAX_Edit->setText(AnaInNumberText(AnaInOutputOf(m_ch, range.kind, range.dLimit)));
    }
}

// Clamps while the user types, but leaves text that is not yet a number alone so that typing can
// go on. Setting the clamped text fires textChanged and enters this method again with the new
// value.
void TCfgInputCh_Form::InputLimitChanged(QLineEdit *edit)
{
    const std::optional<double> value = ReadDotNumber(edit->text());
    if (value) {
        const double clamped = ClampAnaInLimit(*value, Kind(), m_ch.uAdcChannel);
        if (clamped != *value)
            edit->setText(AnaInNumberText(clamped));
    }
    if (!bInit)
        CalculateGainOffset4InOut();
}

void TCfgInputCh_Form::InputKindChanged(int kind)
{
    const QString unit = SrcTypeUnitsShort_str_DEU.Text(kind);
    for (QLabel *label : m_inUnit)
        label->setText(unit);
    // Filling from the record shows the stored range as it is; only the user's change resets it.
    if (!bInit && kind != iUnitIndOld && kind != enSrcType_Common) {
        m_ch.uAdcCh_Type = AnaInCodeOfKind(kind, m_ch.uAdcChannel, m_ch.uAdcCh_Type);
        // Called directly because the texts themselves have not changed, so no textChanged signal
        // would check them against the new kind.
        for (QLineEdit *edit : {Input_MIN_Edit, Input_MAX_Edit})
            InputLimitChanged(edit);
    }
    iUnitIndOld = kind;
    if (!bInit)
        CalculateGainOffset4InOut();
}

// Takes type, unit and digit counts into the record straight away, not only on Ok. The cast to
// uint8_t relies on the list index being small; -1, for no selection, is turned away before it.
void TCfgInputCh_Form::AdjustOutput_DataType_Unit()
{
    const int type = Output_DataType_ComboBox->currentIndex();
    if (type < 0)
        return;
    m_ch.uTX83_Type_Index = static_cast<uint8_t>(type);
    m_ch.uTX83_Unit_Index = Get_TX83_UnitIndex(m_ch.uTX83_Type_Index);
    // For a type with an unknown unit, the labels and digit counts keep their previous values.
    if (m_ch.uTX83_Unit_Index != enTX83_UnitID_Unknown) {
        const QString unit = AnaInOutputUnit(m_ch.uTX83_Type_Index, IsGermanLanguage());
        for (QLabel *label : m_outUnit)
            label->setText(unit);
        if (const auto format = TX83_FormatByTypeID(type)) {
            // A format with 3 digits before the point and 2 after it gives 5 digits in total and 2
            // post digits.
            m_ch.uTotDigits = static_cast<uint8_t>(format->bPreDotDigits + format->bPostDotDigits);
            m_ch.uPostDigits = format->bPostDotDigits;
        }
    }
    if (!bInit)
        CalculateGainOffset4InOut();
}

// Unreadable limits count as 0 for a minimum and 10 for a maximum, so the formula can be shown at
// any time.
void TCfgInputCh_Form::CalculateGainOffset4InOut()
{
    TAnaInLimits limits;
    limits.dInMin = ReadOr(Input_MIN_Edit, 0.0);
    limits.dInMax = ReadOr(Input_MAX_Edit, 10.0);
    limits.dOutMin = ReadOr(Output_MIN_Edit, 0.0);
    limits.dOutMax = ReadOr(Output_MAX_Edit, 10.0);
    // The :: is needed: without it the name would find this method and not the free function that
    // does the calculation.
    const TAnaInGainResult result = ::CalculateGainOffset4InOut(m_ch, Kind(), limits, IsGermanLanguage());
    InOutConv_Label1->setText(result.sFormula);
}

void TCfgInputCh_Form::AdjustAnaInRange()
{
    m_ch.uAdcCh_Type =
        AnaInRangeCode(Kind(), ReadOr(Input_MIN_Edit, 0.0), ReadOr(Input_MAX_Edit, 0.0), m_ch.uAdcCh_Type);
    const double outMin = ReadOr(Output_MIN_Edit, 0.0);
    const double outMax = ReadOr(Output_MAX_Edit, 10.0);
    // A limit no scaled integer holds would be stored wrapped; the record keeps its limits then.
    if (FitsScaledInteger(outMin) && FitsScaledInteger(outMax))
        StoreChLimits(m_ch, outMin, outMax);
}

void TCfgInputCh_Form::done(int result)
{
    if (result == OK_RESULT) {
        // The range code is settled first, so the final calculation works on a record that already
        // holds it. With any other result both steps are skipped and the caller should not fetch
        // the record.
        AdjustAnaInRange();
        CalculateGainOffset4InOut();
    }
    TEditorDialog::done(result);
}

void TCfgInputCh_Form::showEvent(QShowEvent *event)
{
    // Init sets the type with signals blocked, so the unit labels and digit counts are brought
    // into line here, before the dialog appears.
    AdjustOutput_DataType_Unit();
    TEditorDialog::showEvent(event);
}

void TCfgInputCh_Form::changeEvent(QEvent *event)
{
    TEditorDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        FillLists();
}
