#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Message boxes, input boxes and file dialogs of the windows. Everything the program asks or tells
// the user goes through here, so tests can answer the questions and read the exact texts.
class IPrompts
{
public:
    enum class Icon { Information, Warning, Error };

    virtual ~IPrompts() = default;

    virtual void Message(const QString &caption, const QString &text, Icon icon = Icon::Information) = 0;
    // Yes/No question; true for Yes.
    virtual bool Question(const QString &caption, const QString &text) = 0;
    // Input box with OK and cancel; value holds the default on entry and the answer on OK.
    virtual bool InputQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // File dialogs; an empty text means the user cancelled.
    virtual QString SaveFileName(const QString &title, const QString &filter, const QString &dir) = 0;
    virtual QString OpenFileName(const QString &title, const QString &filter, const QString &dir) = 0;

    // The classic input box: the default comes back when the user cancels.
    QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue);
};

// The prompts in force; the Qt implementation unless a test installed its own.
IPrompts &Prompts();
// Installs p (not owned); nullptr restores the Qt implementation.
void SetPrompts(IPrompts *p);

class QtPrompts : public IPrompts
{
public:
    void Message(const QString &caption, const QString &text, Icon icon) override;
    bool Question(const QString &caption, const QString &text) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString SaveFileName(const QString &title, const QString &filter, const QString &dir) override;
    QString OpenFileName(const QString &title, const QString &filter, const QString &dir) override;

private:
    static QWidget *parentWindow();
};

// Answers from queues and records every prompt with its exact texts. An empty queue answers No,
// cancels an input box and cancels a file dialog. Installs itself while it lives.
class ScriptedPrompts : public IPrompts
{
public:
    struct Entry
    {
        QString sKind;     // "message", "question", "input", "save", "open"
        QString sCaption;  // caption or dialog title
        QString sText;     // text, prompt or filter
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    void QueueQuestion(bool bYes) { m_questions.append(bYes); }
    void QueueInput(std::optional<QString> answer) { m_inputs.append(answer); }
    void QueueFileName(const QString &name) { m_files.append(name); }

    const QList<Entry> &Log() const { return m_log; }
    QStringList Texts(const QString &kind) const;
    void ClearLog() { m_log.clear(); }

    void Message(const QString &caption, const QString &text, Icon icon) override;
    bool Question(const QString &caption, const QString &text) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString SaveFileName(const QString &title, const QString &filter, const QString &dir) override;
    QString OpenFileName(const QString &title, const QString &filter, const QString &dir) override;

private:
    QList<Entry> m_log;
    QList<bool> m_questions;
    QList<std::optional<QString>> m_inputs;
    QStringList m_files;
};
