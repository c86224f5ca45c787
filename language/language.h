#ifndef LANGUAGE_LANGUAGE_H
#define LANGUAGE_LANGUAGE_H

#include <QString>
#include <QStringView>

// The texts of the window that change with the interface language. The cl* slots are
// process-wide and empty until the first ChangeLanguage(); the window relabels itself from them.
// Non-ASCII letters are written as \u escapes so the texts are right whatever the compiler
// takes the source encoding to be.
namespace Language {

inline constexpr quint8 Uk = 1; // English
inline constexpr quint8 Dk = 2; // Danish

// 0 at start; then whatever the settings file held, normally Uk or Dk.
extern quint8 SelectedLanguage;

extern QString clB1, clB2, clB3, clB4, clB5, clB6;
extern QString clColor1, clColor2, clColor3, clColor4, clColor5, clColor6, clColor7, clColor8,
    clColor9, clColor10, clColor11, clColor12;
extern QString clNumberBands, clLanguage, clDanish, clEnglish;

inline constexpr QStringView ukB1 = u"First Band";
inline constexpr QStringView ukB2 = u"Second Band";
inline constexpr QStringView ukB3 = u"Third Band";
inline constexpr QStringView ukB4 = u"Multiplier";
inline constexpr QStringView ukB5 = u"Tolerance";
inline constexpr QStringView ukB6 = u"Temperature Coefficient";
inline constexpr QStringView ukColor1 = u"Black";
inline constexpr QStringView ukColor2 = u"Brown";
inline constexpr QStringView ukColor3 = u"Red";
inline constexpr QStringView ukColor4 = u"Orange";
inline constexpr QStringView ukColor5 = u"Yellow";
inline constexpr QStringView ukColor6 = u"Green";
inline constexpr QStringView ukColor7 = u"Blue";
inline constexpr QStringView ukColor8 = u"Violet";
inline constexpr QStringView ukColor9 = u"Grey";
inline constexpr QStringView ukColor10 = u"White";
inline constexpr QStringView ukColor11 = u"Gold";
inline constexpr QStringView ukColor12 = u"Silver";
inline constexpr QStringView ukNumberBands = u" Number of Bands ";
inline constexpr QStringView ukLanguage = u" Language ";
inline constexpr QStringView ukDanish = u"Danish";
inline constexpr QStringView ukEnglish = u"English";

inline constexpr QStringView dkB1 = u"F\u00f8rste ring";
inline constexpr QStringView dkB2 = u"Anden ring";
inline constexpr QStringView dkB3 = u"Tredie ring";
inline constexpr QStringView dkB4 = u"Multiplikator";
inline constexpr QStringView dkB5 = u"Tolerance";
inline constexpr QStringView dkB6 = u"Temperaturkoefficient";
inline constexpr QStringView dkColor1 = u"Sort";
inline constexpr QStringView dkColor2 = u"Brun";
inline constexpr QStringView dkColor3 = u"R\u00f8d";
inline constexpr QStringView dkColor4 = u"Orange";
inline constexpr QStringView dkColor5 = u"Gul";
inline constexpr QStringView dkColor6 = u"Gr\u00f8n";
inline constexpr QStringView dkColor7 = u"Bl\u00e5";
inline constexpr QStringView dkColor8 = u"Violet";
inline constexpr QStringView dkColor9 = u"Gr\u00e5";
inline constexpr QStringView dkColor10 = u"Hvid";
inline constexpr QStringView dkColor11 = u"Guld";
inline constexpr QStringView dkColor12 = u"S\u00f8lv";
inline constexpr QStringView dkNumberBands = u" Antal ringe ";
inline constexpr QStringView dkLanguage = u" Sprog ";
inline constexpr QStringView dkDanish = u"Dansk";
inline constexpr QStringView dkEnglish = u"Engelsk";

void Change2uk();
void Change2dk();
// English when SelectedLanguage is Uk; Danish for every other code, 0 included.
void ChangeLanguage();

} // namespace Language

#endif
