#pragma once
// The formula editor: the user writes a channel formula in infix form from the channels, constants,
// variables and operators, by typing, buttons, double-click or drag and drop; a timer shows the
// reverse Polish tokens and how they group. On Ok the caller takes the stored tokens and the text.

#include "logger/model/FormulaOperands.h"
#include "logger/model/VkrTypes.h"

#include <QDialog>
#include <QLineEdit>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The one-line formula edit; drops land at the column under the mouse.
class TFormulaLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
signals:
    void dragMovedTo(QPoint pos);
    void droppedAt(QPoint pos);
    void dragLeft();

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dragLeaveEvent(QDragLeaveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

class TFormelInput_Form : public QDialog
{
    Q_OBJECT
public:
    enum SourceList { OperandList, ConstList, VarList, OperatorList };

    explicit TFormelInput_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void SetCenterPosition(int Top, int Left);
    void InitForm(const tChannelDescList *pChList, int iChDescInd);
    QString Get_RPN_Formula() const;
    QString Get_Formula() const;
    void GetFormulaPara(const ChannelDesc_t &channel, QStringList &slChannels, QStringList &slConsts,
                        QStringList &slVars, QStringList &slOthers) const;

    // Handlers, public so tests drive them as the events would.
    void Generate_RPN_List();
    void Timer1Timer();
    void AddFromList(SourceList list);
    void StartDragFrom(SourceList list);
    void FormelDragOver(QPoint pos);
    void FormelDragDrop(QPoint pos);
    void EndDrag();
    void OperatorListMouseMove();
    void OperatorListMouseLeave();
    void OperandListMouseMove(SourceList list);
    void Ok_ButtonClick();
    void Abort_ButtonClick();

    QStringList RpnLines() const;
    const QString &DragText() const { return sDragText; }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *List(SourceList list) const;
    QString SelectedInsertText(SourceList list, bool bByDrag) const;
    void PlaceHelpMemo();
    void ShowRpnLines(const QStringList &lines);

    int iChDescInd = -1;
    QString sDragText;
    QString sActFormelText;
    int iDragDropLine = -1;
    int iDragDropCol = -1;
    FormulaOperandLists m_lists;

    TFormulaLineEdit *Formel_RichEdit = nullptr;
    QLineEdit *m_groupingEdit = nullptr;
    QListWidget *Operand_ListBox = nullptr;
    QListWidget *ConstOperand_ListBox = nullptr;
    QListWidget *VarOperand_ListBox = nullptr;
    QListWidget *Operator_ListBox = nullptr;
    QPlainTextEdit *RPN_Memo = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Ok_Button = nullptr;
    QPushButton *Add_Ch_Operand_Button = nullptr;
    QLabel *Operand_PreText_Label = nullptr;
    QWidget *m_middle = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void changeEvent(QEvent *event) override;
};
