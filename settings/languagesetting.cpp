#include "settings/languagesetting.h"

#include "settings/inifile.h"

#include <QDir>

namespace Settings {

namespace {
constexpr QByteArrayView section = "Language";
constexpr QByteArrayView key = "Used";
} // namespace

QString settingsFilePath(const QString &progDir)
{
    return QDir::toNativeSeparators(progDir) + QDir::separator() + IniFileName.toString();
}

quint8 readLanguage(const QString &path)
{
    const qint64 code = readIntegerFromFile(path, section, key, DefaultLanguage);
    if (code < 0 || code > 255)
        return DefaultLanguage; // does not fit the byte it is kept in
    return quint8(code);
}

void writeLanguage(const QString &path, quint8 code)
{
    writeIntegerToFile(path, section, key, code);
}

} // namespace Settings
