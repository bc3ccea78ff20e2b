#pragma once
// The scaling polynomial dialog: edits the five coefficients a..e of one channel (value, unit,
// invert flag, display flag) on a copy of the channel record and hands the whole record back.

#include "logger/model/ScalingPolynomial.h"
#include "logger/model/VkrTypes.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class TInputPolynom_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TInputPolynom_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void SetCenterPosition(int Top, int Left);
    void SetPolynomParaDetails(const ChannelDesc_t *ChDescPtr);
    void GetPolynomParaDetails(ChannelDesc_t *ChDescPtr) const;

    void UpdatePolynomRichEditView();
    void SetPolynomLabel();

    // Handlers, public so tests and the configuration window drive them as a click would.
    void ParaEditChange(int coef);
    void ParaEditLeft(int coef);
    void ParaUnitEditChange(int coef);
    void ParaInvertCheckBoxClick(int coef);
    void ParaDispLcdCheckBoxClick(int coef);
    void PT100_Settings_ButtonClick();
    void Default_Settings_ButtonClick();
    void Ok_ButtonClick();
    void Abort_ButtonClick();

    // True while every coefficient edit holds a number that can be stored.
    bool AllCoefficientsValid() const;

    const ChannelDesc_t &ChDesc() const { return m_ChDesc; }

private:
    struct Row {
        QLineEdit *value = nullptr;
        QLineEdit *unit = nullptr;
        QCheckBox *invert = nullptr;
        QCheckBox *dispLcd = nullptr;
        QLabel *warning = nullptr;
    };

    void ApplyPreset(const PolynomValues &values);
    QStringList EditTexts() const;
    QStringList UnitTexts() const;

    ChannelDesc_t m_ChDesc{};
    // The last valid coefficient of each edit; a refused text never reaches the record.
    std::array<double, enNumCoefs> m_dCoef{};
    QString m_sUnit_of_x;
    QString m_sUnit_of_y;
    std::array<Row, enNumCoefs> m_rows;
    QTextEdit *m_polynomRichEdit = nullptr;
    QLineEdit *m_polynomViewEdit = nullptr;
    QPushButton *m_okButton = nullptr;

protected:
    void changeEvent(QEvent *event) override;
};
