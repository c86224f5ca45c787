// The form's creation: font, palette and style, the controls of the Designer form, the tab order,
// the form's own handlers connected, and the features beside the form (keys and menu, hint link,
// drawing, announcements) connected to the form's signals.
#include "window/mainform.h"

#include "platform/application.h"
#include "platform/styles.h"
#include "resources/resources.h"
#include "window/resistordrawing.h"

#include <QFontDatabase>
#include <QRadioButton>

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

    connectFeatures();

    // Whatever FormCreate raises ends it and goes to the error handler; the window stays.
    Platform::Application::guarded([this] { FormCreate(); });
}

void TForm1::connectFeatures()
{
    addKeysAndActions();
    connect(this, &TForm1::bandsShown, this, &TForm1::showBands);
    connect(this, &TForm1::hintChanged, this, &TForm1::showHint);
    connect(this, &TForm1::relabelled, this, &TForm1::relabelActions);
}
