/*
 * Stands in for the user at message boxes and dialogs: a call is logged first, and one that needs
 * an answer then takes it from the front of its queue, so a test must queue answers in the order
 * the prompts will come. Save and open dialogs share one queue of names. Construction puts the
 * object in use through SetPrompts, and destruction withdraws it.
 */
#include "support/ScriptedPrompts.h"

ScriptedPrompts::ScriptedPrompts()
{
    SetPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Another object may have been installed since; that one stays.
    if (&Prompts() == this)
        SetPrompts(nullptr);
}

QStringList ScriptedPrompts::Texts(const QString &kind) const
{
    QStringList texts;
    for (const Entry &e : m_log)
        if (e.sKind == kind)
            texts.append(e.sText);
    return texts;
}

void ScriptedPrompts::Message(const QString &caption, const QString &text, Icon)
{
    m_log.append({QStringLiteral("message"), caption, text});
}

bool ScriptedPrompts::Question(const QString &caption, const QString &text)
{
    m_log.append({QStringLiteral("question"), caption, text});
    return m_questions.isEmpty() ? false : m_questions.takeFirst();
}

IPrompts::Answer ScriptedPrompts::QuestionYesNoAbort(const QString &caption, const QString &text)
{
    m_log.append({QStringLiteral("question3"), caption, text});
    return m_threeWay.isEmpty() ? Answer::Abort : m_threeWay.takeFirst();
}

bool ScriptedPrompts::InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    m_log.append({QStringLiteral("input"), caption, prompt});
    // An empty queue and a queued nullopt both cancel, leaving value untouched.
    const std::optional<QString> answer = m_inputs.isEmpty() ? std::nullopt : m_inputs.takeFirst();
    if (!answer)
        return false;
    value = *answer;
    return true;
}

QString ScriptedPrompts::SaveFileName(const QString &title, const QString &filter, const QString &)
{
    m_log.append({QStringLiteral("save"), title, filter});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString ScriptedPrompts::OpenFileName(const QString &title, const QString &filter, const QString &)
{
    m_log.append({QStringLiteral("open"), title, filter});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}
