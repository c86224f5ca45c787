#include "window/mainform.h"

#include "drawing/swatches.h"
#include "language/language.h"
#include "platform/tabstops.h"
#include "report/report.h"

using namespace Language;

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

std::array<Platform::ColorComboBox *, ColourCode::PositionCount> TForm1::lists() const
{
    return {Band1, Band2, Band3, Band4, Band5, Band6};
}

// The longest result line and the longest hint line (in either language) must fit: on systems
// whose font is wider than the design's the window opens wider, never narrower. Each part is
// bounded by its widest form with the widest digit in every digit's place, so no line that can
// occur is wider than what is measured here.

// --- Creation, band count, selections, language -------------------------------------------

void TForm1::FormCreate()
{
    Band5->hide();
    Band6->hide();
    clearResult();
    if (ProgDir.isEmpty())
        ProgDir = QCoreApplication::applicationDirPath();
    m_settingsFiles = Settings::settingsFiles(ProgDir);
    ReadIniFile();
    ChangeLanguage();
    SetTexter();
}

void TForm1::NumberBandsClick()
{
    const ColourCode::Bands shown = ColourCode::shownFor(NumberBands->itemIndex() + 3);
    Band3->setVisible(shown[ColourCode::ThirdDigit].shown);
    Band5->setVisible(shown[ColourCode::Tolerance].shown);
    Band6->setVisible(shown[ColourCode::Coefficient].shown);
    if (anyDigitAboveBlack())
        Calculate();
    else
        emit bandsShown(bands());
}

void TForm1::digitChanged()
{
    if (anyDigitAboveBlack())
        Calculate();
    if (Band1->currentIndex() == 0 && Band2->currentIndex() == 0 && Band3->currentIndex() == 0)
        clearResult();
}

// The result line emptied, and the hint with it.
void TForm1::clearResult()
{
    ResultLabel->clear();
    HintLabel->clear();
    HintLabel->setTextInteractionFlags(Qt::NoTextInteraction); // no link left to focus
    HintLabel->setFocusPolicy(Qt::NoFocus);
    ResultLabel->setAccessibleDescription(QString());
    emit bandsShown(bands());
}

void TForm1::Band1Change()
{
    digitChanged();
}

void TForm1::Band2Change()
{
    digitChanged();
}

void TForm1::Band3Change()
{
    digitChanged();
}

void TForm1::Band4Change()
{
    if (anyDigitAboveBlack())
        Calculate();
    else
        emit bandsShown(bands());
}

void TForm1::Band5Change()
{
    Band4Change();
}

void TForm1::Band6Change()
{
    Band4Change();
}

// The window is relabelled before the file is written: a failed write leaves it switched, and
// the error box says why the choice was not stored.
void TForm1::LanguageGrpClick()
{
    SelectedLanguage = LanguageGrp->itemIndex() == 0 ? Uk : Dk;
    ChangeLanguage();
    SetTexter();
    WriteIniFile();
}

// --- Calculation ---------------------------------------------------------------------------

ColourCode::Bands TForm1::bands() const
{
    // isHidden(), not isVisible(): the lists count as shown before the window itself is.
    ColourCode::Bands state;
    const auto all = lists();
    for (std::size_t i = 0; i < all.size(); ++i)
        state[i] = {all[i]->currentIndex(), !all[i]->isHidden()};
    return state;
}

bool TForm1::anyDigitAboveBlack() const
{
    return Band1->currentIndex() > 0 || Band2->currentIndex() > 0 || Band3->currentIndex() > 0;
}

quint64 TForm1::ValueAsString() const
{
    return m_reading.digits;
}

quint64 TForm1::ValueAsInt64() const
{
    return m_reading.ohms;
}

quint8 TForm1::OhmValueRange() const
{
    return ColourCode::ohmValueRange(OhmValue);
}

QString TForm1::GetTolerance() const
{
    return m_reading.tolerance.toString();
}

QString TForm1::GetTemperatureCoefficient() const
{
    return m_reading.coefficient.toString();
}

// One reading of the lists, taken once: the value from the digits (ValueAsString) and the
// multiplier (ValueAsInt64), its range, and the line built from the scaled value, "Tolerance "
// with GetTolerance() while Band5 is shown and clB6 with GetTemperatureCoefficient() while
// Band6 is shown. The hint line is read from the same state.
void TForm1::Calculate()
{
    const ColourCode::Bands state = bands();
    m_reading = ColourCode::read(state, Report::captions());
    OhmValue = ValueAsInt64();
    OhmRange = OhmValueRange();
    setCaption(ResultLabel, m_reading.line);
    emit hintChanged();
    ResultLabel->setAccessibleDescription(m_reading.hint);
    emit bandsShown(state);
}

// --- Settings file -------------------------------------------------------------------------

QString TForm1::settingsPath() const
{
    return m_settingsFiles.write;
}

void TForm1::ReadIniFile()
{
    SelectedLanguage = Settings::readLanguage(m_settingsFiles.read);
    // Raises LanguageGrpClick when this changes the selection: a stored code other than 1
    // switches to Danish and is rewritten as 2.
    LanguageGrp->setItemIndex(SelectedLanguage == Uk ? 0 : 1);
    SetTexter();
}

void TForm1::WriteIniFile()
{
    Settings::writeLanguage(settingsPath(), SelectedLanguage);
}

// --- Relabelling ---------------------------------------------------------------------------

void TForm1::setCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize(); // labels fit their text
    if (label == ResultLabel)
        label->resize(Platform::tabbedSize(label)); // as its columns draw it
}

void TForm1::SetTexter()
{
    setCaption(Label1, clB1);
    setCaption(Label2, clB2);
    setCaption(Label6, clB3);
    setCaption(Label3, clB4);
    setCaption(Label4, clB5);
    setCaption(Label5, clB6);

    // Relabelling a list may drop its selection; every index is put back, which raises no
    // change event.
    for (Platform::ColorComboBox *list : {Band1, Band2, Band3, Band4}) {
        const int Saveindex = list->currentIndex();
        TextInBand1to4(list);
        list->setCurrentIndex(Saveindex);
    }
    int Saveindex = Band5->currentIndex();
    TextInBand5();
    Band5->setCurrentIndex(Saveindex);
    Saveindex = Band6->currentIndex();
    TextInBand6();
    Band6->setCurrentIndex(Saveindex);

    NumberBands->setTitle(clNumberBands);
    LanguageGrp->setTitle(clLanguage);
    LanguageGrp->setItemText(0, clEnglish);
    LanguageGrp->setItemText(1, clDanish);
    emit relabelled();

    if (anyDigitAboveBlack())
        Calculate(); // the coefficient caption in the result line follows the language
}

// Every entry of `list` gets the catalogue's name of the colour it stands for at `position`.
void TForm1::relabel(Platform::ColorComboBox *list, ColourCode::Position position)
{
    for (int i = 0; i < list->count(); ++i) {
        if (const auto colour = ColourCode::colourOf(position, i))
            list->setItemText(i, colourSlot(*colour));
    }
}

// clColor1 to clColor10, then clColor11 (Gold) and clColor12 (Silver) on the multiplier list.
void TForm1::TextInBand1to4(Platform::ColorComboBox *list)
{
    relabel(list, ColourCode::Multiplier);
}

// clColor2, clColor3, clColor6, clColor7, clColor8, clColor9, clColor11, clColor12.
void TForm1::TextInBand5()
{
    relabel(Band5, ColourCode::Tolerance);
}

// clColor1 to clColor9.
void TForm1::TextInBand6()
{
    relabel(Band6, ColourCode::Coefficient);
}

// --- Swatches ------------------------------------------------------------------------------

void TForm1::Band1DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                           QStyle::State)
{
    ColorFirst4Bands(control, index, rect);
}

void TForm1::Band2DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                           QStyle::State)
{
    ColorFirst4Bands(control, index, rect);
}

void TForm1::Band3DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                           QStyle::State)
{
    ColorFirst4Bands(control, index, rect);
}

void TForm1::Band4DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                           QStyle::State)
{
    ColorFirst4Bands(control, index, rect);
}

void TForm1::Band5DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                           QStyle::State)
{
    Color5Band(control, index, rect);
}

void TForm1::Band6DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                           QStyle::State)
{
    Color6Band(control, index, rect);
}

// Entry `index` of `control`, which holds the entries of the list at `position`, in its colours; an
// index outside the list paints nothing.
void TForm1::paintSwatch(ColourCode::Position position, Platform::ColorComboBox *control, int index,
                         const QRect &rect)
{
    const std::optional<ColourCode::Colour> colour = ColourCode::colourOf(position, index);
    if (!colour)
        return;
    const Swatch swatch = swatchOf(*colour, position == ColourCode::Tolerance);
    ComboColor(control, index, rect, swatch.back, swatch.text);
}

void TForm1::ColorFirst4Bands(Platform::ColorComboBox *control, int index, const QRect &rect)
{
    paintSwatch(ColourCode::Multiplier, control, index,
                rect); // digits share the multiplier's colours
}

void TForm1::Color5Band(Platform::ColorComboBox *control, int index, const QRect &rect)
{
    paintSwatch(ColourCode::Tolerance, control, index, rect);
}

void TForm1::Color6Band(Platform::ColorComboBox *control, int index, const QRect &rect)
{
    paintSwatch(ColourCode::Coefficient, control, index, rect);
}

void TForm1::ComboColor(Platform::ColorComboBox *C, int I, const QRect &R, const QColor &BColor,
                        const QColor &FColor)
{
    // Fill R with BColor, then the entry's text in FColor at R's top-left corner.
    paintSwatchEntry(C->canvas(), R, BColor, FColor, font(), C->itemText(I));
}
