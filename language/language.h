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

// Texts beyond the window's specified ones: the hint line, the find-bands dialog and command
// line, and accessible names. Switched with the others.
extern QString clNoSeries, clReversed, clTwoDigits, clThreeDigits;
extern QString clFindBandsMenu, clFindBands, clApply, clValue, clBands, clNearest;
extern QString clErrEmpty, clErrNegative, clErrTwoMarks, clErrNoNumber, clErrMilli, clErrUnexpected,
    clErrManyDigits;
extern QString clTooSmall, clTooFine, clTooLarge, clTooManyDigits;
extern QString clResistor;
extern QString clDrawing, clCopyPicture, clClose, clFourBandPart, clApplyFourBandPart;
extern QString clErrPlusSign, clErrOtherDigits, clErrNotANumber, clCliBandsLabel, clCliZeroOhm,
    clCliUnknownColour, clCliNotRole, clCliDigitRole, clCliMultiplierRole, clCliToleranceRole,
    clCliCoefficientRole, clCliBandCount, clCliNoColours, clCliNoColourAt, clCliNeedsValue,
    clCliUnknownArgument, clCliOneOf, clCliTwice, clCliJsonAlone, clCliAsFourBandPart;
// Reading bands from a photo.
extern QString clPhotoMenu, clPhotoTitle, clPhotoApply, clPhotoCancel, clPhotoNoResistor,
    clPhotoReading, clPhotoChoose, clPhotoFilter, clPhotoNoImage, clPhotoNotImage,
    clPhotoUnreadable, clPhotoDamaged, clPhotoTooLarge, clPhotoConfidence, clPhotoAccessible,
    clPhotoNoBands, clPhotoNoBandsSentence;
extern QString clSmdMarking, clSmdNone, clSmdAlsoEia96, clSmdZeroOhm, clSmdThreeDigit,
    clSmdFourDigit, clSmdRMark, clSmdMilliMark, clSmdEia96;
extern QString clSmdErrEmpty, clSmdErrDigitCount, clSmdErrEia96Index, clSmdErrEia96Letter,
    clSmdErrTwoMarks, clSmdErrMarkDigits, clSmdErrNotAMarking;

// Lists of values, series ranges and combinations of parts (the command line's --combine and
// --labels, the Find dialog's parts, the labels dialog).
extern QString clListEmpty, clListBadValue, clListZero, clListTooMany, clRangeNoDash, clRangeBadLow,
    clRangeBadHigh, clRangeReversed, clRangeZero, clUnknownSeries, clFileUnreadable;
extern QString clCombineHeadSeries, clCombineHeadList, clCombineExact, clCombinePartCount,
    clCombineTooMany, clCombineZero, clCombineOutOfReach, clCombineTooFar, clCombineNoParts,
    clCliGoesWithCombine, clMarking, clApplyThreeDigits, clPhotoSure, clPhotoNotSure, clCopyResult,
    clCopied, clAsFiveBands, clLabelsNoPdf, clLabelsSheet, clLabelsPart, clLabelsTolerance,
    clLabelsWritten, clLabelsWriteFailed, clLabelsWithoutBands, clLabelsNoPart, clLabelsMenu,
    clLabelsTitle, clLabelsValues, clLabelsSeries, clLabelsFill, clLabelsPartKind,
    clLabelsFourBands, clLabelsFiveBands, clLabelsToleranceCaption, clLabelsSheetCaption,
    clLabelsList, clLabelsSavePdf, clLabelsPrint, clLabelsPdfFilter, clLabelsCount,
    clLabelsCountOne, clMakeFromParts, clMyParts, clPartsFrom, clPartsAtMost, clCombineNone;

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

inline constexpr QStringView ukNoSeries = u"No E series";
inline constexpr QStringView ukReversed = u"Reversed: ";
inline constexpr QStringView ukTwoDigits = u"As 2 digits + tolerance: ";
inline constexpr QStringView ukThreeDigits = u"as 3 digits: ";
inline constexpr QStringView ukFindBandsMenu = u"Find bands for a value\u2026";
inline constexpr QStringView ukFindBands = u"Find bands";
inline constexpr QStringView ukApply = u"Apply";
inline constexpr QStringView ukValue = u"Value";
inline constexpr QStringView ukBands = u"Bands";
inline constexpr QStringView ukNearest = u"Nearest";
inline constexpr QStringView ukErrEmpty = u"No value given";
inline constexpr QStringView ukErrNegative = u"A resistance cannot be negative";
inline constexpr QStringView ukErrTwoMarks = u"More than one decimal mark";
inline constexpr QStringView ukErrNoNumber = u"No number before the unit";
inline constexpr QStringView ukErrMilli = u"\"m\" is not a scale; mega is \"M\"";
inline constexpr QStringView ukErrUnexpected = u"Unexpected text: ";
inline constexpr QStringView ukErrManyDigits = u"More than 12 significant digits";
inline constexpr QStringView ukTooSmall = u"Smaller than 0,01 Ohm";
inline constexpr QStringView ukTooFine = u"Finer than 0,01 Ohm";
inline constexpr QStringView ukTooLarge = u"Larger than ";
inline constexpr QStringView ukTooManyDigits = u"More than %1 significant digits";
inline constexpr QStringView ukResistor = u"Resistor";
inline constexpr QStringView ukDrawing = u"Resistor as picked";
inline constexpr QStringView ukCopyPicture = u"Copy picture";
inline constexpr QStringView ukClose = u"Close";
inline constexpr QStringView ukFourBandPart = u"On a 4-band part: ";
inline constexpr QStringView ukApplyFourBandPart = u"Apply as 2 digits + tolerance";
inline constexpr QStringView ukErrPlusSign = u"No + before a value: a resistance has no sign";
inline constexpr QStringView ukErrOtherDigits = u"Only the digits 0 to 9 are read";
inline constexpr QStringView ukErrNotANumber = u"Not a value: %1";
inline constexpr QStringView ukCliBandsLabel = u"%1 bands: ";
inline constexpr QStringView ukCliZeroOhm = u"Black (zero-ohm link)";
inline constexpr QStringView ukCliUnknownColour = u"band %1: unknown colour %2";
inline constexpr QStringView ukCliNotRole = u"band %1: %2 is not %3";
inline constexpr QStringView ukCliDigitRole = u"a digit colour";
inline constexpr QStringView ukCliMultiplierRole = u"a multiplier colour";
inline constexpr QStringView ukCliToleranceRole = u"a tolerance colour";
inline constexpr QStringView ukCliCoefficientRole = u"a temperature-coefficient colour";
inline constexpr QStringView ukCliBandCount = u"%1 bands given; 3 to 6 are read";
inline constexpr QStringView ukCliNoColours = u"no colours given";
inline constexpr QStringView ukCliNoColourAt = u"band %1: no colour given";
inline constexpr QStringView ukCliNeedsValue = u"%1 needs a value";
inline constexpr QStringView ukCliUnknownArgument = u"unknown argument %1; see --help";
inline constexpr QStringView ukCliOneOf = u"give one of --bands, --value and --smd; see --help";
inline constexpr QStringView ukCliTwice = u"%1 given twice";
inline constexpr QStringView ukCliJsonAlone = u"--json goes with --bands, --value or --smd";
inline constexpr QStringView ukSmdMarking = u"SMD marking";
inline constexpr QStringView ukSmdNone = u"none";
inline constexpr QStringView ukSmdAlsoEia96 = u"read as EIA-96: ";
inline constexpr QStringView ukPhotoMenu = u"Read bands from a photo\u2026";
inline constexpr QStringView ukPhotoTitle = u"Read bands from a photo";
inline constexpr QStringView ukPhotoApply = u"Apply";
inline constexpr QStringView ukPhotoCancel = u"Cancel";
inline constexpr QStringView ukPhotoNoResistor = u"No resistor was found in this photo.";
inline constexpr QStringView ukPhotoReading = u"Reading the photo\u2026";
inline constexpr QStringView ukPhotoChoose = u"Open a photo of a resistor";
inline constexpr QStringView ukPhotoFilter = u"Images (*.jpg *.jpeg *.png *.bmp *.gif)";
inline constexpr QStringView ukPhotoNoImage = u"%1: no resistor found";
inline constexpr QStringView ukPhotoNotImage = u"%1: not an image";
inline constexpr QStringView ukPhotoUnreadable = u"%1: cannot be read";
inline constexpr QStringView ukPhotoDamaged = u"%1: the image is damaged or cut short";
inline constexpr QStringView ukPhotoTooLarge =
    u"%1: the image is too large (more than 100 megapixels or 256 MB)";
inline constexpr QStringView ukPhotoConfidence = u"%1%"; // "87%"; Danish writes "87 %"
inline constexpr QStringView ukPhotoAccessible = u"Photo with the resistor found";
inline constexpr QStringView ukPhotoNoBands =
    u"%1: a resistor was found, but its bands could not be read";
inline constexpr QStringView ukPhotoNoBandsSentence =
    u"A resistor was found, but its bands could not be read. A closer, sharper photo may help.";
inline constexpr QStringView ukSmdZeroOhm = u"zero-ohm link";
inline constexpr QStringView ukSmdThreeDigit = u"3 digits: a 2\u201310 % part";
inline constexpr QStringView ukSmdFourDigit = u"4 digits: a 1 % part";
inline constexpr QStringView ukSmdRMark = u"R as the decimal mark";
inline constexpr QStringView ukSmdMilliMark = u"m as the decimal mark, in milliohms";
inline constexpr QStringView ukSmdEia96 = u"EIA-96: a 1 % part of the E96 series";
inline constexpr QStringView ukSmdErrEmpty = u"No marking given";
inline constexpr QStringView ukSmdErrDigitCount =
    u"%1 digits: no marking (3 digits: a 2\u201310 % part; 4 digits: a 1 % part)";
inline constexpr QStringView ukSmdErrEia96Index = u"EIA-96 index %1 does not exist (01 to 96)";
inline constexpr QStringView ukSmdErrEia96Letter =
    u"%1 is no EIA-96 multiplier letter (Z Y R X S A B H C D E F)";
inline constexpr QStringView ukSmdErrTwoMarks = u"More than one R or m";
inline constexpr QStringView ukSmdErrMarkDigits = u"R or m goes with 1 to 3 digits";
inline constexpr QStringView ukSmdErrNotAMarking = u"Not an SMD marking: %1";

inline constexpr QStringView dkNoSeries = u"Ingen E-r\u00e6kke";
inline constexpr QStringView dkReversed = u"Omvendt: ";
inline constexpr QStringView dkTwoDigits = u"Som 2 cifre + tolerance: ";
inline constexpr QStringView dkThreeDigits = u"som 3 cifre: ";
inline constexpr QStringView dkFindBandsMenu = u"Find ringe til en v\u00e6rdi\u2026";
inline constexpr QStringView dkFindBands = u"Find ringe";
inline constexpr QStringView dkApply = u"Anvend";
inline constexpr QStringView dkValue = u"V\u00e6rdi";
inline constexpr QStringView dkBands = u"Ringe";
inline constexpr QStringView dkNearest = u"N\u00e6rmeste";
inline constexpr QStringView dkErrEmpty = u"Ingen v\u00e6rdi angivet";
inline constexpr QStringView dkErrNegative = u"En modstand kan ikke v\u00e6re negativ";
inline constexpr QStringView dkErrTwoMarks = u"Mere end \u00e9t decimaltegn";
inline constexpr QStringView dkErrNoNumber = u"Intet tal f\u00f8r enheden";
inline constexpr QStringView dkErrMilli = u"\"m\" er ikke en skala; mega er \"M\"";
inline constexpr QStringView dkErrUnexpected = u"Uventet tekst: ";
inline constexpr QStringView dkErrManyDigits = u"Mere end 12 betydende cifre";
inline constexpr QStringView dkTooSmall = u"Mindre end 0,01 Ohm";
inline constexpr QStringView dkTooFine = u"Finere end 0,01 Ohm";
inline constexpr QStringView dkTooLarge = u"St\u00f8rre end ";
inline constexpr QStringView dkTooManyDigits = u"Mere end %1 betydende cifre";
inline constexpr QStringView dkResistor = u"Modstand";
inline constexpr QStringView dkDrawing = u"Modstand som valgt";
inline constexpr QStringView dkCopyPicture = u"Kopi\u00e9r billede";
inline constexpr QStringView dkClose = u"Luk";
inline constexpr QStringView dkFourBandPart = u"P\u00e5 en del med 4 ringe: ";
inline constexpr QStringView dkApplyFourBandPart = u"Anvend som 2 cifre + tolerance";
inline constexpr QStringView dkErrPlusSign =
    u"Intet + foran en v\u00e6rdi: en modstand har intet fortegn";
inline constexpr QStringView dkErrOtherDigits = u"Kun cifrene 0 til 9 l\u00e6ses";
inline constexpr QStringView dkErrNotANumber = u"Ikke en v\u00e6rdi: %1";
inline constexpr QStringView dkCliBandsLabel = u"%1 ringe: ";
inline constexpr QStringView dkCliZeroOhm = u"Sort (nul-ohm-forbindelse)";
inline constexpr QStringView dkCliUnknownColour = u"ring %1: ukendt farve %2";
inline constexpr QStringView dkCliNotRole = u"ring %1: %2 er ikke %3";
inline constexpr QStringView dkCliDigitRole = u"en cifferfarve";
inline constexpr QStringView dkCliMultiplierRole = u"en multiplikatorfarve";
inline constexpr QStringView dkCliToleranceRole = u"en tolerancefarve";
inline constexpr QStringView dkCliCoefficientRole = u"en temperaturkoefficientfarve";
inline constexpr QStringView dkCliBandCount = u"%1 ringe angivet; 3 til 6 l\u00e6ses";
inline constexpr QStringView dkCliNoColours = u"ingen farver angivet";
inline constexpr QStringView dkCliNoColourAt = u"ring %1: ingen farve angivet";
inline constexpr QStringView dkCliNeedsValue = u"%1 skal have en v\u00e6rdi";
inline constexpr QStringView dkCliUnknownArgument = u"ukendt argument %1; se --help";
inline constexpr QStringView dkCliOneOf = u"angiv \u00e9n af --bands, --value og --smd; se --help";
inline constexpr QStringView dkCliTwice = u"%1 angivet to gange";
inline constexpr QStringView dkPhotoMenu = u"L\u00e6s ringe fra et foto\u2026";
inline constexpr QStringView dkPhotoTitle = u"L\u00e6s ringe fra et foto";
inline constexpr QStringView dkPhotoApply = u"Anvend";
inline constexpr QStringView dkPhotoCancel = u"Annuller";
inline constexpr QStringView dkPhotoNoResistor =
    u"Der blev ikke fundet nogen modstand p\u00e5 dette foto.";
inline constexpr QStringView dkPhotoReading = u"L\u00e6ser fotoet\u2026";
inline constexpr QStringView dkPhotoChoose = u"\u00c5bn et foto af en modstand";
inline constexpr QStringView dkPhotoFilter = u"Billeder (*.jpg *.jpeg *.png *.bmp *.gif)";
inline constexpr QStringView dkPhotoNoImage = u"%1: ingen modstand fundet";
inline constexpr QStringView dkPhotoNotImage = u"%1: ikke et billede";
inline constexpr QStringView dkPhotoUnreadable = u"%1: kan ikke l\u00e6ses";
inline constexpr QStringView dkPhotoDamaged = u"%1: billedet er beskadiget eller afkortet";
inline constexpr QStringView dkPhotoTooLarge =
    u"%1: billedet er for stort (over 100 megapixel eller 256 MB)";
inline constexpr QStringView dkPhotoConfidence = u"%1 %";
inline constexpr QStringView dkPhotoAccessible = u"Foto med den fundne modstand";
inline constexpr QStringView dkPhotoNoBands =
    u"%1: der blev fundet en modstand, men dens ringe kunne ikke l\u00e6ses";
inline constexpr QStringView dkPhotoNoBandsSentence =
    u"Der blev fundet en modstand, men dens ringe kunne ikke l\u00e6ses. Et t\u00e6ttere og "
    u"skarpere foto kan hj\u00e6lpe.";
inline constexpr QStringView dkCliJsonAlone =
    u"--json h\u00f8rer sammen med --bands, --value eller --smd";
inline constexpr QStringView dkSmdMarking = u"SMD-m\u00e6rkning";
inline constexpr QStringView dkSmdNone = u"ingen";
inline constexpr QStringView dkSmdAlsoEia96 = u"l\u00e6st som EIA-96: ";
inline constexpr QStringView dkSmdZeroOhm = u"nul-ohm-forbindelse";
inline constexpr QStringView dkSmdThreeDigit = u"3 cifre: en del p\u00e5 2\u201310 %";
inline constexpr QStringView dkSmdFourDigit = u"4 cifre: en del p\u00e5 1 %";
inline constexpr QStringView dkSmdRMark = u"R som decimaltegn";
inline constexpr QStringView dkSmdMilliMark = u"m som decimaltegn, i milliohm";
inline constexpr QStringView dkSmdEia96 = u"EIA-96: en del p\u00e5 1 % fra E96-r\u00e6kken";
inline constexpr QStringView dkSmdErrEmpty = u"Ingen m\u00e6rkning angivet";
inline constexpr QStringView dkSmdErrDigitCount =
    u"%1 cifre: ingen m\u00e6rkning (3 cifre: en del p\u00e5 2\u201310 %; 4 cifre: en del p\u00e5 "
    u"1 %)";
inline constexpr QStringView dkSmdErrEia96Index = u"EIA-96-indeks %1 findes ikke (01 til 96)";
inline constexpr QStringView dkSmdErrEia96Letter =
    u"%1 er ikke et EIA-96-multiplikatorbogstav (Z Y R X S A B H C D E F)";
inline constexpr QStringView dkSmdErrTwoMarks = u"Mere end \u00e9t R eller m";
inline constexpr QStringView dkSmdErrMarkDigits = u"R eller m h\u00f8rer sammen med 1 til 3 cifre";
inline constexpr QStringView dkSmdErrNotAMarking = u"Ikke en SMD-m\u00e6rkning: %1";

// The colour-name slot of colour `colour` (0 Black ... 11 Silver): clColor1 ... clColor12.
const QString &colourSlot(int colour);
// The name of colour `colour` in `language` (Uk, else Danish), without touching the slots.
QStringView colourName(int colour, quint8 language);

void Change2uk();
void Change2dk();
// English when SelectedLanguage is Uk; Danish for every other code, 0 included.
void ChangeLanguage();

} // namespace Language

#endif
