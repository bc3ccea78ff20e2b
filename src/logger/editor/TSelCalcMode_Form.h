#pragma once
// Chooses scalar or vector averaging of a wind channel. Ok gives 1, abort and the close box -1.

#include "logger/editor/TEditorDialog.h"

class TRadioGroup;

class TSelCalcMode_Form : public TEditorDialog
{
    Q_OBJECT
public:
    explicit TSelCalcMode_Form(QWidget *parent = nullptr);

    void SetCalcMode_Vectorial(bool bVectorial);
    bool IsCalcMode_Vectorial() const;
    TRadioGroup *CalcMode_RadioGroup() const { return m_group; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QStringList Items() const;
    TRadioGroup *m_group;
};
