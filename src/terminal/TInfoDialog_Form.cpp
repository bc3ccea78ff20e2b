/*
 * Shows the outcome of an operation in a dialog that stays on top, with one button to close it.
 * SetInfo stores the result and its texts, and LoadBitmapButton derives the icon, the colour and
 * the error box from them. Call SetInfo before showing the dialog, because the initial state is a
 * failure without any text.
 */
#include "terminal/TInfoDialog_Form.h"

#include "ui/Language.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TInfoDialog_Form::TInfoDialog_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoDialog_Form"));
    setWindowTitle(tr("Information"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    Info_Label = new QLabel(this);
    Info_Label->setObjectName(QStringLiteral("Info_Label"));
    QFont bold = Info_Label->font();
    bold.setBold(true);
    Info_Label->setFont(bold);
    Error_Memo = new QPlainTextEdit(this);
    Error_Memo->setObjectName(QStringLiteral("Error_Memo"));
    Error_Memo->setReadOnly(true);
    Ok_BitBtn = new QPushButton(tr("Ok"), this);
    Ok_BitBtn->setObjectName(QStringLiteral("Ok_BitBtn"));
    layout->addWidget(Info_Label);
    layout->addWidget(Error_Memo);
    layout->addWidget(Ok_BitBtn, 0, Qt::AlignHCenter);
    // Closes the dialog with result 1, the value of QDialog::Accepted, after a failure as well;
    // the outcome itself is read through Success().
    connect(Ok_BitBtn, &QPushButton::clicked, this, [this] { done(1); });
    setMinimumWidth(420);
    RetranslateUi();
}

void TInfoDialog_Form::SetInfo(bool bOk, const QString &sError, const QString &sInfoText)
{
    bSuccess = bOk;
    sErrorStr = sError;
    sInfoStr = sInfoText;
    Info_Label->setText(sInfoStr);
    LoadBitmapButton();
}

void TInfoDialog_Form::showEvent(QShowEvent *event)
{
    // Derives the look from the stored result again at each showing, so it also fits when SetInfo
    // was not called.
    LoadBitmapButton();
    QDialog::showEvent(event);
}

void TInfoDialog_Form::LoadBitmapButton()
{
    Ok_BitBtn->setIcon(style()->standardIcon(bSuccess ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical));
    Error_Memo->setVisible(!bSuccess);
    // Success empties the hidden box, so a dialog used again does not keep the errors of an
    // earlier run.
    Error_Memo->setPlainText(bSuccess ? QString() : sErrorStr);
    Info_Label->setStyleSheet(bSuccess ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
}

void TInfoDialog_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TInfoDialog_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
