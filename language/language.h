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
    clPhotoNoBands, clPhotoNoBandsSentence, clPhotoNoReader;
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
    clCliGoesWithCombine, clMarking, clApplyThreeDigits, clPhotoSure, clPhotoNotSure,
    clPhotoSmallPart, clCopyResult, clCopied, clAsFiveBands, clLabelsNoPdf, clLabelsSheet,
    clLabelsPart, clLabelsTolerance, clLabelsWritten, clLabelsWriteFailed, clLabelsWithoutBands,
    clLabelsNoPart, clLabelsMenu, clLabelsTitle, clLabelsValues, clLabelsSeries, clLabelsFill,
    clLabelsPartKind, clLabelsFourBands, clLabelsFiveBands, clLabelsToleranceCaption,
    clLabelsSheetCaption, clLabelsList, clLabelsSavePdf, clLabelsPrint, clLabelsPdfFilter,
    clLabelsCount, clLabelsCountOne, clMakeFromParts, clMyParts, clPartsFrom, clPartsAtMost,
    clCombineNone;

// The text of `slot` (one of the cl* slots) in `language` (Uk, else Danish), whichever language is
// selected: a view of the catalogue's own row.
QStringView textFor(const QString &slot, quint8 language);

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
