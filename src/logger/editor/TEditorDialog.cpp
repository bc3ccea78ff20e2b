/*
 * Ends each way out of a small modal dialog in done() with a result code: Ok passes OK_RESULT,
 * while the abort button and Qt's own Escape and close handling go through reject, which passes
 * the result given to the constructor.
 */
#include "logger/editor/TEditorDialog.h"

#include "logger/model/ChannelEditorKit.h"
#include "ui/Language.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPushButton>

TEditorDialog::TEditorDialog(int iCancelResult, QWidget *parent) : QDialog(parent), m_cancelResult(iCancelResult)
{
    setModal(true);
}

void TEditorDialog::SetCenterPosition(int iCentreTop, int iCentreLeft)
{
    CenterWindowAt(this, iCentreTop, iCentreLeft);
}

// QDialog's own reject would give 0, which a caller testing exec() against -1 would take for a
// confirmed dialog.
void TEditorDialog::reject()
{
    done(m_cancelResult);
}

void TEditorDialog::AddOkAbortButtons(QBoxLayout *layout, const char *okName, const char *abortName)
{
    m_ok = new QPushButton(tr("Ok"), this);
    m_ok->setObjectName(QString::fromLatin1(okName));
    m_ok->setDefault(true);
    auto *abort = new QPushButton(tr("Abbruch"), this);
    abort->setObjectName(QString::fromLatin1(abortName));
    connect(m_ok, &QPushButton::clicked, this, [this] { done(OK_RESULT); });
    connect(abort, &QPushButton::clicked, this, &TEditorDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_ok);
    row->addWidget(abort);
    layout->addLayout(row);
}

void TEditorDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateFormTexts(this);
    QDialog::changeEvent(event);
}
