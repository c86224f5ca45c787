#ifndef SETTINGS_PARTSSETTING_H
#define SETTINGS_PARTSSETTING_H

#include <QString>

// The user's own parts, for making a value from parts: key "Mine" of section "Parts" in the
// settings file, the values as exact ohms separated by blanks ("10 22 4700 0.47"), ASCII so that
// a UTF-16 file keeps them too. The language's section is never touched.
namespace Settings {

// The stored list; empty when there is none or the file cannot be read.
QString readParts(const QString &path);

// Stores the list (ASCII), keeping the rest of the file. Throws WriteError, as writeLanguage().
void writeParts(const QString &path, const QString &asciiList);

} // namespace Settings

#endif
