#pragma once
// "Eingang konfigurieren": describes an analog logger input by its electrical input range and the
// physical output range with its measured-value type, and derives range code, gain, offset,
// output limits, type, unit and digit counts from them. It edits a copy of the channel, handed back
// only on Ok (1); abort and the close box give -1.

#include "logger/editor/TEditorDialog.h"
#include "logger/model/VkrTypes.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TCfgInputCh_Form : public TEditorDialog
{
    Q_OBJECT
public:
    explicit TCfgInputCh_Form(QWidget *parent = nullptr);

    void Init(const ChannelDesc_t &ch);
    void GetChDesc(ChannelDesc_t &ch) const;
    const ChannelDesc_t &LocalChDesc() const { return m_ch; }

    QLineEdit *Input_MIN_Edit = nullptr;
    QLineEdit *Input_MAX_Edit = nullptr;
    QComboBox *Input_SrcType_ComboBox = nullptr;
    QLineEdit *Output_MIN_Edit = nullptr;
    QLineEdit *Output_MAX_Edit = nullptr;
    QComboBox *Output_DataType_ComboBox = nullptr;
    QLabel *InOutConv_Label1 = nullptr;

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildControls();
    void FillLists();
    void UpdateChDesc2View();
    void ShowInputRange(double dMin, double dMax);
    void InputLimitChanged(QLineEdit *edit);
    void InputKindChanged(int kind);
    void AdjustOutput_DataType_Unit();
    void CalculateGainOffset4InOut();
    void AdjustAnaInRange();
    int Kind() const;

    ChannelDesc_t m_ch{};
    int iUnitIndOld = -1;
    bool bInit = false;
    QLabel *m_inUnit[2] = {};
    QLabel *m_outUnit[2] = {};
};
