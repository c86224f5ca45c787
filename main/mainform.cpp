/*
 * Runs the resistor window: it turns the selections of six colour lists into a result line and
 * paints the entries of those lists. The constructor sets the look, builds the controls, connects
 * their signals and then lets FormCreate() load the stored language. A change of selection or band
 * count passes calculationGuard() before Calculate() takes a snapshot of the lists with bands()
 * and has ColourCode build the text. A change of language relabels the controls through
 * SetTexter(), which also renews the result, and is saved. Draw events from the lists end in
 * ComboColor(), which paints with the canvas of the list concerned.
 */
#include "main/mainform.h"

#include "colourcode/resistance.h"
#include "colourcode/resultline.h"
#include "language/language.h"
#include "main/swatches.h"
#include "platform/application.h"
#include "platform/colorcombobox.h"
#include "platform/radiogroup.h"
#include "platform/styles.h"
#include "resources/resources.h"
#include "settings/languagesetting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>

using namespace Language;

// Set at the start of the constructor, so it points at the window before its controls exist.
TForm1 *Form1 = nullptr;

namespace {

// "Segoe UI" at 9 points where the system has it, else the system's own sans-serif at 9 points.
// Looked up in the family list: asking for a missing family by name would make the font system
// search for substitutes.
QFont windowFont()
{
    // Starting from the application font keeps its other attributes; just the family and the size
    // are replaced.
    QFont font = QApplication::font();
    const QString segoe = QStringLiteral("Segoe UI");
    if (QFontDatabase::families().contains(segoe, Qt::CaseInsensitive))
        font.setFamily(segoe);
    font.setPointSize(9);
    return font;
}

} // namespace

TForm1::TForm1(const QString &progDir, QWidget *parent) : QWidget(parent), ProgDir(progDir)
{
    Form1 = this;
    // Font, palette and style sheet are set before the controls exist, so that each control is
    // polished once, as it is created.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(windowFont());
    // The window takes the palette's button colour as its background.
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    Platform::Styles::setWindowStyle(this, StyleName);
    Resources::init();
    // The controls exist from here on; the width fit, the tab order and the connections below
    // depend on them.
    setupUi(this);
    fitWidthToResultLine();

    // Tab order: band count, the six lists, language. Each group is one stop.
    QWidget *previous = nullptr;
    // Links each widget to the one passed before it; the first call has no predecessor and is
    // merely remembered.
    auto chain = [&previous](QWidget *next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (int i = 0; i < NumberBands->count(); ++i)
        chain(NumberBands->button(i));
    for (QWidget *list : {Band1, Band2, Band3, Band4, Band5, Band6})
        chain(list);
    for (int i = 0; i < LanguageGrp->count(); ++i)
        chain(LanguageGrp->button(i));

    // Connected before FormCreate() runs, because reading the settings may change the language
    // selection and relies on LanguageGrpClick() being called for it.
    connect(NumberBands, &Platform::RadioGroup::click, this, &TForm1::NumberBandsClick);
    connect(LanguageGrp, &Platform::RadioGroup::click, this, &TForm1::LanguageGrpClick);
    connect(Band1, &Platform::ColorComboBox::change, this, &TForm1::Band1Change);
    connect(Band2, &Platform::ColorComboBox::change, this, &TForm1::Band2Change);
    connect(Band3, &Platform::ColorComboBox::change, this, &TForm1::Band3Change);
    connect(Band4, &Platform::ColorComboBox::change, this, &TForm1::Band4Change);
    connect(Band5, &Platform::ColorComboBox::change, this, &TForm1::Band5Change);
    connect(Band6, &Platform::ColorComboBox::change, this, &TForm1::Band6Change);
    connect(Band1, &Platform::ColorComboBox::drawItem, this, &TForm1::Band1DrawItem);
    connect(Band2, &Platform::ColorComboBox::drawItem, this, &TForm1::Band2DrawItem);
    connect(Band3, &Platform::ColorComboBox::drawItem, this, &TForm1::Band3DrawItem);
    connect(Band4, &Platform::ColorComboBox::drawItem, this, &TForm1::Band4DrawItem);
    connect(Band5, &Platform::ColorComboBox::drawItem, this, &TForm1::Band5DrawItem);
    connect(Band6, &Platform::ColorComboBox::drawItem, this, &TForm1::Band6DrawItem);

    // An error during start-up is shown in a box and the window stays usable as an object; the
    // steps of FormCreate() after the failing one are skipped.
    try {
        FormCreate();
    } catch (const std::exception &error) {
        Platform::Application::handleException(error);
    }
}

// The longest result line (value, tolerance and coefficient, in either language) must fit: on
// systems whose font is wider than the design's the window opens wider, never narrower.
void TForm1::fitWidthToResultLine()
{
    // Builds the widest line from its parts and measures it, instead of trying real values. Digits
    // can differ in width in a proportional font, so the widest one stands for them all: if that
    // is 8, the shapes are 888, 8,88 and 88,8.
    const QFontMetrics metrics(font());
    QChar widestDigit = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QChar(d);
    }
    // Every value text has one of these shapes: three digits, a comma after one or two digits,
    // or exactly 1000 Mega Ohm.
    const QString ddd(3, widestDigit);
    const QString shapes[] = {ddd, ddd.left(1) + u',' + ddd.left(2),
                              ddd.left(2) + u',' + ddd.left(1)};
    QStringList values{QStringLiteral("1000 Mega Ohm")};
    // Three shapes with four units each, plus the 1000 Mega Ohm text, give 13 candidates.
    for (const QString &shape : shapes) {
        for (const char *unit : {" Ohm", " Kilo Ohm", " Mega Ohm", " Giga Ohm"})
            values << shape + QLatin1String(unit);
    }
    auto widest = [&metrics](const QStringList &texts) {
        // The list must not be empty, as the result of max_element() is dereferenced unchecked.
        return *std::max_element(
            texts.begin(), texts.end(), [&](const QString &a, const QString &b) {
                return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
            });
    };
    QStringList tolerances, coefficients;
    for (int i = 0; i < ColourCode::ToleranceEntries; ++i)
        tolerances << QStringLiteral("Tolerance ") + ColourCode::tolerance(i).toString();
    // Both captions are measured, so switching the language later needs no new width.
    for (const QStringView caption : {ukB6, dkB6}) {
        for (int i = 0; i < ColourCode::CoefficientEntries; ++i)
            coefficients << caption.toString() + u' ' +
                                ColourCode::temperatureCoefficient(i).toString();
    }
    int needed = 0;
    // How far a tab reaches depends on the text before it, so each value is measured together with
    // the tail; adding separate widths would miss the gaps.
    const QString tail = u'\t' + widest(tolerances) + u'\t' + widest(coefficients);
    for (const QString &value : values) {
        const QRect line =
            metrics.boundingRect(QRect(), Qt::TextExpandTabs | Qt::TextSingleLine, value + tail);
        // The label's left margin is counted again on the right: with x = 10 and a line of 300
        // pixels, 320 are needed.
        needed = qMax(needed, ResultLabel->x() + line.width() + ResultLabel->x());
    }
    if (needed > width())
        resize(needed, height());
}

// --- Creation, band count, selections, language -------------------------------------------

void TForm1::FormCreate()
{
    // The tolerance and coefficient lists start hidden; NumberBandsClick() shows them when the
    // band count asks for them.
    Band5->hide();
    Band6->hide();
    ResultLabel->clear();
    // Has to be settled before ReadIniFile(), which builds the settings path from it.
    if (ProgDir.isEmpty())
        ProgDir = QCoreApplication::applicationDirPath();
    ReadIniFile();
    // The language is switched before SetTexter() copies the texts onto the controls.
    ChangeLanguage();
    SetTexter();
}

void TForm1::NumberBandsClick()
{
    // Band3 is the third digit, so three bands means Band1, Band2 and the multiplier Band4. Index
    // 2, five bands, adds Band3 and Band5 and leaves Band6 hidden. A hidden list keeps its
    // selection.
    const int count = NumberBands->itemIndex(); // 0 = three bands ... 3 = six
    Band3->setVisible(count >= 1);
    Band5->setVisible(count >= 2);
    Band6->setVisible(count >= 3);
    if (calculationGuard())
        Calculate();
}

// Shared by the three digit lists.
void TForm1::digitChanged()
{
    if (calculationGuard())
        Calculate();
    // With every digit at Black the guard has skipped Calculate(), so the label would still show
    // the previous result, as when Band1 goes from 1 back to 0 while the others are 0.
    if (Band1->currentIndex() == 0 && Band2->currentIndex() == 0 && Band3->currentIndex() == 0)
        ResultLabel->clear();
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
    // The multiplier, tolerance and coefficient lists come here. They cannot change whether a
    // digit is set, so there is no result to clear.
    if (calculationGuard())
        Calculate();
}

void TForm1::Band5Change()
{
    Band4Change();
}

void TForm1::Band6Change()
{
    Band4Change();
}

void TForm1::LanguageGrpClick()
{
    // The selection is the source of SelectedLanguage: index 0 gives Uk, anything else Dk. The
    // order matters, since SetTexter() shows the texts of the language switched to just before,
    // and the file gets the code set here.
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
    // The order defines the positions in the snapshot: Band1 goes to state[0] and Band6 to
    // state[5]. BandCount must not exceed these six lists.
    const Platform::ColorComboBox *lists[] = {Band1, Band2, Band3, Band4, Band5, Band6};
    for (int i = 0; i < ColourCode::BandCount; ++i)
        state[std::size_t(i)] = {lists[i]->currentIndex(), !lists[i]->isHidden()};
    return state;
}

// Any digit list above Black, shown or not.
bool TForm1::calculationGuard() const
{
    // An index of -1, no selection, counts as no digit too.
    return Band1->currentIndex() > 0 || Band2->currentIndex() > 0 || Band3->currentIndex() > 0;
}

quint64 TForm1::ValueAsString() const
{
    // The result is a number, not text.
    return ColourCode::digitValue(bands());
}

quint64 TForm1::ValueAsInt64() const
{
    return ColourCode::ohmValue(bands());
}

quint8 TForm1::OhmValueRange() const
{
    // Works on the stored OhmValue, not on the lists, so the member has to be current before the
    // call.
    return ColourCode::ohmValueRange(OhmValue);
}

QString TForm1::GetTolerance() const
{
    // Looked up by the selected index alone; whether Band5 is shown is not considered here.
    return ColourCode::tolerance(Band5->currentIndex()).toString();
}

QString TForm1::GetTemperatureCoefficient() const
{
    return ColourCode::temperatureCoefficient(Band6->currentIndex()).toString();
}

void TForm1::Calculate()
{
    // OhmValue is stored first because OhmValueRange() reads it. The displayed text does not come
    // from these two members: resultLine() gets a snapshot of its own and the coefficient caption
    // in the current language.
    OhmValue = ValueAsInt64();
    OhmRange = OhmValueRange();
    setCaption(ResultLabel, ColourCode::resultLine(bands(), clB6));
}

// --- Settings file -------------------------------------------------------------------------

QString TForm1::settingsPath() const
{
    return Settings::settingsFilePath(ProgDir);
}

void TForm1::ReadIniFile()
{
    SelectedLanguage = Settings::readLanguage(settingsPath());
    // Raises LanguageGrpClick when this changes the selection: a stored code other than 1
    // switches to Danish and is rewritten as 2.
    LanguageGrp->setItemIndex(SelectedLanguage == Uk ? 0 : 1);
    // Setting the same index raises no click, so the texts are also renewed here.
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
}

void TForm1::SetTexter()
{
    setCaption(Label1, clB1);
    setCaption(Label2, clB2);
    // From here the label numbers do not follow the band numbers: Label6 names the third band, and
    // Label3, Label4 and Label5 name the fourth, fifth and sixth.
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
    // These two lists have their own sets of colours and so their own relabelling methods.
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

    if (calculationGuard())
        Calculate(); // the coefficient caption in the result line follows the language
}

void TForm1::relabel(Platform::ColorComboBox *list, std::initializer_list<const QString *> names)
{
    // Names are assigned by position until the names or the entries run out; entries beyond the
    // last name keep their text. The pointers are read at the time of the call and so give the
    // texts of the current language.
    int i = 0;
    for (const QString *name : names) {
        if (i >= list->count())
            break;
        list->setItemText(i++, *name);
    }
}

void TForm1::TextInBand1to4(Platform::ColorComboBox *list)
{
    // A list with fewer than twelve entries takes the leading names: with ten, clColor11 and
    // clColor12 are left out.
    relabel(list, {&clColor1, &clColor2, &clColor3, &clColor4, &clColor5, &clColor6, &clColor7,
                   &clColor8, &clColor9, &clColor10, &clColor11, &clColor12});
}

void TForm1::TextInBand5()
{
    // Not every colour has a tolerance, so positions and colour numbers differ: entry 0 is
    // clColor2 and entry 2 is clColor6. The order has to agree with ColourCode::tolerance(), which
    // is looked up by the same index.
    relabel(Band5, {&clColor2, &clColor3, &clColor6, &clColor7, &clColor8, &clColor9, &clColor11,
                    &clColor12});
}

void TForm1::TextInBand6()
{
    // The order has to agree with ColourCode::temperatureCoefficient(), which takes the same
    // index.
    relabel(Band6, {&clColor1, &clColor2, &clColor3, &clColor4, &clColor5, &clColor6, &clColor7,
                    &clColor8, &clColor9});
}

// --- Swatches ------------------------------------------------------------------------------

void TForm1::Band1DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                           QStyle::State)
{
    // The state can be ignored in these handlers, because ColorComboBox::paintItem() draws the
    // focus rectangle itself after the handler returns.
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

// Entry `index` of `control`, which holds the entries of `list`, in its swatch colours; an index
// outside the list paints nothing.
void TForm1::paintSwatch(ColourCode::Band list, Platform::ColorComboBox *control, int index,
                         const QRect &rect)
{
    // The same index can mean different colours in different lists, so it is translated through
    // the list's own table; a negative result means there is no such entry.
    const int colour = ColourCode::colourOf(list, index);
    if (colour < 0)
        return;
    // The flag is true for the tolerance list alone, where Gold needs a different text colour.
    const Swatch swatch = swatchOf(ColourCode::Colour(colour), list == ColourCode::Band5);
    ComboColor(control, index, rect, swatch.back, swatch.text);
}

void TForm1::ColorFirst4Bands(Platform::ColorComboBox *control, int index, const QRect &rect)
{
    paintSwatch(ColourCode::Band4, control, index, rect); // digits share the multiplier's colours
}

void TForm1::Color5Band(Platform::ColorComboBox *control, int index, const QRect &rect)
{
    paintSwatch(ColourCode::Band5, control, index, rect);
}

void TForm1::Color6Band(Platform::ColorComboBox *control, int index, const QRect &rect)
{
    paintSwatch(ColourCode::Band6, control, index, rect);
}

void TForm1::ComboColor(Platform::ColorComboBox *C, int I, const QRect &R, const QColor &BColor,
                        const QColor &FColor)
{
    // The canvas is null outside a draw-item event, so this may be called only while a handler for
    // one is running. The pen, background and font need no resetting, since paintItem() saves the
    // painter before the event and restores it afterwards.
    QPainter *canvas = C->canvas();
    canvas->fillRect(R, BColor);
    canvas->setPen(FColor);
    canvas->setBackground(BColor);
    canvas->setBackgroundMode(Qt::OpaqueMode);
    // The window's font is used, so that entries look alike in the open list and the closed box.
    canvas->setFont(font());
    canvas->drawText(R, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, C->itemText(I));
}
