/*
 * Drives the resistor colour-band window and its dialogs as a user would, with key presses, mouse
 * clicks and pasted images, and checks texts, pixels, accessibility data and the bytes of the
 * settings file. The helpers at the top turn a grabbed image into a background colour and a yes or
 * no about text in a given colour. A fixture opens a new window for a test on a temporary folder,
 * and the test changes lists and radio groups through shared helpers that confirm each step.
 * Message boxes are caught and collected as strings, so a failed write can be checked without a
 * modal box blocking the run. State that outlives a window, such as the selected language, the
 * photo loader and the settings file, is put back before every test.
 */
#include "app/startup.h"
#include "colourcode/reading.h"
#include "language/language.h"
#include "platform/application.h"
#include "platform/colorcombobox.h"
#include "platform/radiogroup.h"
#include "platform/styles.h"
#include "platform/tabstops.h"
#include "report/report.h"
#include "settings/languagesetting.h"
#include "window/findbandsdialog.h"
#include "window/labelplates.h"
#include "window/labelsdialog.h"
#include "window/partspanel.h"
#include "window/photodialog.h"
#include "window/photoreaderaccess.h"

#include "common/syntheticresistor.h"
#include "window/mainform.h"
#include "window/resistordrawing.h"

#include "common/writelimit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <map>
#include <memory>

using Platform::Application;
using Platform::ColorComboBox;
using Platform::RadioGroup;

namespace {

// Positions in the NumberBands radio group, not band counts: entry n stands for n + 3 bands, so
// FiveBands is 2. Some tests compare itemIndex() with a plain 2 and mean the same entry.
enum { ThreeBands, FourBands, FiveBands, SixBands };
// Positions in the LanguageGrp radio group. The settings file counts from 1, so English is stored
// as Used=1 and Danish as Used=2.
enum { English, Danish };

const QColor white(255, 255, 255);
const QColor black(0, 0, 0);

// A drawn photo of a five-band 10 kilohm part (Brown Black Black Red Brown), turned.
QImage drawnTenKilohm()
{
    // The digits are 1, 0, 0 and the multiplier Red is 100, so the part reads 100 x 100 = 10000
    // Ohm; the last Brown is the tolerance. Photo tests look for exactly this order, although the
    // part is turned in the picture.
    Synthetic::Scene scene;
    scene.length = 0.45;
    scene.angle = 120;
    return Synthetic::resistor({ColourCode::Brown, ColourCode::Black, ColourCode::Black,
                                ColourCode::Red, ColourCode::Brown},
                               scene);
}

// How far `pixel` lies from `from` towards `to`, as a fraction of the way.
double towards(const QColor &pixel, const QColor &from, const QColor &to)
{
    // The result is the pixel's projection onto the line between the two colours: the dot product
    // of both difference vectors divided by the squared length of the line. From black to white a
    // grey of 128 gives 128 / 255, about 0.5. Nothing is clamped, so a pixel on the far side of
    // `from` gives a negative number.
    const double d[3] = {double(to.red() - from.red()), double(to.green() - from.green()),
                         double(to.blue() - from.blue())};
    const double p[3] = {double(pixel.red() - from.red()), double(pixel.green() - from.green()),
                         double(pixel.blue() - from.blue())};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    // Equal end colours would divide by zero. That case does occur: on the White swatch the
    // "other" text colour is white too, and the answer 0 keeps it from counting as text.
    return length == 0 ? 0 : (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length;
}

// The colours painted in `rect` of `image`, the most frequent first.
struct Paint
{
    // The most frequent colour, taken as the swatch. `pixels` keeps every pixel of the rectangle
    // row by row, with repeats, so thin text strokes are still found there.
    QColor background;
    QList<QColor> pixels;
};

// Counts the colours pixel by pixel. The rectangle is in image pixels, must lie inside the image
// and must hold at least one pixel, because the background is read from the map of counts. QRect's
// right() and bottom() are the last column and row inside it, hence the `<=` in both loops.
Paint paintIn(const QImage &image, const QRect &rect)
{
    Paint paint;
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            paint.pixels << c;
            ++counts[c.rgb()];
        }
    }
    // Compares counts, not colours. On a tie the first entry wins, which is the lowest colour
    // value since the map is sorted by it.
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](auto &a, auto &b) { return a.second < b.second; });
    paint.background = QColor(most->first);
    return paint;
}

// Text in `text` colour is drawn on the swatch, and none in the other text colour.
bool hasTextIn(const Paint &paint, const QColor &text)
{
    // `text` has to be one of the two constants white and black; the other one becomes the colour
    // that must not appear.
    const QColor other = text == white ? black : white;
    bool found = false;
    for (const QColor &c : paint.pixels) {
        // Text edges are smoothed into the background, so a pixel counts as text from 70 % of the
        // way on. One pixel that far towards the wrong colour decides the answer at once, even if
        // the right colour was already seen. On Gold with white text, a white pixel gives 1
        // towards white and a negative value towards black, so the two are not confused.
        if (towards(c, paint.background, other) > 0.7)
            return false;
        found = found || towards(c, paint.background, text) > 0.7;
    }
    return found;
}

// The colour at the centre of each band the drawing lays out, as painted.
QList<QColor> bandColours(ResistorDrawing *drawing)
{
    // Samples a 5 x 5 square around each band's centre and takes its majority colour, so a stray
    // edge pixel does not matter. Layout coordinates are used directly as image coordinates, which
    // fits when the widget is grabbed at a pixel ratio of 1.
    const QImage image = drawing->grab().toImage();
    QList<QColor> colours;
    for (const ColourCode::DrawnBand &band : drawing->layout().bands)
        colours << paintIn(image, QRect(band.rect.center().toPoint() - QPoint(2, 2), QSize(5, 5)))
                       .background;
    return colours;
}

// The part of the closed box where the entry is painted, asked from the style in force, so that
// the frame and the arrow are left out of the sampled pixels under any style sheet. The option is
// marked as not editable because a style may lay out the two kinds of box differently.
QRect editField(ColorComboBox *list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                         list);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls init() and cleanup()
// around each of them and around each row of a _data() table. Tests therefore may not rely on a
// window or a file that an earlier one left.
class tst_MainForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartShowsEnglishFourBandsAndAnEmptyLine();
    void storedLanguageOpensTheWindow_data();
    void storedLanguageOpensTheWindow();
    void brownInFourBandsReadsHundredOhmAndBlackEmptiesTheLine();
    void multiplierAloneCalculatesNothing();
    void threeBandsBrownBlackRedReadsOneKiloOhm();
    void threeBandsIgnoreTheHiddenThirdDigit();
    void fiveBandsAddToleranceAndFourDropIt();
    void choosingInTheOpenListCalculates();
    void danishRelabelsEverythingAndKeepsEverySelection();
    void languageSwitchWithAllDigitsBlackStillWritesTheFile();
    void failedWriteAtStartUpIsShownAndTheWindowOpensInDanish();
    void failedWriteAfterAClickIsShownAndTheWindowStaysSwitched();
    void failedWriteWhenSetFromCodeIsCaughtAtTheSlot();
    void installedTheLanguageIsRememberedInTheUsersOwnFile();

    void closedBoxShowsTheSwatch_data();
    void closedBoxShowsTheSwatch();
    void highlightedEntryKeepsItsSwatch();

    void tabRunsBandCountListsLanguage();
    void titleBarOffersCloseOnly();
    void longestResultLineFits_data();
    void longestResultLineFits();

    void everyEntryIsNamedFromTheCatalogue_data();
    void everyEntryIsNamedFromTheCatalogue();
    void everyEntryIsPaintedInItsColour_data();
    void everyEntryIsPaintedInItsColour();
    void designedListsHoldTheCoreColours();
    void everyControlStandsWhereDesigned_data();
    void everyControlStandsWhereDesigned();
    void windowGrowsOnlyToFitItsLines();
    void resultLineStandsInColumns();
    void contextMenuAndListsLookAsTheyShould();
    void nothingIsCutAtAnyDesktopFont_data();
    void nothingIsCutAtAnyDesktopFont();
    void startUpAppliesBothStylesAndCreatesTheWindow();
    void destroyedWindowIsNoLongerTheForm();

    void hintFollowsTheResultLineAndTheLanguage();
    void hintReadsClearlyAgainstTheWindow();
    void twoDigitReadingIsOneClickOrOneKeyAway_data();
    void twoDigitReadingIsOneClickOrOneKeyAway();

    void findBandsByKeyboardSetsTheListsAndTheLine();
    void findBandsInThreeBandsLeavesTheHiddenThirdDigit();
    void findBandsRefusesWhatItCannotMakeAndEscapeChangesNothing();
    void findBandsIsOfferedInTheContextMenuInBothLanguages();
    void photoReadingIsAppliedToTheLists();
    void photoWithoutResistorCannotBeApplied();
    void photoReaderThatCannotLoadSaysWhy();
    void pastedOrDroppedImageIsRead();
    void bandNamesStandClearOfEachOther_data();
    void bandNamesStandClearOfEachOther();
    void findBandsReadsAnSmdMarkingAndAppliesItsBands();
    void findBandsWaitsForInputAndClosesAndShowsDisabled();
    void findBandsOffersTheRealFourBandPart();
    void findBandsMakesTheValueFromPartsAndKeepsMyParts();
    void findBandsKeepsItsPlaceAndSaysWhatTheCommandLineSays();
    void labelsAreFilledPreviewedAndSaved();

    void drawingShowsThePickedBands_data();
    void drawingShowsThePickedBands();
    void drawingSaysWhatEachBandMeansInBothLanguages();
    void clickingABandOpensItsList();
    void drawingIsCopiedAtTwiceTheScale();
    void pictureFollowsThePixelRatio();

    void screenReaderNamesEachListByItsCaption_data();
    void screenReaderNamesEachListByItsCaption();
    void screenReaderHearsTheResultChangeAndTheHint();
    void screenReaderHearsTheColourOnFocusAndEveryChange();
    void digitKeysPickTheColourOfThatDigit();
    void copyPutsTheResultLineOnTheClipboard();

private:
    // Gives back the window that m_form owns, or null when it does not appear in time. The pointer
    // is good until the next open() or until cleanup() runs.
    TForm1 *open();
    void store(const QByteArray &bytes);
    QByteArray stored() const;
    // Handy inside QVERIFY, but it reports no more than true or false on a mismatch; QCOMPARE on
    // the other overload prints both byte strings.
    bool stored(const QByteArray &bytes) const { return stored() == bytes; }
    // The path comes from the settings code itself, so the tests read and write the same file that
    // a window opened on m_dir uses by default.
    QString settingsFile() const { return Settings::settingsFilePath(m_dir.path()); }
    // The line exactly as the label holds it, with tab characters between value, tolerance and
    // coefficient. It needs a live m_form.
    QString result() const { return m_form->ResultLabel->text(); }
    void pick(ColorComboBox *list, int index);
    void click(RadioGroup *group, int index);

    // One folder for the whole run, shared by all tests; init() removes the settings file from it.
    // It is declared before m_form, so on destruction the window goes first and its folder after
    // it.
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
    // Texts of the message boxes shown since init(), in order. An empty list is how a test proves
    // that no error was reported.
    QStringList m_shown;
};

// Puts the shared state back to that of a first start. Without it a test would inherit the Danish
// selection, the settings file or the failing photo loader of the one before.
void tst_MainForm::init()
{
    // The reader in this process, as the program's module would give it.
    PhotoReaderAccess::setLoader(
        [](QString *) -> PhotoReaderAccess::ReadPhoto { return Vision::readPhotoInto; });
    // A failed check here makes Qt Test skip the test function itself, so no window is opened on a
    // folder that does not exist.
    QVERIFY(m_dir.isValid());
    QFile::remove(settingsFile());
    Language::SelectedLanguage = 0; // as at program start
    m_shown.clear();
    // Takes the place of showing the box, which would otherwise wait for a click that never comes.
    // The two checks leave just this lambda when they fail: the test is marked as failed and the
    // text is not added to m_shown.
    Application::setPresenter([this](QMessageBox &box) {
        QCOMPARE(box.icon(), QMessageBox::Critical);
        QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        m_shown << box.text();
    });
}

void tst_MainForm::cleanup()
{
    // The window goes before the presenter, so a message raised while it is being destroyed is
    // still caught. The presenter holds `this` and is dropped afterwards.
    m_form.reset();
    Application::setPresenter({});
}

TForm1 *tst_MainForm::open()
{
    // The new window is built before the old one is destroyed, because the assignment releases the
    // old pointer last. A test that calls open() twice has both alive for that moment.
    m_form = std::make_unique<TForm1>(m_dir.path());
    m_form->show();
    // QVERIFY cannot be used in a function that returns a value, so failure is passed on as null,
    // and the callers check for it before they touch the form.
    if (!QTest::qWaitForWindowExposed(m_form.get()))
        return nullptr;
    return m_form.get();
}

// Replaces the whole file. It is opened without the Text flag, so "\r\n" and "\n" reach the disk
// as given and tests can check that line ends survive. A failed open leaves just this helper, not
// the calling test.
void tst_MainForm::store(const QByteArray &bytes)
{
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray tst_MainForm::stored() const
{
    QFile file(settingsFile());
    // A missing file gives a marker text instead of an empty array, so that "never written" and
    // "written empty" stay apart. The data row without a file compares with this very text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// As a user does it: the keyboard on the closed box, one step at a time.
void tst_MainForm::pick(ColorComboBox *list, int index)
{
    // Down is the one step the loop knows, so a target above the current entry starts with Home.
    // From entry 5 to entry 2 the keys are Home, Down, Down, and the window sees every entry on
    // the way. A target equal to the current entry sends no key and so causes no change. The index
    // must exist in the list, or the loop would wait for an entry that never comes.
    list->setFocus();
    if (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Home);
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), index);
}

// The click lands in the middle of the radio button. Clicking the choice that is already set is
// allowed: the check below still holds, and some tests use that to run one path for both
// languages.
void tst_MainForm::click(RadioGroup *group, int index)
{
    QTest::mouseClick(group->button(index), Qt::LeftButton);
    QCOMPARE(group->itemIndex(), index);
}

void tst_MainForm::firstStartShowsEnglishFourBandsAndAnEmptyLine()
{
    TForm1 *form = open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Ringwise"));
    QCOMPARE(form->Label1->text(), QStringLiteral("First Band"));
    QCOMPARE(form->Label2->text(), QStringLiteral("Second Band"));
    QCOMPARE(form->Label6->text(), QStringLiteral("Third Band"));
    QCOMPARE(form->Label3->text(), QStringLiteral("Multiplier"));
    QCOMPARE(form->Label4->text(), QStringLiteral("Tolerance"));
    QCOMPARE(form->Label5->text(), QStringLiteral("Temperature Coefficient"));
    QCOMPARE(form->NumberBands->title(), QStringLiteral(" Number of Bands "));
    // The trailing space belongs to each caption, as does the space at both ends of the group
    // title, so the texts are compared with it.
    QCOMPARE(form->NumberBands->items(), QStringList({QStringLiteral("3 "), QStringLiteral("4 "),
                                                      QStringLiteral("5 "), QStringLiteral("6 ")}));
    QCOMPARE(form->NumberBands->itemIndex(), FourBands);
    QCOMPARE(form->LanguageGrp->itemIndex(), English);
    QVERIFY(form->Band1->isVisible() && form->Band2->isVisible() && form->Band3->isVisible());
    QVERIFY(form->Band4->isVisible());
    QVERIFY(!form->Band5->isVisible() && !form->Band6->isVisible());
    QVERIFY(form->Label4->isVisible() && form->Label5->isVisible()); // captions stay
    // Twelve entries: the ten digit colours, then Gold and Silver for the multipliers 0.1 and
    // 0.01. The tolerance list checked below begins with Brown, so an entry number there is not a
    // colour number.
    QCOMPARE(form->Band4->count(), 12);
    QCOMPARE(form->Band4->itemText(11), QStringLiteral("Silver"));
    QCOMPARE(form->Band5->itemText(0), QStringLiteral("Brown"));
    QVERIFY(result().isEmpty());
    QVERIFY(!form->Image1->pixmap().isNull());
    QCOMPARE(form->Image1->pixmap().size(), QSize(96, 329));
    QVERIFY(!QFile::exists(settingsFile())); // nothing written at start-up
}

void tst_MainForm::storedLanguageOpensTheWindow_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("after");

    // An empty `before` means that no file is created at all, and the expected marker shows that
    // opening the window does not create one either.
    QTest::newRow("no file: English, nothing written")
        << QByteArray() << int(English) << QByteArray("<no file>");
    // This row uses "\r\n" and the next "\n": whichever the file has must come back byte for byte.
    QTest::newRow("1: English, file untouched")
        << QByteArray("[Language]\r\nUsed=1\r\n") << int(English)
        << QByteArray("[Language]\r\nUsed=1\r\n");
    QTest::newRow("2: Danish, file untouched in content")
        << QByteArray("[Language]\nUsed=2\n") << int(Danish) << QByteArray("[Language]\nUsed=2\n");
    // A number outside 1 and 2 opens in Danish and is corrected in place to 2. The [Other] section
    // shows that the rewrite keeps the rest of the file.
    QTest::newRow("7: Danish, rewritten as 2")
        << QByteArray("[Other]\nA=1\n[Language]\nUsed=7\n") << int(Danish)
        << QByteArray("[Other]\nA=1\n[Language]\nUsed=2\n");
    QTest::newRow("0: Danish, rewritten as 2")
        << QByteArray("[Language]\nUsed=0\n") << int(Danish) << QByteArray("[Language]\nUsed=2\n");
    // Text that is no number differs from a number out of range: it opens in English and the file
    // is left as it was.
    QTest::newRow("abc: English, file untouched")
        << QByteArray("[Language]\nUsed=abc\n") << int(English)
        << QByteArray("[Language]\nUsed=abc\n");
}

void tst_MainForm::storedLanguageOpensTheWindow()
{
    QFETCH(QByteArray, before);
    QFETCH(int, language);
    QFETCH(QByteArray, after);
    if (!before.isEmpty())
        store(before);
    TForm1 *form = open();
    QVERIFY(form);
    QCOMPARE(form->LanguageGrp->itemIndex(), language);
    // The radio group and the global language are compared separately, since the group could show
    // one language while the texts are looked up in the other.
    QCOMPARE(Language::SelectedLanguage, language == English ? Language::Uk : Language::Dk);
    QCOMPARE(form->Label1->text(), language == English ? QStringLiteral("First Band")
                                                       : QString::fromUtf16(u"F\u00f8rste ring"));
    QCOMPARE(form->LanguageGrp->items(),
             language == English
                 ? QStringList({QStringLiteral("English"), QStringLiteral("Danish")})
                 : QStringList({QStringLiteral("Engelsk"), QStringLiteral("Dansk")}));
    // The whole file is compared, so a changed line end or a lost section fails as surely as a
    // wrong number.
    QCOMPARE(stored(), after);
    QVERIFY(m_shown.isEmpty());
}

void tst_MainForm::brownInFourBandsReadsHundredOhmAndBlackEmptiesTheLine()
{
    TForm1 *form = open();
    QVERIFY(form);
    // Four bands mean three digits and a multiplier: Brown, Black, Black is 100, times 1 for the
    // Black multiplier. With Brown gone all digits are 0, and the line is emptied instead of
    // showing 0 Ohm.
    pick(form->Band1, 1);
    QCOMPARE(result(), QStringLiteral("100 Ohm"));
    pick(form->Band1, 0);
    QCOMPARE(result(), QString());
}

void tst_MainForm::multiplierAloneCalculatesNothing()
{
    TForm1 *form = open();
    QVERIFY(form);
    // Red as multiplier gives 0 x 100. As long as every digit is Black there is no result, and
    // switching to six bands must not bring up a tolerance or coefficient on its own.
    pick(form->Band4, 2);
    QCOMPARE(result(), QString());
    click(form->NumberBands, SixBands);
    QCOMPARE(result(), QString());
}

void tst_MainForm::threeBandsBrownBlackRedReadsOneKiloOhm()
{
    TForm1 *form = open();
    QVERIFY(form);
    click(form->NumberBands, ThreeBands);
    QVERIFY(!form->Band3->isVisible());
    // With three bands there are two digits, so Brown and Black read 10. Band4 is still the
    // multiplier: Red turns it into 10 x 100 = 1000, shown as 1 Kilo Ohm.
    pick(form->Band1, 1);
    QCOMPARE(result(), QStringLiteral("10 Ohm"));
    pick(form->Band4, 2);
    QCOMPARE(result(), QStringLiteral("1 Kilo Ohm"));
}

void tst_MainForm::threeBandsIgnoreTheHiddenThirdDigit()
{
    TForm1 *form = open();
    QVERIFY(form);
    // Digits 0, 0, 5 read as 5 Ohm. Hiding Band3 does not clear it: the same 5 takes no part while
    // two digits are read, and gives 5 Ohm again at the end when four bands return.
    pick(form->Band3, 5);
    QCOMPARE(result(), QStringLiteral("5 Ohm"));
    click(form->NumberBands, ThreeBands); // the only non-Black digit is now out of use
    QCOMPARE(result(), QString());
    pick(form->Band2, 4);
    QCOMPARE(result(), QStringLiteral("4 Ohm"));
    pick(form->Band2, 0); // back to Black: the line empties although Band3 is above Black
    QCOMPARE(result(), QString());
    click(form->NumberBands, FourBands);
    QCOMPARE(result(), QStringLiteral("5 Ohm"));
}

void tst_MainForm::fiveBandsAddToleranceAndFourDropIt()
{
    TForm1 *form = open();
    QVERIFY(form);
    // 4, 7, 0 times 10 is 4700. The result line uses a decimal comma in English as well.
    pick(form->Band1, 4);
    pick(form->Band2, 7);
    pick(form->Band4, 1);
    QCOMPARE(result(), QStringLiteral("4,7 Kilo Ohm"));
    click(form->NumberBands, FiveBands);
    QVERIFY(form->Band5->isVisible() && !form->Band6->isVisible());
    // Tolerance shows at once, without a pick, because Band5 already stands on its first entry,
    // Brown for 1 %. In the same way Band6 contributes its first entry, 250 ppm/K, as soon as six
    // bands are chosen.
    QCOMPARE(result(), QStringLiteral("4,7 Kilo Ohm\tTolerance +- 1%"));
    pick(form->Band5, 6);
    QCOMPARE(result(), QStringLiteral("4,7 Kilo Ohm\tTolerance +- 5%"));
    click(form->NumberBands, SixBands);
    QCOMPARE(result(), QStringLiteral("4,7 Kilo Ohm\tTolerance +- 5%\tTemperature Coefficient "
                                      "250 ppm/K"));
    // Dropping back to four bands removes both extra parts of the line, while the value in front
    // of them stays the same.
    click(form->NumberBands, FourBands);
    QCOMPARE(result(), QStringLiteral("4,7 Kilo Ohm"));
}

void tst_MainForm::choosingInTheOpenListCalculates()
{
    TForm1 *form = open();
    QVERIFY(form);
    // Picks with the mouse in the open list, a different path from the keyboard steps in pick().
    // The popup may take a moment to appear, hence the wait before its rows are measured.
    form->Band1->showPopup();
    QAbstractItemView *view = form->Band1->view();
    QTRY_VERIFY(view->isVisible());
    // Ten rows show a digit list in full; the multiplier list with its twelve entries has to
    // scroll.
    QCOMPARE(form->Band1->maxVisibleItems(), 10);
    const QRect yellow = view->visualRect(view->model()->index(4, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, yellow.center());
    QCOMPARE(form->Band1->currentIndex(), 4);
    QCOMPARE(result(), QStringLiteral("400 Ohm"));
}

void tst_MainForm::danishRelabelsEverythingAndKeepsEverySelection()
{
    TForm1 *form = open();
    QVERIFY(form);
    click(form->NumberBands, SixBands);
    ColorComboBox *lists[] = {form->Band1, form->Band2, form->Band3,
                              form->Band4, form->Band5, form->Band6};
    // Digits 4, 7, 0 with Silver give 470 x 0.01 = 4.7 Ohm. Entry 7 of the tolerance list is
    // Silver, 10 %, and entry 2 of the coefficient list is Red, 50 ppm/K. The high entry numbers
    // show up a relabelling that resets a list to its first entry.
    const int chosen[] = {4, 7, 0, 11, 7, 2};
    for (int i = 0; i < 6; ++i)
        pick(lists[i], chosen[i]);
    QCOMPARE(result(),
             QStringLiteral("4,7 Ohm\tTolerance +- 10%\tTemperature Coefficient 50 ppm/K"));

    click(form->LanguageGrp, Danish);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(lists[i]->currentIndex(), chosen[i]);
    // Tolerance is spelled alike in both languages, so the coefficient's caption is the part of
    // the line that proves it was written anew after the switch.
    QCOMPARE(result(), QStringLiteral("4,7 Ohm\tTolerance +- 10%\tTemperaturkoefficient 50 ppm/K"));
    QCOMPARE(form->Label1->text(), QString::fromUtf16(u"F\u00f8rste ring"));
    QCOMPARE(form->Label2->text(), QStringLiteral("Anden ring"));
    QCOMPARE(form->Label6->text(), QStringLiteral("Tredie ring"));
    QCOMPARE(form->Label3->text(), QStringLiteral("Multiplikator"));
    QCOMPARE(form->Label4->text(), QStringLiteral("Tolerance"));
    QCOMPARE(form->Label5->text(), QStringLiteral("Temperaturkoefficient"));
    QCOMPARE(form->NumberBands->title(), QStringLiteral(" Antal ringe "));
    QCOMPARE(form->LanguageGrp->title(), QStringLiteral(" Sprog "));
    QCOMPARE(form->LanguageGrp->items(),
             QStringList({QStringLiteral("Engelsk"), QStringLiteral("Dansk")}));
    QCOMPARE(form->NumberBands->items().first(), QStringLiteral("3 "));
    QCOMPARE(form->windowTitle(), QStringLiteral("Ringwise"));
    for (ColorComboBox *digits : {form->Band1, form->Band2, form->Band3, form->Band4})
        QCOMPARE(digits->itemText(0), QStringLiteral("Sort"));
    QCOMPARE(form->Band4->itemText(10), QStringLiteral("Guld"));
    QCOMPARE(form->Band4->itemText(11), QString::fromUtf16(u"S\u00f8lv"));
    QCOMPARE(form->Band5->itemText(2), QString::fromUtf16(u"Gr\u00f8n"));
    QCOMPARE(form->Band5->itemText(6), QStringLiteral("Guld"));
    QCOMPARE(form->Band6->itemText(8), QString::fromUtf16(u"Gr\u00e5"));
    // There was no file before the click, so it is created with nothing but the language in it.
    // The click back to English then changes the number in place.
    QVERIFY(stored(QByteArray("[Language]\nUsed=2\n")));

    click(form->LanguageGrp, English);
    QCOMPARE(form->Band4->itemText(11), QStringLiteral("Silver"));
    QVERIFY(stored(QByteArray("[Language]\nUsed=1\n")));
}

void tst_MainForm::languageSwitchWithAllDigitsBlackStillWritesTheFile()
{
    TForm1 *form = open();
    QVERIFY(form);
    // An Orange multiplier with Black digits leaves the result line empty. The relabelling and the
    // write to the file must happen all the same, and not hang on there being a result to show.
    pick(form->Band4, 3);
    click(form->LanguageGrp, Danish);
    QCOMPARE(form->Band4->itemText(3), QStringLiteral("Orange"));
    QCOMPARE(form->Label3->text(), QStringLiteral("Multiplikator"));
    QCOMPARE(result(), QString());
    QVERIFY(stored(QByteArray("[Language]\nUsed=2\n")));
}

void tst_MainForm::failedWriteAtStartUpIsShownAndTheWindowOpensInDanish()
{
    if (!WriteLimit::supported)
        QSKIP("needs a file-size limit");
    // 7 is a number that start-up corrects to 2, which is what makes it write, and so lets the
    // write fail while the window is still being opened.
    const QByteArray before("[Language]\nUsed=7\n");
    store(before);
    {
        // The limit holds as long as this object lives. The inner block ends it right after
        // open(), so the checks that follow run under normal conditions.
        const WriteLimit full(4); // the rewrite as 2 cannot be stored
        QVERIFY(open());
    }
    QCOMPARE(m_shown, QStringList{QStringLiteral("Unable to write to %1.")
                                      .arg(QDir::toNativeSeparators(settingsFile()))});
    QCOMPARE(m_form->LanguageGrp->itemIndex(), Danish);
    QCOMPARE(m_form->Label1->text(), QString::fromUtf16(u"F\u00f8rste ring"));
    QCOMPARE(m_form->Band1->itemText(2), QString::fromUtf16(u"R\u00f8d"));
    // A failed write must leave the old content whole, not a shortened file. The folder listing
    // includes hidden files, so a temporary file left beside the settings would show up too.
    QCOMPARE(stored(), before);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Colorbands.ini"});

    // The window works on.
    pick(m_form->Band1, 1);
    QCOMPARE(result(), QStringLiteral("100 Ohm"));
}

void tst_MainForm::failedWriteWhenSetFromCodeIsCaughtAtTheSlot()
{
    if (!WriteLimit::supported)
        QSKIP("needs a file-size limit");
    const QByteArray before("[Language]\nUsed=1\n");
    store(before);
    TForm1 *form = open();
    QVERIFY(form);
    // Set from code, outside any event: only a catch at the slot stops the exception here.
    bool escaped = false;
    // setItemIndex() runs the window's handler before it returns, so an exception that the handler
    // lets through would arrive right here. The limit is inside the try block and is gone by the
    // time the result is checked.
    try {
        const WriteLimit full(4);
        form->LanguageGrp->setItemIndex(Danish);
    } catch (...) {
        escaped = true;
    }
    QVERIFY(!escaped);
    // One failure gives one message. The labels are in Danish although nothing could be stored:
    // the switch on screen does not wait for the file.
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(form->Label3->text(), QStringLiteral("Multiplikator"));
    QCOMPARE(stored(), before);
    form->LanguageGrp->setItemIndex(English); // the window goes on, and the next write works
    QCOMPARE(form->Label3->text(), QStringLiteral("Multiplier"));
    QCOMPARE(stored(), QByteArray("[Language]\nUsed=1\n"));
    form->LanguageGrp->setItemIndex(Danish);
    QCOMPARE(stored(), QByteArray("[Language]\nUsed=2\n"));
    // Still the single message from the failed attempt; the two later writes went through without
    // another.
    QCOMPARE(m_shown.size(), 1);
}

void tst_MainForm::failedWriteAfterAClickIsShownAndTheWindowStaysSwitched()
{
    if (!WriteLimit::supported)
        QSKIP("needs a file-size limit");
    // Stored with "\r\n", so that the comparison after the successful write further down also
    // shows that the line ends are kept.
    const QByteArray before("[Language]\r\nUsed=1\r\n");
    store(before);
    TForm1 *form = open();
    QVERIFY(form);
    {
        const WriteLimit full(4);
        click(form->LanguageGrp, Danish);
    }
    QCOMPARE(m_shown, QStringList{QStringLiteral("Unable to write to %1.")
                                      .arg(QDir::toNativeSeparators(settingsFile()))});
    QCOMPARE(form->Label3->text(), QStringLiteral("Multiplikator"));
    QCOMPARE(stored(), before);

    click(form->LanguageGrp, English); // the next write goes through
    QCOMPARE(form->Label3->text(), QStringLiteral("Multiplier"));
    // English is stored as 1 again, which makes the file equal to its first content even though
    // this time it was really written.
    QCOMPARE(stored(), before);
    QCOMPARE(m_shown.size(), 1);
}

void tst_MainForm::installedTheLanguageIsRememberedInTheUsersOwnFile()
{
    // Stands in for the user's configuration folder. Environment and probe belong to the whole
    // process, not to the window, so the old variable is kept and both are put back at the end of
    // the test.
    QTemporaryDir config;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // Reports every folder as not writable, as it would be for a program installed by an
    // administrator. The test itself can still write to m_dir, which is how the administrator's
    // file gets there.
    Settings::Testing::setWritableProbe([](const QString &) { return false; });
    const QString user = config.path() + QStringLiteral("/Ringwise/Colorbands.ini");
    const QByteArray administrators("[Language]\nUsed=2\n");
    store(administrators);

    TForm1 *form = open(); // the administrator's Danish, stored as the user's own
    QVERIFY(form);
    QCOMPARE(form->LanguageGrp->itemIndex(), Danish);
    QCOMPARE(QDir::fromNativeSeparators(form->settingsPath()), user);
    // The switch to English may reach only the user's copy: the administrator's file keeps Used=2,
    // and no error is shown although the program's own folder counts as read-only.
    click(form->LanguageGrp, English);
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(stored(), administrators);
    QFile file(user);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Language]\nUsed=1\n"));

    // Replaces the first window. Both files exist now and disagree, 2 against 1, and the user's
    // one has to win.
    QVERIFY(open()); // the next start reads the user's choice
    QCOMPARE(m_form->LanguageGrp->itemIndex(), English);
    QCOMPARE(m_form->Label1->text(), QStringLiteral("First Band"));

    Settings::Testing::setWritableProbe({});
    // qgetenv() gives a null array for a variable that was not set and an empty one for a variable
    // set to nothing, so the earlier state can be restored exactly.
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
}

void tst_MainForm::closedBoxShowsTheSwatch_data()
{
    QTest::addColumn<QString>("style");
    // Band numbers run from 1 to 6, while `index` is the entry in that band's list and counts from
    // 0. Tolerance entries have their own order, so Gold is entry 10 for the multiplier but entry
    // 6 for the tolerance.
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("language");
    QTest::addColumn<QColor>("swatch");
    QTest::addColumn<QColor>("text");

    const QString polar = QStringLiteral("Windows11 Polar Light");
    // Gold is the one swatch whose text colour depends on the list: white for the multiplier,
    // black for the tolerance. The two rows differ in nothing else.
    QTest::newRow("multiplier Gold: white on gold")
        << polar << 4 << 10 << int(English) << QColor(255, 215, 0) << white;
    QTest::newRow("tolerance Gold: black on gold")
        << polar << 5 << 6 << int(English) << QColor(255, 215, 0) << black;
    QTest::newRow("first digit Black")
        << polar << 1 << 0 << int(English) << QColor(0, 0, 0) << white;
    QTest::newRow("second digit Brown")
        << polar << 2 << 1 << int(English) << QColor(165, 42, 42) << white;
    QTest::newRow("third digit Orange")
        << polar << 3 << 3 << int(English) << QColor(255, 165, 0) << black;
    QTest::newRow("multiplier Violet")
        << polar << 4 << 7 << int(English) << QColor(238, 130, 238) << black;
    QTest::newRow("multiplier White")
        << polar << 4 << 9 << int(English) << QColor(255, 255, 255) << black;
    QTest::newRow("multiplier Silver")
        << polar << 4 << 11 << int(English) << QColor(192, 192, 192) << black;
    QTest::newRow("tolerance Green")
        << polar << 5 << 2 << int(English) << QColor(0, 128, 0) << white;
    QTest::newRow("coefficient Grey")
        << polar << 6 << 8 << int(English) << QColor(128, 128, 128) << white;
    QTest::newRow("coefficient Yellow")
        << polar << 6 << 4 << int(English) << QColor(255, 255, 0) << black;
    QTest::newRow("Danish Green (Gr\u00f8n)")
        << polar << 1 << 5 << int(Danish) << QColor(0, 128, 0) << white;
    QTest::newRow("Danish Blue (Bl\u00e5)")
        << polar << 2 << 6 << int(Danish) << QColor(0, 0, 255) << white;
    // Runs the same two entries under each style by name, because a style sheet can paint its own
    // background over a combo box. An empty name, as in the last row, stands for no style sheet at
    // all.
    for (const QString &style : Platform::Styles::names()) {
        QTest::newRow(qPrintable(style + QStringLiteral(": multiplier Gold")))
            << style << 4 << 10 << int(English) << QColor(255, 215, 0) << white;
        QTest::newRow(qPrintable(style + QStringLiteral(": first digit Red")))
            << style << 1 << 2 << int(English) << QColor(255, 0, 0) << white;
    }
    QTest::newRow("no style: tolerance Gold")
        << QString() << 5 << 6 << int(English) << QColor(255, 215, 0) << black;
}

void tst_MainForm::closedBoxShowsTheSwatch()
{
    QFETCH(QString, style);
    QFETCH(int, band);
    QFETCH(int, index);
    QFETCH(int, language);
    QFETCH(QColor, swatch);
    QFETCH(QColor, text);

    TForm1 *form = open();
    QVERIFY(form);
    // The sheet is dereferenced without a check, so the rows must use names that the styles know.
    form->setStyleSheet(style.isEmpty() ? QString() : *Platform::Styles::sheet(style));
    // With six bands every list is visible, so rows for the tolerance and coefficient lists can be
    // picked and grabbed like the others.
    click(form->NumberBands, SixBands);
    if (language == Danish)
        click(form->LanguageGrp, Danish);
    ColorComboBox *lists[] = {form->Band1, form->Band2, form->Band3,
                              form->Band4, form->Band5, form->Band6};
    ColorComboBox *list = lists[band - 1];
    pick(list, index);
    form->LanguageGrp->button(language)->setFocus(); // no focus rectangle on the box

    const QImage image = list->grab().toImage();
    // Reads the edit field alone. The frame and arrow around it have the style's colours and could
    // otherwise outnumber the swatch.
    const Paint paint = paintIn(image, editField(list));
    QCOMPARE(paint.background, swatch);
    QVERIFY2(hasTextIn(paint, text), qPrintable(list->currentText()));
}

void tst_MainForm::highlightedEntryKeepsItsSwatch()
{
    TForm1 *form = open();
    QVERIFY(form);
    form->Band4->showPopup();
    QAbstractItemView *view = form->Band4->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex gold = view->model()->index(10, 0);
    // Making the entry current also selects it, which the next line confirms. Item views usually
    // paint a selected row in the highlight colour, and that would hide the very colour to be
    // chosen.
    view->setCurrentIndex(gold); // the entry under the mouse or keyboard
    QVERIFY(view->selectionModel()->isSelected(gold));
    const QRect row = view->visualRect(gold);
    const QImage image = view->viewport()->grab().toImage();
    // Two pixels are left off on every side, so a focus frame or a neighbouring row does not enter
    // the count. The Red row compared below is not selected and shows that the others are painted
    // in their colours as well.
    const Paint paint = paintIn(image, row.adjusted(2, 2, -2, -2));
    QCOMPARE(paint.background, QColor(255, 215, 0));
    QVERIFY(hasTextIn(paint, white));
    QCOMPARE(paintIn(image, view->visualRect(view->model()->index(2, 0))).background,
             QColor(255, 0, 0));
    form->Band4->hidePopup();
}

void tst_MainForm::tabRunsBandCountListsLanguage()
{
    TForm1 *form = open();
    QVERIFY(form);
    // Keyboard focus is reported for the active window only, so the window is activated first, and
    // the first stop is waited for instead of being compared at once.
    form->activateWindow();
    // Of each radio group just the checked button is a stop; the arrow keys move within the group.
    // That is why FourBands and English, the choices at start, stand for their groups. Band5 and
    // Band6 are hidden at this point and are skipped.
    QWidget *stops[] = {
        form->NumberBands->button(FourBands), form->Band1, form->Band2, form->Band3, form->Band4,
        form->LanguageGrp->button(English)};
    stops[0]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), stops[0]);
    for (std::size_t i = 1; i < std::size(stops); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stops[i]);
    }
    // Once they are visible, the two extra lists must follow Band4, not come after the language
    // group.
    click(form->NumberBands, SixBands);
    form->Band4->setFocus();
    QTest::keyClick(form->Band4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Band5);
    QTest::keyClick(form->Band5, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Band6);
}

void tst_MainForm::titleBarOffersCloseOnly()
{
    TForm1 *form = open();
    QVERIFY(form);
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    // The missing hints matter as much as the present ones: the window has a fixed design, so
    // minimise and maximise are not offered.
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
}

void tst_MainForm::longestResultLineFits_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(English);
    QTest::newRow("Danish") << int(Danish);
}

void tst_MainForm::longestResultLineFits()
{
    QFETCH(int, language);
    TForm1 *form = open();
    QVERIFY(form);
    click(form->NumberBands, SixBands);
    if (language == Danish)
        click(form->LanguageGrp, Danish);
    const QFontMetrics metrics(form->ResultLabel->font());
    // Finds the entry whose text is widest in the label's font. Comparing pixels and not
    // characters matters in a proportional font. On a tie the earlier entry stays.
    auto widest = [&metrics](ColorComboBox *list, auto text) {
        int best = 0;
        for (int i = 1; i < list->count(); ++i) {
            if (metrics.horizontalAdvance(text(i)) > metrics.horizontalAdvance(text(best)))
                best = i;
        }
        return best;
    };
    // Tolerance and coefficient are fixed at their widest texts, which leaves 999 x 12 = 11988
    // combinations of digits and multiplier to go through, not 72 times as many.
    form->Band5->setCurrentIndex(
        widest(form->Band5, [](int i) { return ColourCode::tolerance(i).toString(); }));
    form->Band6->setCurrentIndex(widest(
        form->Band6, [](int i) { return ColourCode::temperatureCoefficient(i).toString(); }));
    int right = 0;
    QString longest;
    // Starts at 1 because three Black digits give an empty line. The three expressions below split
    // the number: 472 becomes 472 / 100 = 4, 472 / 10 % 10 = 7 and 472 % 10 = 2.
    for (int d = 1; d < 1000; ++d) {
        form->Band1->setCurrentIndex(d / 100);
        form->Band2->setCurrentIndex(d / 10 % 10);
        form->Band3->setCurrentIndex(d % 10);
        for (int m = 0; m < 12; ++m) {
            form->Band4->setCurrentIndex(m);
            // Called directly, so that the line is up to date for this combination without relying
            // on a signal from setCurrentIndex().
            form->Calculate();
            if (form->ResultLabel->geometry().right() > right) {
                right = form->ResultLabel->geometry().right();
                longest = result();
            }
        }
    }
    // right() is the last column the label covers, so it has to be strictly less than the window's
    // width. On failure the widest line is printed.
    QVERIFY2(right < form->width(), qPrintable(longest));
}

namespace {

// The colours of the lists, spelled out: digits and multiplier in colour order, the tolerance
// list in its own.
const QList<int> multiplierColours{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Maps an entry of the tolerance list to its colour number: entry 2 is colour 5, Green, and entry
// 6 is colour 10, Gold. Black, Orange, Yellow and White have no tolerance and are missing.
const QList<int> toleranceColours{1, 2, 5, 6, 7, 8, 10, 11};
const QList<int> coefficientColours{0, 1, 2, 3, 4, 5, 6, 7, 8};
// Indexed by colour number, not by list entry; a tolerance entry has to go through
// toleranceColours first. The Danish names and the swatches below follow the same numbering and
// must be kept in step.
const char16_t *const englishNames[] = {u"Black",  u"Brown", u"Red",  u"Orange",
                                        u"Yellow", u"Green", u"Blue", u"Violet",
                                        u"Grey",   u"White", u"Gold", u"Silver"};
const char16_t *const danishNames[] = {u"Sort",     u"Brun",      u"R\u00f8d", u"Orange",
                                       u"Gul",      u"Gr\u00f8n", u"Bl\u00e5", u"Violet",
                                       u"Gr\u00e5", u"Hvid",      u"Guld",     u"S\u00f8lv"};
const QColor swatches[] = {{0, 0, 0},       {165, 42, 42},   {255, 0, 0},   {255, 165, 0},
                           {255, 255, 0},   {0, 128, 0},     {0, 0, 255},   {238, 130, 238},
                           {128, 128, 128}, {255, 255, 255}, {255, 215, 0}, {192, 192, 192}};

// Bands count from 1. The three digit lists take the first ten colours, without Gold and Silver,
// which are multipliers and tolerances but no digits.
QList<int> coloursOfList(int band)
{
    if (band <= 3)
        return multiplierColours.first(10);
    if (band == 4)
        return multiplierColours;
    return band == 5 ? toleranceColours : coefficientColours;
}

// Relative luminance as WCAG defines it: each channel is made linear first, then weighted by how
// bright the eye finds it. Black gives 0 and white gives 1.
double luminance(const QColor &c)
{
    auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    // The order of the two colours does not matter, because the lighter one always goes on top.
    // Equal colours give 1, and black against white gives 1.05 / 0.05 = 21, the largest value
    // possible.
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

void tst_MainForm::everyEntryIsNamedFromTheCatalogue_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("band");
    // Two languages times six bands gives twelve rows, each with a window of its own.
    for (int language : {English, Danish}) {
        for (int band = 1; band <= 6; ++band)
            QTest::addRow("%s, Band%d", language == English ? "English" : "Danish", band)
                << language << band;
    }
}

void tst_MainForm::everyEntryIsNamedFromTheCatalogue()
{
    QFETCH(int, language);
    QFETCH(int, band);
    TForm1 *form = open();
    QVERIFY(form);
    // For English the window goes to Danish and back, so the names compared are those written by
    // the relabelling and not the ones the form was designed with.
    click(form->LanguageGrp, Danish); // relabelled at least once from a click
    if (language == English)
        click(form->LanguageGrp, English);
    ColorComboBox *list = form->lists()[std::size_t(band - 1)];
    const QList<int> colours = coloursOfList(band);
    // The count is compared first, so an entry too many is noticed and the loop does not ask for
    // one that is missing.
    QCOMPARE(list->count(), colours.size());
    for (int i = 0; i < colours.size(); ++i) {
        const char16_t *name = (language == English ? englishNames : danishNames)[colours[i]];
        QCOMPARE(list->itemText(i), QString::fromUtf16(name));
    }
}

void tst_MainForm::everyEntryIsPaintedInItsColour_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QColor>("swatch");
    QTest::addColumn<QColor>("text");
    // Indexed by colour number: true where the text on the swatch is white. Gold is listed as
    // true, and the exception for the tolerance list is made in the loop.
    const bool whiteText[] = {true, true,  true, false, false, true,
                              true, false, true, false, true,  false};
    for (int band = 1; band <= 6; ++band) {
        const QList<int> colours = coloursOfList(band);
        for (int i = 0; i < colours.size(); ++i) {
            const int colour = colours[i];
            // Gold carries black text on the tolerance list only.
            const bool white = whiteText[colour] && !(band == 5 && colour == 10);
            const QString name = QStringLiteral("Band%1 entry %2 (%3)")
                                     .arg(band)
                                     .arg(i)
                                     .arg(QString::fromUtf16(englishNames[colour]));
            // The local bool hides the colour constant of the same name, so both constants are
            // reached through `::`.
            QTest::newRow(qPrintable(name))
                << band << i << swatches[colour] << (white ? ::white : ::black);
        }
    }
}

void tst_MainForm::everyEntryIsPaintedInItsColour()
{
    QFETCH(int, band);
    QFETCH(int, entry);
    QFETCH(QColor, swatch);
    QFETCH(QColor, text);
    TForm1 *form = open();
    QVERIFY(form);
    ColorComboBox *list = form->lists()[std::size_t(band - 1)];
    // Painted straight onto an image, without a window style in between. Magenta is not among the
    // swatches, so any area the item leaves unpainted cannot pass for its colour.
    QImage image(145, 16, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        // The painter must be finished before the image is read, and the block makes sure of that.
        QPainter painter(&image);
        list->paintItem(&painter, entry, image.rect(), {});
    }
    const Paint paint = paintIn(image, image.rect());
    QCOMPARE(paint.background, swatch);
    QVERIFY(hasTextIn(paint, text));
}

void tst_MainForm::designedListsHoldTheCoreColours()
{
    // The lists as the form file makes them, before any relabelling: their English names must
    // follow the colour-code core's order, which is the one the program relies on.
    QWidget bare;
    // Holds nothing but pointers: the controls are children of `bare` and are deleted with it. No
    // TForm1 is involved, so no code of the window has touched the lists yet.
    Ui::TForm1 ui;
    ui.setupUi(&bare);
    const std::array<ColorComboBox *, 6> lists = {ui.Band1, ui.Band2, ui.Band3,
                                                  ui.Band4, ui.Band5, ui.Band6};
    for (int p = 0; p < ColourCode::PositionCount; ++p) {
        const auto position = ColourCode::Position(p);
        QCOMPARE(lists[std::size_t(p)]->count(), ColourCode::entryCount(position));
        for (int i = 0; i < lists[std::size_t(p)]->count(); ++i) {
            // Empty when the core has no colour for the entry, so it is checked before it is used.
            // A list entry unknown to the core fails here, and one in the wrong place fails at the
            // name below.
            const std::optional<ColourCode::Colour> colour = ColourCode::colourOf(position, i);
            QVERIFY(colour);
            QCOMPARE(lists[std::size_t(p)]->itemText(i),
                     Language::colourName(*colour, Language::Uk).toString());
        }
    }
}

void tst_MainForm::everyControlStandsWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // a size of 0 x 0: a label that fits its text

    QTest::newRow("Band1") << "Band1" << QRect(8, 88, 145, 22);
    QTest::newRow("Band2") << "Band2" << QRect(8, 130, 145, 22);
    QTest::newRow("Band3") << "Band3" << QRect(8, 171, 145, 22);
    QTest::newRow("Band4") << "Band4" << QRect(8, 208, 145, 22);
    QTest::newRow("Band5") << "Band5" << QRect(8, 288, 145, 22);
    QTest::newRow("Band6") << "Band6" << QRect(8, 328, 145, 22);
    QTest::newRow("NumberBands") << "NumberBands" << QRect(16, 8, 217, 52);
    QTest::newRow("Label1") << "Label1" << QRect(159, 91, 0, 0);
    QTest::newRow("Label2") << "Label2" << QRect(159, 133, 0, 0);
    QTest::newRow("Label3") << "Label3" << QRect(159, 211, 0, 0);
    QTest::newRow("Label4") << "Label4" << QRect(159, 291, 0, 0);
    QTest::newRow("Label5") << "Label5" << QRect(157, 331, 0, 0);
    QTest::newRow("Label6") << "Label6" << QRect(159, 174, 0, 0);
    QTest::newRow("ResultLabel") << "ResultLabel" << QRect(8, 400, 0, 0);
    QTest::newRow("Image1") << "Image1" << QRect(312, 57, 105, 333);
    QTest::newRow("LanguageGrp") << "LanguageGrp" << QRect(256, 8, 161, 52);
    QTest::newRow("HintLabel") << "HintLabel" << QRect(8, 420, 0, 0);
}

void tst_MainForm::everyControlStandsWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TForm1 *form = open();
    QVERIFY(form);
    // Shows every list, and the pick that follows yields 400 Ohm and the hint "No E series", so
    // that both text lines have something to fit around.
    click(form->NumberBands, SixBands);
    pick(form->Band1, 4); // lines to fit
    auto *control = form->findChild<QWidget *>(name);
    QVERIFY(control);
    // Positions are exact for every control. Sizes follow three rules: the result line is measured
    // with its tabs, a label given as 0 x 0 must have the size its text asks for, and the rest
    // keep the designed size.
    QCOMPARE(control->pos(), geometry.topLeft());
    if (name == QLatin1String("ResultLabel")) // its text in columns
        QCOMPARE(control->size(), Platform::tabbedSize(form->ResultLabel));
    else if (geometry.size().isNull())
        QCOMPARE(control->size(), control->sizeHint());
    else
        QCOMPARE(control->size(), geometry.size());
    // Checked with both text lines filled, so the height holds without the window growing for
    // them.
    QCOMPARE(form->height(), 441);
}

void tst_MainForm::resultLineStandsInColumns()
{
    TForm1 *form = open();
    QVERIFY(form);
    click(form->NumberBands, SixBands);
    // The unit for all gaps in this test, since the width of a space depends on the font in use.
    const int space = form->ResultLabel->fontMetrics().horizontalAdvance(u' ');
    // The parts of the line as drawn: runs of ink separated by more than one and a half spaces
    // (words within a part are one space apart), as (first, last) columns.
    auto parts = [&] {
        const QImage image = form->ResultLabel->grab().toImage();
        const QColor back = paintIn(image, image.rect()).background;
        QList<std::pair<int, int>> found;
        int blank = 1000;
        for (int x = 0; x < image.width(); ++x) {
            bool ink = false;
            for (int y = 0; y < image.height() && !ink; ++y)
                ink = image.pixelColor(x, y) != back;
            if (ink) {
                // With a space 4 pixels wide, a new part begins after more than 4 * 3 / 2 = 6
                // blank columns. Shorter gaps, between letters or words, extend the part already
                // open. The very first ink always opens one.
                if (blank > space * 3 / 2 || found.isEmpty())
                    found.append({x, x});
                found.last().second = x;
                blank = 0;
            } else {
                ++blank;
            }
        }
        return found;
    };
    QList<QList<std::pair<int, int>>> seen;
    const QStringList expected{"1 Ohm", "470 Ohm", QString::fromUtf16(u"4,7 Kilo Ohm"),
                               "999 Mega Ohm"};
    // Entries for Band1 to Band4, matching the texts above: 001 x 1, 470 x 1, 470 x 10 and 999 x
    // 1000000. Short and long values are mixed, as a column that merely followed the text would
    // shift between them.
    const QList<std::array<int, 4>> picks{{0, 0, 1, 0}, {4, 7, 0, 0}, {4, 7, 0, 1}, {9, 9, 9, 6}};
    for (int i = 0; i < picks.size(); ++i) {
        pick(form->Band1, picks[i][0]);
        pick(form->Band2, picks[i][1]);
        pick(form->Band3, picks[i][2]);
        pick(form->Band4, picks[i][3]);
        QVERIFY2(result().startsWith(expected[i]), qPrintable(result()));
        QVERIFY(result().contains(u'\t')); // the text is the line, tabs and all
        seen << parts();
    }
    // Value, tolerance, coefficient: the tolerance and the coefficient start at one place for
    // every value, at least two spaces after the text before them.
    for (const QList<std::pair<int, int>> &p : seen) {
        // Fewer than three parts would mean that two columns ran together, and more that a gap
        // inside one was too wide. Both would make the comparison of starting columns meaningless.
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[1].first, seen[0][1].first);
        QCOMPARE(p[2].first, seen[0][2].first);
        // Two pixels of slack are allowed, because ink need not begin or end exactly at the edge
        // of a character's cell.
        QVERIFY2(p[1].first - p[0].second > 2 * space - 2,
                 qPrintable(QString::number(p[1].first - p[0].second)));
        QVERIFY(p[2].first - p[1].second > 2 * space - 2);
    }
}

void tst_MainForm::contextMenuAndListsLookAsTheyShould()
{
    TForm1 *form = open();
    QVERIFY(form);
    // The context menu has a frame and lights up the item under the mouse or the keyboard.
    QMenu menu(form);
    menu.addActions(form->actions());
    menu.popup(form->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu.isVisible());
    menu.setActiveAction(form->actions().first());
    const QImage image = menu.grab().toImage();
    const QRect active = menu.actionGeometry(form->actions().first());
    // The last item serves as the one that is not lit. The samples are drawn in by two pixels to
    // keep borders out of the majority colour.
    const QRect other = menu.actionGeometry(form->actions().last());
    const QColor lit = paintIn(image, active.adjusted(2, 2, -2, -2)).background;
    const QColor plain = paintIn(image, other.adjusted(2, 2, -2, -2)).background;
    QVERIFY2(lit != plain, qPrintable(lit.name() + u' ' + plain.name()));
    QVERIFY(image.pixelColor(0, image.height() / 2) != plain); // a frame
    menu.close();

    // A list's name stands a few pixels in from the swatch's edge.
    QImage entry(100, ColorComboBox::ItemHeight, QImage::Format_RGB32);
    {
        QPainter painter(&entry);
        form->Band1->paintItem(&painter, 0, entry.rect(), QStyle::State_None); // Black
    }
    // The first two columns of the Black entry must be pure swatch over the full height. A white
    // text pixel there would mean that the name touches the edge.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < entry.height(); ++y)
            QCOMPARE(entry.pixelColor(x, y), black);
    QVERIFY(hasTextIn(paintIn(entry, entry.rect()), white));

    // After a pick in the open list the hover look goes with the mouse.
    form->Band2->setAttribute(Qt::WA_UnderMouse, true);
    form->Band2->showPopup();
    QCursor::setPos(form->mapToGlobal(QPoint(form->width() - 2, form->height() - 2)));
    form->Band2->hidePopup();
    QVERIFY(!form->Band2->underMouse());
}

void tst_MainForm::nothingIsCutAtAnyDesktopFont_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("language");
    for (int points : {9, 11, 14})
        for (int language : {English, Danish})
            QTest::addRow("%d pt, %s", points, language == English ? "English" : "Danish")
                << points << language;
}

void tst_MainForm::nothingIsCutAtAnyDesktopFont()
{
    QFETCH(int, points);
    QFETCH(int, language);
    // The desktop's font, for every widget and, as some themes do, for buttons by class.
    const QFont saved = QApplication::font();
    QFont desktop = saved;
    desktop.setPointSize(points);
    QApplication::setFont(desktop);
    // A font set for a class takes precedence over the general one, so buttons could ignore a size
    // the window sets in a way that works for labels.
    QApplication::setFont(desktop, "QRadioButton");
    QApplication::setFont(desktop, "QPushButton");
    TForm1 *form = open();
    QVERIFY(form);
    // Desktops also change their fonts while programs run.
    desktop.setPointSize(points + 1);
    QApplication::setFont(desktop, "QRadioButton");
    QApplication::setFont(desktop, "QPushButton");
    click(form->LanguageGrp, language);
    click(form->NumberBands, SixBands);
    pick(form->Band1, 4);
    FindBandsDialog *dialog = form->openFindBands();
    dialog->edit()->setText(QStringLiteral("4,75k"));
    // Gives pending layout and font events a moment to run before sizes are read.
    QTest::qWait(10);
    QList<QWidget *> controls = form->findChildren<QWidget *>();
    controls += dialog->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!control->isVisible())
            continue;
        // Labels and buttons carry fixed text that can be cut. Lists, fields and hidden controls
        // are passed over.
        if (!qobject_cast<QLabel *>(control) && !qobject_cast<QAbstractButton *>(control))
            continue;
        const QString what =
            control->objectName() + u' ' +
            (qobject_cast<QLabel *>(control) ? qobject_cast<QLabel *>(control)->text()
                                             : qobject_cast<QAbstractButton *>(control)->text());
        // The window's 9 points, and room for the text as the control wants it.
        QVERIFY2(control->font().pointSize() == 9, qPrintable(what));
        // The result line is left out because its size is worked out with its tab columns, which
        // the label's own size hint does not describe.
        if (control != form->ResultLabel) {
            QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(what));
            QVERIFY2(control->height() >= control->minimumSizeHint().height(), qPrintable(what));
        }
    }
    dialog->close();
    QApplication::setFont(saved, "QRadioButton");
    QApplication::setFont(saved, "QPushButton");
    QApplication::setFont(saved);
}

void tst_MainForm::windowGrowsOnlyToFitItsLines()
{
    TForm1 *form = open();
    QVERIFY(form);
    // The widest line that can occur, result or hint, in either language, as drawn.
    const QFontMetrics metrics(form->ResultLabel->font());
    int widest = 0;
    QString which;
    // Both languages are passed as captions directly to the reading code, so no window has to be
    // switched or repainted for the several hundred thousand readings below.
    for (const ColourCode::Captions &captions :
         {ColourCode::Captions{Language::textFor(Language::clB6, Language::Uk),
                               Language::textFor(Language::clNoSeries, Language::Uk),
                               Language::textFor(Language::clReversed, Language::Uk),
                               Language::textFor(Language::clTwoDigits, Language::Uk),
                               Language::textFor(Language::clThreeDigits, Language::Uk)},
          ColourCode::Captions{Language::textFor(Language::clB6, Language::Dk),
                               Language::textFor(Language::clNoSeries, Language::Dk),
                               Language::textFor(Language::clReversed, Language::Dk),
                               Language::textFor(Language::clTwoDigits, Language::Dk),
                               Language::textFor(Language::clThreeDigits, Language::Dk)}}) {
        for (int count = 3; count <= 6; ++count) {
            ColourCode::Bands bands;
            // With three bands the third digit is hidden, from five on the tolerance counts, and
            // with six the coefficient does too: the same rule as in the window.
            bands[ColourCode::ThirdDigit].shown = count >= 4;
            bands[ColourCode::Tolerance].shown = count >= 5;
            bands[ColourCode::Coefficient].shown = count >= 6;
            qsizetype longest = 0;
            for (int d = 1; d < 1000; ++d) {
                bands[0].index = d / 100;
                bands[1].index = d / 10 % 10;
                bands[2].index = d % 10;
                for (int m = 0; m < 12; ++m) {
                    bands[3].index = m;
                    // Hidden bands are held at entry 0, since going through them would repeat the
                    // same text. Six bands alone make 999 x 12 x 8 x 9 = 863136 readings per
                    // language.
                    for (int t = 0; t < (count >= 5 ? 8 : 1); ++t) {
                        bands[4].index = t;
                        for (int c = 0; c < (count == 6 ? 9 : 1); ++c) {
                            bands[5].index = c;
                            const ColourCode::Reading r = ColourCode::read(bands, captions);
                            // Digits share one width here; only the longest texts can be widest.
                            if (r.hint.size() + 3 < longest)
                                continue;
                            longest = qMax(longest, r.hint.size());
                            for (const QString &text : {r.line, r.hint}) {
                                // Tabs are expanded as they are when the line is drawn; without
                                // the flag a line with tolerance and coefficient would come out
                                // too narrow.
                                const int w =
                                    metrics
                                        .boundingRect(QRect(),
                                                      Qt::TextExpandTabs | Qt::TextSingleLine, text)
                                        .width();
                                if (w > widest) {
                                    widest = w;
                                    which = text;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // The label's left edge plus the text plus one pixel: the least width at which nothing is cut.
    const int fits = form->ResultLabel->x() + widest + 1;
    QVERIFY2(fits <= form->width(), qPrintable(which));
    // Wider than designed only as far as the widest line needs, with a little room for the
    // estimate that sizes it at start-up.
    QVERIFY2(
        form->width() <= qMax(442, fits + form->ResultLabel->x() + 48),
        qPrintable(QStringLiteral("%1 px for %2 px: %3").arg(form->width()).arg(fits).arg(which)));
}

void tst_MainForm::startUpAppliesBothStylesAndCreatesTheWindow()
{
    // Goes through the program's own start-up instead of open(), so this window is held by a local
    // pointer and not by m_form.
    const std::unique_ptr<TForm1> form = startRingwise();
    QVERIFY(form);
    QVERIFY(m_shown.isEmpty()); // no "Style ... not found"
    QVERIFY(Platform::Styles::applicationStyleActive());
    // The two sheets differ: the dark one belongs to the application, the light one to the window,
    // where it takes precedence. Comparing both shows that neither was applied in the other's
    // place.
    QCOMPARE(qApp->styleSheet(), *Platform::Styles::sheet(QStringLiteral("Windows11 Modern Dark")));
    QCOMPARE(form->styleSheet(), *Platform::Styles::sheet(QStringLiteral("Windows11 Polar Light")));
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(form->Label1->text(), QStringLiteral("First Band"));
    QCOMPARE(Form1, form.get());
    // The application style outlives this window, and would change the colours and sizes that
    // later tests measure.
    Platform::Styles::clearApplicationStyle();
}

void tst_MainForm::destroyedWindowIsNoLongerTheForm()
{
    TForm1 *form = open();
    QVERIFY(form);
    // The global pointer does not own the window. It has to become null when the window goes, or
    // code that checks it would use a deleted object.
    QCOMPARE(Form1, form);
    m_form.reset();
    QCOMPARE(Form1, nullptr);
}

void tst_MainForm::hintFollowsTheResultLineAndTheLanguage()
{
    TForm1 *form = open();
    QVERIFY(form);
    QVERIFY(form->HintLabel->text().isEmpty());
    click(form->NumberBands, FiveBands);
    // Red, Red, Black, Black, Brown reads 220 x 1 at 1 %, so the range is 220 less and plus 2.2.
    // Read from the other end it is Brown, Black, Black, Red, Red: 100 x 100 = 10000 at 2 %, a
    // valid part as well, and so the hint mentions it.
    pick(form->Band1, 2);
    pick(form->Band2, 2);
    QCOMPARE(result(), QStringLiteral("220 Ohm\tTolerance +- 1%"));
    const QString english =
        QString::fromUtf16(u"E6 \u00b7 217,8 \u2013 222,2 Ohm \u00b7 Reversed: 10 Kilo Ohm +- 2%");
    QCOMPARE(form->HintLabel->text(), english);
    // Screen readers get the hint as the description of the result line, in plain text. When the
    // label holds a link, as further down, its own text is markup and the two are no longer equal.
    QCOMPARE(form->ResultLabel->accessibleDescription(), english);

    click(form->LanguageGrp, Danish);
    const QString danish =
        QString::fromUtf16(u"E6 \u00b7 217,8 \u2013 222,2 Ohm \u00b7 Omvendt: 10 Kilo Ohm +- 2%");
    QCOMPARE(form->HintLabel->text(), danish);
    QCOMPARE(form->ResultLabel->accessibleDescription(), danish);

    click(form->NumberBands, FourBands);
    pick(form->Band4, 10); // 220 x Gold; read as two digits: 22 x 1, Gold
    QCOMPARE(
        form->ResultLabel->accessibleDescription(),
        QString::fromUtf16(u"Som 2 cifre + tolerance: 22 Ohm +- 5% (E6) \u00b7 som 3 cifre: E6"));
    QVERIFY(form->HintLabel->text().startsWith(QStringLiteral("<a href")));

    // The two picks make every digit Black again. The hint and the description have to be cleared
    // along with the result, or a screen reader would go on describing a value that is no longer
    // there.
    pick(form->Band1, 0);
    pick(form->Band2, 0); // all Black: both lines empty
    QCOMPARE(result(), QString());
    QCOMPARE(form->HintLabel->text(), QString());
    QCOMPARE(form->ResultLabel->accessibleDescription(), QString());
}

void tst_MainForm::twoDigitReadingIsOneClickOrOneKeyAway_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<int>("language");
    QTest::newRow("click, English") << false << int(English);
    QTest::newRow("Tab and Return, Danish") << true << int(Danish);
}

void tst_MainForm::twoDigitReadingIsOneClickOrOneKeyAway()
{
    QFETCH(bool, byKeyboard);
    QFETCH(int, language);
    TForm1 *form = open();
    QVERIFY(form);
    click(form->LanguageGrp, language);
    // As three digits this is 472 x 0.1 = 47.2 Ohm. Read as two digits with a tolerance, the same
    // colours are 47 x 100 at 5 %, and that is the reading the link offers.
    pick(form->Band1, 4);                           // Yellow
    pick(form->Band2, 7);                           // Violet
    pick(form->Band3, 2);                           // Red
    pick(form->Band4, 10);                          // Gold
    QCOMPARE(result(), QStringLiteral("47,2 Ohm")); // as specified
    QVERIFY(form->HintLabel->text().contains(QStringLiteral("<a href")));
    if (byKeyboard) {
        // Tab from the language group, the last stop of the specified controls, reaches it.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->LanguageGrp->button(language)->setFocus(Qt::TabFocusReason);
        // The number of Tab presses is limited, so a hint that cannot be reached ends in a failed
        // check and not in an endless loop.
        for (int tab = 0; tab < 4 && !form->HintLabel->hasFocus(); ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(form->HintLabel->hasFocus());
        // The focused link is drawn in the selection's colours.
        QVERIFY(
            form->HintLabel->text().contains(form->palette().color(QPalette::Highlight).name()));
        QTest::keyClick(form->HintLabel, Qt::Key_Return);
    } else {
        // The label is as wide as its whole text and the link stands at its beginning, so the
        // click goes near the left edge at half height.
        QTest::mouseClick(form->HintLabel, Qt::LeftButton, {},
                          QPoint(6, form->HintLabel->height() / 2));
    }
    // The two-digit reading is set as five bands with a leading Black: 0, 4, 7 times 100, then
    // Gold as 5 %. Each colour moves one list on, so Red goes from third digit to multiplier and
    // Gold from multiplier to tolerance.
    QCOMPARE(form->NumberBands->itemIndex(), 2); // five bands
    QCOMPARE(form->Band1->currentIndex(), 0);    // Black
    QCOMPARE(form->Band2->currentIndex(), 4);
    QCOMPARE(form->Band3->currentIndex(), 7);
    QCOMPARE(form->Band4->currentIndex(), 2);
    QCOMPARE(form->Band5->currentText(),
             language == English ? QStringLiteral("Gold") : QStringLiteral("Guld"));
    QCOMPARE(result(), QStringLiteral("4,7 Kilo Ohm\tTolerance +- 5%"));
    QVERIFY(!form->HintLabel->text().contains(QStringLiteral("<a href")));
    // With the link gone, the label must leave the tab order, or Tab would stop at a line where
    // Return does nothing.
    QCOMPARE(form->HintLabel->focusPolicy(), Qt::NoFocus);
    // The keyboard goes on at the first list, and a screen reader hears the switch.
    if (byKeyboard)
        QCOMPARE(QApplication::focusWidget(), form->Band1);
    QVERIFY2(
        form->Band1->announcement().startsWith(
            language == English
                ? QStringLiteral("5 bands: Black, Yellow, Violet, Red, Gold. 4,7 Kilo Ohm")
                : QString::fromUtf16(u"5 ringe: Sort, Gul, Violet, R\u00f8d, Guld. 4,7 Kilo Ohm")),
        qPrintable(form->Band1->announcement()));
    // The part is drawn as it is held: four bands on a beige body, the Black one left out.
    const ColourCode::ResistorLayout &drawn = form->BandsDrawing->layout();
    // The leading Black is a way to fit two digits into the lists and not a band on the part, so
    // the drawing has four bands and begins with Yellow, although NumberBands stands at five.
    QVERIFY(drawn.fourBandPart);
    QVERIFY(!drawn.metalFilm);
    QCOMPARE(drawn.bands.size(), 4);
    QCOMPARE(drawn.bands.first().colour, ColourCode::Yellow);
}

void tst_MainForm::hintReadsClearlyAgainstTheWindow()
{
    TForm1 *form = open();
    QVERIFY(form);
    pick(form->Band1, 4); // 400 Ohm: "No E series"
    QCOMPARE(form->HintLabel->text(), QStringLiteral("No E series"));
    QCOMPARE(form->HintLabel->font(), form->font());
    // Grabbed through the window and not from the label alone, so the background behind the text
    // is the window's own.
    const QImage image = form->grab(form->HintLabel->geometry()).toImage();
    const Paint paint = paintIn(image, image.rect());
    // Smoothed edges have lower contrast, so the strongest pixel stands for the text colour. 4.5
    // is the least contrast that WCAG asks for normal text.
    double best = 0;
    for (const QColor &c : paint.pixels)
        best = qMax(best, contrast(c, paint.background));
    QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
    // Muted: lighter than the result line's text.
    const QImage result = form->grab(form->ResultLabel->geometry()).toImage();
    double resultBest = 0;
    // Measured against the hint's background, so both numbers share one reference and can be
    // compared.
    for (const QColor &c : paintIn(result, result.rect()).pixels)
        resultBest = qMax(resultBest, contrast(c, paint.background));
    QVERIFY(best < resultBest);
}

void tst_MainForm::findBandsByKeyboardSetsTheListsAndTheLine()
{
    TForm1 *form = open();
    QVERIFY(form);
    form->activateWindow();
    QTest::keyClick(form, Qt::Key_F, Qt::ControlModifier);
    auto *dialog = form->findChild<FindBandsDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find bands"));
    // The field must have the focus without a click, as the user is meant to press Ctrl+F and type
    // straight away.
    QTRY_COMPARE(QApplication::focusWidget(), dialog->edit());
    QCOMPARE(dialog->edit()->accessibleName(), QStringLiteral("Value"));

    // The k stands where the decimal mark would, so this is 4700 Ohm. With three digits it is 470
    // x 10: Yellow, Violet, Black, Brown. A part with two digits has 47 x 100: Yellow, Violet,
    // Red, and Gold for the tolerance.
    QTest::keyClicks(dialog->edit(), QStringLiteral("4k7"));
    QCOMPARE(dialog->answerText(),
             QString::fromUtf16(
                 u"4,7 Kilo Ohm: Yellow, Violet, Black, Brown\nOn a 4-band part: Yellow, Violet, "
                 u"Red, Gold\nE6\nNearest: E12 4,7 Kilo Ohm \u00b7 E24 4,7 Kilo "
                 u"Ohm \u00b7 E96 4,75 Kilo Ohm"));
    QVERIFY(dialog->applyButton()->isEnabled());
    // The bands are drawn as the window draws them, in the lists' colours: Yellow, Violet,
    // Black, Brown.
    const QList<QColor> drawn = bandColours(dialog->drawing());
    QCOMPARE(drawn, (QList<QColor>{QColor(255, 255, 0), QColor(238, 130, 238), QColor(0, 0, 0),
                                   QColor(165, 42, 42)}));

    QTest::keyClick(dialog->edit(), Qt::Key_Return);
    // The dialog is not only hidden but deleted, and that can happen a little after the key press,
    // so the test waits until it is no longer found among the window's children.
    QTRY_VERIFY(!form->findChild<FindBandsDialog *>());
    QCOMPARE(form->Band1->currentIndex(), 4);
    QCOMPARE(form->Band2->currentIndex(), 7);
    QCOMPARE(form->Band3->currentIndex(), 0);
    QCOMPARE(form->Band4->currentIndex(), 1);
    QCOMPARE(result(), QStringLiteral("4,7 Kilo Ohm"));
    QCOMPARE(form->HintLabel->text(), QStringLiteral("E6"));
}

void tst_MainForm::findBandsInThreeBandsLeavesTheHiddenThirdDigit()
{
    TForm1 *form = open();
    QVERIFY(form);
    // Sets a digit that the next click hides. After Apply it must still be 5: bands out of use are
    // left alone, and the user finds them again when going back to four bands.
    pick(form->Band3, 5);
    click(form->NumberBands, ThreeBands);
    click(form->LanguageGrp, Danish);
    FindBandsDialog *dialog = form->openFindBands();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find ringe"));
    QTest::keyClicks(dialog->edit(), QStringLiteral("0,47"));
    // Two digits and a multiplier: 47 x 0.01, and 0.01 is Silver. This dialog opened after the
    // switch to Danish, so its names are Danish.
    QCOMPARE(dialog->answerText().section(u'\n', 0, 0),
             QString::fromUtf16(u"0,47 Ohm: Gul, Violet, S\u00f8lv"));
    QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    QCOMPARE(form->Band1->currentIndex(), 4);
    QCOMPARE(form->Band2->currentIndex(), 7);
    QCOMPARE(form->Band3->currentIndex(), 5);
    QCOMPARE(form->Band4->currentIndex(), 11);
    QCOMPARE(result(), QStringLiteral("0,47 Ohm"));
}

void tst_MainForm::findBandsRefusesWhatItCannotMakeAndEscapeChangesNothing()
{
    TForm1 *form = open();
    QVERIFY(form);
    // Something to lose: if a refused or cancelled value reached the lists, Brown would be
    // overwritten and the 100 Ohm checked at the end would change.
    pick(form->Band1, 1);
    FindBandsDialog *dialog = form->openFindBands();
    QTest::keyClicks(dialog->edit(), QStringLiteral("4,7,1"));
    QCOMPARE(dialog->answerText(), QStringLiteral("More than one decimal mark"));
    QVERIFY(!dialog->applyButton()->isEnabled());
    QTest::keyClick(dialog->edit(), Qt::Key_Return); // nothing to apply
    QVERIFY(dialog->isVisible());
    // A readable number, but 1234 needs four digits and the lists offer three. The answer repeats
    // the value as it was understood and then gives the reason, so a typing error can be told from
    // a value that cannot be made.
    dialog->edit()->setText(QStringLiteral("1234"));
    QCOMPARE(dialog->answerText().section(u'\n', 0, 0),
             QStringLiteral("1,234 Kilo Ohm: More than 3 significant digits"));
    QVERIFY(!dialog->applyButton()->isEnabled());
    // A value that could be applied, so the Escape that follows discards a real choice and not an
    // empty one.
    dialog->edit()->setText(QStringLiteral("22k"));
    QVERIFY(dialog->applyButton()->isEnabled());
    QTest::keyClick(dialog->edit(), Qt::Key_Escape);
    QTRY_VERIFY(!form->findChild<FindBandsDialog *>());
    QCOMPARE(form->Band1->currentIndex(), 1);
    QCOMPARE(form->Band2->currentIndex(), 0);
    QCOMPARE(result(), QStringLiteral("100 Ohm"));
}

void tst_MainForm::findBandsIsOfferedInTheContextMenuInBothLanguages()
{
    TForm1 *form = open();
    QVERIFY(form);
    QCOMPARE(form->contextMenuPolicy(), Qt::ActionsContextMenu);
    // The actions are taken by position below, so a new or moved menu entry means changing these
    // numbers. first() and last() are used in the same way in the test of the menu's look.
    QCOMPARE(form->actions().size(), 5);
    QAction *find = form->actions().at(0);
    QAction *readPhoto = form->actions().at(1);
    QAction *printLabels = form->actions().at(2);
    QAction *copyResult = form->actions().at(3);
    QCOMPARE(copyResult->text(), QStringLiteral("Copy result"));
    QCOMPARE(copyResult->shortcut(), QKeySequence(QKeySequence::Copy));
    QAction *copyPicture = form->actions().last();
    QCOMPARE(printLabels->text(), QString::fromUtf16(u"Print labels\u2026"));
    QCOMPARE(printLabels->shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(readPhoto->text(), QString::fromUtf16(u"Read bands from a photo\u2026"));
    QCOMPARE(readPhoto->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(find->text(), QString::fromUtf16(u"Find bands for a value\u2026"));
    QCOMPARE(find->shortcut(), QKeySequence(QKeySequence::Find));
    QCOMPARE(copyPicture->text(), QStringLiteral("Copy picture"));
    QCOMPARE(copyPicture->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // The action objects stay the same and just their texts change, so the pointers taken above
    // remain in use after the switch.
    click(form->LanguageGrp, Danish);
    QCOMPARE(find->text(), QString::fromUtf16(u"Find ringe til en v\u00e6rdi\u2026"));
    QCOMPARE(copyPicture->text(), QString::fromUtf16(u"Kopi\u00e9r billede"));
    QCOMPARE(readPhoto->text(), QString::fromUtf16(u"L\u00e6s ringe fra et foto\u2026"));
    QCOMPARE(printLabels->text(), QString::fromUtf16(u"Udskriv etiketter\u2026"));
    QCOMPARE(copyResult->text(), QString::fromUtf16(u"Kopi\u00e9r resultat"));
    find->trigger();
    QVERIFY(form->findChild<FindBandsDialog *>());
}

void tst_MainForm::photoReadingIsAppliedToTheLists()
{
    TForm1 *form = open();
    QVERIFY(form);
    PhotoDialog *dialog = form->openPhotoImage(drawnTenKilohm());
    QVERIFY(dialog);
    // The picture is read in the background and the dialog opens before the answer is there. The
    // long limit allows for slow machines; the wait ends as soon as the reading does.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isReading(), 20000);
    QVERIFY(dialog->readingsList()->count() >= 1);
    QVERIFY(dialog->readingsList()->item(0)->text().startsWith(
        QStringLiteral("Brown, Black, Black, Red, Brown")));
    // The figure says what it is; below 80 % the dialog says to compare before applying.
    const QRegularExpressionMatch figure = QRegularExpression(QStringLiteral("(\\d+)% sure$"))
                                               .match(dialog->readingsList()->item(0)->text());
    QVERIFY2(figure.hasMatch(), qPrintable(dialog->readingsList()->item(0)->text()));
    QCOMPARE(dialog->statusText(),
             figure.captured(1).toInt() < 80
                 ? QStringLiteral("Not sure: compare the bands with the photo before applying.")
                 : QString());
    QVERIFY(dialog->applyButton()->isEnabled());
    // Return in the list applies the selected reading, as the Apply button would, and closes the
    // dialog.
    QTest::keyClick(dialog->readingsList(), Qt::Key_Return);
    QTRY_VERIFY(!form->findChild<PhotoDialog *>());
    QCOMPARE(form->NumberBands->itemIndex(), 2);
    QCOMPARE(form->Band1->currentIndex(), 1);
    QCOMPARE(form->Band4->currentIndex(), 2);
    // Compares just the value in front of the first tab. The tolerance follows it, because the
    // reading switched the window to five bands.
    QCOMPARE(result().section(u'\t', 0, 0), QStringLiteral("10 Kilo Ohm"));
}

void tst_MainForm::photoReaderThatCannotLoadSaysWhy()
{
    // The reader's module missing: the photo dialog says why, in the window's language, and
    // nothing can be applied; asked once, not again for every photo.
    static int asked = 0;
    asked = 0;
    PhotoReaderAccess::setLoader([](QString *error) -> PhotoReaderAccess::ReadPhoto {
        ++asked;
        *error = QStringLiteral("ringwise-reader.so: cannot open shared object file");
        return nullptr;
    });
    TForm1 *form = open();
    QVERIFY(form);
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(QColor(90, 100, 110));
    PhotoDialog *dialog = form->openPhotoImage(photo);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isReading(), 20000);
    QCOMPARE(dialog->statusText(),
             QStringLiteral("The photo reader cannot be loaded: ringwise-reader.so: cannot open "
                            "shared object file"));
    QVERIFY(!dialog->applyButton()->isEnabled());
    dialog->reject();
    // Waits for the first dialog to be gone before the next opens, so that the second picture gets
    // a dialog and a reading of its own.
    QTRY_VERIFY(!form->findChild<PhotoDialog *>());
    click(form->LanguageGrp, Danish);
    PhotoDialog *danish = form->openPhotoImage(photo);
    QTRY_VERIFY_WITH_TIMEOUT(!danish->isReading(), 20000);
    QVERIFY(danish->statusText().startsWith(
        QString::fromUtf16(u"Fotol\u00e6seren kan ikke indl\u00e6ses: ringwise-reader.so")));
    danish->reject();
    // Two pictures in two dialogs, yet one attempt to load. The second dialog shows the remembered
    // reason in Danish, so it is the reason that is kept and not the finished sentence.
    QCOMPARE(asked, 1);
}

void tst_MainForm::photoWithoutResistorCannotBeApplied()
{
    TForm1 *form = open();
    QVERIFY(form);
    const QString before = result();
    // One even colour, a valid image without anything to find. This is a different failure from a
    // file that is no image, and the two have their own messages.
    QImage plain(320, 240, QImage::Format_RGB32);
    plain.fill(QColor(90, 100, 110));
    PhotoDialog *dialog = form->openPhotoImage(plain);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isReading(), 20000);
    QCOMPARE(dialog->statusText(), QStringLiteral("No resistor was found in this photo."));
    QVERIFY(!dialog->applyButton()->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!form->findChild<PhotoDialog *>());
    QCOMPARE(result(), before);

    // A file that is no image says so in a sentence of its own.
    QTemporaryDir folder;
    // The name ends in .jpg but the content is text, so the answer has to come from trying to read
    // the file and not from its name.
    const QString notes = folder.filePath(QStringLiteral("notes.jpg"));
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("4k7, 10k, 100R\n");
    file.close();
    PhotoDialog *text = form->openPhoto(notes);
    QTRY_VERIFY_WITH_TIMEOUT(!text->isReading(), 20000);
    QCOMPARE(text->statusText(), QStringLiteral("Not an image."));
    QVERIFY(!text->applyButton()->isEnabled());
    text->reject();
    QTRY_VERIFY(!form->findChild<PhotoDialog *>());

    // Both buttons speak the window's language.
    click(form->LanguageGrp, Danish);
    // Opened after the switch, since the dialog takes its language from the window. Cancel is a
    // standard button, which Qt would otherwise name in its own translation.
    PhotoDialog *danish = form->openPhotoImage(plain);
    QTRY_VERIFY_WITH_TIMEOUT(!danish->isReading(), 20000);
    QCOMPARE(danish->applyButton()->text(), QStringLiteral("Anvend"));
    QDialogButtonBox *buttons = danish->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuller"));
    danish->reject();
}

void tst_MainForm::bandNamesStandClearOfEachOther_data()
{
    QTest::addColumn<double>("spacing");
    // The angle is in degrees, 0 being a part that lies across the view. The small spacings are
    // the hard rows: five bands 4 pixels apart span 16 pixels, while a single name is 44 wide.
    QTest::addColumn<double>("angle");
    QTest::newRow("a large part, across") << 60.0 << 0.0;
    QTest::newRow("a small part, bands 4 px apart") << 4.0 << 0.0;
    QTest::newRow("a small part, turned 70 degrees") << 4.0 << 70.0;
    QTest::newRow("a small part at the view's edge") << 3.0 << 90.0;
}

void tst_MainForm::bandNamesStandClearOfEachOther()
{
    // Five bands' names ("Silver" is the widest, in points): no name covers another, every name
    // lies in the view, and each stands off the part.
    QFETCH(double, spacing);
    QFETCH(double, angle);
    const QRectF view(0, 0, 480, 240);
    const double turn = qDegreesToRadians(angle);
    // Two unit vectors, along the part and at right angles to it. At 0 degrees they are (1, 0) and
    // (0, 1).
    const QPointF along(std::cos(turn), std::sin(turn)), normal(-along.y(), along.x());
    // The upright part starts 10 pixels from the right edge of a view 480 wide, so a name 44 wide
    // has no room on that side and has to be placed elsewhere.
    const QPointF start = angle == 90 ? QPointF(470, 100) : QPointF(200, 120);
    QList<QPointF> marks;
    QList<QSizeF> sizes;
    for (int i = 0; i < 5; ++i) {
        marks << start + along * (i * spacing);
        sizes << QSizeF(i == 2 ? 52 : 44, 18);
    }
    const QList<QRectF> plates = labelPlates(marks, sizes, normal, 20, view);
    QCOMPARE(plates.size(), marks.size());
    for (int i = 0; i < plates.size(); ++i) {
        QVERIFY2(view.contains(plates[i]), qPrintable(QString::number(i)));
        QCOMPARE(plates[i].size(), sizes[i]);
        // Compares each name with those before it, so the five names make ten pairs and none is
        // tested twice.
        for (int j = 0; j < i; ++j)
            QVERIFY2(!plates[i].intersects(plates[j]),
                     qPrintable(QStringLiteral("names %1 and %2").arg(j).arg(i)));
    }
}

void tst_MainForm::pastedOrDroppedImageIsRead()
{
    TForm1 *form = open();
    QVERIFY(form);
    const QImage image = drawnTenKilohm();
    QGuiApplication::clipboard()->setImage(image);
    // Ctrl+V goes to the window itself. The dialog is looked for at once and without waiting, so
    // it has to be created while the key press is handled.
    QTest::keyClick(form, Qt::Key_V, Qt::ControlModifier);
    PhotoDialog *pasted = form->findChild<PhotoDialog *>();
    QVERIFY(pasted);
    QTRY_VERIFY_WITH_TIMEOUT(!pasted->isReading(), 20000);
    QVERIFY(pasted->applyButton()->isEnabled());
    pasted->reject();
    QTRY_VERIFY(!form->findChild<PhotoDialog *>());

    QMimeData data;
    data.setImageData(image);
    // The events are made by hand, since a real drag needs the desktop to take part. Accepting the
    // enter event is what allows a drop in normal use, so it is checked separately before the drop
    // is sent.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &drop);
    PhotoDialog *dropped = form->findChild<PhotoDialog *>();
    QVERIFY(dropped);
    QTRY_VERIFY_WITH_TIMEOUT(!dropped->isReading(), 20000);
    QVERIFY(dropped->readingsList()->count() >= 1);
    dropped->reject();

    // Text on the clipboard is no photo.
    QGuiApplication::clipboard()->setText(QStringLiteral("4k7"));
    // The dropped picture's dialog must be gone first, or findChild() would find it and the last
    // check would fail for the wrong reason.
    QTRY_VERIFY(!form->findChild<PhotoDialog *>());
    QTest::keyClick(form, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!form->findChild<PhotoDialog *>());
}

void tst_MainForm::findBandsReadsAnSmdMarkingAndAppliesItsBands()
{
    TForm1 *form = open();
    QVERIFY(form);
    click(form->LanguageGrp, Danish);
    FindBandsDialog *dialog = form->openFindBands();
    QCOMPARE(dialog->smdSwitch()->text(), QString::fromUtf16(u"SMD-m\u00e6rkning"));
    QTest::keyClicks(dialog->edit(), QStringLiteral("01C"));
    // Read as a value first: "01C" is none.
    QVERIFY(!dialog->applyButton()->isEnabled());
    // The text stays in the field and is read anew under the other rule. As a marking, 01 stands
    // for the digits 100 and C for times 100, so the value is 10 Kilo Ohm: Brown, Black, Black,
    // Red.
    dialog->smdSwitch()->setChecked(true);
    QCOMPARE(dialog->answerText().section(u'\n', 0, 2),
             QString::fromUtf16(u"10 Kilo Ohm\nEIA-96: en del p\u00e5 1 % fra E96-r\u00e6kken\n"
                                u"Brun, Sort, Sort, R\u00f8d"));
    // The right form but a number past the end of the table, so the message names the valid range
    // instead of calling the text unreadable.
    dialog->edit()->setText(QStringLiteral("97A"));
    QCOMPARE(dialog->answerText(), QStringLiteral("EIA-96-indeks 97 findes ikke (01 til 96)"));
    QVERIFY(!dialog->applyButton()->isEnabled());
    // R marks the decimal point, 4.7 Ohm. Applying sets the lists just as a typed value would.
    dialog->edit()->setText(QStringLiteral("4R7"));
    QVERIFY(dialog->applyButton()->isEnabled());
    QTest::keyClick(dialog->edit(), Qt::Key_Return);
    QTRY_VERIFY(!form->findChild<FindBandsDialog *>());
    QCOMPARE(result(), QStringLiteral("4,7 Ohm"));
}

void tst_MainForm::findBandsWaitsForInputAndClosesAndShowsDisabled()
{
    TForm1 *form = open();
    QVERIFY(form);
    FindBandsDialog *dialog = form->openFindBands();
    // Before anything is typed: a placeholder, no reason, nothing to apply.
    QVERIFY(!dialog->edit()->placeholderText().isEmpty());
    // An empty field is not an error, so no reason is shown for it, but there is also nothing to
    // apply.
    QCOMPARE(dialog->answerText(), QString());
    QVERIFY(!dialog->applyButton()->isEnabled());
    // The answer reaches screen readers: the label is named by its text.
    QVERIFY(dialog->answer()->accessibleName().isEmpty());
    // Too small for any bands, as the smallest step is 0.01 Ohm. The E series and the nearest
    // standard values are still given below the reason.
    dialog->edit()->setText(QStringLiteral("0.001"));
    QCOMPARE(dialog->answerText(),
             QString::fromUtf16(
                 u"0,001 Ohm: Smaller than 0,01 Ohm\nE6\nNearest: E12 0,001 Ohm \u00b7 E24 "
                 u"0,001 Ohm \u00b7 E96 0,001 Ohm"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog->answer())->text(QAccessible::Name),
             dialog->answerText());
    // While the user types, the answer is handed to screen readers once typing pauses.
    dialog->show();
    dialog->activateWindow();
    dialog->edit()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // Line breaks in the answer become full stops in the spoken text, so a screen reader pauses
    // between its parts. The text appears after a delay, hence the wait.
    dialog->edit()->setText(QStringLiteral("0.0012"));
    QTRY_COMPARE(dialog->spokenAnswer(),
                 QString::fromUtf16(
                     u"0,0012 Ohm: Smaller than 0,01 Ohm. E12. Nearest: E12 0,0012 Ohm \u00b7 E24 "
                     u"0,0012 Ohm \u00b7 E96 0,00121 Ohm"));
    // Disabled looks disabled: its text is clearly lighter than the enabled button's.
    dialog->show();
    // Takes the darkest pixel inside the button as its text colour. Four pixels on every side are
    // skipped, so a dark border cannot stand in for the text.
    auto darkestText = [&] {
        const QImage image = dialog->applyButton()->grab().toImage();
        int darkest = 255;
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 4; x < image.width() - 4; ++x)
                darkest = qMin(darkest, image.pixelColor(x, y).lightness());
        return darkest;
    };
    const int disabled = darkestText();
    dialog->edit()->setText(QStringLiteral("4k7"));
    QVERIFY(dialog->applyButton()->isEnabled());
    const int enabled = darkestText();
    // Lightness runs from 0 to 255. The difference of more than 60 makes sure the eye can see it,
    // where any difference at all would satisfy a plain comparison.
    QVERIFY2(disabled > enabled + 60,
             qPrintable(QStringLiteral("%1 vs %2").arg(disabled).arg(enabled)));
    // Close closes and changes nothing.
    QCOMPARE(dialog->closeButton()->text(), QStringLiteral("Close"));
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!form->findChild<FindBandsDialog *>());
    QCOMPARE(form->Band1->currentIndex(), 0);
}

void tst_MainForm::findBandsOffersTheRealFourBandPart()
{
    TForm1 *form = open();
    QVERIFY(form);
    click(form->LanguageGrp, Danish);
    // In four-band mode the window reads three digits and a multiplier, while a real part with
    // four bands has two digits, a multiplier and a tolerance. The extra button applies that
    // second reading.
    FindBandsDialog *dialog = form->openFindBands(); // four-band mode: three digits
    QVERIFY(dialog->fourBandButton());
    QCOMPARE(dialog->fourBandButton()->text(), QStringLiteral("Anvend som 2 cifre + tolerance"));
    QVERIFY(!dialog->fourBandButton()->isEnabled());
    // 475 x 10 needs three digits, so there is no such part and the button stays off. 22k is 22 x
    // 1000 and fits: Red, Red, Orange, with Gold as the tolerance.
    dialog->edit()->setText(QStringLiteral("4,75k")); // three digits: no two-digit part
    QVERIFY(!dialog->fourBandButton()->isEnabled());
    dialog->edit()->setText(QStringLiteral("22k"));
    QVERIFY(dialog->answerText().contains(
        QString::fromUtf16(u"P\u00e5 en del med 4 ringe: R\u00f8d, R\u00f8d, Orange, Guld")));
    QVERIFY(dialog->fourBandButton()->isEnabled());
    QTest::mouseClick(dialog->fourBandButton(), Qt::LeftButton);
    QTRY_VERIFY(!form->findChild<FindBandsDialog *>());
    // Five bands with Black first: 0, 2, 2 times 1000 and Gold for 5 %. The window has no mode of
    // its own for two digits with a tolerance.
    QCOMPARE(form->NumberBands->itemIndex(), 2);
    QCOMPARE(result(), QStringLiteral("22 Kilo Ohm\tTolerance +- 5%"));
    QCOMPARE(form->Band1->currentIndex(), 0);

    click(form->NumberBands, ThreeBands); // no such button where two digits are read anyway
    FindBandsDialog *three = form->openFindBands();
    // The button is missing altogether here and not just disabled, so the accessor gives null, and
    // code that uses it has to check.
    QVERIFY(!three->fourBandButton());
    three->close();
}

void tst_MainForm::drawingShowsThePickedBands_data()
{
    QTest::addColumn<int>("bandCount");
    // Entry numbers, which differ from colour numbers in the tolerance list: there 4 is Violet, 6
    // is Gold and 7 is Silver. Bands that are not shown still have an entry, and the expected
    // colours leave them out.
    QTest::addColumn<QList<int>>("entries"); // of Band1 ... Band6
    QTest::addColumn<QList<QColor>>("colours");
    const QColor brown(165, 42, 42), red(255, 0, 0), orange(255, 165, 0), yellow(255, 255, 0),
        green(0, 128, 0), blue(0, 0, 255), violet(238, 130, 238), grey(128, 128, 128),
        gold(255, 215, 0), silver(192, 192, 192);
    // Third digit Green is set but hidden, so three colours are expected from four entries that
    // are not simply zero.
    QTest::newRow("3 bands: Yellow Violet Red, the hidden third digit not drawn")
        << int(ThreeBands) << QList<int>{4, 7, 5, 2, 0, 0} << QList<QColor>{yellow, violet, red};
    QTest::newRow("4 bands: Brown Black Black Gold")
        << int(FourBands) << QList<int>{1, 0, 0, 10, 0, 0}
        << QList<QColor>{brown, black, black, gold};
    QTest::newRow("5 bands: Orange White Blue Silver, Violet tolerance")
        << int(FiveBands) << QList<int>{3, 9, 6, 11, 4, 0}
        << QList<QColor>{orange, white, blue, silver, violet};
    QTest::newRow("6 bands: Green Grey Brown Orange, Gold tolerance, Red coefficient")
        << int(SixBands) << QList<int>{5, 8, 1, 3, 6, 2}
        << QList<QColor>{green, grey, brown, orange, gold, red};
    QTest::newRow("all Black: drawn though the line is empty")
        << int(FiveBands) << QList<int>{0, 0, 0, 0, 7, 0}
        << QList<QColor>{black, black, black, black, silver};
}

void tst_MainForm::drawingShowsThePickedBands()
{
    QFETCH(int, bandCount);
    QFETCH(QList<int>, entries);
    QFETCH(QList<QColor>, colours);
    TForm1 *form = open();
    QVERIFY(form);
    // The band count comes first and the picks after it, so a list that is hidden in this mode
    // gets its entry as well. That is how the row with three bands tests the hidden third digit.
    click(form->NumberBands, bandCount);
    const auto lists = form->lists();
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i]->currentIndex() != entries[int(i)])
            pick(lists[i], entries[int(i)]);
    ResistorDrawing *drawing = form->BandsDrawing;
    QCOMPARE(bandColours(drawing), colours);

    // Right of the picture, in the window, nothing specified moved.
    QVERIFY(drawing->geometry().left() > form->Image1->geometry().right());
    QVERIFY(form->rect().contains(drawing->geometry()));
    QCOMPARE(drawing->focusPolicy(), Qt::NoFocus);

    // The body: light blue with a tolerance band, beige without; seen below the last band.
    const ColourCode::ResistorLayout &layout = drawing->layout();
    const QImage image = drawing->grab().toImage();
    // A point on the body ten pixels above its lower end. The check after it makes sure that this
    // lies below the last band, so that the colour read is the body's and not a band's.
    const QPoint belowBands(int(layout.body.center().x()), int(layout.body.bottom()) - 10);
    QVERIFY(layout.bands.last().rect.bottom() < belowBands.y() - 3);
    QCOMPARE(paintIn(image, QRect(belowBands, QSize(3, 3))).background,
             bandCount >= FiveBands ? ResistorDrawing::metalFilmColour()
                                    : ResistorDrawing::carbonFilmColour());
    // The wider gap before the tolerance band, at the end that is read last.
    if (bandCount >= FiveBands) {
        const auto at = [&](ColourCode::Position p) {
            // Looks a band up by its meaning, since its place in the list depends on how many
            // bands are shown. A band that is not drawn gives an empty rectangle.
            for (const ColourCode::DrawnBand &band : layout.bands)
                if (band.position == p)
                    return band.rect;
            return QRectF();
        };
        const qreal gap = at(ColourCode::Tolerance).top() - at(ColourCode::Multiplier).bottom();
        const qreal digitGap =
            at(ColourCode::SecondDigit).top() - at(ColourCode::FirstDigit).bottom();
        // The wide gap tells which end is read last, so it must be plainly larger than the gap
        // between two digits, not just a pixel or so.
        QVERIFY(gap > 1.5 * digitGap);
        // The middle of the gap has to show the body, which proves that the space is really empty
        // and not just left out of the layout.
        const QPoint inGap(int(layout.body.center().x()),
                           int(at(ColourCode::Multiplier).bottom() + gap / 2));
        QCOMPARE(paintIn(image, QRect(inGap, QSize(3, 3))).background,
                 ResistorDrawing::metalFilmColour());
    }
}

void tst_MainForm::drawingSaysWhatEachBandMeansInBothLanguages()
{
    TForm1 *form = open();
    QVERIFY(form);
    click(form->NumberBands, SixBands);
    // Makes 4, 7, 0 times 0.1 with 5 % and 50 ppm/K. Gold appears twice with two meanings, which a
    // description by colour alone could not tell apart.
    pick(form->Band1, 4);
    pick(form->Band2, 7);
    pick(form->Band4, 10);
    pick(form->Band5, 6);
    pick(form->Band6, 2);
    QStringList meanings;
    for (const ColourCode::DrawnBand &band : form->BandsDrawing->layout().bands)
        meanings << band.meaning;
    QCOMPARE(meanings, (QStringList{"4", "7", "0", QString::fromUtf16(u"\u00d7 0,1"),
                                    QStringLiteral("+- 5%"), "50 ppm/K"}));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(form->BandsDrawing);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Resistor as picked"));
    QCOMPARE(accessible->text(QAccessible::Description),
             QString::fromUtf16(u"Yellow: 4, Violet: 7, Black: 0, Gold: \u00d7 0,1, Gold: +- 5%, "
                                u"Red: 50 ppm/K"));
    // The same accessible object is asked again after the switch, as a running screen reader would
    // do, so its texts must not be fixed when it is created.
    click(form->LanguageGrp, Danish);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Modstand som valgt"));
    QCOMPARE(accessible->text(QAccessible::Description),
             QString::fromUtf16(u"Gul: 4, Violet: 7, Sort: 0, Guld: \u00d7 0,1, Guld: +- 5%, "
                                u"R\u00f8d: 50 ppm/K"));
    // The meanings are drawn: the label area beside the bands holds text pixels.
    const QImage image = form->BandsDrawing->grab().toImage();
    const ColourCode::DrawnBand &first = form->BandsDrawing->layout().bands.first();
    // A strip 12 pixels wide where the labels begin, as high as the first band. Any pixel that
    // differs from its background counts as drawn text.
    const Paint label = paintIn(image, QRect(int(form->BandsDrawing->layout().labelX),
                                             int(first.rect.top()), 12, int(first.rect.height())));
    QVERIFY(label.pixels.size() > 0);
    QVERIFY(std::any_of(label.pixels.begin(), label.pixels.end(),
                        [&](const QColor &c) { return c != label.background; }));
}

void tst_MainForm::clickingABandOpensItsList()
{
    TForm1 *form = open();
    QVERIFY(form);
    click(form->NumberBands, FiveBands);
    for (const ColourCode::DrawnBand &band : form->BandsDrawing->layout().bands) {
        if (band.position != ColourCode::Tolerance)
            continue;
        // The layout gives the place to click, so the test keeps working if the drawing changes
        // its proportions.
        QTest::mouseClick(form->BandsDrawing, Qt::LeftButton, {}, band.rect.center().toPoint());
    }
    QTRY_VERIFY(form->Band5->view()->isVisible());
    QCOMPARE(form->focusWidget(), form->Band5); // the open list's, while it is open
    form->Band5->hidePopup();

    // It opens on the release, as a button does: a press alone, or a press on one band and a
    // release on another, opens nothing.
    const QList<ColourCode::DrawnBand> drawn = form->BandsDrawing->layout().bands;
    // Press on the first band and release on the third. Neither list may open, because a press
    // moved off its band counts as cancelled.
    QTest::mousePress(form->BandsDrawing, Qt::LeftButton, {}, drawn[0].rect.center().toPoint());
    QTest::qWait(50);
    QVERIFY(!form->Band1->view()->isVisible());
    QTest::mouseRelease(form->BandsDrawing, Qt::LeftButton, {}, drawn[2].rect.center().toPoint());
    // Nothing can be waited for when nothing should happen, so a short pause gives a popup the
    // time to appear if one were coming.
    QTest::qWait(50);
    QVERIFY(!form->Band1->view()->isVisible());
    QVERIFY(!form->Band3->view()->isVisible());
}

void tst_MainForm::drawingIsCopiedAtTwiceTheScale()
{
    TForm1 *form = open();
    QVERIFY(form);
    form->activateWindow();
    // Emptied first, so the picture found afterwards must come from this key press and not from an
    // earlier test.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    // Twice the size on screen, times the screen's pixel ratio: a drawing of 100 x 200 is copied
    // as 200 x 400 at ratio 1 and as 400 x 800 at ratio 2.
    QCOMPARE(copied.size(), form->BandsDrawing->size() * 2 * form->devicePixelRatioF());
    // The first band is Black at the start, at twice its place.
    const QPointF centre = form->BandsDrawing->layout().bands.first().rect.center() * 2;
    QCOMPARE(copied.pixelColor(centre.toPoint()), black);
}

void tst_MainForm::pictureFollowsThePixelRatio()
{
    // Run at scale 1 with the other tests and at scale 2 on its own (QT_SCALE_FACTOR=2).
    TForm1 *form = open();
    QVERIFY(form);
    const qreal scale = form->devicePixelRatioF();
    QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    const QPixmap picture = form->Image1->pixmap();
    QCOMPARE(picture.devicePixelRatio(), scale);
    // size() counts device pixels and gives 192 x 658 at scale 2, while the size on screen checked
    // next stays at 96 x 329. Without the ratio the picture would be shown twice as large.
    QCOMPARE(picture.size(), QSize(96, 329) * scale);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(96, 329));
    // At scale 1 nothing may be resampled, so the picture equals its source pixel for pixel. The
    // source is converted first because images in different formats do not compare as equal.
    if (scale == 1)
        QCOMPARE(
            picture.toImage(),
            QImage(QStringLiteral(":/resistor.jpg")).convertToFormat(picture.toImage().format()));
}

void tst_MainForm::screenReaderNamesEachListByItsCaption_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("value");

    const char16_t *english[] = {u"First Band", u"Second Band", u"Third Band",
                                 u"Multiplier", u"Tolerance",   u"Temperature Coefficient"};
    const char16_t *danish[] = {u"F\u00f8rste ring", u"Anden ring", u"Tredie ring",
                                u"Multiplikator",    u"Tolerance",  u"Temperaturkoefficient"};
    // Entry numbers for the six lists. Gold is 10 for the multiplier and 6 for the tolerance, so
    // the same spoken value comes from two different entries.
    const int entries[] = {4, 7, 0, 10, 6, 8};
    const char16_t *englishValues[] = {u"Yellow", u"Violet", u"Black", u"Gold", u"Gold", u"Grey"};
    const char16_t *danishValues[] = {u"Gul", u"Violet", u"Sort", u"Guld", u"Guld", u"Gr\u00e5"};
    for (int band = 1; band <= 6; ++band) {
        QTest::addRow("English, Band%d", band)
            << int(English) << band << QString::fromUtf16(english[band - 1]) << entries[band - 1]
            << QString::fromUtf16(englishValues[band - 1]);
        QTest::addRow("Danish, Band%d", band)
            << int(Danish) << band << QString::fromUtf16(danish[band - 1]) << entries[band - 1]
            << QString::fromUtf16(danishValues[band - 1]);
    }
}

void tst_MainForm::screenReaderNamesEachListByItsCaption()
{
    QFETCH(int, language);
    QFETCH(int, band);
    QFETCH(QString, name);
    QFETCH(int, entry);
    QFETCH(QString, value);
    TForm1 *form = open();
    QVERIFY(form);
    click(form->NumberBands, SixBands);
    if (language == Danish)
        click(form->LanguageGrp, Danish);
    ColorComboBox *list = form->lists()[std::size_t(band - 1)];
    pick(list, entry);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(list);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), name);
    QCOMPARE(reader->text(QAccessible::Value), value);
    // The caption doubles as the spoken name, so it must not contain the & that marks a shortcut
    // letter in Qt texts.
    QVERIFY(!form->Label1->text().contains(u'&'));
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(form->Image1);
    QCOMPARE(picture->text(QAccessible::Name),
             language == English ? QStringLiteral("Resistor") : QStringLiteral("Modstand"));
}

void tst_MainForm::screenReaderHearsTheResultChangeAndTheHint()
{
    TForm1 *form = open();
    QVERIFY(form);
    // Without a fixed accessible name a label announces every new text as a change of its name;
    // with one it would fall silent. (Offscreen there is no screen-reader bridge to pass the
    // announcement to, so what is checked is what it says.)
    QVERIFY(form->ResultLabel->accessibleName().isEmpty());
    pick(form->Band1, 4);
    QVERIFY(form->ResultLabel->accessibleName().isEmpty());
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(form->ResultLabel);
    // The name follows the text without being set, and the hint arrives separately as the
    // description: 400 Ohm belongs to no E series.
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("400 Ohm"));
    QCOMPARE(reader->text(QAccessible::Description), QStringLiteral("No E series"));
}

void tst_MainForm::screenReaderHearsTheColourOnFocusAndEveryChange()
{
    TForm1 *form = open();
    QVERIFY(form);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(form->Band1);
    QVERIFY(list);
    // The caption is the name; the colour is a read-only text, read on focus and by "where am
    // I"; every colour is a list item, the selected one selected.
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("First Band"));
    QAccessibleTextInterface *text = list->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("Black"));
    QCOMPARE(list->childCount(), 10);
    // Children are numbered like the list's entries, so child 8 is Grey. The popup is closed here:
    // the entries can be reached without opening it.
    QCOMPARE(list->child(8)->text(QAccessible::Name), QStringLiteral("Grey"));
    QCOMPARE(list->child(8)->role(), QAccessible::ListItem);
    QVERIFY(list->child(0)->state().selected);
    QVERIFY(!list->child(8)->state().selected);
    QCOMPARE(list->indexOfChild(list->child(8)), 8);

    // A change of colour by key gives the new colour's item the focus (an event offscreen tests
    // cannot see: checked with a real screen reader), with the result line and a new hint as its
    // description; the same hint is not said twice. Ctrl+R says both again.
    auto spoken = [](ColorComboBox *combo) {
        // Asks for the current entry's item anew each time, because another child is the one to
        // read after every change. The pair holds the colour's name and what is said after it.
        QAccessibleInterface *item =
            QAccessible::queryAccessibleInterface(combo)->child(combo->currentIndex());
        return std::pair{item->text(QAccessible::Name), item->text(QAccessible::Description)};
    };
    form->activateWindow();
    form->Band1->setFocus();
    QTest::keyClick(form->Band1, Qt::Key_Down);
    QCOMPARE(spoken(form->Band1),
             std::pair(QStringLiteral("Brown"), QStringLiteral("100 Ohm. E6")));
    QVERIFY(list->child(1)->state().selected);
    QVERIFY(list->child(1)->state().focused);
    // A digit key jumps straight to Orange, and 300 Ohm is in E24. The hint differs from the one
    // before, E6, and is therefore spoken.
    QTest::keyClick(form->Band1, Qt::Key_3);
    QCOMPARE(spoken(form->Band1),
             std::pair(QStringLiteral("Orange"), QStringLiteral("300 Ohm. E24")));
    // Asked later ("where am I"): the caption too.
    QTRY_COMPARE(spoken(form->Band1).second, QStringLiteral("First Band. 300 Ohm. E24"));
    QCOMPARE(text->text(0, -1), QStringLiteral("Orange"));
    click(form->LanguageGrp, Danish);
    form->Band4->setFocus();
    // Orange, Black, Black is 300, times 100 for Red: 30 Kilo Ohm. Its hint would be E24 again,
    // the same as for 300 Ohm, so it is left out until Ctrl+R asks for the whole line.
    QTest::keyClick(form->Band4, Qt::Key_2);
    QCOMPARE(spoken(form->Band4),
             std::pair(QString::fromUtf16(u"R\u00f8d"), QStringLiteral("30 Kilo Ohm")));
    QTest::keyClick(form->Band4, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(spoken(form->Band4),
             std::pair(QString::fromUtf16(u"R\u00f8d"), QStringLiteral("30 Kilo Ohm. E24")));
    // The list has the focus already, and is not spoken again: the line is said on its own.
    QCOMPARE(form->lastSpoken(), QStringLiteral("30 Kilo Ohm. E24"));
    // The result line's tab is said as a pause.
    click(form->NumberBands, FiveBands);
    form->Band5->setFocus();
    // One step down in the tolerance list goes from Brown, 1 %, to Red, 2 %. The tab in front of
    // the word Tolerance is replaced by a comma.
    QTest::keyClick(form->Band5, Qt::Key_Down);
    QVERIFY(spoken(form->Band5).second.startsWith(QStringLiteral("30 Kilo Ohm, Tolerance +- 2%")));
}

void tst_MainForm::digitKeysPickTheColourOfThatDigit()
{
    TForm1 *form = open();
    QVERIFY(form);
    form->Band2->setFocus();
    // Sets the second digit, so the value is 070, that is 70 Ohm. In the multiplier list the key 3
    // means Orange, times 1000.
    QTest::keyClick(form->Band2, Qt::Key_7);
    QCOMPARE(form->Band2->currentIndex(), 7);
    QCOMPARE(result(), QStringLiteral("70 Ohm")); // the change handler ran
    form->Band4->setFocus();
    QTest::keyClick(form->Band4, Qt::Key_3);
    QCOMPARE(result(), QStringLiteral("70 Kilo Ohm"));
    // From Orange the search reaches Green first, ahead of Grey and Gold further down. Green is
    // times 100000, so 70 becomes 7 Mega Ohm.
    QTest::keyClick(form->Band4, Qt::Key_G); // first letters still search the names
    QCOMPARE(form->Band4->currentText(), QStringLiteral("Green"));
    QCOMPARE(result(), QStringLiteral("7 Mega Ohm"));
    click(form->NumberBands, FiveBands);
    form->Band5->setFocus();
    // The key must do nothing at all: tolerance entries are not digits, and entry 3 would be Gold
    // or Blue by chance of the order, not by what the key says.
    QTest::keyClick(form->Band5, Qt::Key_3); // the tolerance list has no digits
    QCOMPARE(form->Band5->currentIndex(), 0);
}

void tst_MainForm::copyPutsTheResultLineOnTheClipboard()
{
    TForm1 *form = open();
    QVERIFY(form);
    form->activateWindow();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text that must survive the first Ctrl+C. Overwriting the clipboard with an empty
    // line would lose what the user had copied before.
    clipboard->setText(QStringLiteral("before"));
    form->LanguageGrp->button(English)->setFocus();
    QTest::keyClick(form, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("before")); // an empty line is not copied
    click(form->NumberBands, SixBands);
    pick(form->Band1, 2);
    pick(form->Band2, 2);
    // Sent to a list and not to the window, so it also shows that the shortcut works while a list
    // has the focus. The copied text keeps its tabs, and so falls into columns in a spreadsheet.
    QTest::keyClick(form->Band2, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(),
             QStringLiteral("220 Ohm\tTolerance +- 1%\tTemperature Coefficient 250 ppm/K"));
    // A brief confirmation, which a screen reader is handed to say (the focused list, already
    // spoken, would not be spoken again).
    QCOMPARE(form->lastSpoken(),
             QStringLiteral("Copied: 220 Ohm, Tolerance +- 1%, Temperature Coefficient 250 ppm/K"));
    // The tip can appear a little later than the key press. The spoken form above has commas in
    // place of the tabs.
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().startsWith(QStringLiteral("Copied: 220 Ohm")));
}

void tst_MainForm::findBandsMakesTheValueFromPartsAndKeepsMyParts()
{
    // Contains a comment line and "\r\n" ends, neither of which the program would write by itself
    // here, to show that storing the parts changes nothing else in the file.
    store("[Language]\r\nUsed=1\r\n; mine\r\n");
    TForm1 *form = open();
    QVERIFY(form);
    FindBandsDialog *dialog = form->openFindBands();
    QCOMPARE(dialog->partsSwitch()->text(), QStringLiteral("Make it from parts"));
    QVERIFY(!dialog->partsPanel()->isVisible());
    QTest::keyClicks(dialog->edit(), QStringLiteral("3k3"));
    // Connected before the panel is switched on, so the first answer cannot be missed. The ways
    // are worked out in the background and the signal tells when they are ready.
    QSignalSpy answered(dialog->partsPanel(), &PartsPanel::answered);
    dialog->partsSwitch()->setChecked(true);
    QVERIFY(dialog->partsPanel()->isVisible());
    QTRY_VERIFY(!answered.isEmpty());
    QCOMPARE(dialog->partsPanel()->answerLines().value(0),
             QStringLiteral("1. 3,3 Kilo Ohm (exact)"));
    QCOMPARE(dialog->partsPanel()->answerLines().size(), 5);

    // The user's own parts: the best way changes, and the list is kept in its own section.
    PartsPanel *panel = dialog->partsPanel();
    // The last entry of the source list is the one for the user's own parts, and choosing it
    // brings up the field to type them in.
    panel->source()->setCurrentIndex(panel->source()->count() - 1);
    QVERIFY(panel->myParts()->isVisible());
    answered.clear();
    // Commas and spaces both separate values, and "10 kOhm" counts as one value in spite of its
    // space. The best way to 3300 with these three is 2200 + 1000 = 3200, which is 100 too little
    // or 3.03 %.
    QTest::keyClicks(panel->myParts(), QStringLiteral("1k, 2.2k 10 kOhm"));
    // The typing can cause several answers, some for a list that is half typed, so the wait is for
    // the final text and not for the first signal.
    QTRY_VERIFY(
        !answered.isEmpty() &&
        panel->answerLines().value(0) ==
            QString::fromUtf16(u"1. 2,2 Kilo Ohm + 1 Kilo Ohm = 3,2 Kilo Ohm (\u22123,03 %)"));
    // Parts are kept as plain numbers in ohms, whatever way they were typed, in a section added at
    // the end with the line ends of the rest of the file.
    QVERIFY(stored("[Language]\r\nUsed=1\r\n; mine\r\n[Parts]\r\nMine=1000 2200 10000\r\n"));
    if (qEnvironmentVariableIsSet("RINGWISE_SHOT"))
        dialog->grab().save(QStringLiteral("/tmp/parts.png"));
    // A list that does not read says why, and the stored one stays.
    answered.clear();
    // Added to the three good values, so the message counts it as value 4. The file keeps the last
    // list that could be read, and a typing error does not cost the user the stored one.
    QTest::keyClicks(panel->myParts(), QStringLiteral(" 4x7"));
    QTRY_VERIFY(!answered.isEmpty());
    QCOMPARE(panel->answerLines().value(0), QStringLiteral("value 4, 4x7: Unexpected text: x7"));
    QVERIFY(stored().endsWith("Mine=1000 2200 10000\r\n"));
    dialog->reject();

    // Danish, and the list back at the next opening.
    click(form->LanguageGrp, Danish);
    FindBandsDialog *again = form->openFindBands();
    QCOMPARE(again->partsSwitch()->text(), QStringLiteral("Lav den af flere dele"));
    // The field now shows the stored form, in ohms with single spaces, and not the text typed
    // before. This is a new dialog, so the list must have come through the settings.
    QCOMPARE(again->partsPanel()->myParts()->toPlainText(), QStringLiteral("1000 2200 10000"));
    QVERIFY(stored().startsWith("[Language]\r\nUsed=2\r\n"));
}

void tst_MainForm::labelsAreFilledPreviewedAndSaved()
{
    TForm1 *form = open();
    QVERIFY(form);
    click(form->LanguageGrp, Danish);
    QTest::keyClick(form, Qt::Key_P, Qt::ControlModifier);
    LabelsDialog *dialog = form->findChild<LabelsDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Udskriv etiketter"));
    QVERIFY(!dialog->saveButton()->isEnabled()); // nothing to save yet
    // E12 from 10 Ohm to 1 Mega Ohm, filled in as the field reads it.
    dialog->fillButton()->click();
    QVERIFY(dialog->values()->toPlainText().startsWith(QStringLiteral("10 12 15 18 22")));
    QVERIFY(dialog->values()->toPlainText().contains(QStringLiteral(" 4k7 ")));
    QVERIFY(dialog->values()->toPlainText().endsWith(QStringLiteral(" 820k 1M")));
    // Five decades from 10 Ohm to 1 Mega Ohm with twelve values each make 60, and the closing 1M
    // is the 61st.
    QCOMPARE(dialog->labels().size(), 61);
    QCOMPARE(dialog->status()->text(), QString::fromUtf16(u"61 etiketter p\u00e5 3 sider"));
    // The ninth value of E12, after 10 12 15 18 22 27 33 39, is 47. On a part with two digits that
    // is Yellow, Violet, Black for times 1, and Gold as tolerance.
    QCOMPARE(dialog->labels()[8].colours, (QStringList{"Gul", "Violet", "Sort", "Guld"}));
    // The preview shows the first page: not blank where the first label's value is.
    const QImage preview = dialog->preview()->pixmap().toImage();
    QVERIFY(!preview.isNull());
    bool inked = false;
    // Searches the upper left corner of the page, an eighth of the height by a third of the width,
    // where the first label lies. One pixel darker than grey 100 is enough.
    for (int y = 0; y < preview.height() / 8 && !inked; ++y)
        for (int x = 0; x < preview.width() / 3 && !inked; ++x)
            inked = qGray(preview.pixel(x, y)) < 100;
    QVERIFY(inked);

    // A value no four-band part carries is named before saving; a bad one says why.
    dialog->values()->setPlainText(QStringLiteral("10 4k75"));
    QCOMPARE(dialog->status()->text(),
             QString::fromUtf16(u"2 etiketter p\u00e5 1 side\nUden ringe, etiketten siger "
                                u"hvorfor: 4,75 Kilo Ohm"));
    dialog->part()->setCurrentIndex(1); // five bands carry it
    QCOMPARE(dialog->status()->text(), QString::fromUtf16(u"2 etiketter p\u00e5 1 side"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kit.pdf"));
    // An empty string means success, otherwise the text says what went wrong. The file is then
    // opened to see that a PDF was really written, going by its first bytes.
    QCOMPARE(dialog->saveTo(pdf), QString());
    QFile saved(pdf);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().startsWith("%PDF-"));
    // One unreadable value stops the saving of the whole list, and the message gives its place,
    // counted from 1, along with the text itself.
    dialog->values()->setPlainText(QStringLiteral("10 4x7"));
    QCOMPARE(dialog->status()->text(), QString::fromUtf16(u"v\u00e6rdi 2, 4x7: Uventet tekst: x7"));
    QVERIFY(!dialog->saveButton()->isEnabled());
    // Takes pictures for a person to look at when the variable is set. Nothing is checked in here,
    // and an ordinary run skips it.
    if (qEnvironmentVariableIsSet("RINGWISE_SHOT")) {
        dialog->values()->setPlainText(QStringLiteral("10 22 47 100 220 470 1k 4k7 10k 4k75"));
        dialog->part()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        dialog->grab().save(QStringLiteral("/tmp/labels.png"));
    }
    dialog->reject();
}

void tst_MainForm::findBandsKeepsItsPlaceAndSaysWhatTheCommandLineSays()
{
    TForm1 *form = open();
    QVERIFY(form);
    FindBandsDialog *dialog = form->openFindBands(); // four-band mode: three digits
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Lets the first layout finish. Size and field position are noted after it, as the reference
    // for everything typed later.
    QCoreApplication::processEvents();
    const QSize size = dialog->size();
    const QPoint field = dialog->edit()->mapTo(dialog, QPoint());
    // Enters a text, lets the layout run and tells whether the dialog kept its size and the field
    // its place. Answers differ in length and number of lines, and a field that moved while
    // someone types would be hard to use.
    auto settled = [&](const QString &text) {
        dialog->edit()->setText(text);
        QCoreApplication::processEvents();
        return dialog->size() == size && dialog->edit()->mapTo(dialog, QPoint()) == field;
    };
    // A good value, plain text, zero, too many digits, a long number and nothing at all: each
    // leads to an answer of a different shape.
    for (const char *typed : {"4k7", "abc", "0", "4.7512k", "1234567", ""})
        QVERIFY2(settled(QString::fromLatin1(typed)), typed);

    // Zero is a zero-ohm link, as on the command line, and Apply sets it.
    dialog->edit()->setText(QStringLiteral("0"));
    QCOMPARE(dialog->answerText().section(u'\n', 0, 0),
             QStringLiteral("0 Ohm: Black (zero-ohm link)"));
    QVERIFY(dialog->applyButton()->isEnabled());

    // A value no bands make: its nearest standard values as the command line lists them, each a
    // link that applies its bands.
    dialog->edit()->setText(QStringLiteral("4.7512k"));
    // Works out the nearest values with the report code that the command line uses, so that the
    // two cannot drift apart without this test failing.
    const ColourCode::Resistance value = ColourCode::parseValue(u"4.7512k").value;
    QVERIFY(dialog->answerText().startsWith(QStringLiteral("4,7512 Kilo Ohm: ")));
    QVERIFY(dialog->answerText().endsWith(Language::clNearest + QStringLiteral(": ") +
                                          Report::nearest(value)));
    QVERIFY(!dialog->applyButton()->isEnabled());
    // The target of the link is the value in plain ohms, without unit or decimal comma, so it does
    // not depend on the language in use.
    QVERIFY(dialog->answer()->text().contains(QStringLiteral("<a href=\"4750\">")));
    if (qEnvironmentVariableIsSet("RINGWISE_SHOT"))
        dialog->grab().save(QStringLiteral("/tmp/find.png"));
    // The platform's order: Close is never between the two ways to apply.
    const int apply = dialog->applyButton()->x(), four = dialog->fourBandButton()->x(),
              close = dialog->closeButton()->x();
    QVERIFY((close > apply && close > four) || (close < apply && close < four));
    QCOMPARE(dialog->applyButton()->text(), QStringLiteral("Apply as 3 digits + multiplier"));
    QCOMPARE(dialog->fourBandButton()->text(), QStringLiteral("Apply as 2 digits + tolerance"));

    // In SMD mode the field is captioned as a marking, and the dialog keeps its place.
    dialog->smdSwitch()->setChecked(true);
    QCOMPARE(dialog->caption()->text(), QStringLiteral("Marking"));
    // Both styles of marking mean 4.7 Kilo Ohm: 4k7 directly, and 472 as 47 followed by two zeros.
    QVERIFY(settled(QStringLiteral("4k7")));
    QVERIFY(settled(QStringLiteral("472")));
    dialog->smdSwitch()->setChecked(false);
    QCOMPARE(dialog->caption()->text(), QStringLiteral("Value"));

    dialog->edit()->setText(QStringLiteral("4.7512k"));
    // Sends the signal that a click on the link causes, since the link's place inside the label
    // depends on the text and the font. 4750 is 475 x 10, which three digits can carry, so the
    // dialog applies it and closes.
    emit dialog->answer()->linkActivated(QStringLiteral("4750"));
    QTRY_VERIFY(!form->findChild<FindBandsDialog *>());
    QCOMPARE(result(), QStringLiteral("4,75 Kilo Ohm"));
}

int main(int argc, char *argv[])
{
    // The program's own application class is used, which is why there is no QTEST_MAIN here. It
    // has to exist before any window is made and until the last test has finished. The exit code
    // is the number of failed tests, so 0 means success.
    Application app(argc, argv);
    tst_MainForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainform.moc"
