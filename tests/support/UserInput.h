#pragma once
// A user's action in a window test: it reaches a widget only where a user could reach it. While a
// window runs modally (exec()), Qt blocks pointer and key input to every window that is neither the
// modal window nor a window child of it through its parents; QTest's events and click() reach such
// a blocked window all the same, so these helpers check first and fail the running test instead.

#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>

class QWidget;

// Why a user could not act on w now (empty when they could): hidden, disabled, or its window
// blocked by the active modal window.
QString WhyUnreachable(const QWidget *w);
// Fails the running test (with the reason) when a user could not act on w; true when they could.
bool ExpectReachable(const QWidget *w);
// Clicks w (at pos, default its centre) with the left mouse button after the check.
bool ClickAsUser(QWidget *w, QPoint pos = QPoint());
// Double-clicks w (at pos, default its centre) with the left mouse button after the check.
bool DoubleClickAsUser(QWidget *w, QPoint pos = QPoint());
// Presses and releases key on w after the check.
bool KeyAsUser(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types text into w key by key after the check.
bool TypeAsUser(QWidget *w, const QString &text);
// The close box of w's window, after the check: the window system's close request.
bool CloseBoxAsUser(QWidget *w);

// Runs showModal (the owner's real ShowModal or exec()) with whileModal queued inside its event
// loop; when whileModal returns and the modal window is still up, it is closed as the close box
// would. The modal result of showModal is returned.
int RunModally(QWidget *owner, const std::function<int()> &showModal, const std::function<void()> &whileModal);
