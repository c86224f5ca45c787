/*
 * Keeps radio buttons in a grid and in a button group whose ids are the entries' positions, so the
 * checked id is the selected index. A user's change comes in through the group's idToggled signal
 * and goes out as a guarded click(). Changes made by code block that signal, and setItemIndex()
 * then emits click() itself. Whatever alters the selection or the entries has to run
 * updateTabStop() afterwards.
 */
#include "platform/radiogroup.h"

#include "platform/application.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

namespace Platform {

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(8, 2, 4, 2);
    m_layout->setHorizontalSpacing(4);
    m_layout->setVerticalSpacing(0);
    // A change of selection toggles two buttons, the old one off and the new one on. Only the
    // second is passed on, so one change gives one click().
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked)
            return;
        updateTabStop();
        Application::guarded([this] { emit click(); });
    });
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    for (QAbstractButton *b : m_group->buttons())
        texts << b->text();
    return texts;
}

void RadioGroup::setItems(const QStringList &texts)
{
    // Read before the buttons go, because deleting the checked one loses the index. The selection
    // is kept by position, not by text: with entry 2 selected, the new third entry is checked,
    // without a click().
    const int selected = itemIndex() >= 0 ? itemIndex() : m_pendingIndex;
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    for (int i = 0; i < texts.size(); ++i) {
        auto *b = new QRadioButton(texts[i], this);
        m_group->addButton(b, i);
    }
    if (selected >= 0 && selected < texts.size()) {
        const QSignalBlocker blocker(m_group);
        button(selected)->setChecked(true);
    }
    arrange();
    updateTabStop();
}

void RadioGroup::setItemText(int index, const QString &text)
{
    if (QRadioButton *b = button(index))
        b->setText(text);
}

void RadioGroup::setColumns(int columns)
{
    // At least 1, since arrange() divides by it.
    m_columns = qMax(1, columns);
    arrange();
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    QRadioButton *b = button(index);
    if (!b) {
        m_pendingIndex = index; // selected once the items exist
        return;
    }
    if (index == itemIndex())
        return;
    {
        // Without the block the handler would run twice, first through the guarded path, where its
        // error would not reach the caller.
        const QSignalBlocker blocker(m_group);
        b->setChecked(true);
    }
    updateTabStop();
    emit click(); // unguarded: an error belongs to the code that set the index
}

QRadioButton *RadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(m_group->button(index));
}

int RadioGroup::count() const
{
    return int(m_group->buttons().size());
}

void RadioGroup::arrange()
{
    const int n = count();
    // Rounded up: 5 entries in 2 columns give (5 + 2 - 1) / 2 = 3 rows, so entries 0 to 2 fill the
    // first column and 3 and 4 the second.
    const int rows = (n + m_columns - 1) / m_columns;
    for (int i = 0; i < n; ++i) {
        m_layout->removeWidget(button(i));
        // Filled column by column, as many rows as needed.
        m_layout->addWidget(button(i), i % qMax(1, rows), i / qMax(1, rows));
    }
    for (int c = 0; c < m_columns; ++c)
        m_layout->setColumnStretch(c, 1);
}

void RadioGroup::updateTabStop()
{
    // With nothing selected the first button takes Tab, or the keyboard could not enter the group.
    const int selected = itemIndex();
    for (int i = 0; i < count(); ++i)
        button(i)->setFocusPolicy(i == selected || (selected < 0 && i == 0) ? Qt::StrongFocus
                                                                            : Qt::ClickFocus);
}

} // namespace Platform
