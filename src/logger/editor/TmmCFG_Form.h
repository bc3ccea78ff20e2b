#pragma once
// Edits the output telegram format word (uPara_mm_CFG) field by field and marks each field that
// differs from the logger's word.

#include "logger/editor/TEditorDialog.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;

class TmmCFG_Form : public TEditorDialog
{
    Q_OBJECT
public:
    explicit TmmCFG_Form(QWidget *parent = nullptr);

    void Display_mm_Configuration(uint32_t uWord);
    uint32_t mm_Configuration_2_Value() const;
    void SetLoggerCfgVal(uint32_t uWord) { mm_Setting_Logger = uWord; }
    int Logger_mm_CfgView_MarkDifferencies(uint32_t uPC, uint32_t uLogger);
    void SetDef_ButtonClick();

private:
    void MarkAgainstLogger();

    uint32_t mm_Setting_Logger = 0;
    std::array<QComboBox *, 10> m_combos{};
    QCheckBox *m_useId = nullptr;
};
