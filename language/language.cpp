#include "language/language.h"

#include <array>

namespace Language {

quint8 SelectedLanguage = 0;

QString clB1, clB2, clB3, clB4, clB5, clB6;
QString clColor1, clColor2, clColor3, clColor4, clColor5, clColor6, clColor7, clColor8, clColor9,
    clColor10, clColor11, clColor12;
QString clNumberBands, clLanguage, clDanish, clEnglish;
QString clNoSeries, clReversed, clTwoDigits, clThreeDigits;
QString clFindBandsMenu, clFindBands, clApply, clValue, clBands, clNearest;
QString clErrEmpty, clErrNegative, clErrTwoMarks, clErrNoNumber, clErrMilli, clErrUnexpected,
    clErrManyDigits;
QString clTooSmall, clTooFine, clTooLarge, clTooManyDigits;
QString clResistor;
QString clDrawing, clCopyPicture, clClose, clFourBandPart, clApplyFourBandPart;
QString clErrPlusSign, clErrOtherDigits, clErrNotANumber, clCliBandsLabel, clCliZeroOhm,
    clCliUnknownColour, clCliNotRole, clCliDigitRole, clCliMultiplierRole, clCliToleranceRole,
    clCliCoefficientRole, clCliBandCount, clCliNoColours, clCliNoColourAt, clCliNeedsValue,
    clCliUnknownArgument, clCliOneOf, clCliTwice, clCliJsonAlone, clCliAsFourBandPart;
QString clPhotoMenu, clPhotoTitle, clPhotoApply, clPhotoCancel, clPhotoNoResistor, clPhotoReading,
    clPhotoChoose, clPhotoFilter, clPhotoNoImage, clPhotoNotImage, clPhotoUnreadable,
    clPhotoDamaged, clPhotoTooLarge, clPhotoConfidence, clPhotoAccessible, clPhotoNoBands,
    clPhotoNoBandsSentence;
QString clSmdMarking, clSmdNone, clSmdAlsoEia96, clSmdZeroOhm, clSmdThreeDigit, clSmdFourDigit,
    clSmdRMark, clSmdMilliMark, clSmdEia96;
QString clSmdErrEmpty, clSmdErrDigitCount, clSmdErrEia96Index, clSmdErrEia96Letter,
    clSmdErrTwoMarks, clSmdErrMarkDigits, clSmdErrNotAMarking;

QString clListEmpty, clListBadValue, clListZero, clListTooMany, clRangeNoDash, clRangeBadLow,
    clRangeBadHigh, clRangeReversed, clRangeZero, clUnknownSeries, clFileUnreadable;
QString clCombineHeadSeries, clCombineHeadList, clCombineExact, clCombinePartCount,
    clCombineTooMany, clCombineZero, clCombineOutOfReach, clCombineTooFar, clCombineNoParts,
    clCliGoesWithCombine, clMarking, clApplyThreeDigits, clPhotoSure, clPhotoNotSure, clCopyResult,
    clCopied, clAsFiveBands, clLabelsNoPdf, clLabelsSheet, clLabelsPart, clLabelsTolerance,
    clLabelsWritten, clLabelsWriteFailed, clLabelsWithoutBands, clLabelsNoPart, clLabelsMenu,
    clLabelsTitle, clLabelsValues, clLabelsSeries, clLabelsFill, clLabelsPartKind,
    clLabelsFourBands, clLabelsFiveBands, clLabelsToleranceCaption, clLabelsSheetCaption,
    clLabelsList, clLabelsSavePdf, clLabelsPrint, clLabelsPdfFilter, clLabelsCount,
    clLabelsCountOne, clMakeFromParts, clMyParts, clPartsFrom, clPartsAtMost, clCombineNone;

namespace {

struct Entry
{
    QString *slot;
    QStringView uk;
    QStringView dk;
};

const Entry catalogue[] = {
    {&clB1, ukB1, dkB1},
    {&clB2, ukB2, dkB2},
    {&clB3, ukB3, dkB3},
    {&clB4, ukB4, dkB4},
    {&clB5, ukB5, dkB5},
    {&clB6, ukB6, dkB6},
    {&clColor1, ukColor1, dkColor1},
    {&clColor2, ukColor2, dkColor2},
    {&clColor3, ukColor3, dkColor3},
    {&clColor4, ukColor4, dkColor4},
    {&clColor5, ukColor5, dkColor5},
    {&clColor6, ukColor6, dkColor6},
    {&clColor7, ukColor7, dkColor7},
    {&clColor8, ukColor8, dkColor8},
    {&clColor9, ukColor9, dkColor9},
    {&clColor10, ukColor10, dkColor10},
    {&clColor11, ukColor11, dkColor11},
    {&clColor12, ukColor12, dkColor12},
    {&clNumberBands, ukNumberBands, dkNumberBands},
    {&clLanguage, ukLanguage, dkLanguage},
    {&clDanish, ukDanish, dkDanish},
    {&clEnglish, ukEnglish, dkEnglish},
    {&clNoSeries, ukNoSeries, dkNoSeries},
    {&clReversed, ukReversed, dkReversed},
    {&clTwoDigits, ukTwoDigits, dkTwoDigits},
    {&clThreeDigits, ukThreeDigits, dkThreeDigits},
    {&clFindBandsMenu, ukFindBandsMenu, dkFindBandsMenu},
    {&clFindBands, ukFindBands, dkFindBands},
    {&clApply, ukApply, dkApply},
    {&clValue, ukValue, dkValue},
    {&clBands, ukBands, dkBands},
    {&clNearest, ukNearest, dkNearest},
    {&clErrEmpty, ukErrEmpty, dkErrEmpty},
    {&clErrNegative, ukErrNegative, dkErrNegative},
    {&clErrTwoMarks, ukErrTwoMarks, dkErrTwoMarks},
    {&clErrNoNumber, ukErrNoNumber, dkErrNoNumber},
    {&clErrMilli, ukErrMilli, dkErrMilli},
    {&clErrUnexpected, ukErrUnexpected, dkErrUnexpected},
    {&clErrManyDigits, ukErrManyDigits, dkErrManyDigits},
    {&clTooSmall, ukTooSmall, dkTooSmall},
    {&clTooFine, ukTooFine, dkTooFine},
    {&clTooLarge, ukTooLarge, dkTooLarge},
    {&clTooManyDigits, ukTooManyDigits, dkTooManyDigits},
    {&clResistor, ukResistor, dkResistor},
    {&clDrawing, ukDrawing, dkDrawing},
    {&clCopyPicture, ukCopyPicture, dkCopyPicture},
    {&clClose, ukClose, dkClose},
    {&clFourBandPart, ukFourBandPart, dkFourBandPart},
    {&clApplyFourBandPart, ukApplyFourBandPart, dkApplyFourBandPart},
    {&clErrPlusSign, ukErrPlusSign, dkErrPlusSign},
    {&clErrOtherDigits, ukErrOtherDigits, dkErrOtherDigits},
    {&clErrNotANumber, ukErrNotANumber, dkErrNotANumber},
    {&clCliBandsLabel, ukCliBandsLabel, dkCliBandsLabel},
    {&clCliZeroOhm, ukCliZeroOhm, dkCliZeroOhm},
    {&clCliUnknownColour, ukCliUnknownColour, dkCliUnknownColour},
    {&clCliNotRole, ukCliNotRole, dkCliNotRole},
    {&clCliDigitRole, ukCliDigitRole, dkCliDigitRole},
    {&clCliMultiplierRole, ukCliMultiplierRole, dkCliMultiplierRole},
    {&clCliToleranceRole, ukCliToleranceRole, dkCliToleranceRole},
    {&clCliCoefficientRole, ukCliCoefficientRole, dkCliCoefficientRole},
    {&clCliBandCount, ukCliBandCount, dkCliBandCount},
    {&clCliNoColours, ukCliNoColours, dkCliNoColours},
    {&clCliNoColourAt, ukCliNoColourAt, dkCliNoColourAt},
    {&clCliNeedsValue, ukCliNeedsValue, dkCliNeedsValue},
    {&clCliUnknownArgument, ukCliUnknownArgument, dkCliUnknownArgument},
    {&clCliOneOf, ukCliOneOf, dkCliOneOf},
    {&clCliTwice, ukCliTwice, dkCliTwice},
    {&clCliJsonAlone, ukCliJsonAlone, dkCliJsonAlone},
    {&clPhotoMenu, ukPhotoMenu, dkPhotoMenu},
    {&clPhotoTitle, ukPhotoTitle, dkPhotoTitle},
    {&clPhotoApply, ukPhotoApply, dkPhotoApply},
    {&clPhotoCancel, ukPhotoCancel, dkPhotoCancel},
    {&clPhotoNoResistor, ukPhotoNoResistor, dkPhotoNoResistor},
    {&clPhotoReading, ukPhotoReading, dkPhotoReading},
    {&clPhotoChoose, ukPhotoChoose, dkPhotoChoose},
    {&clPhotoFilter, ukPhotoFilter, dkPhotoFilter},
    {&clPhotoNoImage, ukPhotoNoImage, dkPhotoNoImage},
    {&clPhotoNotImage, ukPhotoNotImage, dkPhotoNotImage},
    {&clPhotoUnreadable, ukPhotoUnreadable, dkPhotoUnreadable},
    {&clPhotoDamaged, ukPhotoDamaged, dkPhotoDamaged},
    {&clPhotoTooLarge, ukPhotoTooLarge, dkPhotoTooLarge},
    {&clPhotoConfidence, ukPhotoConfidence, dkPhotoConfidence},
    {&clPhotoAccessible, ukPhotoAccessible, dkPhotoAccessible},
    {&clPhotoNoBands, ukPhotoNoBands, dkPhotoNoBands},
    {&clPhotoNoBandsSentence, ukPhotoNoBandsSentence, dkPhotoNoBandsSentence},
    {&clSmdMarking, ukSmdMarking, dkSmdMarking},
    {&clSmdNone, ukSmdNone, dkSmdNone},
    {&clSmdAlsoEia96, ukSmdAlsoEia96, dkSmdAlsoEia96},
    {&clSmdZeroOhm, ukSmdZeroOhm, dkSmdZeroOhm},
    {&clSmdThreeDigit, ukSmdThreeDigit, dkSmdThreeDigit},
    {&clSmdFourDigit, ukSmdFourDigit, dkSmdFourDigit},
    {&clSmdRMark, ukSmdRMark, dkSmdRMark},
    {&clSmdMilliMark, ukSmdMilliMark, dkSmdMilliMark},
    {&clSmdEia96, ukSmdEia96, dkSmdEia96},
    {&clSmdErrEmpty, ukSmdErrEmpty, dkSmdErrEmpty},
    {&clSmdErrDigitCount, ukSmdErrDigitCount, dkSmdErrDigitCount},
    {&clSmdErrEia96Index, ukSmdErrEia96Index, dkSmdErrEia96Index},
    {&clSmdErrEia96Letter, ukSmdErrEia96Letter, dkSmdErrEia96Letter},
    {&clSmdErrTwoMarks, ukSmdErrTwoMarks, dkSmdErrTwoMarks},
    {&clSmdErrMarkDigits, ukSmdErrMarkDigits, dkSmdErrMarkDigits},
    {&clSmdErrNotAMarking, ukSmdErrNotAMarking, dkSmdErrNotAMarking},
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

const QString *const colourSlots[] = {&clColor1, &clColor2,  &clColor3,  &clColor4,
                                      &clColor5, &clColor6,  &clColor7,  &clColor8,
                                      &clColor9, &clColor10, &clColor11, &clColor12};
const QStringView ukColours[] = {ukColor1, ukColor2, ukColor3, ukColor4,  ukColor5,  ukColor6,
                                 ukColor7, ukColor8, ukColor9, ukColor10, ukColor11, ukColor12};
const QStringView dkColours[] = {dkColor1, dkColor2, dkColor3, dkColor4,  dkColor5,  dkColor6,
                                 dkColor7, dkColor8, dkColor9, dkColor10, dkColor11, dkColor12};

} // namespace

const QString &colourSlot(int colour)
{
    static const QString none;
    if (colour < 0 || colour >= int(std::size(colourSlots)))
        return none;
    return *colourSlots[colour];
}

QStringView colourName(int colour, quint8 language)
{
    if (colour < 0 || colour >= int(std::size(ukColours)))
        return {};
    return language == Uk ? ukColours[colour] : dkColours[colour];
}

void Change2uk()
{
    for (const Entry &entry : catalogue)
        *entry.slot = entry.uk.toString();
}

void Change2dk()
{
    for (const Entry &entry : catalogue)
        *entry.slot = entry.dk.toString();
}

void ChangeLanguage()
{
    if (SelectedLanguage == Uk)
        Change2uk();
    else
        Change2dk();
}

} // namespace Language
