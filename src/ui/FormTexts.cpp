/*
 * Puts the texts of a window into the language in force, in place. RetranslateFormTexts builds one
 * TTranslator for the pass and gives it the window, then the widgets inside it; Widget sorts out
 * which properties, actions and items carry texts, and Apply decides for each whether to replace
 * it. The translator keeps nothing between passes: the source and the last translation live in
 * dynamic properties and item roles of the widgets themselves, so a later pass can start from the
 * source again whatever language is showing.
 */
#include "ui/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include <QHash>

#include <functional>
#include <optional>
#include <type_traits>

// A text remembers the source it was built from and the translation last put in place. Only a text
// still showing that translation is replaced: one the window has changed since (a status, a value)
// is the window's own to rebuild.
namespace {

// Far above Qt::UserRole, so that item data a window keeps in the first user roles is not
// overwritten.
constexpr int kSourceRole = Qt::UserRole + 0x7151;
constexpr int kShownRole = Qt::UserRole + 0x7152;

class TTranslator
{
public:
    explicit TTranslator(QWidget *window) : m_window(window) {}

    void Widget(QWidget *w)
    {
        // The contexts are looked up only for a widget that has a text.
        m_widget = w;
        // Contexts left from the previous widget would look up this one's texts under the wrong
        // classes.
        m_contexts.reset();
        // Edits hold values, not texts of the window.
        if (!qobject_cast<QLineEdit *>(w)) {
            for (const char *name : {"text", "title", "windowTitle"})
                Property(w, name);
        }
        Property(w, "toolTip");
        Property(w, "placeholderText");
        // Actions are no widgets, so the walk over the child widgets would miss them.
        for (QAction *a : w->actions()) {
            Property(a, "text");
            Property(a, "toolTip");
            Property(a, "iconText");
        }
        // Remembering a source in an item is no change the window's handlers should see.
        const QSignalBlocker quiet(w);
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            Tabs(tabs);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            Combo(combo);
        else if (auto *list = qobject_cast<QListWidget *>(w))
            for (int i = 0; i < list->count(); ++i)
                Item(list->item(i));
        else if (auto *table = qobject_cast<QTableWidget *>(w))
            Table(table);
        else if (auto *tree = qobject_cast<QTreeWidget *>(w))
            Tree(tree);
    }

private:
    // Lists the classes from the nearest outwards, the most derived first, without repeats. A
    // QLabel in a TFrame in a TWindow, both derived from QWidget, gives TFrame, TWindow.
    QStringList ContextsOf(QWidget *w) const
    {
        QStringList contexts;
        for (QObject *o = w; o; o = o->parent()) {
            for (const QMetaObject *m = o->metaObject(); m; m = m->superClass()) {
                const QString name = QString::fromLatin1(m->className());
                // From the first Qt class on the bases are Qt's as well, so a plain Qt widget adds
                // no context.
                if (name.startsWith(QLatin1Char('Q')))
                    break;
                if (!contexts.contains(name))
                    contexts.append(name);
            }
            if (o == m_window)
                break;
        }
        return contexts;
    }

    // The first context with a differing translation wins. translate() hands back the source when
    // it knows none, so an entry equal to its source looks like a missing one and the search goes
    // on.
    QString Translate(const QString &source)
    {
        if (!m_contexts)
            m_contexts = ContextsOf(m_widget);
        const QByteArray src = source.toUtf8();
        for (const QString &context : *m_contexts) {
            const QString t = QCoreApplication::translate(context.toLatin1().constData(), src.constData());
            if (t != source)
                return t;
        }
        return source;
    }

    // Gives the text to show for current, remembering its source the first time. An empty text has
    // nothing to translate: it was never remembered, or the window has emptied it since.
    template <typename Get, typename Put, typename GetSource, typename GetShown>
    void Apply(Get get, Put put, GetSource getSource, GetShown getShown,
               const std::function<void(const QString &, const QString &)> &keep)
    {
        const QString current = get();
        if (current.isEmpty())
            return;
        const QVariant source = getSource();
        // No remembered source marks the first visit, and what the text shows then becomes the
        // source. It is kept even when no translation was found, so that a later language can
        // still translate it.
        if (!source.isValid()) {
            const QString text = Translate(current);
            keep(current, text);
            if (text != current)
                put(text);
            return;
        }
        if (current != getShown().toString())
            return;
        // Starts from the source, not from the text on show: "Datei" shown as "File" comes back as
        // "Datei" when no module translates it any more, because Translate then returns the
        // source.
        const QString text = Translate(source.toString());
        if (text == current)
            return;
        keep(source.toString(), text);
        put(text);
    }

    // The index of a writable property of the class, -1 when it has none; looked up once per class.
    static int WritableProperty(const QMetaObject *meta, const char *name)
    {
        static QHash<QPair<const QMetaObject *, const char *>, int> known;
        const QPair<const QMetaObject *, const char *> key(meta, name);
        const auto found = known.constFind(key);
        if (found != known.constEnd())
            return *found;
        int index = meta->indexOfProperty(name);
        if (index >= 0 && !meta->property(index).isWritable())
            index = -1;
        known.insert(key, index);
        return index;
    }

    // name is a literal: the lookup of the class keeps its address.
    void Property(QObject *o, const char *name)
    {
        const int index = WritableProperty(o->metaObject(), name);
        if (index < 0)
            return;
        const QMetaProperty property = o->metaObject()->property(index);
        // For "toolTip" these are "vduSource.toolTip" and "vduShown.toolTip". They are dynamic
        // properties: reading one gives an invalid QVariant until keep has set it, which is what
        // Apply tests.
        const QByteArray src = QByteArray("vduSource.") + name;
        const QByteArray shown = QByteArray("vduShown.") + name;
        Apply([&] { return property.read(o).toString(); }, [&](const QString &t) { property.write(o, t); },
              [&] { return o->property(src); }, [&] { return o->property(shown); },
              [&](const QString &s, const QString &t) {
                  o->setProperty(src, s);
                  o->setProperty(shown, t);
              });
    }

    // Serves list, table and tree items. Only tree items take a column in text() and data(), hence
    // the branch at compile time; the others leave it at -1.
    template <typename T> void Item(T *item, int column = -1)
    {
        if (!item)
            return;
        if constexpr (std::is_same_v<T, QTreeWidgetItem>) {
            Apply([&] { return item->text(column); }, [&](const QString &t) { item->setText(column, t); },
                  [&] { return item->data(column, kSourceRole); }, [&] { return item->data(column, kShownRole); },
                  [&](const QString &s, const QString &t) {
                      item->setData(column, kSourceRole, s);
                      item->setData(column, kShownRole, t);
                  });
        } else {
            Apply([&] { return item->text(); }, [&](const QString &t) { item->setText(t); },
                  [&] { return item->data(kSourceRole); }, [&] { return item->data(kShownRole); },
                  [&](const QString &s, const QString &t) {
                      item->setData(kSourceRole, s);
                      item->setData(kShownRole, t);
                  });
        }
    }

    void Tabs(QTabWidget *tabs)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            // The pair is stored on the tab widget under the tab's position, so it belongs to the
            // index and not to the page.
            const QByteArray src = "vduSource.tab" + QByteArray::number(i);
            const QByteArray shown = "vduShown.tab" + QByteArray::number(i);
            Apply([&] { return tabs->tabText(i); }, [&](const QString &t) { tabs->setTabText(i, t); },
                  [&] { return tabs->property(src); }, [&] { return tabs->property(shown); },
                  [&](const QString &s, const QString &t) {
                      tabs->setProperty(src, s);
                      tabs->setProperty(shown, t);
                  });
        }
    }

    void Combo(QComboBox *combo)
    {
        for (int i = 0; i < combo->count(); ++i) {
            Apply([&] { return combo->itemText(i); }, [&](const QString &t) { combo->setItemText(i, t); },
                  [&] { return combo->itemData(i, kSourceRole); }, [&] { return combo->itemData(i, kShownRole); },
                  [&](const QString &s, const QString &t) {
                      combo->setItemData(i, s, kSourceRole);
                      combo->setItemData(i, t, kShownRole);
                  });
        }
    }

    void Table(QTableWidget *table)
    {
        for (int c = 0; c < table->columnCount(); ++c)
            Item(table->horizontalHeaderItem(c));
        for (int r = 0; r < table->rowCount(); ++r) {
            Item(table->verticalHeaderItem(r));
            for (int c = 0; c < table->columnCount(); ++c)
                Item(table->item(r, c));
        }
    }

    void TreeItem(QTreeWidgetItem *item)
    {
        for (int c = 0; c < item->columnCount(); ++c)
            Item(item, c);
        for (int i = 0; i < item->childCount(); ++i)
            TreeItem(item->child(i));
    }

    void Tree(QTreeWidget *tree)
    {
        if (tree->headerItem())
            TreeItem(tree->headerItem());
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            TreeItem(tree->topLevelItem(i));
    }

    QWidget *m_window;
    QWidget *m_widget = nullptr;
    // Unset means not looked up yet; an empty list is a valid result, for plain Qt widgets in a
    // plain Qt window.
    std::optional<QStringList> m_contexts;
};

}  // namespace

void RetranslateFormTexts(QWidget *window)
{
    TTranslator translator(window);
    // The window has to be a top-level widget: for an embedded one window() names the host, and
    // its children would be skipped. findChildren does not return the window itself, so it is done
    // here.
    translator.Widget(window);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Another window answers for its own texts; a popup menu belongs to the window it pops from.
        QWidget *owner = w->window();
        // A menu is a window of its own, so the way goes up through its parent; a submenu takes
        // one round per level.
        while (qobject_cast<QMenu *>(owner) && owner->parentWidget())
            owner = owner->parentWidget()->window();
        if (owner != window)
            continue;
        translator.Widget(w);
    }
}
