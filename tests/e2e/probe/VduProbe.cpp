// A read-only window probe for the end-to-end suite, loaded into the real program with LD_PRELOAD.
// It listens on the local socket named by VDU_PROBE_SOCKET and answers one JSON request a line
// with one JSON answer a line, so the driver knows where a control is before it moves the real
// X pointer there. It never acts on a widget: Qt's modal blocking treats the X input as a user's.
//
// Requests ({"cmd": ...}):
//   windows                    visible top-level windows
//   state                      active modal widget, active window, focus widget, popup
//   find {name,text,cls,window,in,visible}  widgets matching every given field (window: a
//                              top-level's objectName or title; in: an ancestor's objectName);
//                              each with its facts (see describe())
//   item {name,window,text|contains|row,col}  an item of a view found by its text, a part of it or
//                              its row/col (depth-first through the expanded tree), with the
//                              global rectangle of its cell
//   tree {window}              every visible widget of a window (for writing scenarios)
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QCoreApplication>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalServer>
#include <QMenu>
#include <QMessageBox>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QXYSeries>

namespace {

QJsonObject rectOf(const QRect &r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"w", r.width()}, {"h", r.height()}};
}

QRect globalRect(const QWidget *w)
{
    // The size excludes a window frame, so the rectangle covers the widget's own area in screen
    // coordinates.
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Gives the text a user would recognise the widget by. The button case covers push buttons, check
// boxes and radio buttons alike. Other widget types give an empty string, so a search by text
// cannot find them.
QString textOf(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    if (const auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (const auto *m = qobject_cast<const QMessageBox *>(w))
        return m->text();
    return {};
}

QJsonObject describe(const QWidget *w)
{
    const QWidget *top = w->window();
    // The window id is read with internalWinId(), which does not create a native window as winId()
    // could; without one the id is 0. It travels as a string because JSON numbers are commonly
    // read as doubles, which lose digits above 2^53.
    QJsonObject o{{"name", w->objectName()},
                  {"cls", QString::fromLatin1(w->metaObject()->className())},
                  {"visible", w->isVisible()},
                  {"enabled", w->isEnabled()},
                  {"rect", rectOf(globalRect(w))},
                  {"window", top->objectName()},
                  {"wid", QString::number(top->internalWinId())},
                  {"title", top->windowTitle()},
                  {"text", textOf(w)}};
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        o["checked"] = b->isChecked();
    // A group box reports "checked" only if it can be checked, so the key's absence tells the
    // driver that there is nothing to toggle.
    if (const auto *g = qobject_cast<const QGroupBox *>(w); g && g->isCheckable())
        o["checked"] = g->isChecked();
    // Counted below the root index, so a view that shows only a branch of its model reports that
    // branch. Rows of deeper tree levels are not included.
    if (const auto *v = qobject_cast<const QAbstractItemView *>(w); v && v->model()) {
        o["rows"] = v->model()->rowCount(v->rootIndex());
        o["cols"] = v->model()->columnCount(v->rootIndex());
    }
    if (const auto *c = qobject_cast<const QComboBox *>(w)) {
        o["count"] = c->count();
        o["index"] = c->currentIndex();
    }
    if (const auto *m = qobject_cast<const QMenu *>(w)) {
        QJsonArray actions;
        for (QAction *a : m->actions()) {
            // Actions are not widgets and would not turn up in a search. Their rectangles are
            // relative to the menu and need mapping before the pointer can go there.
            const QRect r = m->actionGeometry(a);
            actions.append(QJsonObject{{"text", a->text()}, {"enabled", a->isEnabled()},
                                       {"rect", rectOf(QRect(m->mapToGlobal(r.topLeft()), r.size()))}});
        }
        o["actions"] = actions;
    }
    if (const auto *p = qobject_cast<const QProgressBar *>(w)) {
        o["value"] = p->value();
        o["maximum"] = p->maximum();
    }
    if (const auto *t = qobject_cast<const QTabBar *>(w)) {
        // Tabs are not widgets either, so each one is listed with its own screen rectangle.
        QJsonArray tabs;
        for (int i = 0; i < t->count(); ++i)
            tabs.append(QJsonObject{{"text", t->tabText(i)}, {"rect", rectOf(QRect(t->mapToGlobal(t->tabRect(i).topLeft()), t->tabRect(i).size()))}});
        o["tabs"] = tabs;
        o["index"] = t->currentIndex();
    }
    if (const auto *c = qobject_cast<const QChartView *>(w); c && c->chart()) {
        // Only XY series add to the points, while "series" below counts every kind. A chart with
        // one bar series therefore gives 0 points and 1 series.
        int points = 0;
        for (const QAbstractSeries *s : c->chart()->series())
            if (const auto *xy = qobject_cast<const QXYSeries *>(s))
                points += xy->count();
        o["points"] = points;
        o["series"] = int(c->chart()->series().size());
        // What the user sees of each series: the pixels drawn in its pen's colour (a series may
        // hold its points elsewhere and only lend its pen to the painting).
        const QImage image = const_cast<QChartView *>(c)->grab().toImage();
        QJsonArray inked;
        for (const QAbstractSeries *s : c->chart()->series())
            if (const auto *xy = qobject_cast<const QXYSeries *>(s)) {
                // Both sides are cut to 24 bits, so a different alpha value does not spoil the
                // match. The comparison is exact: pixels blended by antialiasing do not count, and
                // two series with the same pen colour each count the pixels of both.
                const QRgb colour = xy->pen().color().rgb();
                int n = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
                inked.append(QJsonObject{{"name", xy->name()}, {"pixels", n}});
            }
        o["inked"] = inked;
    }
    return o;
}

// An empty window name matches everything. For a top-level widget window() is the widget itself,
// so windows can be matched by the same rule as their contents.
bool windowMatches(const QWidget *w, const QString &window)
{
    const QWidget *top = w->window();
    return window.isEmpty() || top->objectName() == window || top->windowTitle() == window;
}

bool hasAncestor(const QWidget *w, const QString &name)
{
    // Starts at the parent, so a widget is not its own ancestor. The walk does not stop at a
    // window's edge: a dialog's contents also match the names of the widget that owns the dialog.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p->objectName() == name)
            return true;
    return false;
}

QJsonObject windowInfo(const QWidget *w)
{
    // "frame" includes the window manager's decoration and "rect" does not; for top-level widgets
    // both are in screen coordinates.
    return {{"name", w->objectName()},
            {"cls", QString::fromLatin1(w->metaObject()->className())},
            {"title", w->windowTitle()},
            {"wid", QString::number(w->internalWinId())},
            {"frame", rectOf(w->frameGeometry())},
            {"rect", rectOf(w->geometry())},
            {"modal", w->isModal()},
            {"active", w->isActiveWindow()}};
}

// All given fields must match. A missing field reads as an empty string and sets no condition, so
// a request with no fields returns every visible widget.
QJsonObject answerFind(const QJsonObject &q)
{
    const QString name = q.value("name").toString();
    const QString text = q.value("text").toString();
    const QString cls = q.value("cls").toString();
    const QString window = q.value("window").toString();
    const QString within = q.value("in").toString();
    // Hidden widgets are left out unless the request says false, and false means hidden ones are
    // added, not that only they are returned.
    const bool visibleOnly = q.value("visible").toBool(true);
    QJsonArray found;
    for (QWidget *w : QApplication::allWidgets()) {
        if (visibleOnly && !w->isVisible())
            continue;
        if (!name.isEmpty() && w->objectName() != name)
            continue;
        // Accepts base classes too: "QAbstractButton" also finds a QPushButton, whose answer then
        // carries its real class name.
        if (!cls.isEmpty() && !w->inherits(cls.toLatin1().constData()))
            continue;
        // Removes the mnemonic marks from the widget's text but not from the request, so "&Open"
        // is found as "Open". The request itself must not contain an ampersand: a label "A && B"
        // is compared as "A  B" with two blanks.
        if (!text.isEmpty() && textOf(w).remove(QLatin1Char('&')) != text)
            continue;
        if (!windowMatches(w, window) || (!within.isEmpty() && !hasAncestor(w, within)))
            continue;
        found.append(describe(w));
    }
    return {{"widgets", found}};
}

QJsonObject itemInfo(const QAbstractItemView *v, const QModelIndex &i)
{
    // visualRect() is relative to the viewport, so the mapping goes through the viewport and not
    // the view, whose origin also takes in headers and frame. An item scrolled out of sight can
    // give a rectangle outside the viewport.
    QRect r = v->visualRect(i);
    r.moveTopLeft(v->viewport()->mapToGlobal(r.topLeft()));
    QJsonObject o{{"row", i.row()}, {"col", i.column()}, {"text", i.data().toString()}, {"rect", rectOf(r)}};
    const QVariant check = i.data(Qt::CheckStateRole);
    // Present only if the model supplies a check state. A partially checked item is reported as
    // false.
    if (check.isValid())
        o["checked"] = check.toInt() == Qt::Checked;
    // A widget placed in a cell covers the item's own text, so its facts are added for the driver
    // to work with.
    if (const auto *t = qobject_cast<const QTableWidget *>(v))
        if (const QWidget *cell = t->cellWidget(i.row(), i.column()))
            o["cellWidget"] = describe(cell);
    return o;
}

// Depth-first over the expanded part of the model, the first index whose text matches.
QModelIndex findIndex(const QAbstractItemView *v, const QModelIndex &parent, const QString &text, bool part)
{
    const QAbstractItemModel *m = v->model();
    for (int r = 0; r < m->rowCount(parent); ++r)
        for (int c = 0; c < m->columnCount(parent); ++c) {
            const QModelIndex i = m->index(r, c, parent);
            const QString t = i.data().toString();
            if (part ? t.contains(text) : t == text)
                return i;
            // Children hang under column 0, so each row is entered once. They are searched before
            // the remaining columns of their parent's row: a match in a child wins over one in
            // column 1 beside the parent.
            if (c == 0 && m->hasChildren(i)) {
                const QModelIndex inner = findIndex(v, i, text, part);
                if (inner.isValid())
                    return inner;
            }
        }
    return {};
}

QJsonObject answerItem(const QJsonObject &q)
{
    const QString name = q.value("name").toString();
    const QString window = q.value("window").toString();
    for (QWidget *w : QApplication::allWidgets()) {
        auto *v = qobject_cast<QAbstractItemView *>(w);
        // Invisible views are skipped, so the same object name on a hidden page does not get in
        // the way.
        if (!v || !v->isVisible() || !v->model() || v->objectName() != name || !windowMatches(v, window))
            continue;
        // "text" takes precedence over "contains", and both over the position. A missing row or
        // column reads as 0, and the position counts from the view's root, so it reaches top-level
        // items only.
        QModelIndex i;
        if (q.contains("text"))
            i = findIndex(v, v->rootIndex(), q.value("text").toString(), false);
        else if (q.contains("contains"))
            i = findIndex(v, v->rootIndex(), q.value("contains").toString(), true);
        else
            i = v->model()->index(q.value("row").toInt(), q.value("col").toInt(), v->rootIndex());
        // The first matching view settles the answer; the search does not go on to another view of
        // the same name. A position outside the model ends here too, since index() then returns an
        // invalid index.
        if (!i.isValid())
            return {{"error", "no such item"}};
        return itemInfo(v, i);
    }
    return {{"error", "no such view"}};
}

QJsonObject answerTree(const QJsonObject &q)
{
    const QString window = q.value("window").toString();
    QJsonArray out;
    // A flat list in no promised order. The windows themselves are left out, and an empty window
    // name lists the contents of all of them.
    for (QWidget *w : QApplication::allWidgets())
        if (w->isVisible() && windowMatches(w, window) && !w->isWindow())
            out.append(describe(w));
    return {{"widgets", out}};
}

QJsonObject answerState()
{
    // A missing widget becomes JSON null, so the four keys are present in every answer, for
    // instance "popup": null while no menu is open.
    const auto info = [](const QWidget *w) -> QJsonValue { return w ? QJsonValue(describe(w)) : QJsonValue(); };
    return {{"modal", info(QApplication::activeModalWidget())},
            {"active", info(QApplication::activeWindow())},
            {"focus", info(QApplication::focusWidget())},
            {"popup", info(QApplication::activePopupWidget())}};
}

QJsonObject answer(const QJsonObject &q)
{
    const QString cmd = q.value("cmd").toString();
    if (cmd == QLatin1String("windows")) {
        QJsonArray list;
        // Qt also lists hidden top-level widgets, such as dialogs that were built but not shown.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                list.append(windowInfo(w));
        return {{"windows", list}};
    }
    if (cmd == QLatin1String("state"))
        return answerState();
    if (cmd == QLatin1String("find"))
        return answerFind(q);
    if (cmd == QLatin1String("item"))
        return answerItem(q);
    if (cmd == QLatin1String("tree"))
        return answerTree(q);
    return {{"error", "unknown command"}};
}

void serve(QLocalSocket *socket)
{
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        // One signal may bring several requests or only part of one. The loop answers each
        // complete line and leaves an unfinished one in the buffer until its newline arrives.
        while (socket->canReadLine()) {
            // A line that is not a JSON object becomes an empty one and gets the "unknown command"
            // answer, so the driver receives one reply per line and does not wait in vain. Compact
            // output contains no line breaks, which keeps each answer on one line.
            const QJsonObject q = QJsonDocument::fromJson(socket->readLine()).object();
            socket->write(QJsonDocument(answer(q)).toJson(QJsonDocument::Compact) + '\n');
        }
    });
    // The server stays the parent of its sockets, so without this they would pile up until the
    // program ends. deleteLater() waits until the socket's own signal handling is over.
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

void startProbe()
{
    const QString path = qEnvironmentVariable("VDU_PROBE_SOCKET");
    // Without the variable nothing is set up and the program runs as usual.
    if (path.isEmpty())
        return;
    // A socket file left by a run that ended abruptly would make listen() fail on the same path.
    QLocalServer::removeServer(path);
    // Owned by the application object, so the server goes away with it.
    auto *server = new QLocalServer(QCoreApplication::instance());
    // A failure only prints a warning: the program under test keeps running, and the driver
    // notices that it cannot connect.
    if (!server->listen(path)) {
        qWarning("probe: cannot listen on %s", qPrintable(path));
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        // Several clients may be waiting when the signal arrives, so the queue is emptied each
        // time.
        while (QLocalSocket *s = server->nextPendingConnection())
            serve(s);
    });
}

}  // namespace

// Has Qt call startProbe() while the application object is being constructed, since a preloaded
// library is loaded before that object exists. The server then lives in the main thread, where
// widgets may be read, and its requests are also answered while a modal dialog runs its own event
// loop.
Q_COREAPP_STARTUP_FUNCTION(startProbe)
