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

#include <cmath>

namespace {

double StoredLimit(int32_t value, uint8_t scale)
{
    return static_cast<double>(value) / std::pow(10.0, scale);
}

double ReadOr(const QLineEdit *edit, double dFallback)
{
    return ReadDotNumber(edit->text()).value_or(dFallback);
}

QLabel *UnitLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(40);
    return label;
}

QLineEdit *LimitEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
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
    auto addLimitRow = [this](QFormLayout *form, const QString &caption, QLineEdit *edit, QLabel *unit) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(unit);
        form->addRow(caption, row);
    };

    auto *input = new QGroupBox(tr("Input"), this);
    input->setObjectName(QStringLiteral("Input_GroupBox"));
    auto *inForm = new QFormLayout(input);
    Input_MIN_Edit = LimitEdit("Input_MIN_Edit", input);
    Input_MAX_Edit = LimitEdit("Input_MAX_Edit", input);
    m_inUnit[0] = UnitLabel("Input_MIN_Unit_Label", input);
    m_inUnit[1] = UnitLabel("Input_MAX_Unit_Label", input);
    Input_SrcType_ComboBox = new QComboBox(input);
    Input_SrcType_ComboBox->setObjectName(QStringLiteral("Input_SrcType_ComboBox"));
    inForm->addRow(Input_SrcType_ComboBox);
    addLimitRow(inForm, tr("Minimum:"), Input_MIN_Edit, m_inUnit[0]);
    addLimitRow(inForm, tr("Maximum:"), Input_MAX_Edit, m_inUnit[1]);
    top->addWidget(input);

    auto *output = new QGroupBox(tr("Output"), this);
    output->setObjectName(QStringLiteral("Output_GroupBox"));
    auto *outForm = new QFormLayout(output);
    Output_MIN_Edit = LimitEdit("Output_MIN_Edit", output);
    Output_MAX_Edit = LimitEdit("Output_MAX_Edit", output);
    m_outUnit[0] = UnitLabel("Output_MIN_Unit_Label", output);
    m_outUnit[1] = UnitLabel("Output_MAX_Unit_Label", output);
    Output_DataType_ComboBox = new QComboBox(output);
    Output_DataType_ComboBox->setObjectName(QStringLiteral("Output_DataType_ComboBox"));
    outForm->addRow(Output_DataType_ComboBox);
    addLimitRow(outForm, tr("Minimum:"), Output_MIN_Edit, m_outUnit[0]);
    addLimitRow(outForm, tr("Maximum:"), Output_MAX_Edit, m_outUnit[1]);
    top->addWidget(output);

    InOutConv_Label1 = new QLabel(this);
    InOutConv_Label1->setObjectName(QStringLiteral("InOutConv_Label1"));
    InOutConv_Label1->setWordWrap(true);
    top->addWidget(InOutConv_Label1);
    AddOkAbortButtons(top, "Ok_Button", "Abbruch_Button");
}

void TCfgInputCh_Form::FillLists()
{
    const bool german = IsGermanLanguage();
    const QSignalBlocker blockTypes(Output_DataType_ComboBox);
    const QSignalBlocker blockKinds(Input_SrcType_ComboBox);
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

int TCfgInputCh_Form::Kind() const
{
    const int kind = Input_SrcType_ComboBox->currentIndex();
    return kind >= 0 ? kind : enSrcType_Common;
}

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

void TCfgInputCh_Form::UpdateChDesc2View()
{
    const double outMax = StoredLimit(m_ch.sMaxVal, m_ch.uMaxVal_Scale);
    const double outMin = StoredLimit(m_ch.sMinVal, m_ch.uMinVal_Scale);
    const TAnaInRange range = AnaInRangeOfCode(m_ch.uAdcCh_Type, m_ch.uAdcChannel);
    {
        // The type rule runs when the dialog shows; the kind's labels are set here.
        const QSignalBlocker blockKinds(Input_SrcType_ComboBox);
        const QSignalBlocker blockTypes(Output_DataType_ComboBox);
        Input_SrcType_ComboBox->setCurrentIndex(range.kind);
        Output_DataType_ComboBox->setCurrentIndex(
            m_ch.uTX83_Type_Index < enTX83_TypeID_LastItem ? m_ch.uTX83_Type_Index : 0);
    }
    InputKindChanged(range.kind);
    ShowInputRange(-range.dLimit, range.dLimit);

    const std::optional<double> inMin = AnaInInputOf(m_ch, range.kind, outMin);
    const std::optional<double> inMax = AnaInInputOf(m_ch, range.kind, outMax);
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
        for (QLineEdit *edit : {Input_MIN_Edit, Input_MAX_Edit})
            InputLimitChanged(edit);
    }
    iUnitIndOld = kind;
    if (!bInit)
        CalculateGainOffset4InOut();
}

void TCfgInputCh_Form::AdjustOutput_DataType_Unit()
{
    const int type = Output_DataType_ComboBox->currentIndex();
    if (type < 0)
        return;
    m_ch.uTX83_Type_Index = static_cast<uint8_t>(type);
    m_ch.uTX83_Unit_Index = Get_TX83_UnitIndex(m_ch.uTX83_Type_Index);
    if (m_ch.uTX83_Unit_Index != enTX83_UnitID_Unknown) {
        const QString unit = AnaInOutputUnit(m_ch.uTX83_Type_Index, IsGermanLanguage());
        for (QLabel *label : m_outUnit)
            label->setText(unit);
        if (const auto format = TX83_FormatByTypeID(type)) {
            m_ch.uTotDigits = static_cast<uint8_t>(format->bPreDotDigits + format->bPostDotDigits);
            m_ch.uPostDigits = format->bPostDotDigits;
        }
    }
    if (!bInit)
        CalculateGainOffset4InOut();
}

void TCfgInputCh_Form::CalculateGainOffset4InOut()
{
    TAnaInLimits limits;
    limits.dInMin = ReadOr(Input_MIN_Edit, 0.0);
    limits.dInMax = ReadOr(Input_MAX_Edit, 10.0);
    limits.dOutMin = ReadOr(Output_MIN_Edit, 0.0);
    limits.dOutMax = ReadOr(Output_MAX_Edit, 10.0);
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
        AdjustAnaInRange();
        CalculateGainOffset4InOut();
    }
    TEditorDialog::done(result);
}

void TCfgInputCh_Form::showEvent(QShowEvent *event)
{
    AdjustOutput_DataType_Unit();
    TEditorDialog::showEvent(event);
}

void TCfgInputCh_Form::changeEvent(QEvent *event)
{
    TEditorDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        FillLists();
}
