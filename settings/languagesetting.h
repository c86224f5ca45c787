#ifndef SETTINGS_LANGUAGESETTING_H
#define SETTINGS_LANGUAGESETTING_H

#include <QString>
#include <QStringView>

#include <functional>

// The one stored setting: the interface language code, key "Used" of section "Language" in
// "Colorbands.ini". 1 is English, 2 Danish.
namespace Settings {

inline constexpr QStringView IniFileName = u"Colorbands.ini";
inline constexpr quint8 DefaultLanguage = 1;

// `progDir` (no trailing separator, except for a root directory) joined with IniFileName by the
// platform's separator.
QString settingsFilePath(const QString &progDir);

// Where the settings file is read from and written to.
//
// Portable: where the executable's folder, or a Colorbands.ini in it, can be written by the user,
// the file beside the executable is read and written.
// Installed: otherwise the user's own Colorbands.ini in the configuration folder
// (GenericConfigLocation/Ringwise, ~/.config/Ringwise on Linux) is written, its folder created
// when first written; it is read from there, or, while it does not exist, from the executable's
// folder (an administrator's default). An unknown executable folder (empty, or a name the file
// system's encoding cannot hold) counts as installed; no path is built on an empty folder name.
struct SettingsFiles
{
    QString read;
    QString write;
    bool installed = false;
};
SettingsFiles settingsFiles(const QString &exeDir);

// The user's own settings file of the installed case: Ringwise/Colorbands.ini in
// $XDG_CONFIG_HOME when that is an absolute path, else in $HOME/.config; empty where there is no
// usable home (unset, relative, or the root folder).
QString userSettingsPath();

namespace Testing {
// Replaces the check whether the user may write a path (tests run as root, who may write
// anywhere); an empty function restores it.
void setWritableProbe(std::function<bool(const QString &)> probe);
} // namespace Testing

// The stored code. Every failure falls back to DefaultLanguage silently: no file, no section or
// key, a value that is not an integer, a value outside 0 to 255, an unreadable file.
quint8 readLanguage(const QString &path);

// Stores `code`, keeping the rest of the file; the file's folder is made when missing. Throws
// WriteError, which says so where `path` is empty because there is no home folder.
void writeLanguage(const QString &path, quint8 code);

} // namespace Settings

#endif
