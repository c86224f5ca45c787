#include "settings/languagesetting.h"

#include "settings/inifile.h"
#include "settings/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Settings {

namespace {
constexpr QByteArrayView section = "Language";
constexpr QByteArrayView key = "Used";

bool userMayWrite(const QString &path)
{
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
#else
    return QFileInfo(path).isWritable();
#endif
}

std::function<bool(const QString &)> &writableProbe()
{
    static std::function<bool(const QString &)> probe = userMayWrite;
    return probe;
}

// A folder name that names a real folder: not empty, and held by the file system's encoding
// without loss.
bool usableFolderName(const QString &folder)
{
    return !folder.isEmpty() && !folder.contains(QChar::ReplacementCharacter) &&
           QFile::decodeName(QFile::encodeName(folder)) == folder;
}

} // namespace

void Testing::setWritableProbe(std::function<bool(const QString &)> probe)
{
    writableProbe() = probe ? std::move(probe) : userMayWrite;
}

QString configurationFolder()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The XDG base-directory rules: a relative XDG_CONFIG_HOME is invalid and ignored; without
    // it, $HOME/.config. A home that is unset, relative or the root folder is no home: nothing
    // is written then, rather than a /.config at the root or a folder under the current one.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    const QString home = QDir::cleanPath(qEnvironmentVariable("HOME"));
    if (!QDir::isAbsolutePath(home) || QDir(home).isRoot())
        return QString();
    return home + QStringLiteral("/.config");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
}

QString userSettingsPath()
{
    const QString config = configurationFolder();
    if (config.isEmpty())
        return QString();
    return QDir::toNativeSeparators(config + QStringLiteral("/Ringwise/")) + IniFileName.toString();
}

SettingsFiles settingsFiles(const QString &exeDir)
{
    const bool known = usableFolderName(exeDir);
    const QString beside = known ? settingsFilePath(exeDir) : QString();
    const auto &mayWrite = writableProbe();
    if (known && (mayWrite(exeDir) || (QFileInfo::exists(beside) && mayWrite(beside))))
        return {beside, beside, false};
    const QString user = userSettingsPath();
    const bool userFileExists = QFileInfo(user).exists() || QFileInfo(user).isSymLink();
    return {userFileExists || !known ? user : beside, user, true};
}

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
    if (path.isEmpty())
        throw WriteError(QStringLiteral("~/.config/Ringwise/") + IniFileName.toString(),
                         QStringLiteral("there is no home folder (HOME is not set)"));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).exists() && !QFileInfo(folder).isSymLink())
        QDir().mkpath(folder); // a failure shows when the file cannot be written
    writeIntegerToFile(path, section, key, code);
}

} // namespace Settings
