// The window's keys, context menu and the dialogs they open: Find bands, Print labels, copying
// the result and the picture, and a band of the drawing opening its list.
#include "window/mainform.h"

#include "language/language.h"
#include "platform/application.h"
#include "settings/partssetting.h"
#include "window/findbandsdialog.h"
#include "window/labelsdialog.h"
#include "window/partspanel.h"
#include "window/resistordrawing.h"
#include "window/spoken.h"

#include <QClipboard>
#include <QMimeData>
#include <QShortcut>
#include <QToolTip>

using namespace Language;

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

void TForm1::copyResult()
{
    if (ResultLabel->text().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(ResultLabel->text());
    // A brief word that it worked, beside the line, gone by itself, which a screen reader says.
    const QString copied =
        clCopied + QStringLiteral(": ") + spokenResult(ResultLabel->text(), QString(), false);
    QToolTip::showText(ResultLabel->mapToGlobal(QPoint(0, ResultLabel->height())), copied,
                       ResultLabel, QRect(), 2000);
    speech()->say(copied);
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
