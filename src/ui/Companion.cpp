#include "ui/Companion.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kHomeName = QStringLiteral("vdu_companion_home");
const QString kFollowerName = QStringLiteral("vdu_companion_follower");

// Remembers, as a child of the companion, the parent it had before an owner took it. Found by its
// name: without a meta-object of its own, a cast could not tell it from any other child.
class CompanionHome : public QObject
{
public:
    CompanionHome(QWidget *companion, QWidget *home) : QObject(companion), m_home(home) { setObjectName(kHomeName); }
    QWidget *Home() const { return m_home; }

private:
    QPointer<QWidget> m_home;
};

CompanionHome *homeOf(const QWidget *companion)
{
    return static_cast<CompanionHome *>(companion->findChild<QObject *>(kHomeName, Qt::FindDirectChildrenOnly));
}

bool descendsFrom(const QWidget *w, const QWidget *ancestor)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

void reparentKeepingFlags(QWidget *companion, QWidget *parent)
{
    const Qt::WindowFlags flags = companion->windowFlags() | Qt::Window;
    const QPoint pos = companion->pos();
    companion->setParent(parent, flags);
    companion->move(pos);
}

QRect availableArea(const QWidget *w)
{
    const QScreen *s = w->screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
}

int clampInto(int v, int low, int high) { return std::max(low, std::min(v, std::max(low, high))); }

// Shown from the owner's own show, a companion is placed before the window system has framed the
// owner. This follows the owner's moves and resizes for a short while and places the companion
// again each time, until the user moves it or the owner's frame has come.
class CompanionFollower : public QObject
{
public:
    static constexpr int kFollowMs = 2000;

    CompanionFollower(QWidget *owner, QWidget *companion, QPoint placed)
        : QObject(companion), m_owner(owner), m_companion(companion), m_placed(placed)
    {
        setObjectName(kFollowerName);
        owner->window()->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { follow(); });
        QTimer::singleShot(kFollowMs, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            QTimer::singleShot(0, this, [this] { follow(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        if (!m_owner || !m_companion->isVisible() || m_companion->pos() != m_placed) {
            deleteLater();
            return;
        }
        m_placed = CompanionPosition(m_owner, m_companion);
        m_companion->move(m_placed);
        m_placed = m_companion->pos();
    }

    QPointer<QWidget> m_owner;
    QWidget *m_companion;
    QPoint m_placed;
};

}  // namespace

void ShowCompanion(QWidget *owner, QWidget *companion, CompanionPlacement placement)
{
    if (!companion)
        return;
    bool place = !companion->isVisible();
    if (owner && !descendsFrom(companion, owner)) {
        if (!homeOf(companion))
            new CompanionHome(companion, companion->parentWidget());
        reparentKeepingFlags(companion, owner);
        place = true;
    }
    if (owner && place && placement == CompanionPlacement::Beside) {
        // Before its first show a window has Qt's default size, not the one its show will give it.
        if (!companion->testAttribute(Qt::WA_Resized))
            companion->adjustSize();
        companion->move(CompanionPosition(owner, companion));
        delete companion->findChild<QObject *>(kFollowerName, Qt::FindDirectChildrenOnly);
        new CompanionFollower(owner, companion, companion->pos());
    }
    companion->show();
    companion->raise();
}

void SetCompanionVisible(QWidget *owner, QWidget *companion, bool visible)
{
    if (visible)
        ShowCompanion(owner, companion);
    else
        CloseCompanion(companion);
}

void CloseCompanion(QWidget *companion)
{
    if (!companion)
        return;
    companion->close();
    if (CompanionHome *home = homeOf(companion)) {
        QWidget *parent = home->Home();
        delete home;
        if (companion->parentWidget() != parent)
            reparentKeepingFlags(companion, parent);
    }
}

void ReleaseCompanions(QWidget *owner)
{
    const QList<QWidget *> children = owner->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        if (homeOf(child))
            CloseCompanion(child);
}

QPoint CompanionPosition(const QRect &ownerFrame, const QRect &ownerClient, const QSize &size, const QRect &area,
                         std::optional<QPoint> fallback, const QList<QRect> &keepClear)
{
    const int w = size.width();
    const int h = size.height();
    const int lowestTop = area.bottom() - h + 1;
    if (area.right() - ownerFrame.right() >= w)
        return {ownerFrame.right() + 1, clampInto(ownerFrame.top(), area.top(), lowestTop)};
    if (ownerFrame.left() - area.left() >= w)
        return {ownerFrame.left() - w, clampInto(ownerFrame.top(), area.top(), lowestTop)};

    QPoint p = fallback.value_or(ownerClient.topLeft() + QPoint(kCompanionCascade, kCompanionCascade));
    p.setX(clampInto(p.x(), area.left(), area.right() - w + 1));
    p.setY(clampInto(p.y(), area.top(), lowestTop));

    QList<QRect> clear = keepClear;
    if (ownerClient.top() > ownerFrame.top())
        clear.append(
            QRect(ownerFrame.left(), ownerFrame.top(), ownerFrame.width(), ownerClient.top() - ownerFrame.top()));
    // Only the height moves: the nearest top that covers none of them, inside the area.
    QList<int> tops{p.y(), ownerClient.top() + kCompanionCascade};
    for (const QRect &r : clear)
        tops << r.top() - h << r.bottom() + 1;
    std::sort(tops.begin(), tops.end(), [&](int a, int b) { return std::abs(a - p.y()) < std::abs(b - p.y()); });
    for (int top : tops) {
        if (top < area.top() || top > lowestTop)
            continue;
        const QRect r(QPoint(p.x(), top), size);
        if (std::none_of(clear.begin(), clear.end(), [&](const QRect &k) { return k.intersects(r); }))
            return r.topLeft();
    }
    // No room to clear everything: at least the owner's title bar and close box stay free.
    p.setY(clampInto(std::max(p.y(), ownerClient.top()), area.top(), lowestTop));
    return p;
}

QPoint CompanionPosition(const QWidget *owner, const QWidget *companion, std::optional<QPoint> fallback,
                         const QList<const QWidget *> &keepClear)
{
    const QWidget *window = owner->window();
    QList<QRect> clear;
    for (const QWidget *w : keepClear)
        if (w && w->isVisible())
            clear.append(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    return CompanionPosition(window->frameGeometry(), window->geometry(), companion->frameGeometry().size(),
                             availableArea(window), fallback, clear);
}
