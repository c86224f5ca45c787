/*
 * Holds the program's user-visible texts in English and Danish and switches between them at run
 * time. Each text is a global QString, here called a slot, and one table ties a slot's address to
 * its two wordings. The switching functions copy one column of that table into the slots, so code
 * that reads a slot gets the current language without asking which it is. The lookup functions go
 * to the table instead and give a wording in a stated language while the slots stay as they are.
 * Slots are empty until a switching function has run, so one must run before the first text is
 * shown.
 */
#include "language/language.h"

#include <array>

namespace Language {

// Setting this changes no text by itself: the slots follow at the next ChangeLanguage. Change2uk
// and Change2dk do not update it, so calling them directly can leave it naming the other language.
quint8 SelectedLanguage = 0;

// Plain globals with no lock around them: a thread must not read a slot while another switches the
// language.
QString clB1, clB2, clB3, clB4, clB5, clB6;
// Numbered from 1, while colourSlot and colourName count from 0: colour 0 is clColor1 (Black) and
// colour 11 is clColor12 (Silver).
QString clColor1, clColor2, clColor3, clColor4, clColor5, clColor6, clColor7, clColor8, clColor9,
    clColor10, clColor11, clColor12;
QString clNumberBands, clLanguage, clDanish, clEnglish;
// clNoSeries is complete in itself. The other three are lead-ins that end in a colon and a space,
// with the reading or series following directly.
QString clNoSeries, clReversed, clTwoDigits, clThreeDigits;
QString clFindBandsMenu, clFindBands, clApply, clValue, clBands, clNearest;
// clErrUnexpected is a lead-in for the offending text; the others in this group are whole
// messages.
QString clErrEmpty, clErrNegative, clErrTwoMarks, clErrNoNumber, clErrMilli, clErrUnexpected,
    clErrManyDigits;
// clTooLarge ends in a space because the limit is appended to it, whereas clTooManyDigits takes
// its number through %1.
QString clTooSmall, clTooFine, clTooLarge, clTooManyDigits;
QString clResistor;
QString clDrawing, clCopyPicture, clClose, clFourBandPart, clApplyFourBandPart;
// The four role texts are phrases with their article, worded to fill %3 of clCliNotRole: "2",
// "Gold" and clCliDigitRole give "band 2: Gold is not a digit colour". clCliAsFourBandPart starts
// with a semicolon because it continues another message.
QString clErrPlusSign, clErrOtherDigits, clErrNotANumber, clCliBandsLabel, clCliZeroOhm,
    clCliUnknownColour, clCliNotRole, clCliDigitRole, clCliMultiplierRole, clCliToleranceRole,
    clCliCoefficientRole, clCliBandCount, clCliNoColours, clCliNoColourAt, clCliNeedsValue,
    clCliUnknownArgument, clCliOneOf, clCliTwice, clCliJsonAlone, clCliAsFourBandPart;
// clPhotoConfidence carries the percent sign so that each language keeps its own spacing: 87
// becomes "87%" in English and "87 %" in Danish. The messages that start with "%1: " are one-line
// errors led by the file; clPhotoNoResistor and clPhotoNoBandsSentence say the same things as full
// sentences.
QString clPhotoMenu, clPhotoTitle, clPhotoApply, clPhotoCancel, clPhotoNoResistor, clPhotoReading,
    clPhotoChoose, clPhotoFilter, clPhotoNoImage, clPhotoNotImage, clPhotoUnreadable,
    clPhotoDamaged, clPhotoTooLarge, clPhotoConfidence, clPhotoAccessible, clPhotoNoBands,
    clPhotoNoBandsSentence, clPhotoNoReader;
QString clSmdMarking, clSmdNone, clSmdAlsoEia96, clSmdZeroOhm, clSmdThreeDigit, clSmdFourDigit,
    clSmdRMark, clSmdMilliMark, clSmdEia96;
// clSmdErrDigitCount also lists the digit counts that are markings, so a change in what is
// accepted must reach its wording in both languages.
QString clSmdErrEmpty, clSmdErrDigitCount, clSmdErrEia96Index, clSmdErrEia96Letter,
    clSmdErrTwoMarks, clSmdErrMarkDigits, clSmdErrNotAMarking;

// Messages on typed lists and ranges. Where the last marker follows a colon it takes a whole
// reason, so another error text can be nested: "3", "abc" and "Not a value: abc" in clListBadValue
// give "value 3, abc: Not a value: abc".
QString clListEmpty, clListBadValue, clListZero, clListTooMany, clRangeNoDash, clRangeBadLow,
    clRangeBadHigh, clRangeReversed, clRangeZero, clUnknownSeries, clFileUnreadable;
// clLabelsCountOne is chosen by the number of pages, not of labels: its wording fixes "1 page" and
// still takes the label count as %1, where clLabelsCount takes labels and then pages.
QString clCombineHeadSeries, clCombineHeadList, clCombineExact, clCombinePartCount,
    clCombineTooMany, clCombineZero, clCombineOutOfReach, clCombineTooFar, clCombineNoParts,
    clCliGoesWithCombine, clMarking, clApplyThreeDigits, clPhotoSure, clPhotoNotSure,
    clPhotoSmallPart, clCopyResult, clCopied, clAsFiveBands, clLabelsNoPdf, clLabelsSheet,
    clLabelsPart, clLabelsTolerance, clLabelsWritten, clLabelsWriteFailed, clLabelsWithoutBands,
    clLabelsNoPart, clLabelsMenu, clLabelsTitle, clLabelsValues, clLabelsSeries, clLabelsFill,
    clLabelsPartKind, clLabelsFourBands, clLabelsFiveBands, clLabelsToleranceCaption,
    clLabelsSheetCaption, clLabelsList, clLabelsSavePdf, clLabelsPrint, clLabelsPdfFilter,
    clLabelsCount, clLabelsCountOne, clMakeFromParts, clMyParts, clPartsFrom, clPartsAtMost,
    clCombineNone;

namespace {

// One row of the table: where a text goes and what it says in each language.
struct Entry
{
    // Points at the global itself. The address serves both as the place to write and as the key
    // textFor searches by.
    QString *slot;
    // Views of string literals, which live as long as the program, so a row owns nothing and a
    // view handed out stays valid after a language change.
    QStringView uk;
    QStringView dk;
};

const Entry catalogue[] = {
    {&clB1, u"First Band", u"F\u00f8rste ring"},
    {&clB2, u"Second Band", u"Anden ring"},
    {&clB3, u"Third Band", u"Tredie ring"},
    {&clB4, u"Multiplier", u"Multiplikator"},
    {&clB5, u"Tolerance", u"Tolerance"},
    {&clB6, u"Temperature Coefficient", u"Temperaturkoefficient"},
    {&clColor1, u"Black", u"Sort"},
    {&clColor2, u"Brown", u"Brun"},
    {&clColor3, u"Red", u"R\u00f8d"},
    {&clColor4, u"Orange", u"Orange"},
    {&clColor5, u"Yellow", u"Gul"},
    {&clColor6, u"Green", u"Gr\u00f8n"},
    {&clColor7, u"Blue", u"Bl\u00e5"},
    {&clColor8, u"Violet", u"Violet"},
    {&clColor9, u"Grey", u"Gr\u00e5"},
    {&clColor10, u"White", u"Hvid"},
    {&clColor11, u"Gold", u"Guld"},
    {&clColor12, u"Silver", u"S\u00f8lv"},
    {&clNumberBands, u" Number of Bands ", u" Antal ringe "},
    {&clLanguage, u" Language ", u" Sprog "},
    {&clDanish, u"Danish", u"Dansk"},
    {&clEnglish, u"English", u"Engelsk"},
    {&clNoSeries, u"No E series", u"Ingen E-r\u00e6kke"},
    {&clReversed, u"Reversed: ", u"Omvendt: "},
    {&clTwoDigits, u"As 2 digits + tolerance: ", u"Som 2 cifre + tolerance: "},
    {&clThreeDigits, u"as 3 digits: ", u"som 3 cifre: "},
    {&clFindBandsMenu, u"Find bands for a value\u2026", u"Find ringe til en v\u00e6rdi\u2026"},
    {&clFindBands, u"Find bands", u"Find ringe"},
    {&clApply, u"Apply", u"Anvend"},
    {&clValue, u"Value", u"V\u00e6rdi"},
    {&clBands, u"Bands", u"Ringe"},
    {&clNearest, u"Nearest", u"N\u00e6rmeste"},
    {&clErrEmpty, u"No value given", u"Ingen v\u00e6rdi angivet"},
    {&clErrNegative, u"A resistance cannot be negative", u"En modstand kan ikke v\u00e6re negativ"},
    {&clErrTwoMarks, u"More than one decimal mark", u"Mere end \u00e9t decimaltegn"},
    {&clErrNoNumber, u"No number before the unit", u"Intet tal f\u00f8r enheden"},
    {&clErrMilli, u"\"m\" is not a scale; mega is \"M\"", u"\"m\" er ikke en skala; mega er \"M\""},
    {&clErrUnexpected, u"Unexpected text: ", u"Uventet tekst: "},
    {&clErrManyDigits, u"More than 12 significant digits", u"Mere end 12 betydende cifre"},
    {&clTooSmall, u"Smaller than 0,01 Ohm", u"Mindre end 0,01 Ohm"},
    {&clTooFine, u"Finer than 0,01 Ohm", u"Finere end 0,01 Ohm"},
    {&clTooLarge, u"Larger than ", u"St\u00f8rre end "},
    {&clTooManyDigits, u"More than %1 significant digits", u"Mere end %1 betydende cifre"},
    {&clResistor, u"Resistor", u"Modstand"},
    {&clDrawing, u"Resistor as picked", u"Modstand som valgt"},
    {&clCopyPicture, u"Copy picture", u"Kopi\u00e9r billede"},
    {&clClose, u"Close", u"Luk"},
    {&clFourBandPart, u"On a 4-band part: ", u"P\u00e5 en del med 4 ringe: "},
    {&clApplyFourBandPart, u"Apply as 2 digits + tolerance", u"Anvend som 2 cifre + tolerance"},
    {&clErrPlusSign, u"No + before a value: a resistance has no sign",
     u"Intet + foran en v\u00e6rdi: en modstand har intet fortegn"},
    {&clErrOtherDigits, u"Only the digits 0 to 9 are read", u"Kun cifrene 0 til 9 l\u00e6ses"},
    {&clErrNotANumber, u"Not a value: %1", u"Ikke en v\u00e6rdi: %1"},
    {&clCliBandsLabel, u"%1 bands: ", u"%1 ringe: "},
    {&clCliZeroOhm, u"Black (zero-ohm link)", u"Sort (nul-ohm-forbindelse)"},
    {&clCliUnknownColour, u"band %1: unknown colour %2", u"ring %1: ukendt farve %2"},
    {&clCliNotRole, u"band %1: %2 is not %3", u"ring %1: %2 er ikke %3"},
    {&clCliDigitRole, u"a digit colour", u"en cifferfarve"},
    {&clCliMultiplierRole, u"a multiplier colour", u"en multiplikatorfarve"},
    {&clCliToleranceRole, u"a tolerance colour", u"en tolerancefarve"},
    {&clCliCoefficientRole, u"a temperature-coefficient colour", u"en temperaturkoefficientfarve"},
    {&clCliBandCount, u"%1 bands given; 3 to 6 are read", u"%1 ringe angivet; 3 til 6 l\u00e6ses"},
    {&clCliNoColours, u"no colours given", u"ingen farver angivet"},
    {&clCliNoColourAt, u"band %1: no colour given", u"ring %1: ingen farve angivet"},
    {&clCliNeedsValue, u"%1 needs a value", u"%1 skal have en v\u00e6rdi"},
    {&clCliUnknownArgument, u"unknown argument %1; see --help", u"ukendt argument %1; se --help"},
    {&clCliOneOf, u"give one of --bands, --value and --smd; see --help",
     u"angiv \u00e9n af --bands, --value og --smd; se --help"},
    {&clCliTwice, u"%1 given twice", u"%1 angivet to gange"},
    {&clCliJsonAlone, u"--json goes with --bands, --value or --smd",
     u"--json h\u00f8rer sammen med --bands, --value eller --smd"},
    {&clPhotoMenu, u"Read bands from a photo\u2026", u"L\u00e6s ringe fra et foto\u2026"},
    {&clPhotoTitle, u"Read bands from a photo", u"L\u00e6s ringe fra et foto"},
    {&clPhotoApply, u"Apply", u"Anvend"},
    {&clPhotoCancel, u"Cancel", u"Annuller"},
    {&clPhotoNoResistor, u"No resistor was found in this photo.",
     u"Der blev ikke fundet nogen modstand p\u00e5 dette foto."},
    {&clPhotoReading, u"Reading the photo\u2026", u"L\u00e6ser fotoet\u2026"},
    {&clPhotoNoReader, u"The photo reader cannot be loaded: %1",
     u"Fotol\u00e6seren kan ikke indl\u00e6ses: %1"},
    {&clPhotoChoose, u"Open a photo of a resistor", u"\u00c5bn et foto af en modstand"},
    {&clPhotoFilter, u"Images (*.jpg *.jpeg *.png *.bmp *.gif)",
     u"Billeder (*.jpg *.jpeg *.png *.bmp *.gif)"},
    {&clPhotoNoImage, u"%1: no resistor found", u"%1: ingen modstand fundet"},
    {&clPhotoNotImage, u"%1: not an image", u"%1: ikke et billede"},
    {&clPhotoUnreadable, u"%1: cannot be read", u"%1: kan ikke l\u00e6ses"},
    {&clPhotoDamaged, u"%1: the image is damaged or cut short",
     u"%1: billedet er beskadiget eller afkortet"},
    {&clPhotoTooLarge, u"%1: the image is too large (more than 100 megapixels or 256 MB)",
     u"%1: billedet er for stort (over 100 megapixel eller 256 MB)"},
    {&clPhotoConfidence, u"%1%", u"%1 %"},
    {&clPhotoAccessible, u"Photo with the resistor found", u"Foto med den fundne modstand"},
    {&clPhotoNoBands, u"%1: a resistor was found, but its bands could not be read",
     u"%1: der blev fundet en modstand, men dens ringe kunne ikke l\u00e6ses"},
    {&clPhotoNoBandsSentence,
     u"A resistor was found, but its bands could not be read. A closer, sharper photo may help.",
     u"Der blev fundet en modstand, men dens ringe kunne ikke l\u00e6ses. Et t\u00e6ttere og "
     u"skarpere foto kan hj\u00e6lpe."},
    {&clSmdMarking, u"SMD marking", u"SMD-m\u00e6rkning"},
    {&clSmdNone, u"none", u"ingen"},
    {&clSmdAlsoEia96, u"read as EIA-96: ", u"l\u00e6st som EIA-96: "},
    {&clSmdZeroOhm, u"zero-ohm link", u"nul-ohm-forbindelse"},
    {&clSmdThreeDigit, u"3 digits: a 2\u201310 % part", u"3 cifre: en del p\u00e5 2\u201310 %"},
    {&clSmdFourDigit, u"4 digits: a 1 % part", u"4 cifre: en del p\u00e5 1 %"},
    {&clSmdRMark, u"R as the decimal mark", u"R som decimaltegn"},
    {&clSmdMilliMark, u"m as the decimal mark, in milliohms", u"m som decimaltegn, i milliohm"},
    {&clSmdEia96, u"EIA-96: a 1 % part of the E96 series",
     u"EIA-96: en del p\u00e5 1 % fra E96-r\u00e6kken"},
    {&clSmdErrEmpty, u"No marking given", u"Ingen m\u00e6rkning angivet"},
    {&clSmdErrDigitCount,
     u"%1 digits: no marking (3 digits: a 2\u201310 % part; 4 digits: a 1 % part)",
     u"%1 cifre: ingen m\u00e6rkning (3 cifre: en del p\u00e5 2\u201310 %; 4 cifre: en del p\u00e5 "
     u"1 %)"},
    {&clSmdErrEia96Index, u"EIA-96 index %1 does not exist (01 to 96)",
     u"EIA-96-indeks %1 findes ikke (01 til 96)"},
    {&clSmdErrEia96Letter, u"%1 is no EIA-96 multiplier letter (Z Y R X S A B H C D E F)",
     u"%1 er ikke et EIA-96-multiplikatorbogstav (Z Y R X S A B H C D E F)"},
    {&clSmdErrTwoMarks, u"More than one R or m", u"Mere end \u00e9t R eller m"},
    {&clSmdErrMarkDigits, u"R or m goes with 1 to 3 digits",
     u"R eller m h\u00f8rer sammen med 1 til 3 cifre"},
    {&clSmdErrNotAMarking, u"Not an SMD marking: %1", u"Ikke en SMD-m\u00e6rkning: %1"},
    // One row per text, English then Danish.
    {&clListEmpty, u"no values given", u"ingen v\u00e6rdier angivet"},
    {&clListBadValue, u"value %1, %2: %3", u"v\u00e6rdi %1, %2: %3"},
    {&clListZero, u"value %1, %2: 0 Ohm is no part", u"v\u00e6rdi %1, %2: 0 Ohm er ingen del"},
    {&clListTooMany, u"more than %1 values", u"mere end %1 v\u00e6rdier"},
    {&clRangeNoDash, u"%1: give a range as LOW-HIGH, such as 10-1M",
     u"%1: angiv et omr\u00e5de som LAV-H\u00d8J, f.eks. 10-1M"},
    {&clRangeBadLow, u"%1: the lower end: %2", u"%1: den nedre gr\u00e6nse: %2"},
    {&clRangeBadHigh, u"%1: the upper end: %2", u"%1: den \u00f8vre gr\u00e6nse: %2"},
    {&clRangeReversed, u"%1: the lower end is above the upper",
     u"%1: den nedre gr\u00e6nse ligger over den \u00f8vre"},
    {&clRangeZero, u"%1: the lower end is 0 Ohm", u"%1: den nedre gr\u00e6nse er 0 Ohm"},
    {&clUnknownSeries, u"unknown series %1: E6, E12, E24, E48, E96 or E192",
     u"ukendt r\u00e6kke %1: E6, E12, E24, E48, E96 eller E192"},
    {&clFileUnreadable, u"%1: cannot be read", u"%1: kan ikke l\u00e6ses"},
    {&clCombineHeadSeries, u"%1 from %2, %3 \u2013 %4, up to %5 parts",
     u"%1 af %2, %3 \u2013 %4, op til %5 dele"},
    {&clCombineHeadList, u"%1 from %2 values, up to %3 parts",
     u"%1 af %2 v\u00e6rdier, op til %3 dele"},
    {&clCombineExact, u"exact", u"pr\u00e6cis"},
    {&clCombinePartCount, u"--parts %1: 1, 2 or 3", u"--parts %1: 1, 2 eller 3"},
    {&clCombineTooMany, u"more than %1 different values for three parts",
     u"mere end %1 forskellige v\u00e6rdier til tre dele"},
    {&clCombineZero, u"0 Ohm is a zero-ohm link: no parts to combine",
     u"0 Ohm er en nul-ohm-forbindelse: ingen dele at kombinere"},
    {&clCombineOutOfReach, u"%1 is outside what %2 parts make: %3 to %4",
     u"%1 ligger uden for hvad %2 dele giver: %3 til %4"},
    {&clCombineTooFar, u"the values lie more than 10^12 apart",
     u"v\u00e6rdierne ligger mere end 10^12 fra hinanden"},
    {&clCombineNoParts, u"no parts to combine", u"ingen dele at kombinere"},
    {&clCliGoesWithCombine, u"%1 goes with --combine", u"%1 h\u00f8rer sammen med --combine"},
    {&clCliAsFourBandPart, u"; as 2 digits + tolerance: %1; give it as 5 bands: %2",
     u"; som 2 cifre + tolerance: %1; angiv den som 5 ringe: %2"},
    {&clPhotoSure, u"%1 sure", u"%1 sikker"},
    {&clPhotoNotSure, u"Not sure: compare the bands with the photo before applying.",
     u"Ikke sikker: sammenlign ringene med fotoet, f\u00f8r du anvender."},
    {&clPhotoSmallPart,
     u"The resistor is only %1 pixels long in this photo: a photo from closer, saved at the "
     u"camera's best quality, reads its bands more surely.",
     u"Modstanden er kun %1 pixel lang p\u00e5 dette foto: et foto taget t\u00e6ttere p\u00e5 og "
     u"gemt i kameraets bedste kvalitet l\u00e6ser ringene mere sikkert."},
    {&clMarking, u"Marking", u"M\u00e6rkning"},
    {&clApplyThreeDigits, u"Apply as 3 digits + multiplier", u"Anvend som 3 cifre + multiplikator"},
    {&clCopyResult, u"Copy result", u"Kopi\u00e9r resultat"},
    {&clCopied, u"Copied", u"Kopieret"},
    {&clAsFiveBands, u"as 5 bands: Black first", u"som 5 ringe: Sort f\u00f8rst"},
    {&clLabelsNoPdf, u"--labels needs --pdf FILE", u"--labels skal have --pdf FIL"},
    {&clLabelsSheet, u"unknown sheet %1: a4-3x7, a4-3x8, letter-3x10 or list",
     u"ukendt ark %1: a4-3x7, a4-3x8, letter-3x10 eller list"},
    {&clLabelsPart, u"--part %1: 4 or 5", u"--part %1: 4 eller 5"},
    {&clLabelsTolerance, u"unknown tolerance %1: 1%, 2%, 0.5%, 0.25%, 0.1%, 0.05%, 5% or 10%",
     u"ukendt tolerance %1: 1%, 2%, 0.5%, 0.25%, 0.1%, 0.05%, 5% eller 10%"},
    {&clLabelsWritten, u"%1: %2", u"%1: %2"},
    {&clLabelsWriteFailed, u"%1: cannot be written: %2", u"%1: kan ikke skrives: %2"},
    {&clLabelsWithoutBands, u"Without bands, the label says why: %1",
     u"Uden ringe, etiketten siger hvorfor: %1"},
    {&clLabelsNoPart, u"No %1-band part: %2", u"Ingen del med %1 ringe: %2"},
    {&clLabelsMenu, u"Print labels\u2026", u"Udskriv etiketter\u2026"},
    {&clLabelsTitle, u"Print labels", u"Udskriv etiketter"},
    {&clLabelsValues, u"Values", u"V\u00e6rdier"},
    {&clLabelsSeries, u"Series", u"R\u00e6kke"},
    {&clLabelsFill, u"Fill in", u"Udfyld"},
    {&clLabelsPartKind, u"Part", u"Del"},
    {&clLabelsFourBands, u"4 bands: 2 digits, multiplier, tolerance",
     u"4 ringe: 2 cifre, multiplikator, tolerance"},
    {&clLabelsFiveBands, u"5 bands: 3 digits, multiplier, tolerance",
     u"5 ringe: 3 cifre, multiplikator, tolerance"},
    {&clLabelsToleranceCaption, u"Tolerance", u"Tolerance"},
    {&clLabelsSheetCaption, u"Sheet", u"Ark"},
    {&clLabelsList, u"Plain list, one label a row", u"Enkel liste, \u00e9n etiket pr. r\u00e6kke"},
    {&clLabelsSavePdf, u"Save as PDF\u2026", u"Gem som PDF\u2026"},
    {&clLabelsPrint, u"Print\u2026", u"Udskriv\u2026"},
    {&clLabelsPdfFilter, u"PDF files (*.pdf)", u"PDF-filer (*.pdf)"},
    {&clLabelsCount, u"%1 labels on %2 pages", u"%1 etiketter p\u00e5 %2 sider"},
    {&clLabelsCountOne, u"%1 labels on 1 page", u"%1 etiketter p\u00e5 1 side"},
    {&clMakeFromParts, u"Make it from parts", u"Lav den af flere dele"},
    {&clMyParts, u"My parts", u"Mine dele"},
    {&clPartsFrom, u"Parts from", u"Dele fra"},
    {&clPartsAtMost, u"Parts at most", u"H\u00f8jst antal dele"},
    {&clCombineNone, u"No combination reaches this value",
     u"Ingen kombination n\u00e5r denne v\u00e6rdi"},
};

// The position is the colour's number, so reordering gives colours each other's names. A new
// colour needs its slot here and a row in the table. The pointers are to const: lookups through
// them cannot change a text.
const QString *const colourSlots[] = {&clColor1, &clColor2,  &clColor3,  &clColor4,
                                      &clColor5, &clColor6,  &clColor7,  &clColor8,
                                      &clColor9, &clColor10, &clColor11, &clColor12};
} // namespace

// Gives the live slot, not a copy: a caller that keeps the reference sees the new name after a
// language change, while a copied QString keeps the old one.
const QString &colourSlot(int colour)
{
    // Static so that the reference returned for a bad number stays valid. It has no row in the
    // table, so no language change fills it.
    static const QString none;
    // Valid numbers are 0 to 11; -1 and 12 both get the empty text. The size is cast to int so
    // that the comparison is between signed numbers.
    if (colour < 0 || colour >= int(std::size(colourSlots)))
        return none;
    return *colourSlots[colour];
}

QStringView colourName(int colour, quint8 language)
{
    if (colour < 0 || colour >= int(std::size(colourSlots)))
        return {};
    // The slot is passed on by reference, which keeps the address textFor needs; going through a
    // local QString copy would find nothing.
    return textFor(*colourSlots[colour], language);
}

// The slot serves only as a key and its present contents are not read. It must be the global
// itself, not a copy of its text.
QStringView textFor(const QString &slot, quint8 language)
{
    // Addresses are compared because contents are not unique: clApply and clPhotoApply both read
    // "Apply", and before the first switch the slots are all empty. A language other than Uk gives
    // Danish, the same rule as in ChangeLanguage.
    for (const Entry &entry : catalogue)
        if (entry.slot == &slot)
            return language == Uk ? entry.uk : entry.dk;
    // Reached for a string that is no slot of the table, such as a copy or the empty text
    // colourSlot returns for a bad number.
    return {};
}

// Texts already built from the slots, such as the result of an arg call or a caption copied into a
// window, keep their old language and must be made again by their owner.
void Change2uk()
{
    // toString copies the characters, so each slot owns its text and the table is untouched.
    // Running this twice gives the same result.
    for (const Entry &entry : catalogue)
        *entry.slot = entry.uk.toString();
}

// The same pass over the Danish column. It overwrites the same slots as Change2uk, so no text is
// left in the other language.
void Change2dk()
{
    for (const Entry &entry : catalogue)
        *entry.slot = entry.dk.toString();
}

// Brings the slots into line with SelectedLanguage, so set that first. A value that is neither
// language's code still yields a full set of texts, the Danish ones.
void ChangeLanguage()
{
    if (SelectedLanguage == Uk)
        Change2uk();
    else
        Change2dk();
}

} // namespace Language
