/*
 * Routes what is asked of the user through one replaceable IPrompts object. Prompts() gives the
 * installed one, or else a QtPrompts made on first use, which opens Qt's blocking boxes over the
 * window in front; its file dialogs pass their filter through FileDialogFilter first. The
 * installed pointer is shared by the whole program and has no lock.
 */
#include "ui/Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
// Must stay alive while installed; SetPrompts has to replace it before it ends.
IPrompts *g_installed = nullptr;

IPrompts &defaultPrompts()
{
    static QtPrompts prompts;
    return prompts;
}
}  // namespace

QString IPrompts::InputBox(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    QString value = defaultValue;
    // An implementation may have altered value before a cancel, so the untouched default is
    // returned then.
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

IPrompts &Prompts()
{
    return g_installed ? *g_installed : defaultPrompts();
}

void SetPrompts(IPrompts *p)
{
    g_installed = p;
}

QString FileDialogFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Descriptions and patterns alternate: "Text|*.a;*.b|Other|*.c" splits into four parts, and i
    // = 0 gives "Text (*.a *.b)", i = 2 "Other (*.c)".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        // A last description without a partner has no patterns and is added alone.
        QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
        patterns = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed();
        if (patterns.isEmpty() || text.endsWith(QLatin1Char(')')))
            filters.append(text.isEmpty() ? patterns : text);
        else
            filters.append(text.isEmpty() ? patterns : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

QWidget *QtPrompts::parentWindow()
{
    // An open modal dialog comes first, so that the box stacks above it; with no active window
    // either, the parent is null.
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

void QtPrompts::Message(const QString &caption, const QString &text, Icon icon)
{
    switch (icon) {
    case Icon::Information: QMessageBox::information(parentWindow(), caption, text); break;
    case Icon::Warning: QMessageBox::warning(parentWindow(), caption, text); break;
    case Icon::Error: QMessageBox::critical(parentWindow(), caption, text); break;
    }
}

bool QtPrompts::Question(const QString &caption, const QString &text)
{
    return QMessageBox::question(parentWindow(), caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

IPrompts::Answer QtPrompts::QuestionYesNoAbort(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Abort,
                    parentWindow());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Abort);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Abort;
    }
}

bool QtPrompts::InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parentWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    // On cancel the answer is empty, so value is written only after OK.
    if (ok)
        value = answer;
    return ok;
}

QString QtPrompts::SaveFileName(const QString &title, const QString &filter, const QString &dir)
{
    // The program asks about replacing an existing file itself.
    return QFileDialog::getSaveFileName(parentWindow(), title, dir, FileDialogFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtPrompts::OpenFileName(const QString &title, const QString &filter, const QString &dir)
{
    return QFileDialog::getOpenFileName(parentWindow(), title, dir, FileDialogFilter(filter));
}
