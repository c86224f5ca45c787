#include "window/mainform.h"

#include "colourcode/eseries.h"
#include "colourcode/format.h"
#include "colourcode/resistance.h"
#include "colourcode/resultline.h"
#include "drawing/swatches.h"
#include "language/language.h"
#include "platform/application.h"
#include "platform/colorcombobox.h"
#include "platform/radiogroup.h"
#include "platform/styles.h"
#include "platform/tabstops.h"
#include "report/report.h"
#include "resources/resistorpicture.h"
#include "resources/resources.h"
#include "settings/languagesetting.h"
#include "settings/partssetting.h"
#include "window/findbandsdialog.h"
#include "window/labelsdialog.h"
#include "window/partspanel.h"
#include "window/photodialog.h"
#include "window/resistordrawing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>
#include <QWindow>

#include <exception>
#include <tuple>

#include <algorithm>

using namespace Language;

TForm1 *Form1 = nullptr;

namespace {

// "Segoe UI" at 9 points where the system has it, else the system's own sans-serif at 9 points.
// Looked up in the family list: asking for a missing family by name would make the font system
// search for substitutes.
QFont windowFont()
{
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
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    Platform::Styles::setWindowStyle(this, StyleName);
    Resources::init();
    setupUi(this);
    // Every control in the window's font: a desktop's font for a class of widgets (radio
    // buttons, say, through its platform theme) would otherwise win over the window's.
    for (QWidget *control : findChildren<QWidget *>())
        if (control->font() != font())
            control->setFont(font());
    BandsDrawing = new ResistorDrawing(this);
    BandsDrawing->setObjectName(QStringLiteral("BandsDrawing"));
    BandsDrawing->setGeometry(Image1->geometry().right() + 9, Image1->y(),
                              BandsDrawing->sizeHint().width(), Image1->height());
    fitWidthToLines();

    // Tab order: band count, the six lists, language. Each group is one stop.
    QWidget *previous = nullptr;
    auto chain = [&previous](QWidget *next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (int i = 0; i < NumberBands->count(); ++i)
        chain(NumberBands->button(i));
    for (QWidget *list : lists())
        chain(list);
    for (int i = 0; i < LanguageGrp->count(); ++i)
        chain(LanguageGrp->button(i));

    connect(NumberBands, &Platform::RadioGroup::click, this, &TForm1::NumberBandsClick);
    // A failed settings write raises from LanguageGrpClick; it is caught here, at the slot, and
    // handed to the error handler, so that no exception unwinds through Qt's signal machinery
    // (the group also clicks when its selection is set from code, outside any event).
    connect(LanguageGrp, &Platform::RadioGroup::click, this,
            [this] { Platform::Application::guarded([this] { LanguageGrpClick(); }); });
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

    addKeysAndActions();

    // Whatever FormCreate raises ends it and goes to the error handler; the window stays.
    Platform::Application::guarded([this] { FormCreate(); });
}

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

// Beyond the lists: captions as the lists' names, digit keys, copying the result (Ctrl+C) and
// finding the bands of a value (Ctrl+F and the context menu).
void TForm1::addKeysAndActions()
{
    // Each caption names its list for screen readers; the captions keep their texts (no
    // mnemonics).
    Label1->setBuddy(Band1);
    Label2->setBuddy(Band2);
    Label6->setBuddy(Band3);
    Label3->setBuddy(Band4);
    Label4->setBuddy(Band5);
    Label5->setBuddy(Band6);
    for (Platform::ColorComboBox *list : {Band1, Band2, Band3, Band4})
        list->setDigitKeys(true);

    auto *announce = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    announce->setContext(Qt::WindowShortcut);
    connect(announce, &QShortcut::activated, this, &TForm1::announceResult);

    m_findBands = new QAction(this);
    m_findBands->setShortcut(QKeySequence::Find);
    m_findBands->setShortcutContext(Qt::WindowShortcut);
    connect(m_findBands, &QAction::triggered, this, [this] { openFindBands(); });
    addAction(m_findBands);

    m_readPhoto = new QAction(this);
    m_readPhoto->setShortcut(QKeySequence::Open);
    m_readPhoto->setShortcutContext(Qt::WindowShortcut);
    connect(m_readPhoto, &QAction::triggered, this, [this] { openPhoto(); });
    addAction(m_readPhoto);
    // Ctrl+V with an image (or an image file) on the clipboard reads it; a dropped one too.
    auto *paste = new QShortcut(QKeySequence::Paste, this);
    paste->setContext(Qt::WindowShortcut);
    connect(paste, &QShortcut::activated, this, [this] {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (data && data->hasImage())
            openPhotoImage(qvariant_cast<QImage>(data->imageData()));
        else if (data && data->hasUrls() && data->urls().first().isLocalFile())
            openPhoto(data->urls().first().toLocalFile());
    });
    setAcceptDrops(true);

    m_printLabels = new QAction(this);
    m_printLabels->setShortcut(QKeySequence::Print);
    m_printLabels->setShortcutContext(Qt::WindowShortcut);
    connect(m_printLabels, &QAction::triggered, this, [this] { openLabels(); });
    addAction(m_printLabels);

    m_copyResult = new QAction(this);
    m_copyResult->setShortcut(QKeySequence::Copy);
    m_copyResult->setShortcutContext(Qt::WindowShortcut);
    connect(m_copyResult, &QAction::triggered, this, &TForm1::copyResult);
    addAction(m_copyResult);

    m_copyPicture = new QAction(this);
    m_copyPicture->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_copyPicture->setShortcutContext(Qt::WindowShortcut);
    connect(m_copyPicture, &QAction::triggered, this, &TForm1::copyPicture);
    addAction(m_copyPicture);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(BandsDrawing, &ResistorDrawing::bandClicked, this, &TForm1::openList);
    HintLabel->setOpenExternalLinks(false);
    connect(HintLabel, &QLabel::linkActivated, this, [this] { applyTwoDigitReading(); });
    HintLabel->installEventFilter(this); // Return on the focused hint follows its link
}

// The result line as spoken (its tabs as pauses), and the hint when `withHint`.
static QString spokenResult(const QString &result, const QString &hint, bool withHint)
{
    QString spoken = result;
    spoken.replace(u'\t', QStringLiteral(", "));
    if (withHint && !hint.isEmpty())
        spoken += QStringLiteral(". ") + hint;
    return spoken;
}

void TForm1::copyResult()
{
    if (ResultLabel->text().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(ResultLabel->text());
    // A brief word that it worked, beside the line, gone by itself; a screen reader hears it
    // from the list that has the focus.
    const QString copied =
        clCopied + QStringLiteral(": ") + spokenResult(ResultLabel->text(), QString(), false);
    QToolTip::showText(ResultLabel->mapToGlobal(QPoint(0, ResultLabel->height())), copied,
                       ResultLabel, QRect(), 2000);
    for (Platform::ColorComboBox *list : lists()) {
        if (!list->hasFocus())
            continue;
        list->setAnnouncement(copied);
        list->announceCurrent();
    }
}

void TForm1::copyPicture()
{
    QImage image = BandsDrawing->picture(2 * devicePixelRatioF());
    QGuiApplication::clipboard()->setImage(image);
}

void TForm1::openList(ColourCode::Position position)
{
    Platform::ColorComboBox *list = lists()[std::size_t(position)];
    list->setFocus(Qt::MouseFocusReason);
    list->showPopup();
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWindow *window = windowHandle()) {
        connect(window, &QWindow::screenChanged, this, &TForm1::fitPictureToScreen,
                Qt::UniqueConnection);
    }
    fitPictureToScreen();
}

void TForm1::fitPictureToScreen()
{
    const qreal scale = devicePixelRatioF();
    if (scale == m_pictureScale)
        return;
    m_pictureScale = scale;
    // At a scale of 1 the embedded picture is shown as it is; above, it is drawn at that scale.
    Image1->setPixmap(scale > 1 ? QPixmap::fromImage(Resources::resistorPicture(scale))
                                : QPixmap(QStringLiteral(":/resistor.jpg")));
}

void TForm1::showBands(const ColourCode::Bands &state)
{
    BandsDrawing->setBands(state);
    updateAnnouncements();
}

QString TForm1::plainHint() const
{
    return HintLabel->text().isEmpty() ? QString() : m_reading.hint;
}

void TForm1::updateAnnouncements()
{
    const QString hint = plainHint();
    const QString spoken = spokenResult(ResultLabel->text(), hint, hint != m_spokenHint);
    m_spokenHint = hint;
    for (Platform::ColorComboBox *list : lists())
        list->setAnnouncement(spoken);
}

void TForm1::announceResult()
{
    Platform::ColorComboBox *focused = nullptr;
    for (Platform::ColorComboBox *list : lists())
        if (list->hasFocus())
            focused = list;
    if (!focused) {
        focused = Band1;
        focused->setFocus(Qt::ShortcutFocusReason);
    }
    focused->setAnnouncement(spokenResult(ResultLabel->text(), plainHint(), true));
    focused->announceCurrent();
}

void TForm1::relabelActions()
{
    m_findBands->setText(clFindBandsMenu);
    m_readPhoto->setText(clPhotoMenu);
    m_copyPicture->setText(clCopyPicture);
    m_printLabels->setText(clLabelsMenu);
    m_copyResult->setText(clCopyResult);
    Image1->setAccessibleName(clResistor);
    BandsDrawing->relabel();
}

FindBandsDialog *TForm1::openFindBands()
{
    auto *dialog = new FindBandsDialog(NumberBands->itemIndex() == 0 ? 2 : 3, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &FindBandsDialog::applied, this, &TForm1::applyBands);
    connect(dialog, &FindBandsDialog::appliedAsFiveBands, this, &TForm1::applyFiveBands);
    dialog->partsPanel()->setMyParts(Settings::readParts(m_settingsFiles.read));
    connect(dialog->partsPanel(), &PartsPanel::myPartsChanged, this, [this](const QString &list) {
        Platform::Application::guarded([&] { Settings::writeParts(settingsPath(), list); });
    });
    dialog->open();
    return dialog;
}

LabelsDialog *TForm1::openLabels()
{
    auto *dialog = new LabelsDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

PhotoDialog *TForm1::openPhoto(const QString &file)
{
    QString chosen = file;
    if (chosen.isEmpty()) {
        chosen = QFileDialog::getOpenFileName(this, clPhotoChoose, QString(), clPhotoFilter);
        if (chosen.isEmpty())
            return nullptr;
    }
    PhotoDialog *dialog = newPhotoDialog();
    dialog->readFile(chosen);
    return dialog;
}

PhotoDialog *TForm1::openPhotoImage(const QImage &image)
{
    PhotoDialog *dialog = newPhotoDialog();
    dialog->readImage(image);
    return dialog;
}

PhotoDialog *TForm1::newPhotoDialog()
{
    auto *dialog = new PhotoDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &PhotoDialog::applied, this, &TForm1::applyReading);
    dialog->open();
    return dialog;
}

void TForm1::applyReading(int bandCount, const ColourCode::Bands &chosen)
{
    NumberBands->setItemIndex(bandCount - 3); // its click recalculates
    const auto all = lists();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (chosen[i].shown)
            all[i]->setCurrentIndex(chosen[i].index);
    Calculate();
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasImage() || (data->hasUrls() && data->urls().first().isLocalFile()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasUrls() && data->urls().first().isLocalFile())
        openPhoto(data->urls().first().toLocalFile());
    else if (data->hasImage())
        openPhotoImage(qvariant_cast<QImage>(data->imageData()));
    event->acceptProposedAction();
}

void TForm1::applyBands(const ColourCode::ValueBands &bands)
{
    QList<Platform::ColorComboBox *> digits{Band1, Band2};
    if (bands.digitCount == 3)
        digits << Band3;
    for (int i = 0; i < digits.size(); ++i)
        digits[i]->setCurrentIndex(bands.digits[i]);
    Band4->setCurrentIndex(bands.multiplier);
    if (anyDigitAboveBlack())
        Calculate();
    else
        showBands(this->bands());
}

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
        showBands(bands());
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
    showBands(bands());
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
        showBands(bands());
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
    showHint();
    ResultLabel->setAccessibleDescription(m_reading.hint);
    showBands(state);
}

// The hint line; a two-digit reading at its start is a link (click, or Tab and Return) that
// sets the lists to that part in five-band mode.
void TForm1::showHint()
{
    if (!m_reading.twoDigits) {
        HintLabel->setTextFormat(Qt::PlainText);
        HintLabel->setTextInteractionFlags(Qt::NoTextInteraction);
        HintLabel->setFocusPolicy(Qt::NoFocus);
        setCaption(HintLabel, m_reading.hint);
        return;
    }
    const QString link = m_reading.hint.left(m_reading.twoDigitsLength).toHtmlEscaped();
    const QString rest = m_reading.hint.mid(m_reading.twoDigitsLength).toHtmlEscaped();
    HintLabel->setTextFormat(Qt::RichText);
    HintLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    HintLabel->setFocusPolicy(Qt::TabFocus);
    // With the keyboard's focus the link is drawn in the selection's colours, so that Tab shows
    // where it went (a label draws no focus frame of its own).
    QString opening = QStringLiteral("<a href=\"two-digits\">");
    if (HintLabel->hasFocus())
        opening += QStringLiteral("<span style=\"background-color:%1; color:%2\">")
                       .arg(palette().color(QPalette::Highlight).name(),
                            palette().color(QPalette::HighlightedText).name());
    const QString closing =
        HintLabel->hasFocus() ? QStringLiteral("</span></a>") : QStringLiteral("</a>");
    setCaption(HintLabel, opening + link + closing + rest);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == HintLabel &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        m_reading.twoDigits)
        showHint();
    if (watched == HintLabel && event->type() == QEvent::KeyPress && m_reading.twoDigits) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            applyTwoDigitReading();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::applyTwoDigitReading()
{
    if (!m_reading.twoDigits)
        return;
    applyFiveBands(*m_reading.twoDigits);
    // The link is gone with the switch: the keyboard goes on at the first list, and a screen
    // reader hears what happened ("5 bands: Black, Yellow, Violet, Red, Gold. 4,7 Kilo Ohm, ...").
    QStringList colours;
    for (const ColourCode::DrawnBand &band : ColourCode::resistorLayout(bands()).bands)
        colours << colourSlot(band.colour);
    if (bands()[ColourCode::FirstDigit].index == ColourCode::Black)
        colours.prepend(colourSlot(ColourCode::Black)); // the drawing leaves it out
    Band1->setFocus(Qt::OtherFocusReason);
    Band1->setAnnouncement(clCliBandsLabel.arg(5) + colours.join(QStringLiteral(", ")) +
                           QStringLiteral(". ") +
                           spokenResult(ResultLabel->text(), plainHint(), true));
    Band1->announceCurrent();
}

void TForm1::applyFiveBands(ColourCode::Bands five)
{
    applyReading(5, five);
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
    relabelActions();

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
