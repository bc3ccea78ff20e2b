#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Message boxes, input boxes and file dialogs of the windows. Everything the program asks or tells
// the user goes through here, so tests can answer the questions and read the exact texts.
class IPrompts
{
public:
    enum class Icon { Information, Warning, Error };
    enum class Answer { Yes, No, Abort };

    virtual ~IPrompts() = default;

    virtual void Message(const QString &caption, const QString &text, Icon icon = Icon::Information) = 0;
    // Yes/No question; true for Yes.
    virtual bool Question(const QString &caption, const QString &text) = 0;
    // Yes/No/Abort question; closing the box counts as Abort.
    virtual Answer QuestionYesNoAbort(const QString &caption, const QString &text) = 0;
    // Input box with OK and cancel; value holds the default on entry and the answer on OK.
    virtual bool InputQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // File dialogs; an empty text means the user cancelled.
    virtual QString SaveFileName(const QString &title, const QString &filter, const QString &dir) = 0;
    virtual QString OpenFileName(const QString &title, const QString &filter, const QString &dir) = 0;

    // The classic input box: the default comes back when the user cancels.
    QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue);
};

// A file dialog's filter in Qt's form ("Text (*.a *.b);;Other (*.c)"). A filter in the classic form
// "Text|*.a;*.b|Other|*.c" is turned into it; a description that already names its patterns in
// brackets keeps them once. A filter without "|" comes back as it is.
QString FileDialogFilter(const QString &filter);

// The prompts in force; the Qt implementation unless a test installed its own.
IPrompts &Prompts();
// Installs p (not owned); nullptr restores the Qt implementation.
void SetPrompts(IPrompts *p);

class QtPrompts : public IPrompts
{
public:
    void Message(const QString &caption, const QString &text, Icon icon) override;
    bool Question(const QString &caption, const QString &text) override;
    Answer QuestionYesNoAbort(const QString &caption, const QString &text) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString SaveFileName(const QString &title, const QString &filter, const QString &dir) override;
    QString OpenFileName(const QString &title, const QString &filter, const QString &dir) override;

private:
    static QWidget *parentWindow();
};
