/*
 * Builds a dialog with one combo box per field of a configuration word plus a check box, and
 * translates between the word and the controls. A change in a control rebuilds the word from all
 * of them and marks those whose field differs from the logger's word. The position in m_combos is
 * the field number throughout, so it must follow the order of MmCfgFields.
 */
#include "logger/editor/TmmCFG_Form.h"

#include "logger/editor/MmCfgWord.h"
#include "logger/editor/VkrDiffMarks.h"
#include "logger/model/VkrTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

static_assert(MM_CFG_FIELD_COUNT == 10);

TmmCFG_Form::TmmCFG_Form(QWidget *parent) : TEditorDialog(CANCEL_RESULT, parent)
{
    setObjectName(QStringLiteral("mmCFG_Form"));
    auto *top = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    top->addLayout(form);
    const auto fields = MmCfgFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto *combo = new QComboBox(this);
        const QString name = QString::fromLatin1(fields[i].control);
        combo->setObjectName(name);
        combo->addItems(fields[i].items());
        // Connected only after the items are in: adding the first item moves the index from -1 to
        // 0, and the marking would then run while later combos and m_useId are still null.
        connect(combo, &QComboBox::currentIndexChanged, this, &TmmCFG_Form::MarkAgainstLogger);
        auto *label = new QLabel(QString(name).replace(QStringLiteral("_ComboBox"), QStringLiteral(":")), this);
        form->addRow(label, combo);
        m_combos[i] = combo;
    }
    m_useId = new QCheckBox(tr("Bus-ID im Telegramm"), this);
    m_useId->setObjectName(QStringLiteral("TeleFraming_UseID_CheckBox"));
    connect(m_useId, &QCheckBox::toggled, this, &TmmCFG_Form::MarkAgainstLogger);
    top->addWidget(m_useId);
    auto *setDef = new QPushButton(tr("Defaultwerte"), this);
    setDef->setObjectName(QStringLiteral("SetDef_Button"));
    connect(setDef, &QPushButton::clicked, this, &TmmCFG_Form::SetDef_ButtonClick);
    top->addWidget(setDef);
    AddOkAbortButtons(top, "Ok_Button", "Abbruch_Button");
    // Comes last because a changed index runs the marking, which reads every combo and the check
    // box.
    Display_mm_Configuration(DEF_mm_cfg);
}

void TmmCFG_Form::Display_mm_Configuration(uint32_t uWord)
{
    const MmCfgItems items = MmCfgItemsOf(uWord);
    for (std::size_t i = 0; i < m_combos.size(); ++i)
        m_combos[i]->setCurrentIndex(items.items[i]);
    m_useId->setChecked(items.bUseId);
}

uint32_t TmmCFG_Form::mm_Configuration_2_Value() const
{
    MmCfgItems items;
    for (std::size_t i = 0; i < m_combos.size(); ++i)
        items.items[i] = m_combos[i]->currentIndex();
    items.bUseId = m_useId->isChecked();
    return MmCfgWordOf(items);
}

int TmmCFG_Form::Logger_mm_CfgView_MarkDifferencies(uint32_t uPC, uint32_t uLogger)
{
    const auto differs = MmCfgDifferences(uPC, uLogger);
    TVkrControlMarks marks;
    for (std::size_t i = 0; i < m_combos.size(); ++i)
        marks.emplace_back(m_combos[i]->objectName(), differs[i]);
    marks.emplace_back(m_useId->objectName(), differs[MM_CFG_FIELD_COUNT]);
    ApplyControlMarks(this, marks);
    return 0;
}

void TmmCFG_Form::SetDef_ButtonClick()
{
    Display_mm_Configuration(DEF_mm_cfg);
    // Needed although changed controls trigger the marking themselves: controls already at the
    // defaults send no signal, yet SetLoggerCfgVal may have replaced the logger's word without
    // marking.
    MarkAgainstLogger();
}

void TmmCFG_Form::MarkAgainstLogger()
{
    Logger_mm_CfgView_MarkDifferencies(mm_Configuration_2_Value(), mm_Setting_Logger);
}
