/*
 * Keeps a list of messages in a read-only text field, one message per line, and has no second copy
 * of it. ShowErrors writes the text and brings the window up; Errors splits the same text again.
 */
#include "logger/editor/TCfgErrorList_Form.h"

#include "ui/Companion.h"
#include "ui/Language.h"

#include <QEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TCfgErrorList_Form::TCfgErrorList_Form(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("CfgErrorList_Form"));
    setWindowTitle(tr("Fehlerliste der Konfiguration"));
    auto *layout = new QVBoxLayout(this);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // A violation reads as one line; long ones scroll sideways.
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
    OK_Button = new QPushButton(tr("Ok"), this);
    OK_Button->setObjectName(QStringLiteral("OK_Button"));
    layout->addWidget(RichEdit1);
    layout->addWidget(OK_Button, 0, Qt::AlignHCenter);
    connect(OK_Button, &QPushButton::clicked, this, &TCfgErrorList_Form::OK_ButtonClick);
    resize(640, 320);
    RichEdit1->clear();
    RetranslateUi();
}

// Clearing comes before the check for lines, so a call without lines removes the old messages but
// neither opens nor closes the window.
void TCfgErrorList_Form::ShowErrors(const QStringList &lines)
{
    RichEdit1->clear();
    if (lines.isEmpty())
        return;
    // Set as plain text, so that characters such as < appear as they are and are not read as
    // markup.
    RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
    ShowCompanion(parentWidget(), this);
}

QStringList TCfgErrorList_Form::Errors() const
{
    const QString text = RichEdit1->toPlainText();
    // Splitting an empty text would give a list with one empty entry; the check makes it an empty
    // list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TCfgErrorList_Form::OK_ButtonClick()
{
    // Closing hides the window and keeps the object, so the next ShowErrors can use it again.
    close();
}

void TCfgErrorList_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TCfgErrorList_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}
