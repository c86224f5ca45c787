#ifndef PLATFORM_SPOKENSTATE_H
#define PLATFORM_SPOKENSTATE_H

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

namespace Platform {

// What a colour list tells screen readers beyond a combo box's own: the words said after its
// colour when the colour changes, whether they are being said now, and where the interfaces of
// its entries are kept. A child object of the list, so that the list's accessible interface finds
// it without knowing the list's class.
class SpokenState : public QObject
{
    Q_OBJECT

public:
    explicit SpokenState(QObject *list);

    // The state of `list`, or null for a combo box that has none.
    static SpokenState *of(const QObject *list);

    QString announcementText() const { return m_text; }
    void setAnnouncementText(const QString &text) { m_text = text; }
    // True for a moment after startSpeaking(): long enough for a screen reader to ask.
    bool speaking() const { return m_speaking.isActive(); }
    void startSpeaking() { m_speaking.start(); }
    QList<QAccessible::Id> &entryIds() { return m_entryIds; }

private:
    QString m_text;
    QTimer m_speaking;
    QList<QAccessible::Id> m_entryIds;
};

} // namespace Platform

#endif
