/*
 * Edits one channel's scaling polynomial with the state split over three places. Clicks on the
 * check boxes go straight into the record copy m_ChDesc, valid numbers go into m_dCoef, and unit
 * texts stay in their edits until they are read. Typing runs through textChanged into the Para
 * handlers, which refresh the polynomial text and the formula view. SetPolynomParaDetails has to
 * load a channel before the dialog is shown, and GetPolynomParaDetails merges the three places
 * into one record afterwards.
 */
#include "logger/model/TInputPolynom_Form.h"

#include "logger/model/ChannelEditorKit.h"
#include "logger/model/VkrTimeInputHelpers.h"
#include "ui/Language.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Lets a coefficient edit hold what typing passes through ("", "-", "1.", "2e") and refuses what
// no typing can turn into a number; the edit is checked when left.
class CoefficientValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        switch (ClassifyPolynomCoefficientText(input)) {
        case CoefficientTextState::Acceptable:
            return Acceptable;
        case CoefficientTextState::Intermediate:
            return Intermediate;
        case CoefficientTextState::Invalid:
            break;
        }
        return Invalid;
    }
};

// Builds a widget's object name around the coefficient's letter from PolynomCoefficients. The
// index is not checked, so coef must lie in 0 to enNumCoefs - 1.
QString Name(const char *prefix, int coef, const char *suffix)
{
    return QLatin1StringView(prefix) + QLatin1StringView(PolynomCoefficients[coef].letter) +
           QLatin1StringView(suffix);
}

}  // namespace

TInputPolynom_Form::TInputPolynom_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InputPolynom_Form"));
    setWindowTitle(tr("Eingabe Polynom"));

    m_polynomRichEdit = new QTextEdit(this);
    m_polynomRichEdit->setObjectName(QStringLiteral("Polynom_RichEdit"));
    m_polynomRichEdit->setReadOnly(true);
    m_polynomRichEdit->setFixedHeight(110);

    auto *grid = new QGridLayout;
    const QIcon warnIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (int c = 0; c < enNumCoefs; ++c) {
        Row &r = m_rows[c];
        auto *letter = new QLabel(QLatin1StringView(PolynomCoefficients[c].letter) + u':', this);
        r.value = new QLineEdit(this);
        r.value->setObjectName(Name("Para_", c, "_Edit"));
        // setValidator takes no ownership; the edit is passed as parent so that the validator is
        // deleted with it.
        r.value->setValidator(new CoefficientValidator(r.value));
        r.value->setMinimumWidth(190);
        r.invert = new QCheckBox(tr("Invertierung"), this);
        r.invert->setObjectName(Name("Para_", c, "_Invert_CheckBox"));
        r.dispLcd = new QCheckBox(tr("Anzeige im LCD"), this);
        r.dispLcd->setObjectName(Name("Para_", c, "_Disp_LCD_CheckBox"));
        auto *unitLabel = new QLabel(tr("Einheit:"), this);
        r.unit = new QLineEdit(this);
        r.unit->setObjectName(Name("Para_", c, "_Unit_Edit"));
        r.unit->setMaxLength(CH_UNIT_LENGTH);
        r.unit->setValidator(new Win1252Validator(r.unit));
        r.unit->setFixedWidth(90);
        r.warning = new QLabel(this);
        r.warning->setObjectName(Name("Unit_Para_", c, "_Image"));
        r.warning->setPixmap(warnIcon.pixmap(16, 16));
        r.warning->hide();

        grid->addWidget(letter, c, 0);
        grid->addWidget(r.value, c, 1);
        grid->addWidget(r.invert, c, 2);
        grid->addWidget(r.dispLcd, c, 3);
        grid->addWidget(unitLabel, c, 4);
        grid->addWidget(r.unit, c, 5);
        grid->addWidget(r.warning, c, 6);

        // textChanged fires for setText as well as for typing, and ApplyPreset depends on that.
        // Set no text on a row between here and the creation of m_polynomViewEdit: the handler
        // walks all rows and writes to that edit, and both are still null or incomplete at this
        // point.
        connect(r.value, &QLineEdit::textChanged, this, [this, c] { ParaEditChange(c); });
        connect(r.value, &QLineEdit::editingFinished, this, [this, c] { ParaEditLeft(c); });
        connect(r.unit, &QLineEdit::textChanged, this, [this, c] { ParaUnitEditChange(c); });
        // clicked is emitted for the user's clicks but not for setChecked, so loading a record
        // does not run these handlers.
        connect(r.invert, &QCheckBox::clicked, this, [this, c] { ParaInvertCheckBoxClick(c); });
        connect(r.dispLcd, &QCheckBox::clicked, this, [this, c] { ParaDispLcdCheckBoxClick(c); });
    }

    m_polynomViewEdit = new QLineEdit(this);
    m_polynomViewEdit->setObjectName(QStringLiteral("PolynomView_Edit"));
    m_polynomViewEdit->setReadOnly(true);
    auto *viewRow = new QHBoxLayout;
    viewRow->addWidget(new QLabel(tr("Polynom:"), this));
    viewRow->addWidget(m_polynomViewEdit);

    auto *pt100 = new QPushButton(tr("PT100-Einstellungen"), this);
    pt100->setObjectName(QStringLiteral("PT100_Settings_Button"));
    auto *defaults = new QPushButton(tr("Default-Einstellungen"), this);
    defaults->setObjectName(QStringLiteral("Default_Settings_Button"));
    m_okButton = new QPushButton(tr("Ok"), this);
    m_okButton->setObjectName(QStringLiteral("Ok_Button"));
    auto *abort = new QPushButton(tr("Abbruch"), this);
    abort->setObjectName(QStringLiteral("Abort_Button"));
    connect(pt100, &QPushButton::clicked, this, &TInputPolynom_Form::PT100_Settings_ButtonClick);
    connect(defaults, &QPushButton::clicked, this, &TInputPolynom_Form::Default_Settings_ButtonClick);
    connect(m_okButton, &QPushButton::clicked, this, &TInputPolynom_Form::Ok_ButtonClick);
    connect(abort, &QPushButton::clicked, this, &TInputPolynom_Form::Abort_ButtonClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pt100);
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(abort);

    auto *top = new QVBoxLayout(this);
    top->addWidget(m_polynomRichEdit);
    top->addLayout(grid);
    top->addLayout(viewRow);
    top->addLayout(buttons);
    // Has to come after the loop, because the redraw reads every row's unit edit and sets every
    // row's warning label.
    UpdatePolynomRichEditView();
    RetranslateUi();
}

void TInputPolynom_Form::SetCenterPosition(int Top, int Left)
{
    CenterWindowAt(this, Top, Left);
}

// Loads a channel into the dialog. A null pointer keeps the present record and rows and only
// redraws the formula view.
void TInputPolynom_Form::SetPolynomParaDetails(const ChannelDesc_t *ChDescPtr)
{
    if (!ChDescPtr) {
        UpdatePolynomRichEditView();
        return;
    }
    m_ChDesc = *ChDescPtr;
    // Fills the unit of x from the fresh copy; the redraw at the end prints it and derives the
    // unit of y from it, so it cannot move below that call.
    GetAfterPreScaleUnit(&m_ChDesc, m_sUnit_of_x);
    for (int c = 0; c < enNumCoefs; ++c) {
        Row &r = m_rows[c];
        // Without the blockers each unit text would trigger a redraw while the later rows still
        // show the previous channel.
        const QSignalBlocker b1(r.invert), b2(r.dispLcd), b3(r.unit);
        r.invert->setChecked(m_ChDesc.*PolynomCoefficients[c].invert);
        r.dispLcd->setChecked(PolynomShownOnDisplay(m_ChDesc, c));
        m_dCoef[c] = PolynomCoefficient(m_ChDesc, c);
        {
            // Blocked so that ParaEditChange does not run: m_dCoef keeps the number taken from the
            // record instead of one parsed back from its displayed text.
            const QSignalBlocker bv(r.value);
            r.value->setText(PolynomCoefficientText(m_dCoef[c]));
        }
        MarkRefused(r.value, false);
        r.unit->setText(PolynomUnitText(m_ChDesc, c));
    }
    // The blocked signals refreshed nothing, so both views are brought up to date once here, after
    // the last row.
    SetPolynomLabel();
    UpdatePolynomRichEditView();
}

// Merges into a local record and assigns it in one go, so fields changed in the caller's record
// since loading are overwritten. Coefficients come from m_dCoef and not from the edits, units come
// from the edits, and the flags are already in m_ChDesc. A null pointer is ignored.
void TInputPolynom_Form::GetPolynomParaDetails(ChannelDesc_t *ChDescPtr) const
{
    if (!ChDescPtr)
        return;
    ChannelDesc_t result = m_ChDesc;
    for (int c = enNumCoefs - 1; c >= 0; --c)
        StorePolynomCoefficient(result, c, m_dCoef[c]);
    for (int c = 0; c < enNumCoefs; ++c)
        SetPolynomUnitText(result, c, m_rows[c].unit->text());
    *ChDescPtr = result;
}

// Runs on every text change. If the text cannot be read as a number, m_dCoef keeps its value: a
// coefficient of 3 stays 3 until the new text is readable. The views are refreshed in both cases,
// since the polynomial line shows the text as typed.
void TInputPolynom_Form::ParaEditChange(int coef)
{
    if (const auto v = ReadPolynomCoefficientText(m_rows[coef].value->text())) {
        m_dCoef[coef] = *v;
        MarkRefused(m_rows[coef].value, false);
    }
    SetPolynomLabel();
    UpdatePolynomRichEditView();
}

// A text left unfinished is marked and keeps the last valid coefficient until corrected; a number
// is shown as the record will keep it.
void TInputPolynom_Form::ParaEditLeft(int coef)
{
    QLineEdit *e = m_rows[coef].value;
    const auto v = ReadPolynomCoefficientText(e->text());
    MarkRefused(e, !v);
    if (!v)
        return;
    const QString shown = PolynomCoefficientText(StoredPolynomValue(*v));
    // setText re-enters ParaEditChange, which then puts the stored form of the number into
    // m_dCoef. Equal texts are skipped because the call would only move the cursor.
    if (shown != e->text())
        e->setText(shown);
}

// The unit is not copied to m_ChDesc; the redraw and GetPolynomParaDetails read it from the edit.
// The index is unused because the redraw covers all rows.
void TInputPolynom_Form::ParaUnitEditChange(int)
{
    UpdatePolynomRichEditView();
}

// Writes the flag through the table's member pointer first, because the redraw builds the formula
// from m_ChDesc.
void TInputPolynom_Form::ParaInvertCheckBoxClick(int coef)
{
    m_ChDesc.*PolynomCoefficients[coef].invert = m_rows[coef].invert->isChecked();
    UpdatePolynomRichEditView();
}

void TInputPolynom_Form::ParaDispLcdCheckBoxClick(int coef)
{
    SetPolynomShownOnDisplay(m_ChDesc, coef, m_rows[coef].dispLcd->isChecked());
}

// Leaves the signals unblocked on purpose: setText runs ParaEditChange, and that is the only way
// the preset reaches m_dCoef. With blocked signals the edits would show the preset while the old
// coefficients were handed back. Units and flags stay as they are.
void TInputPolynom_Form::ApplyPreset(const PolynomValues &values)
{
    for (int c = enNumCoefs - 1; c >= 0; --c) {
        m_rows[c].value->setText(PolynomCoefficientText(StoredPolynomValue(values[c])));
        MarkRefused(m_rows[c].value, false);
    }
}

void TInputPolynom_Form::PT100_Settings_ButtonClick()
{
    ApplyPreset(PolynomPresetPT100);
}

void TInputPolynom_Form::Default_Settings_ButtonClick()
{
    ApplyPreset(PolynomPresetDefault);
}

// Tests the texts, since m_dCoef holds a number even while its edit is unreadable. Unlike
// Ok_ButtonClick it changes no marks.
bool TInputPolynom_Form::AllCoefficientsValid() const
{
    for (const Row &r : m_rows)
        if (!ReadPolynomCoefficientText(r.value->text()))
            return false;
    return true;
}

void TInputPolynom_Form::Ok_ButtonClick()
{
    bool bValid = true;
    // Visits every row without stopping at the first bad one, so that all refused edits are marked
    // by a single click. The dialog stays open unless all can be read.
    for (const Row &r : m_rows) {
        const bool bOk = ReadPolynomCoefficientText(r.value->text()).has_value();
        MarkRefused(r.value, !bOk);
        bValid = bValid && bOk;
    }
    if (bValid)
        done(1);
}

// Ends with -1, while Escape gives QDialog's own 0. A caller has to compare the result with 1, as
// a plain nonzero test would take the abort for an Ok.
void TInputPolynom_Form::Abort_ButtonClick()
{
    done(-1);
}

// The texts are in row order, so the position in the list is the coefficient index; UnitTexts
// keeps the same order, and the two lists are passed together to PolynomUnitWarnings.
QStringList TInputPolynom_Form::EditTexts() const
{
    QStringList texts;
    for (const Row &r : m_rows)
        texts << r.value->text();
    return texts;
}

QStringList TInputPolynom_Form::UnitTexts() const
{
    QStringList units;
    for (const Row &r : m_rows)
        units << r.unit->text();
    return units;
}

void TInputPolynom_Form::SetPolynomLabel()
{
    m_polynomViewEdit->setText(PolynomViewText(EditTexts()));
    // setText leaves the cursor at the end, which would scroll a long polynomial to its tail;
    // position 0 shows its beginning.
    m_polynomViewEdit->setCursorPosition(0);
}

// Lays the unit texts over a temporary record, so m_ChDesc keeps the units it was loaded with.
// From that record come the formula line and the unit of y, and the row warnings are set last.
void TInputPolynom_Form::UpdatePolynomRichEditView()
{
    ChannelDesc_t shown = m_ChDesc;
    for (int c = 0; c < enNumCoefs; ++c)
        SetPolynomUnitText(shown, c, m_rows[c].unit->text());
    const PolynomFormulaLine line = PolynomFormulaLineOf(shown);
    m_sUnit_of_y = PolynomUnitOfY(shown, m_sUnit_of_x);

    m_polynomRichEdit->clear();
    QTextCursor cur(m_polynomRichEdit->document());
    QTextCharFormat big;
    big.setFontWeight(QFont::Bold);
    big.setFontPointSize(16);
    big.setForeground(Qt::black);
    // Copied after big is complete, so that exponents inherit the bold black style and differ only
    // in size and height.
    QTextCharFormat exponent = big;
    exponent.setFontPointSize(12);
    exponent.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    // Inserted one character at a time because the format can change at each position. For a text
    // "x2" with exponent position 1, the x is set in 16 points and the 2 is raised in 12.
    for (qsizetype i = 0; i < line.text.size(); ++i)
        cur.insertText(QString(line.text[i]), line.exponentPositions.contains(i) ? exponent : big);
    QTextCharFormat plain;
    plain.setFontPointSize(12);
    plain.setForeground(Qt::black);
    cur.insertBlock();
    cur.insertText(tr("Einheit von x: [") + m_sUnit_of_x + u']', plain);
    cur.insertBlock();
    cur.insertText(tr("Einheit von y: [") + m_sUnit_of_y + u']', plain);

    const auto warnings = PolynomUnitWarnings(EditTexts(), UnitTexts());
    for (int c = 0; c < enNumCoefs; ++c)
        m_rows[c].warning->setVisible(warnings[c]);
}

void TInputPolynom_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TInputPolynom_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
