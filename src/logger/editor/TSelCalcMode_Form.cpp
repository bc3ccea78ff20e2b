/*
 * Maps a yes/no averaging mode onto a two-button radio group: row 0 is scalar, row 1 vectorial.
 * The setter, the getter and the caption list all rely on that order.
 */
#include "logger/editor/TSelCalcMode_Form.h"

#include "ui/TRadioGroup.h"

#include <QEvent>
#include <QVBoxLayout>

TSelCalcMode_Form::TSelCalcMode_Form(QWidget *parent) : TEditorDialog(CANCEL_RESULT, parent)
{
    setObjectName(QStringLiteral("SelCalcMode_Form"));
    setWindowTitle(tr("Berechnungsart"));
    m_group = new TRadioGroup(tr("Mittelung"), this);
    m_group->setObjectName(QStringLiteral("CalcMode_RadioGroup"));
    m_group->SetItems(Items());
    m_group->SetItemIndex(0);
    auto *top = new QVBoxLayout(this);
    top->addWidget(m_group);
    AddOkAbortButtons(top, "Ok_Button", "Abbruch_Button");
}

QStringList TSelCalcMode_Form::Items() const
{
    return {tr("skalare Mittelung"), tr("vektorielle Mittelung")};
}

void TSelCalcMode_Form::SetCalcMode_Vectorial(bool bVectorial)
{
    m_group->SetItemIndex(bVectorial ? 1 : 0);
}

bool TSelCalcMode_Form::IsCalcMode_Vectorial() const
{
    // An index other than 1 reads as scalar averaging.
    return m_group->ItemIndex() == 1;
}

void TSelCalcMode_Form::changeEvent(QEvent *event)
{
    TEditorDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The index is read before SetItems() replaces the captions and is set again afterwards,
        // so a language switch keeps the user's choice.
        const int index = m_group->ItemIndex();
        m_group->SetItems(Items());
        m_group->SetItemIndex(index);
    }
}
