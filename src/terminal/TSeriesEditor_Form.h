#pragma once
#include <QColor>
#include <QDialog>
#include <QPen>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QFrame;

// The line properties of one chart series: colour, width, line type, right axis, point marks.
class TSeriesEditor_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TSeriesEditor_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void Init(const QString &title, int lineWidth, const QColor &color, int penStyle, bool rightAxis, bool markPoints);
    int ShowModal() { return exec(); }  // 1 "Ok", 2 "Abbruch"

    int GetLineWidth() const;
    QColor GetLineColor() const { return m_color; }
    int GetLineStyle() const;
    bool GetRightAxis() const;
    bool GetMarkPoints() const;

    // The pen for a line-type index of the list (psSolid ... psAlternate).
    static QPen PenFor(int penStyle, const QColor &color, int width);

    QFrame *Color_Shape;
    QPushButton *Color_Button;
    QLineEdit *LineWidth_Edit;
    QComboBox *LineType_ComboBox;
    QCheckBox *SecAxis_CheckBox;
    QCheckBox *MarkPoints_CheckBox;

private:
    void setColor(const QColor &color);
    QColor m_color;

protected:
    void changeEvent(QEvent *event) override;
};
