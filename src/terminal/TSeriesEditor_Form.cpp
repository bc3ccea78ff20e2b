/*
 * Edits the line properties of one chart series in a dialog. The caller passes the current values
 * to Init, runs ShowModal and reads the getters afterwards; the dialog itself changes no series.
 * Colour is held in m_color, while the other properties live in their widgets. The line type
 * travels as a plain index shared by the combo box, the getter and PenFor, which turns it into a
 * QPen.
 */
#include "terminal/TSeriesEditor_Form.h"

#include "core/FieldCodecs.h"
#include "ui/Language.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

// The position in this table is the line-type index, so it must keep the same order as PenIndex
// below; "psDot" is 2 in both.
constexpr std::array<const char *, 9> kPenStyles = {"psSolid",      "psDash",  "psDot",
                                                     "psDashDot",    "psDashDotDot", "psClear",
                                                     "psInsideFrame", "psUserStyle", "psAlternate"};
enum PenIndex { kSolid, kDash, kDot, kDashDot, kDashDotDot, kClear, kInsideFrame, kUserStyle, kAlternate };

}  // namespace

TSeriesEditor_Form::TSeriesEditor_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SeriesEditor_Form"));
    Color_Shape = new QFrame(this);
    Color_Shape->setObjectName(QStringLiteral("Color_Shape"));
    Color_Shape->setFixedSize(40, 20);
    // Without this the frame would not paint its palette's Window colour, which setColor uses to
    // show the chosen colour.
    Color_Shape->setAutoFillBackground(true);
    Color_Button = new QPushButton(QStringLiteral("..."), this);
    Color_Button->setObjectName(QStringLiteral("Color_Button"));
    LineWidth_Edit = new QLineEdit(this);
    LineWidth_Edit->setObjectName(QStringLiteral("LineWidth_Edit"));
    LineType_ComboBox = new QComboBox(this);
    LineType_ComboBox->setObjectName(QStringLiteral("LineType_ComboBox"));
    // Items are added in table order, so the combo box index can be used as the line type without
    // a lookup.
    for (const char *style : kPenStyles)
        LineType_ComboBox->addItem(QLatin1String(style));
    SecAxis_CheckBox = new QCheckBox(tr("Sekundärachse"), this);
    SecAxis_CheckBox->setObjectName(QStringLiteral("SecAxis_CheckBox"));
    MarkPoints_CheckBox = new QCheckBox(tr("Punkte markieren"), this);
    MarkPoints_CheckBox->setObjectName(QStringLiteral("MarkPoints_CheckBox"));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Abbruch"), QDialogButtonBox::RejectRole);

    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(Color_Shape);
    colorRow->addWidget(Color_Button);
    auto *form = new QFormLayout(this);
    form->addRow(tr("Farbe:"), colorRow);
    form->addRow(tr("Liniendicke:"), LineWidth_Edit);
    form->addRow(tr("Linienart:"), LineType_ComboBox);
    form->addRow(SecAxis_CheckBox);
    form->addRow(MarkPoints_CheckBox);
    form->addRow(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(1); });
    // The cancel button ends with 2 and not with QDialog's usual 0, while Escape still gives 0.
    // Callers should therefore compare with 1 for acceptance rather than test for non-zero.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(2); });
    connect(Color_Button, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(m_color, this);
        // The colour picker returns an invalid colour when it is cancelled; the previous choice
        // then stays.
        if (chosen.isValid())
            setColor(chosen);
    });
    RetranslateUi();
}

// Keeps m_color and the visible sample in step, so a colour change should come through here and
// not set the member directly.
void TSeriesEditor_Form::setColor(const QColor &color)
{
    m_color = color;
    QPalette p = Color_Shape->palette();
    p.setColor(QPalette::Window, color);
    Color_Shape->setPalette(p);
}

void TSeriesEditor_Form::Init(const QString &title, int lineWidth, const QColor &color, int penStyle, bool rightAxis,
                              bool markPoints)
{
    setWindowTitle(title);
    LineWidth_Edit->setText(QString::number(lineWidth));
    setColor(color);
    // An index of -1 leaves the combo box without a selection; GetLineStyle then returns -1, which
    // PenFor draws as a solid line.
    LineType_ComboBox->setCurrentIndex(penStyle);
    SecAxis_CheckBox->setChecked(rightAxis);
    MarkPoints_CheckBox->setChecked(markPoints);
}

int TSeriesEditor_Form::GetLineWidth() const
{
    // The default value doubles as the mark for text that is not a number: "3" gives 3, while
    // "abc" gives a width of 1.
    const int32_t w = StrToIntDef(LineWidth_Edit->text(), STR_TO_INT_DEF_VALUE);
    return w == STR_TO_INT_DEF_VALUE ? 1 : w;
}

int TSeriesEditor_Form::GetLineStyle() const
{
    return LineType_ComboBox->currentIndex();
}

bool TSeriesEditor_Form::GetRightAxis() const
{
    return SecAxis_CheckBox->isChecked();
}

bool TSeriesEditor_Form::GetMarkPoints() const
{
    return MarkPoints_CheckBox->isChecked();
}

QPen TSeriesEditor_Form::PenFor(int penStyle, const QColor &color, int width)
{
    QPen pen(color, width);
    switch (penStyle) {
    case kDash: pen.setStyle(Qt::DashLine); break;
    case kDot: pen.setStyle(Qt::DotLine); break;
    case kDashDot: pen.setStyle(Qt::DashDotLine); break;
    case kDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    case kClear: pen.setStyle(Qt::NoPen); break;
    // Dash patterns count in pen widths, alternating dash and gap. At width 2 this nominally means
    // a dash of 8, a gap of 4, a dot of 2 and a gap of 4; the alternate pattern below gives 2 on
    // and 2 off.
    case kUserStyle: pen.setDashPattern({4, 2, 1, 2}); break;
    case kAlternate: pen.setDashPattern({1, 1}); break;
    default: pen.setStyle(Qt::SolidLine); break;  // psSolid, psInsideFrame
    }
    return pen;
}

void TSeriesEditor_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TSeriesEditor_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
