// What screen readers hear: the result line after each change, the hint where it says something
// new, and Ctrl+R for both again.
#include "window/mainform.h"

#include "language/language.h"
#include "window/spoken.h"

using namespace Language;

QString TForm1::plainHint() const
{
    return HintLabel->text().isEmpty() ? QString() : m_reading.hint;
}

void TForm1::updateAnnouncements()
{
    const QString hint = plainHint();
    const QString spoken = spokenResult(ResultLabel->text(), hint, hint != m_spokenHint);
    m_spokenHint = hint;
    for (Platform::ColorComboBox *list : lists())
        list->setAnnouncement(spoken);
}

void TForm1::announceResult()
{
    Platform::ColorComboBox *focused = nullptr;
    for (Platform::ColorComboBox *list : lists())
        if (list->hasFocus())
            focused = list;
    if (!focused) {
        focused = Band1;
        focused->setFocus(Qt::ShortcutFocusReason);
    }
    focused->setAnnouncement(spokenResult(ResultLabel->text(), plainHint(), true));
    focused->announceCurrent();
}
