#ifndef PLATFORM_COLORCOMBOBOXACCESSIBLE_H
#define PLATFORM_COLORCOMBOBOXACCESSIBLE_H

#include <QAccessibleWidget>
#include <QComboBox>

namespace Platform {

class SpokenState;

// What a screen reader is told of a colour list. Qt's own combo-box interface names the box by
// its current text and offers neither a text nor a selection interface, so screen readers such
// as Orca never speak the colour. This one:
// - keeps the caption as the name (the buddy label's labelled-by relation) and gives the selected
//   colour as a read-only text (read on focus and by "where am I") and as the value;
// - has one list-item child per colour, named by the entry's text, the selected one selected;
//   a change of colour gives that child the accessible focus, which screen readers speak, with
//   the list's announcement (the window's new result line) as the child's description.
class ColorComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ColorComboBoxAccessible(QWidget *widget);

    QComboBox *list() const;
    SpokenState *spoken() const;

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &action) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // QAccessibleTextInterface, read-only: the selected colour's name.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override;

private:
    QString current() const;
};

// Makes Qt use ColorComboBoxAccessible for every Platform::ColorComboBox (a combo box that is a
// SpokenState).
void installColorComboBoxAccessible();

} // namespace Platform

#endif
