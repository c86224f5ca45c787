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
    const QString spoken = spokenResult(ResultLabel->text(), plainHint(), true);
    if (!focused) { // the focus moving to the first list is spoken, with the result
        focused = Band1;
        focused->setAnnouncement(spoken);
        focused->setFocus(Qt::ShortcutFocusReason);
        focused->announceCurrent();
        return;
    }
    // A list that has the focus already is not spoken again: the result is said on its own.
    focused->setAnnouncement(spoken);
    speech()->say(spoken);
}

Platform::SpokenText *TForm1::speech()
{
    if (!m_speech)
        m_speech = new Platform::SpokenText(this);
    return m_speech;
}

QString TForm1::lastSpoken() const
{
    return m_speech ? m_speech->lastSaid() : QString();
}
