/*
 * Both functions treat the settings file as one block of bytes: reading picks a single value out
 * of what readRegularFile() returns, and writing gives replaceFileContent() a function that puts
 * the new value into the old bytes.
 */
#include "settings/partssetting.h"

#include "settings/inifile.h"
#include "settings/languagesetting.h"
#include "settings/safefile.h"

#include <QDir>
#include <QFileInfo>

namespace Settings {

namespace {
constexpr QByteArrayView section = "Parts";
constexpr QByteArrayView key = "Mine";
} // namespace

QString readParts(const QString &path)
{
    const std::optional<QByteArray> ini = readRegularFile(path);
    if (!ini)
        return QString();
    const std::optional<QByteArray> value = readValue(*ini, section, key);
    return value ? QString::fromLatin1(*value) : QString();
}

void writeParts(const QString &path, const QString &asciiList)
{
    // Caught here so that the error carries a reason; replaceFileContent() refuses an empty path
    // too, but gives none.
    if (path.isEmpty())
        throw WriteError(QStringLiteral("~/.config/Ringwise/") + IniFileName.toString(),
                         QStringLiteral("there is no home folder (HOME is not set)"));
    QByteArray value;
    for (const QChar c : asciiList) // one line of printable ASCII, whatever was handed in
        value += (c.unicode() >= 0x20 && c.unicode() < 0x7f) ? char(c.unicode()) : ' ';
    const QString folder = QFileInfo(path).absolutePath();
    // A dangling link counts as present and is left alone. The result of mkpath() is not needed:
    // without a folder the replacement below throws WriteError.
    if (!QFileInfo(folder).exists() && !QFileInfo(folder).isSymLink())
        QDir().mkpath(folder);
    replaceFileContent(path, [&](const QByteArray &old) {
        return withValue(old, section, key, value.trimmed(), platformNewline());
    });
}

} // namespace Settings
