#ifndef PLATFORM_RADIOGROUP_H
#define PLATFORM_RADIOGROUP_H

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace Platform {

// A captioned group of radio buttons laid out in `columns` columns, one of which is selected.
//
// click() fires whenever the selected entry actually changes: on a user's click or arrow key,
// and when code calls setItemIndex(). From a user, whatever the handler throws goes to the
// application's error handler; from setItemIndex() it reaches the caller. Relabelling entries
// with setItemText() raises nothing.
//
// The group is one stop in the tab chain: only its selected button takes Tab focus, and the
// arrow keys move between the buttons.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    // Set before the items, the index waits for them (as a form file sets them in that order).
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit RadioGroup(QWidget *parent = nullptr);

    QStringList items() const;
    void setItems(const QStringList &items);
    void setItemText(int index, const QString &text);

    int columns() const { return m_columns; }
    void setColumns(int columns);

    int itemIndex() const;
    void setItemIndex(int index);

    QRadioButton *button(int index) const;
    int count() const;

signals:
    void click();

private:
    void arrange();
    void updateTabStop();

    QButtonGroup *m_group;
    QGridLayout *m_layout;
    int m_columns = 1;
    int m_pendingIndex = -1;
};

} // namespace Platform

#endif
