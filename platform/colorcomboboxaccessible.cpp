#include "platform/colorcomboboxaccessible.h"

#include "platform/spokenstate.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace Platform {

namespace {

SpokenState *spokenOf(const QComboBox *list)
{
    return SpokenState::of(list);
}

// One entry of a colour list: a list item named by the entry's text. The selected one carries the
// list's announcement as its description.
class ColourItemAccessible : public QAccessibleInterface
{
public:
    ColourItemAccessible(QComboBox *list, int index) : m_list(list), m_index(index) {}

    bool isValid() const override { return m_list && m_index < m_list->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_list);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!m_list)
            return QString();
        switch (t) {
        case QAccessible::Name:
            return m_list->itemText(m_index);
        case QAccessible::Description: {
            if (m_index != m_list->currentIndex())
                return QString();
            if (spokenOf(m_list)->speaking())
                return spokenOf(m_list)->announcementText();
            // Asked later, as by "where am I": which list this is, then what it says.
            const QString caption = parent()->text(QAccessible::Name);
            return spokenOf(m_list)->announcementText().isEmpty()
                       ? caption
                       : caption + QStringLiteral(". ") + spokenOf(m_list)->announcementText();
        }
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    // Where the entry is on screen, for a magnifier to follow: its own row while the list is
    // open; while it is closed, the closed list for the selected entry and nothing for the rest.
    QRect rect() const override
    {
        if (!m_list)
            return QRect();
        QAbstractItemView *view = m_list->view();
        if (view && view->isVisible()) {
            const QRect row = view->visualRect(view->model()->index(m_index, 0));
            return QRect(view->viewport()->mapToGlobal(row.topLeft()), row.size());
        }
        if (m_index == m_list->currentIndex())
            return QRect(m_list->mapToGlobal(QPoint()), m_list->size());
        return QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        if (m_list && m_index == m_list->currentIndex()) {
            s.selected = true;
            s.focused = m_list->hasFocus();
        }
        if (m_list && !m_list->isVisible())
            s.invisible = true;
        return s;
    }

private:
    QPointer<QComboBox> m_list;
    int m_index;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Every combo box with a spoken state: the colour lists, whatever their class is named.
    Q_UNUSED(className);
    if (object && object->isWidgetType() && qobject_cast<QComboBox *>(object) &&
        SpokenState::of(object))
        return new ColorComboBoxAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

ColorComboBoxAccessible::ColorComboBoxAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::ComboBox)
{}

QComboBox *ColorComboBoxAccessible::list() const
{
    return static_cast<QComboBox *>(widget());
}

SpokenState *ColorComboBoxAccessible::spoken() const
{
    return spokenOf(list());
}

void *ColorComboBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ColorComboBoxAccessible::current() const
{
    return list()->currentText();
}

QString ColorComboBoxAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        // The caption: an explicit name, else the buddy label's text; the colour where neither
        // is given.
        const QString name = QAccessibleWidget::text(t);
        return name.isEmpty() ? current() : name;
    }
    case QAccessible::Value:
        return current();
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList ColorComboBoxAccessible::actionNames() const
{
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void ColorComboBoxAccessible::doAction(const QString &action)
{
    if (action == showMenuAction()) {
        // As the keyboard opens it (F4), so that the list's own opening runs.
        QKeyEvent open(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QCoreApplication::sendEvent(list(), &open);
    } else {
        QAccessibleWidget::doAction(action);
    }
}

int ColorComboBoxAccessible::childCount() const
{
    return list()->count();
}

QAccessibleInterface *ColorComboBoxAccessible::child(int index) const
{
    if (index < 0 || index >= list()->count())
        return nullptr;
    // Interfaces that are no QObject's are cached by their id; one per entry.
    QList<QAccessible::Id> &cache = spoken()->entryIds();
    while (cache.size() < list()->count())
        cache << 0;
    QAccessible::Id &id = cache[index];
    if (id == 0 || !QAccessible::accessibleInterface(id)) {
        auto *item = new ColourItemAccessible(list(), index);
        id = QAccessible::registerAccessibleInterface(item);
    }
    return QAccessible::accessibleInterface(id);
}

int ColorComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < childCount(); ++i)
        if (this->child(i) == child)
            return i;
    return -1;
}

void ColorComboBoxAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString ColorComboBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString all = current();
    startOffset = qBound(0, startOffset, int(all.size()));
    endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int ColorComboBoxAccessible::characterCount() const
{
    return int(current().size());
}

QString ColorComboBoxAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void installColorComboBoxAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Platform
