#pragma once
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "interpreter/InterpreterSettings.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class TRadioGroup;

// The register whose settings "Copy properties" copies onto another: one item per German input
// register from 30000 to 34999. Modal result 1 for "Ok", 3 for "Abbruch", 2 when closed otherwise.
class TCopy_MBUS_Reg_Settings_Form : public QDialog
{
    Q_OBJECT
public:
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    static constexpr int mrAbort = 3;

    explicit TCopy_MBUS_Reg_Settings_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void Init(const TIniDevice *pIniDevice, int iBaseRegAddr, const QString &sBaseRegName);
    // The address behind the chosen item; -1 without a choice.
    int GetSelRegAddr() const;
    // The chosen item's position in the German register list; -1 without a choice.
    int GetSelRegPos() const;

    void reject() override;

    QLabel *Label1;
    TRadioGroup *MBUS_Register_RadioGroup;
    QPushButton *Ok_Button;
    QPushButton *Abbruch_Button;

private:
    QList<int> iaRegList;
    QList<int> m_positions;

protected:
    void changeEvent(QEvent *event) override;
};
