#ifndef PLATFORM_SPOKENTEXT_H
#define PLATFORM_SPOKENTEXT_H

#include <QAccessible>
#include <QObject>
#include <QString>

class QWidget;

namespace Platform {

// Hands screen readers a sentence to speak now, on behalf of `owner` (a window or dialog): a text
// object of its own, made anew each time and given the accessible focus, since screen readers do
// not speak again an object that already has the focus (a list whose result line changed by
// Ctrl+R or Ctrl+C, a field whose answer changed while typing). The keyboard focus stays put.
class SpokenText : public QObject
{
public:
    explicit SpokenText(QWidget *owner);
    ~SpokenText() override;

    void say(const QString &text);
    // What was said last; empty before.
    QString lastSaid() const;

private:
    QWidget *m_owner;
    QAccessible::Id m_id = 0;
};

} // namespace Platform

#endif
