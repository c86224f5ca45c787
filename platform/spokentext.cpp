/*
 * Speaks a sentence by registering a small accessible object named by it and sending a focus event
 * for that object. SpokenText keeps only the object's id and looks it up in Qt's registry before
 * each use. say() replaces the previous object, and the destructor removes the last one.
 */
#include "platform/spokentext.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace Platform {

namespace {

class Sentence : public QAccessibleInterface
{
public:
    Sentence(QWidget *owner, const QString &text) : m_owner(owner), m_text(text) {}
    // The pointer to the owner clears itself when the widget is destroyed, so a sentence that
    // outlives its owner reports itself invalid.
    bool isValid() const override { return m_owner; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner ? m_owner->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_owner);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Agrees with the Focus event sent by say(), for a reader that checks the state after the
        // event.
        s.focused = true;
        s.readOnly = true;
        return s;
    }

private:
    QPointer<QWidget> m_owner;
    QString m_text;
};

} // namespace

SpokenText::SpokenText(QWidget *owner) : QObject(owner), m_owner(owner) {}

SpokenText::~SpokenText()
{
    // Zero means nothing was said yet; the lookup covers an id whose object has already left the
    // registry.
    if (m_id && QAccessible::accessibleInterface(m_id))
        QAccessible::deleteAccessibleInterface(m_id);
}

void SpokenText::say(const QString &text)
{
    if (m_id && QAccessible::accessibleInterface(m_id))
        QAccessible::deleteAccessibleInterface(m_id);
    auto *sentence = new Sentence(m_owner, text);
    // Registering hands the object over to Qt: it is destroyed through
    // deleteAccessibleInterface(), never with delete.
    m_id = QAccessible::registerAccessibleInterface(sentence);
    QAccessibleEvent event(sentence, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

QString SpokenText::lastSaid() const
{
    QAccessibleInterface *said = m_id ? QAccessible::accessibleInterface(m_id) : nullptr;
    return said ? said->text(QAccessible::Name) : QString();
}

} // namespace Platform
