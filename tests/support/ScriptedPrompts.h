#pragma once
#include "ui/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Answers from queues and records every prompt with its exact texts. An empty queue answers No,
// cancels an input box and cancels a file dialog. Installs itself while it lives.
class ScriptedPrompts : public IPrompts
{
public:
    struct Entry
    {
        QString sKind;     // "message", "question", "question3", "input", "save", "open"
        QString sCaption;  // caption or dialog title
        QString sText;     // text, prompt or filter
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    void QueueQuestion(bool bYes) { m_questions.append(bYes); }
    // Answers of the Yes/No/Abort questions; an empty queue answers Abort.
    void QueueThreeWay(Answer a) { m_threeWay.append(a); }
    void QueueInput(std::optional<QString> answer) { m_inputs.append(answer); }
    void QueueFileName(const QString &name) { m_files.append(name); }

    const QList<Entry> &Log() const { return m_log; }
    QStringList Texts(const QString &kind) const;
    void ClearLog() { m_log.clear(); }

    void Message(const QString &caption, const QString &text, Icon icon) override;
    bool Question(const QString &caption, const QString &text) override;
    Answer QuestionYesNoAbort(const QString &caption, const QString &text) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString SaveFileName(const QString &title, const QString &filter, const QString &dir) override;
    QString OpenFileName(const QString &title, const QString &filter, const QString &dir) override;

private:
    QList<Entry> m_log;
    QList<bool> m_questions;
    QList<Answer> m_threeWay;
    QList<std::optional<QString>> m_inputs;
    QStringList m_files;
};
