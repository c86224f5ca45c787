/*
 * Builds JSON text by joining strings: the results of string(), strings() and Object::text() are
 * finished JSON, so they can be nested as values without another round of escaping.
 */
#include "commandline/json.h"

namespace CommandLine::Json {

QString string(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

QString strings(const QStringList &texts)
{
    QStringList items;
    for (const QString &text : texts)
        items << string(text);
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

void Object::add(const QByteArray &key, const QString &value)
{
    // Only the key is escaped here, so plain text must go through string() first. A key added
    // twice is written twice.
    m_members << string(QString::fromLatin1(key)) + QStringLiteral(": ") + value;
}

QString Object::text() const
{
    return u'{' + m_members.join(QStringLiteral(", ")) + u'}';
}

} // namespace CommandLine::Json
