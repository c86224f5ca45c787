#ifndef COMMANDLINE_JSON_H
#define COMMANDLINE_JSON_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// A small JSON writer for the command line's answers: keys in the order given, numbers written
// exactly as given (ohms may have more digits than a double holds), strings escaped as RFC 8259
// asks. Values are JSON texts.
namespace CommandLine::Json {

QString string(const QString &text);
QString strings(const QStringList &texts);
// `digits` must already be a JSON number: "4700", "0.47".
inline QString number(const QString &digits)
{
    return digits;
}
inline QString null()
{
    return QStringLiteral("null");
}

class Object
{
public:
    void add(const QByteArray &key, const QString &value);
    // The object on one line: {"key": value, ...}
    QString text() const;

private:
    QStringList m_members;
};

} // namespace CommandLine::Json

#endif
