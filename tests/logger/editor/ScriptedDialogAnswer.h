#pragma once
// Answers the next modal run of an editor dialog: act on its controls, then click the button.
// Shown() flushes the answer and tells whether the dialog came up at all.
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>

class ScriptedAnswer
{
public:
    ScriptedAnswer(QDialog &form, const char *button, std::function<void()> act = {})
    {
        QTimer::singleShot(0, &form, [this, &form, button, act] {
            if (!form.isVisible())
                return;
            m_shown = true;
            if (act)
                act();
            form.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
    }
    bool Shown()
    {
        QCoreApplication::processEvents();
        return m_shown;
    }

private:
    bool m_shown = false;
};
