/*
 * Sends mouse, key and close events to a widget after checking that a user could act on it.
 * WhyUnreachable names the first obstacle, ExpectReachable turns it into a test failure, and the
 * actions then return false without sending anything. RunModally gives such actions a chance to
 * run while a modal call holds up its caller.
 */
#include "support/UserInput.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

bool descendsFrom(const QWidget *w, const QWidget *ancestor)
{
    // A widget counts as its own descendant, so the modal window itself is not blocked.
    // parentWidget() also leads from a dialog to its owner, which lets windows opened from the
    // modal one through.
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

}  // namespace

QString WhyUnreachable(const QWidget *w)
{
    if (!w)
        return QStringLiteral("no widget");
    const QString name = w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
    if (!w->isVisible())
        return name + QStringLiteral(" is hidden");
    if (!w->isEnabled())
        return name + QStringLiteral(" is disabled");
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && !descendsFrom(w->window(), modal))
        return name + QStringLiteral(" lies in window ") + w->window()->objectName() +
               QStringLiteral(", blocked by the modal window ") + modal->objectName();
    return QString();
}

bool ExpectReachable(const QWidget *w)
{
    const QString why = WhyUnreachable(w);
    if (why.isEmpty())
        return true;
    ADD_FAILURE() << "a user could not reach it: " << why.toStdString();
    return false;
}

bool ClickAsUser(QWidget *w, QPoint pos)
{
    if (!ExpectReachable(w))
        return false;
    // A pos of (0, 0) is the null point and so means the centre too.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? w->rect().center() : pos);
    return true;
}

bool DoubleClickAsUser(QWidget *w, QPoint pos)
{
    if (!ExpectReachable(w))
        return false;
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? w->rect().center() : pos);
    return true;
}

bool KeyAsUser(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!ExpectReachable(w))
        return false;
    QTest::keyClick(w, key, modifiers);
    return true;
}

bool TypeAsUser(QWidget *w, const QString &text)
{
    if (!ExpectReachable(w))
        return false;
    QTest::keyClicks(w, text);
    return true;
}

bool CloseBoxAsUser(QWidget *w)
{
    if (!ExpectReachable(w))
        return false;
    QWidget *window = w->window();
    if (QWindow *handle = window->windowHandle())
        handle->close();
    else
        window->close();
    return true;
}

int RunModally(QWidget *owner, const std::function<int()> &showModal, const std::function<void()> &whileModal)
{
    // Must be queued before showModal, which does not return until the window closes; the timer
    // fires once its event loop runs. With owner as context, the call is dropped if owner is
    // destroyed first.
    QTimer::singleShot(0, owner, [owner, whileModal] {
        whileModal();
        // Skipped when whileModal has closed the window itself, or when another modal window is
        // now the active one.
        if (owner->isVisible() && QApplication::activeModalWidget() == owner)
            owner->close();
        // A window that refuses its close box (a failed test left it busy) must not hang the test.
        if (auto *dialog = qobject_cast<QDialog *>(owner); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    return showModal();
}
