#ifndef SETTINGS_LANGUAGESETTING_H
#define SETTINGS_LANGUAGESETTING_H

#include <QString>
#include <QStringView>

// The one stored setting: the interface language code, key "Used" of section "Language" in
// "Colorbands.ini" beside the executable. 1 is English, 2 Danish.
namespace Settings {

inline constexpr QStringView IniFileName = u"Colorbands.ini";
inline constexpr quint8 DefaultLanguage = 1;

// `progDir` (no trailing separator, except for a root directory) joined with IniFileName by the
// platform's separator.
QString settingsFilePath(const QString &progDir);

// The stored code. Every failure falls back to DefaultLanguage silently: no file, no section or
// key, a value that is not an integer, a value outside 0 to 255, an unreadable file.
quint8 readLanguage(const QString &path);

// Stores `code`, keeping the rest of the file. Throws WriteError.
void writeLanguage(const QString &path, quint8 code);

} // namespace Settings

#endif
