#pragma once
// Windows shown without blocking beside a window that runs modally (its companions). Qt's
// application-modal exec() blocks every window that is not the modal one or a window child of it,
// so while shown a companion is a top-level child (Qt::Window) of the window that shows it. Qt
// does not hide such a child with its owner: the owner's close closes its companions itself.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// How a companion is placed when it is shown from hidden.
enum class CompanionPlacement {
    Beside,  // beside its owner where the screen has room, else cascaded from the owner's top-left
    Keep,    // where the companion itself puts it (its own position rule)
};

// Makes companion a window child of owner (window flags kept; nothing when it already descends
// from owner through its parents), places it when it was hidden or came from another owner, shows
// and raises it. Placed beside, it follows the owner's moves for a short while (the window system
// frames an owner shown just now only later) until the user moves it. Without an owner the
// companion is shown as it is.
void ShowCompanion(QWidget *owner, QWidget *companion, CompanionPlacement placement = CompanionPlacement::Beside);
// Shows or closes the companion (the owners' check boxes).
void SetCompanionVisible(QWidget *owner, QWidget *companion, bool visible);
// Closes the companion (its close handler runs) and gives it back to the parent it had before
// ShowCompanion took it, so the owner's end never takes a window that is not its own.
void CloseCompanion(QWidget *companion);
// Gives every companion that ShowCompanion moved under owner back to its former parent, closed; for
// the owner's destructor.
void ReleaseCompanions(QWidget *owner);

// The offset of a cascaded companion from its owner's client area: the owner's title bar and close
// box stay uncovered.
inline constexpr int kCompanionCascade = 24;

// Where a companion of the given frame size goes: right of the owner's frame where the area has room,
// else left of it, else at fallback (when given) or cascaded from the owner's client top-left; kept
// inside the area and moved off the owner's title bar (ownerFrame above ownerClient) and off the
// rectangles in keepClear (the owner's Ok and close buttons) where the area lets it.
QPoint CompanionPosition(const QRect &ownerFrame, const QRect &ownerClient, const QSize &size, const QRect &area,
                         std::optional<QPoint> fallback = std::nullopt, const QList<QRect> &keepClear = {});
// The same for live windows: the owner's window and the available geometry of its screen; the
// owner's widgets in keepClear stay uncovered.
QPoint CompanionPosition(const QWidget *owner, const QWidget *companion, std::optional<QPoint> fallback = std::nullopt,
                         const QList<const QWidget *> &keepClear = {});
