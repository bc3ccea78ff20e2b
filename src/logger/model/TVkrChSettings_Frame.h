#pragma once
// The editor of one logger channel: shows a channel of the working copy, stores each change into it
// at once and marks yellow what differs from the logger's copy. The configuration window embeds it
// three times and does its own work after the frame's handlers: each handler is public and
// announces itself with handlerDone when it has run.

#include "logger/model/ChSettingsFields.h"
#include "logger/model/VkrTypes.h"

#include <QLocale>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormelInput_Form;
class TInputPolynom_Form;
class TSelectWsWdCh_Form;

// Supply rows the channel cannot use are drawn red and italic (white and italic when selected).
class TSupplyRowDelegate : public QStyledItemDelegate
{
public:
    TSupplyRowDelegate(QObject *parent, std::function<bool(int)> valid);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    std::function<bool(int)> m_valid;
};

class TVkrChSettings_Frame : public QWidget
{
    Q_OBJECT
public:
    explicit TVkrChSettings_Frame(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    // The program's one instance of each dialog (not owned); without them the buttons do nothing.
    void SetDialogs(TFormelInput_Form *pFormula, TInputPolynom_Form *pPolynom, TSelectWsWdCh_Form *pChooser);

    int InitPara(int iChInd, tChannelDescList *pChList_PC, tChannelDescList *pChList_Logger, DeviceDesc_t *pDev,
                 tDeviceDescList *pDevList_PC, const QLocale &format);
    int GetActChIndex() const { return iChDescInd; }
    int ShowChannelDescDetails();
    int UpdateDifferenciesChDescView();
    int ShowChannelDescTypeVisibility(const ChannelDesc_t *pRecord, const DeviceDesc_t *pDevice);
    void MakeAllSettingsVisible();

    bool bAdvancedSettings = false;

    // Handlers. A plain field (names, units, limits, digits, telegram and Modbus fields, intervals,
    // check boxes) stores and marks through ControlChanged with its control's name.
    void ControlChanged(const QString &sControl);
    void ChDesc_AdcChannelType_ComboBoxChange();
    void ChDesc_AdcChannel_ComboBoxChange();
    void ChDesc_AdcPT100_ComboBoxChange();
    void ChDesc_ChType_ComboBoxChange();
    void ChDesc_TX83_Types_ComboBoxChange();
    void ChDesc_TX83_Unit_ComboBoxChange();
    void ChDesc_VarekSyncSerType_ComboBoxChange();
    void ChDesc_SensorSupply_ComboBoxSelect();
    void ChDesc_Polynom_ButtonClick();
    void ChDesc_RPN_Formula_ButtonClick();
    void ChDesc_WS_WD_Index_ButtonClick();
    void ChDesc_WS_WD_Index_EditDblClick();

    // Whether a supply row may be chosen for the channel shown (drawn red and italic otherwise).
    bool SupplyRowValid(int iRow) const;

signals:
    void handlerDone(const QString &sHandler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *Control(const QString &sName) const;
    void BuildControls();
    void StoreControl(const QString &sControl);
    // Stores the control, re-runs the visibility rules when asked, marks and announces the handler.
    void StoreAndRefresh(const QString &sControl, bool bRules, const QString &sHandler);
    void SetUnitTextsFromUnit(int iUnit);
    void SetEditText(const char *sControl, const QString &sText);
    void SetComboIndex(QComboBox *box, int iIndex);
    void ShowPolynom();
    void ShowFormulaHint();
    void ApplyVisibility();
    void ChooseLinkedChannel(bool bNoneWritesNoLink);
    void Done(const char *sHandler);

    int iLast_ChType_Index = -1;
    int iLast_SensorSupply_Index = -1;
    int iChDescInd = -1;
    tChannelDescList *pChannelDescList_PC = nullptr;
    tChannelDescList *pChannelDescList_Logger = nullptr;
    tDeviceDescList *pDeviceDescList_PC = nullptr;
    ChannelDesc_t *ChDescPtr_PC = nullptr;
    ChannelDesc_t *ChDescPtr_Logger = nullptr;
    DeviceDesc_t *pDevEntry = nullptr;
    bool bUpdateChDescView = false;
    QLocale formatSettings = QLocale::c();
    // The edit the user is typing into and the record from before its first keystroke: each
    // keystroke stores, so a refused text goes back to this, not to the last prefix that fitted.
    QString m_sTypedControl;
    ChannelDesc_t m_beforeTyping{};

    std::map<QString, QWidget *> m_controls;
    TFormelInput_Form *m_formula = nullptr;
    TInputPolynom_Form *m_polynom = nullptr;
    TSelectWsWdCh_Form *m_chooser = nullptr;

protected:
    void changeEvent(QEvent *event) override;
};
