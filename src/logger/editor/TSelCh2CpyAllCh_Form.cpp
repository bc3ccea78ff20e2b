/*
 * One table drives the dialog: each row ties a check box's object name and caption to a bool
 * member of TCopyChSettingsChoice. The constructor builds the boxes in table order, and Choice()
 * walks the same table to turn the ticks into switches, so index i means the same setting in both.
 */
#include "logger/editor/TSelCh2CpyAllCh_Form.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The boxes from top to bottom, each with the switch of the choice it sets.
struct TCopyBoxDef {
    const char *name;
    // The German source text, which QT_TRANSLATE_NOOP only marks for extraction; the constructor
    // translates it with tr(). The context named in the macro has to equal the class name, or tr()
    // misses the translation.
    const char *caption;
    // A pointer to member, so the table names a switch without being bound to one particular
    // choice object.
    bool TCopyChSettingsChoice::*flag;
};

// The row count must equal BOX_COUNT in the header, since the loops run over this table and index
// m_boxes with the same i; a larger table would write past that array. Fewer than 12 initialisers
// would still compile, but would leave rows whose flag is a null member pointer.
constexpr std::array<TCopyBoxDef, 12> CopyBoxes{{
    {"TotalDigits_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Anzahl Stellen gesamt"),
     &TCopyChSettingsChoice::bTotalDigits},
    {"PostDigits_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Anzahl Nachkommastellen"),
     &TCopyChSettingsChoice::bPostDigits},
    {"MeasInt_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Messintervall"),
     &TCopyChSettingsChoice::bMeasInt},
    {"StoreInt_MEAN_CH_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Speicherintervall (Mittelwertkanäle)"),
     &TCopyChSettingsChoice::bStoreIntMean},
    {"StoreInt_EX_CH_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Speicherintervall (Extremwertkanäle)"),
     &TCopyChSettingsChoice::bStoreIntEx},
    {"ChType_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Kanaltyp"), &TCopyChSettingsChoice::bChType},
    {"Prescale_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Vorverstärkung"),
     &TCopyChSettingsChoice::bPrescale},
    {"PolynomPara_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Polynom (Verstärkungen und Offset)"),
     &TCopyChSettingsChoice::bPolynom},
    {"WebCtrlType_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Web-Darstellung"),
     &TCopyChSettingsChoice::bWebCtrlType},
    {"MinMax_Enable_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "MIN- und MAX-Kanäle"),
     &TCopyChSettingsChoice::bMinMax},
    {"Archiving_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Archivierung"),
     &TCopyChSettingsChoice::bArchiving},
    {"Active_CheckBox", QT_TRANSLATE_NOOP("TSelCh2CpyAllCh_Form", "Kanal aktiv"), &TCopyChSettingsChoice::bActive},
}};

}  // namespace

TSelCh2CpyAllCh_Form::TSelCh2CpyAllCh_Form(QWidget *parent) : TEditorDialog(CANCEL_RESULT, parent)
{
    setObjectName(QStringLiteral("SelCh2CpyAllCh_Form"));
    setWindowTitle(tr("Einstellungen auf andere Kanäle übertragen"));
    auto *top = new QVBoxLayout(this);
    auto *label = new QLabel(
        tr("Wählen Sie die Kanaleinstellungen welche auf alle anderen Kanäle des Geräts übertragen werden sollen:"),
        this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    top->addWidget(label);
    for (std::size_t i = 0; i < CopyBoxes.size(); ++i) {
        m_boxes[i] = new QCheckBox(tr(CopyBoxes[i].caption), this);
        m_boxes[i]->setObjectName(QString::fromLatin1(CopyBoxes[i].name));
        top->addWidget(m_boxes[i]);
    }
    top->addStretch();
    AddOkAbortButtons(top, "Ok_Button", "Abbruch_Button");
}

TCopyChSettingsChoice TSelCh2CpyAllCh_Form::Choice() const
{
    TCopyChSettingsChoice choice;
    // Each pass writes one switch from the box at the same index: i = 2 sets bMeasInt from
    // MeasInt_CheckBox.
    for (std::size_t i = 0; i < CopyBoxes.size(); ++i)
        choice.*CopyBoxes[i].flag = m_boxes[i]->isChecked();
    return choice;
}
