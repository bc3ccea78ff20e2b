/*
 * Runs the formula editor dialog: an infix line that is typed or filled from four lists, the RPN
 * tokens made from it, and a grouping line. InitForm loads a channel's stored formula as tokens
 * and turns these into infix text. From then on the infix text leads, and Generate_RPN_List
 * rewrites the tokens from it on a one-second timer, a double click in the token memo, or Ok.
 * Get_RPN_Formula and the Ok check read the memo, so after an edit they lag until the next
 * regeneration. Dragged text travels in sDragText, not in the drag's MIME data.
 */
#include "logger/model/TFormelInput_Form.h"

#include "logger/model/ChannelEditorKit.h"
#include "logger/model/ChannelEditorTexts.h"
#include "logger/model/FormulaCheck.h"
#include "logger/model/FormulaLanguage.h"
#include "logger/model/FormulaOperators.h"
#include "ui/Language.h"
#include "ui/Prompts.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

namespace {

// The MIME type of a drag from the editor's own lists; the text itself is held by the dialog.
constexpr const char *FormulaDragMime = "application/x-vdu-formula-item";

// A list that starts its drags by itself and tells the dialog when one starts and ends.
class TFormulaSourceList : public QListWidget
{
public:
    TFormulaSourceList(QWidget *parent, std::function<void()> onStart, std::function<void()> onEnd)
        : QListWidget(parent), m_onStart(std::move(onStart)), m_onEnd(std::move(onEnd))
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        // Delivers mouse moves without a pressed button, which the help in eventFilter depends on.
        setMouseTracking(true);
    }

protected:
    // Replaces the list's own drag. onStart must run before exec, since the line edit asks for the
    // text while the drag is under way.
    void startDrag(Qt::DropActions) override
    {
        m_onStart();
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        // The data is empty on purpose of the format name: dragEnterEvent tests only whether the
        // format is present.
        mime->setData(QLatin1StringView(FormulaDragMime), QByteArray());
        drag->setMimeData(mime);
        // Blocks until the drag ends, so m_onEnd runs after a drop and after a cancelled drag
        // alike. Qt disposes of the drag object, which owns the MIME data.
        drag->exec(Qt::CopyAction);
        m_onEnd();
    }

private:
    std::function<void()> m_onStart;
    std::function<void()> m_onEnd;
};

QLabel *Caption(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1StringView(name));
    return l;
}

QPushButton *Button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1StringView(name));
    return b;
}

}  // namespace

// Accepts drags from the dialog's own lists only. Qt sends move and drop events just after an
// accepted enter, so the handlers below do not test the format again.
void TFormulaLineEdit::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasFormat(QLatin1StringView(FormulaDragMime)))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TFormulaLineEdit::dragMoveEvent(QDragMoveEvent *e)
{
    e->acceptProposedAction();
    emit dragMovedTo(e->position().toPoint());
}

void TFormulaLineEdit::dragLeaveEvent(QDragLeaveEvent *)
{
    emit dragLeft();
}

// The base class is not called, so QLineEdit inserts nothing itself; the dialog does the insertion
// when it receives droppedAt.
void TFormulaLineEdit::dropEvent(QDropEvent *e)
{
    e->acceptProposedAction();
    emit droppedAt(e->position().toPoint());
}

// Enter makes no new line and does not close the dialog.
void TFormulaLineEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Accepting the key stops it from reaching QDialog, which would press the default button.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

TFormelInput_Form::TFormelInput_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormelInput_Form"));
    setWindowTitle(ChannelEditorTextOf(ChannelEditorText::FormulaCaption));
    // The dialog is still hidden, so Qt holds the resize event back until it is shown. resizeEvent
    // needs the widgets created below.
    resize(1048, 607);
    QFont f(QStringLiteral("Tahoma"));
    setFont(f);

    Formel_RichEdit = new TFormulaLineEdit(this);
    Formel_RichEdit->setObjectName(QStringLiteral("Formel_RichEdit"));
    Formel_RichEdit->setValidator(new Win1252Validator(Formel_RichEdit));
    QFont big = f;
    big.setPixelSize(15);
    Formel_RichEdit->setFont(big);
    Formel_RichEdit->setAcceptDrops(true);
    connect(Formel_RichEdit, &TFormulaLineEdit::dragMovedTo, this, &TFormelInput_Form::FormelDragOver);
    connect(Formel_RichEdit, &TFormulaLineEdit::droppedAt, this, &TFormelInput_Form::FormelDragDrop);

    m_groupingEdit = new QLineEdit(this);
    m_groupingEdit->setObjectName(QStringLiteral("FormelGrouping_Edit"));
    m_groupingEdit->setReadOnly(true);

    m_middle = new QWidget(this);
    auto *columns = new QHBoxLayout(m_middle);
    // Builds a source list whose drag, double click and events all lead back to the dialog. The
    // lambdas hold their own copy of which, as they outlive this call.
    auto makeList = [this](const char *name, SourceList which) {
        auto *l = new TFormulaSourceList(
            m_middle, [this, which] { StartDragFrom(which); }, [this] { EndDrag(); });
        l->setObjectName(QLatin1StringView(name));
        // Mouse events of a scroll area go to its viewport, so the filter has to sit there and not
        // on the list.
        l->viewport()->installEventFilter(this);
        connect(l, &QListWidget::itemDoubleClicked, this, [this, which] { AddFromList(which); });
        return l;
    };
    Operand_ListBox = makeList("Operand_ListBox", OperandList);
    ConstOperand_ListBox = makeList("ConstOperand_ListBox", ConstList);
    VarOperand_ListBox = makeList("VarOperand_ListBox", VarList);
    Operator_ListBox = makeList("Operator_ListBox", OperatorList);

    struct Column {
        const char *label, *labelText, *button;
        ChannelEditorText buttonText;
        QListWidget *list;
        SourceList which;
    };
    // Must follow the makeList calls, because the table copies the list pointers. The label texts
    // are only marked for translation here; tr() looks them up in the loop.
    const Column cols[] = {
        {"Operand_PreText_Label", QT_TRANSLATE_NOOP("TFormelInput_Form", "Operand:"), "Add_Ch_Operand_Button",
         ChannelEditorText::FormulaInsertOperand, Operand_ListBox, OperandList},
        {"ConstOperand_PreText_Label", QT_TRANSLATE_NOOP("TFormelInput_Form", "Konst. Operanden:"),
         "Add_Ch_ConstOperand_Button", ChannelEditorText::FormulaInsertConstant, ConstOperand_ListBox, ConstList},
        {"VarOperand_PreText_Label", QT_TRANSLATE_NOOP("TFormelInput_Form", "Var. Operanden:"),
         "Add_Ch_VarOperand_Button", ChannelEditorText::FormulaInsertVariable, VarOperand_ListBox, VarList},
        {"Operator_PreText_Label", QT_TRANSLATE_NOOP("TFormelInput_Form", "Operator:"), "Add_Operator_Button",
         ChannelEditorText::FormulaInsertOperator, Operator_ListBox, OperatorList},
    };
    for (const Column &c : cols) {
        auto *box = new QVBoxLayout;
        QLabel *label = Caption(c.label, tr(c.labelText), m_middle);
        box->addWidget(label);
        box->addWidget(c.list);
        QPushButton *b = Button(c.button, ChannelEditorTextOf(c.buttonText), m_middle);
        box->addWidget(b);
        // A copy for the lambda, since cols is gone once the constructor returns.
        const SourceList which = c.which;
        connect(b, &QPushButton::clicked, this, [this, which] { AddFromList(which); });
        columns->addLayout(box, 1);
        // PlaceHelpMemo measures the help box by this label and button, so only the first column's
        // are kept.
        if (c.which == OperandList) {
            Operand_PreText_Label = label;
            Add_Ch_Operand_Button = b;
        }
    }
    auto *rpnBox = new QVBoxLayout;
    rpnBox->addWidget(Caption("Label1", tr("Formel (RPN):"), m_middle));
    RPN_Memo = new QPlainTextEdit(m_middle);
    RPN_Memo->setObjectName(QStringLiteral("RPN_Memo"));
    RPN_Memo->setReadOnly(true);
    RPN_Memo->viewport()->installEventFilter(this);
    rpnBox->addWidget(RPN_Memo);
    Edit1 = new QLineEdit(m_middle);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    Edit1->setStyleSheet(QStringLiteral("background-color: #b9d1ea;"));
    // Stays hidden until FormelDragOver shows the formula as it would read after a drop.
    Edit1->hide();
    rpnBox->addWidget(Edit1);
    columns->addLayout(rpnBox, 1);

    // Belongs to the dialog and to no layout, so that it can lie over the columns; PlaceHelpMemo
    // sets its geometry by hand.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(QFont(QStringLiteral("Consolas")));
    Memo1->setStyleSheet(QStringLiteral("background-color: #b9d1ea;"));
    Memo1->hide();

    Ok_Button = Button("Ok_Button", tr("Ok"), this);
    auto *abort = Button("Abort_Button", tr("Abbruch"), this);
    connect(Ok_Button, &QPushButton::clicked, this, &TFormelInput_Form::Ok_ButtonClick);
    connect(abort, &QPushButton::clicked, this, &TFormelInput_Form::Abort_ButtonClick);

    auto *formulaRow = new QHBoxLayout;
    formulaRow->addWidget(Caption("FormelPreText_Label", tr("Formel:"), this));
    formulaRow->addWidget(Formel_RichEdit, 1);
    auto *groupingRow = new QHBoxLayout;
    auto *groupingLabel = new QLabel(ChannelEditorTextOf(ChannelEditorText::FormulaGroupingLabel), this);
    groupingLabel->setObjectName(QStringLiteral("Grouping_PreText_Label"));
    groupingRow->addWidget(groupingLabel);
    groupingRow->addWidget(m_groupingEdit, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok_Button);
    buttons->addWidget(abort);
    auto *top = new QVBoxLayout(this);
    top->addLayout(formulaRow);
    top->addLayout(groupingRow);
    top->addWidget(m_middle, 1);
    top->addLayout(buttons);

    // Rows must keep the order of the tables: the row number is later used as the index for the
    // operator's insert text, its help and the operand descriptions.
    for (const OperatorDef &op : Operators)
        Operator_ListBox->addItem(QString::fromLatin1(op.symbol));
    for (const FormulaOperandDef &d : ConstOperandDefs)
        ConstOperand_ListBox->addItem(QString::fromLatin1(d.displayName));
    for (const FormulaOperandDef &d : VarOperandDefs)
        VarOperand_ListBox->addItem(QString::fromLatin1(d.displayName));

    Timer1 = new QTimer(this);
    // Only sets the interval; showEvent starts the timer and hideEvent stops it.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormelInput_Form::Timer1Timer);
    RetranslateUi();
}

void TFormelInput_Form::SetCenterPosition(int Top, int Left)
{
    CenterWindowAt(this, Top, Left);
}

// Loads the operand names and the formula of one channel. Without a channel list the operand list
// and the memo stay empty; with an index outside 0 to MAX_NUM_CHANNELS - 1 the operands are filled
// but no formula is loaded.
void TFormelInput_Form::InitForm(const tChannelDescList *pChList, int iChDescIndArg)
{
    Operand_ListBox->clear();
    RPN_Memo->clear();
    m_lists.slChDisplayNames.clear();
    m_lists.slChNameList.clear();
    iChDescInd = iChDescIndArg;
    if (!pChList)
        return;
    // Has to come before the token conversion, which looks the stored operands up in these lists.
    m_lists = BuildFormulaOperandLists(*pChList, Language());
    Operand_ListBox->addItems(m_lists.slChDisplayNames);
    if (iChDescInd < 0 || iChDescInd >= MAX_NUM_CHANNELS)
        return;
    const QStringList shown = StoredToDisplayTokens(m_lists, SplitStoredFormula((*pChList)[iChDescInd].uRPN_Formula));
    ShowRpnLines(shown);
    QString sFormula;
    // The infix text is made from the same tokens the memo shows, so both views start out from one
    // formula.
    RPN_2_Infix(shown, sFormula);
    Formel_RichEdit->setText(sFormula);
}

QStringList TFormelInput_Form::RpnLines() const
{
    const QString text = RPN_Memo->toPlainText();
    // Splitting an empty text would give one empty line, which would then pass as a token.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Sets the memo and the grouping line together, so the grouping always belongs to the tokens
// shown.
void TFormelInput_Form::ShowRpnLines(const QStringList &lines)
{
    RPN_Memo->setPlainText(lines.join(u'\n'));
    m_groupingEdit->setText(FormulaInfixLine(lines));
}

// Converts the memo's tokens, not the infix line, so the result is as recent as the last
// Generate_RPN_List. Ok_ButtonClick runs that before it closes the dialog.
QString TFormelInput_Form::Get_RPN_Formula() const
{
    return DisplayToStoredText(m_lists, RpnLines());
}

QString TFormelInput_Form::Get_Formula() const
{
    return Formel_RichEdit->text();
}

// Forwards to the free function of the same name. The leading :: is needed, as the plain name
// would find this method and recurse.
void TFormelInput_Form::GetFormulaPara(const ChannelDesc_t &channel, QStringList &slChannels,
                                       QStringList &slConsts, QStringList &slVars, QStringList &slOthers) const
{
    ::GetFormulaPara(channel, slChannels, slConsts, slVars, slOthers);
}

// Leaves sActFormelText alone, so after a double click or Ok the timer may convert the same text
// once more, with the same result.
void TFormelInput_Form::Generate_RPN_List()
{
    const int caret = Formel_RichEdit->cursorPosition();
    QStringList tokens;
    Infix_2_RPN(Formel_RichEdit->text(), tokens);
    ShowRpnLines(tokens);
    Ok_Button->setEnabled(true);
    Formel_RichEdit->setCursorPosition(caret);
}

void TFormelInput_Form::Timer1Timer()
{
    // Compares with the text at the previous tick, so typing does not trigger a conversion on each
    // key and a change shows within about a second.
    if (Formel_RichEdit->text() != sActFormelText)
        Generate_RPN_List();
    sActFormelText = Formel_RichEdit->text();
}

QListWidget *TFormelInput_Form::List(SourceList list) const
{
    switch (list) {
    case OperandList:
        return Operand_ListBox;
    case ConstList:
        return ConstOperand_ListBox;
    case VarList:
        return VarOperand_ListBox;
    case OperatorList:
        break;
    }
    return Operator_ListBox;
}

// Gives the text to insert, or an empty one when nothing is selected. An item can be current
// without being selected, so both are tested. Operators go by row because their insert text can
// differ from the symbol shown and between drag and click.
QString TFormelInput_Form::SelectedInsertText(SourceList list, bool bByDrag) const
{
    const QListWidget *w = List(list);
    const int row = w->currentRow();
    if (row < 0 || !w->currentItem() || !w->currentItem()->isSelected())
        return {};
    return list == OperatorList ? OperatorInsertText(row, bByDrag) : w->item(row)->text();
}

void TFormelInput_Form::AddFromList(SourceList list)
{
    const QString ins = SelectedInsertText(list, false);
    if (ins.isEmpty())
        return;
    const QString text = Formel_RichEdit->text();
    const int col = Formel_RichEdit->cursorPosition();
    Formel_RichEdit->setText(text.left(col) + ins + text.mid(col));
    // setText moves the caret to the end, so it is put behind the insertion: "C" inserted at 2 in
    // "A+B" gives "A+CB" with the caret at 3.
    Formel_RichEdit->setCursorPosition(col + static_cast<int>(ins.size()));
}

void TFormelInput_Form::StartDragFrom(SourceList list)
{
    // Fixed for the whole drag and overwritten by the next one. If nothing is selected it is
    // empty, and moving and dropping then insert nothing.
    sDragText = SelectedInsertText(list, true);
}

void TFormelInput_Form::FormelDragOver(QPoint pos)
{
    if (sDragText.isEmpty())
        return;
    const int col = Formel_RichEdit->cursorPositionAt(pos);
    const int line = 0;
    // Moves within the same caret position leave the preview as it is. The edit has a single line,
    // so only the column can change; EndDrag sets it to -1, which forces a fresh preview in the
    // next drag.
    if (line == iDragDropLine && col == iDragDropCol && Edit1->isVisible())
        return;
    const QString text = Formel_RichEdit->text();
    Edit1->setText(text.left(col) + sDragText + text.mid(col));
    Edit1->show();
    iDragDropLine = line;
    iDragDropCol = col;
}

void TFormelInput_Form::FormelDragDrop(QPoint pos)
{
    if (!sDragText.isEmpty()) {
        // Worked out from the drop point, not taken from the last preview position.
        const int col = Formel_RichEdit->cursorPositionAt(pos);
        const QString text = Formel_RichEdit->text();
        Formel_RichEdit->setText(text.left(col) + sDragText + text.mid(col));
        Formel_RichEdit->setCursorPosition(col + static_cast<int>(sDragText.size()));
    }
    // Runs again from the list's end callback once exec returns; the second call only resets the
    // same values.
    EndDrag();
}

void TFormelInput_Form::EndDrag()
{
    Edit1->hide();
    iDragDropLine = -1;
    iDragDropCol = -1;
}

// Shows the help for the current row, which need not be the row under the pointer. Without a valid
// row the help is hidden.
void TFormelInput_Form::OperatorListMouseMove()
{
    const int row = Operator_ListBox->currentRow();
    if (row < 0 || row >= enLastOperatorType) {
        Memo1->hide();
        return;
    }
    Memo1->setPlainText(OperatorHelpText(row, Language()));
    PlaceHelpMemo();
    Memo1->show();
    // The box overlaps the middle columns, so it must be brought to the front.
    Memo1->raise();
}

void TFormelInput_Form::OperatorListMouseLeave()
{
    Memo1->hide();
}

void TFormelInput_Form::OperandListMouseMove(SourceList list)
{
    QListWidget *w = List(list);
    const int row = w->currentRow();
    if (row < 0 || (list != ConstList && list != VarList))
        return;
    const auto &defs = list == ConstList ? ConstOperandDefs : VarOperandDefs;
    // A row beyond the table leaves the previous tooltip in place. The tooltip belongs to the
    // whole list, not to one item.
    if (row < static_cast<int>(defs.size()))
        w->setToolTip(QString::fromLatin1(defs[row].descriptionDEU));
}

// Ok stores only what the logger can hold; a formula that may not do what it says is stored only
// when the user confirms.
void TFormelInput_Form::Ok_ButtonClick()
{
    // The tokens may be up to a second behind the text; without this the check would judge an
    // older formula.
    Generate_RPN_List();
    const FormulaCheckResult check = CheckFormulaForOk(m_lists, RpnLines());
    const QString caption = ChannelEditorTextOf(ChannelEditorText::FormulaCheckCaption);
    if (check.refused()) {
        Prompts().Message(caption, FormulaCheckMessage(check), IPrompts::Icon::Warning);
        return;
    }
    // A sound formula closes without a question. After a refusal or a "no" the dialog stays open
    // with the formula unchanged.
    if (!check.sound() && !Prompts().Question(caption, FormulaCheckMessage(check)))
        return;
    done(1);
}

void TFormelInput_Form::Abort_ButtonClick()
{
    // Differs from 0, the result of QDialog's own reject(), so a caller can tell the button from a
    // plain close.
    done(-1);
}

// Covers the first three columns and leaves the operator list free, so the pointer can stay on it
// and leaving it hides the box. The lists' geometry is relative to m_middle but the box's to the
// dialog, hence the added offsets.
void TFormelInput_Form::PlaceHelpMemo()
{
    const QRect first = Operand_ListBox->geometry();
    const QRect third = VarOperand_ListBox->geometry();
    const int top = m_middle->y() + Operand_PreText_Label->y();
    // Ends near the middle of the insert button: with the label at 0 and a 24 pixel button from
    // 400 to 423, the height is 423 - 0 - 12 = 411.
    const int height = Add_Ch_Operand_Button->geometry().bottom() - Operand_PreText_Label->y() -
                       Add_Ch_Operand_Button->height() / 2;
    Memo1->setGeometry(m_middle->x() + first.left(), top, third.right() - first.left() - 10, height);
}

void TFormelInput_Form::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Timer1->start();
    // The layout may have moved the columns since the box was last placed.
    PlaceHelpMemo();
}

void TFormelInput_Form::hideEvent(QHideEvent *e)
{
    Timer1->stop();
    QDialog::hideEvent(e);
}

void TFormelInput_Form::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    PlaceHelpMemo();
}

// Watches the viewports without consuming an event, so selecting, dragging and double clicking in
// the lists still work.
bool TFormelInput_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == RPN_Memo->viewport() && event->type() == QEvent::MouseButtonDblClick)
        Generate_RPN_List();
    else if (watched == Operator_ListBox->viewport() && event->type() == QEvent::MouseMove)
        OperatorListMouseMove();
    else if (watched == Operator_ListBox->viewport() && event->type() == QEvent::Leave)
        OperatorListMouseLeave();
    else if (watched == ConstOperand_ListBox->viewport() && event->type() == QEvent::MouseMove)
        OperandListMouseMove(ConstList);
    else if (watched == VarOperand_ListBox->viewport() && event->type() == QEvent::MouseMove)
        OperandListMouseMove(VarList);
    return QDialog::eventFilter(watched, event);
}

void TFormelInput_Form::RetranslateUi()
{
    // Goes first, so that the shared captions set below have the last word.
    RetranslateFormTexts(this);
    // These captions are shared channel-editor texts, outside this window's own context.
    setWindowTitle(ChannelEditorTextOf(ChannelEditorText::FormulaCaption));
    // These names must match the object names given in the constructor; a button that is not found
    // is skipped silently and keeps its old caption.
    const std::pair<const char *, ChannelEditorText> shared[] = {
        {"Add_Ch_Operand_Button", ChannelEditorText::FormulaInsertOperand},
        {"Add_Ch_ConstOperand_Button", ChannelEditorText::FormulaInsertConstant},
        {"Add_Ch_VarOperand_Button", ChannelEditorText::FormulaInsertVariable},
        {"Add_Operator_Button", ChannelEditorText::FormulaInsertOperator},
    };
    for (const auto &[name, text] : shared)
        if (auto *b = findChild<QPushButton *>(QLatin1StringView(name)))
            b->setText(ChannelEditorTextOf(text));
    if (auto *l = findChild<QLabel *>(QStringLiteral("Grouping_PreText_Label")))
        l->setText(ChannelEditorTextOf(ChannelEditorText::FormulaGroupingLabel));
}

void TFormelInput_Form::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed, so an open dialog changes its
    // captions at once.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
