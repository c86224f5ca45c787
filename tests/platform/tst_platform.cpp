/*
 * Drives the platform layer's error handler, colour list, radio group and style sheets through
 * real widgets and events. A presenter installed before each test takes the place of the modal box
 * and appends what would have been shown to m_shown, which the tests then read. Small helper
 * classes fail or record on purpose, so that errors and painting can be observed from outside. The
 * tests share the application object and its style, so init() resets the style, the list and the
 * presenter, and cleanup() takes the presenter away. main() has to create the application before
 * the resources and the tests are used.
 */
#include "platform/application.h"
#include "platform/colorcombobox.h"
#include "platform/radiogroup.h"
#include "platform/styles.h"
#include "resources/resources.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCommonStyle>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>

#include <stdexcept>

using Platform::Application;
using Platform::ColorComboBox;
using Platform::RadioGroup;

namespace {

// What the error handler showed, instead of a modal box.
struct ShownBox
{
    // The values are copied out of the box, so a test can check them after the presenter has
    // returned.
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// An object whose event handler fails, as a handler in the window may.
class FailingObject : public QObject
{
public:
    bool event(QEvent *event) override
    {
        // Only the User event fails; other events keep QObject's normal handling.
        if (event->type() == QEvent::User)
            throw std::runtime_error("Unable to write to /nowhere/Colorbands.ini");
        return QObject::event(event);
    }
};

// A colour list that paints every entry in one colour, as the window's lists do.
class PaintedList : public ColorComboBox
{
public:
    explicit PaintedList(const QColor &colour)
    {
        addItems({QStringLiteral("Black"), QStringLiteral("Brown"), QStringLiteral("Red")});
        // The list paints through its own signal, so the slot runs inside the paint event and
        // paints on the canvas prepared for it.
        connect(this, &ColorComboBox::drawItem, this,
                [this, colour](ColorComboBox *c, int index, const QRect &rect) {
                    c->canvas()->fillRect(rect, colour);
                    painted << index;
                });
    }
    // Entry indexes in the order they were painted. Showing a list already paints it, so tests
    // clear this just before the grab they want to measure.
    QList<int> painted;
};

// A colour list whose painting fails.
class FailingList : public ColorComboBox
{
public:
    FailingList()
    {
        addItem(QStringLiteral("Black"));
        connect(this, &ColorComboBox::drawItem, this,
                [] { throw std::runtime_error("Paint failed"); });
    }
};

// A base style that notes the palette key every arrow is drawn with.
class RecordingStyle : public QCommonStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Other primitives pass unrecorded, so the keys line up one to one with the arrows drawn.
        if (element == PE_IndicatorArrowDown)
            keys << option->palette.cacheKey();
        QCommonStyle::drawPrimitive(element, option, painter, widget);
    }
    // Mutable because drawPrimitive() is const in QStyle, yet has to note the key.
    mutable QList<qint64> keys;
};

} // namespace

class tst_Platform : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void errorBoxTitleFollowsTheFileName_data();
    void errorBoxTitleFollowsTheFileName();
    void errorMessageGetsAFullStop_data();
    void errorMessageGetsAFullStop();
    void errorInAnEventHandlerIsShownAndTheProgramRunsOn();

    void listChangeFiresForTheUserOnly();
    void listClosedBoxAndOpenListArePaintedByTheOwner();
    void listEntriesTellWhereTheyAreOnScreen();
    void listErrorWhilePaintingGoesToTheHandler();
    void paintingErrorWhileItsBoxIsOpenShowsNoSecondBox();
    void anyThrownValueIsShown();

    void radioGroupClicksWhenTheSelectionChanges();
    void radioGroupErrorFromCodeReachesTheCaller();
    void radioGroupIsOneTabStop();

    void arrowsOfEqualPalettesShareOneCacheKey();
    void stylesAreFoundWithoutRegardToCase();
    void missingStyleIsReportedAndTheDefaultLookStays();

private:
    QList<ShownBox> m_shown;
};

void tst_Platform::init()
{
    Platform::Styles::clearApplicationStyle(); // every test starts from the default look
    m_shown.clear();
    // Returning without running the box keeps a test from blocking in a modal loop that nobody
    // would close.
    Application::setPresenter([this](QMessageBox &box) {
        m_shown.append({box.icon(), box.windowTitle(), box.text(), box.standardButtons()});
    });
}

void tst_Platform::cleanup()
{
    // Drops the callback before the next test; one test installs a presenter holding a reference
    // to its local list, which is gone by now.
    Application::setPresenter({});
}

// The rows fit one rule: cut at the first full stop, keep the first character as it is and
// lower-case the rest. So "RingWise.v2.exe" becomes "Ringwise", while "ringwise" keeps its small
// 'r'.
void tst_Platform::errorBoxTitleFollowsTheFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("Ringwise.exe") << "Ringwise.exe"
                                  << "Ringwise";
    QTest::newRow("RINGWISE.EXE") << "RINGWISE.EXE"
                                  << "Ringwise";
    QTest::newRow("ringwise") << "ringwise"
                              << "ringwise";
    QTest::newRow("first full stop ends it") << "RingWise.v2.exe"
                                             << "Ringwise";
}

void tst_Platform::errorBoxTitleFollowsTheFileName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(Application::titleFromFileName(fileName), title);
}

// The last character's code decides: above '.' (0x2E) a full stop is added, otherwise the text
// stays. '/' is 0x2F and gets one, '!' is 0x21 and does not. An empty message has no last
// character and stays empty.
void tst_Platform::errorMessageGetsAFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << "Unable to write to /x/Colorbands.ini"
                                      << "Unable to write to /x/Colorbands.ini.";
    QTest::newRow("ends in a digit") << "Error 5"
                                     << "Error 5.";
    QTest::newRow("ends in a full stop") << "Done."
                                         << "Done.";
    QTest::newRow("ends in '!' (below '.')") << "Stop!"
                                             << "Stop!";
    QTest::newRow("ends in '/' (above '.')") << "C:/"
                                             << "C:/.";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_Platform::errorMessageGetsAFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(Application::messageText(message), shown);
}

void tst_Platform::errorInAnEventHandlerIsShownAndTheProgramRunsOn()
{
    FailingObject failing;
    QEvent event(QEvent::User);
    // sendEvent() delivers before it returns, so the box can be checked on the next line without
    // waiting.
    QCoreApplication::sendEvent(&failing, &event); // the handler throws; notify() catches it
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].icon, QMessageBox::Critical);
    QCOMPARE(m_shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(m_shown[0].title, Application::title());
    QCOMPARE(m_shown[0].text, QStringLiteral("Unable to write to /nowhere/Colorbands.ini."));

    // The event loop is still alive afterwards.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    // A posted event belongs to the event queue and is delivered only when the loop runs, which
    // this waiting comparison makes happen.
    QTRY_COMPARE(m_shown.size(), 2);
}

void tst_Platform::listChangeFiresForTheUserOnly()
{
    PaintedList list(Qt::red);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy change(&list, &ColorComboBox::change);

    // Index changes made by code must stay silent; both calls really move the selection, so a
    // signal would have had a reason to fire.
    list.setCurrentIndex(2);
    list.setCurrentIndex(0);
    QCOMPARE(change.size(), 0);

    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentIndex(), 1);
    QCOMPARE(change.size(), 1);
    // End jumps to the last of three entries, index 2.
    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(list.currentIndex(), 2);
    QCOMPARE(change.size(), 2);

    // An angle delta of +120 is one notch away from the user, which moves the selection one entry
    // up, from 2 to 1.
    QWheelEvent wheel(QPointF(10, 10), list.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&list, &wheel);
    QCOMPARE(list.currentIndex(), 1);
    QCOMPARE(change.size(), 3);

    // A click in the open list.
    list.showPopup();
    QAbstractItemView *view = list.view();
    QTRY_VERIFY(view->isVisible());
    // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to
    // the view itself.
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(list.currentIndex(), 0);
    // The running total is one signal each for Down, End, the wheel and this click.
    QCOMPARE(change.size(), 4);
}

void tst_Platform::listClosedBoxAndOpenListArePaintedByTheOwner()
{
    PaintedList list(QColor(12, 34, 56));
    list.resize(145, 22);
    list.setCurrentIndex(1);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    // Entries painted while the list was being shown are forgotten, so the next check counts the
    // grab alone.
    list.painted.clear();
    const QImage closed = list.grab().toImage();
    QCOMPARE(list.painted, QList<int>{1}); // only the selected entry, in the box
    // In a box of 145 by 22 pixels this point is at mid-height and well inside the left part,
    // where the entry is painted.
    QCOMPARE(closed.pixelColor(30, 11), QColor(12, 34, 56));

    list.showPopup();
    QAbstractItemView *view = list.view();
    QTRY_VERIFY(view->isVisible());
    // The owner paints into the rectangle it is given, so each row must have the fixed item height
    // and not one taken from the font or style.
    for (int row = 0; row < list.count(); ++row)
        QCOMPARE(view->visualRect(view->model()->index(row, 0)).height(),
                 ColorComboBox::ItemHeight);
    list.painted.clear();
    const QImage open = view->viewport()->grab().toImage();
    QCOMPARE(list.painted.size(), 3);
    // Sampling the last row shows that the painting reaches the end of the open list, not just its
    // first entry.
    QCOMPARE(open.pixelColor(view->visualRect(view->model()->index(2, 0)).center()),
             QColor(12, 34, 56));
    list.hidePopup();
}

void tst_Platform::listEntriesTellWhereTheyAreOnScreen()
{
    // A magnifier follows the entry a screen reader is at: while the list is open, each entry's
    // own row; while it is closed, the closed box for the selected entry only.
    PaintedList list(QColor(12, 34, 56));
    list.resize(145, 22);
    list.setCurrentIndex(1);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(&list);
    QVERIFY(box);
    QCOMPARE(box->childCount(), 3);
    // Accessible rectangles are in screen coordinates, so the box's own corner is mapped to the
    // screen before comparing.
    const QRect closed(list.mapToGlobal(QPoint()), list.size());
    QCOMPARE(box->child(1)->rect(), closed);
    // An entry that is not on screen reports an empty rectangle; giving the closed box for it
    // would send a magnifier to the wrong text.
    QVERIFY(box->child(0)->rect().isEmpty());
    QVERIFY(box->child(2)->rect().isEmpty());

    list.showPopup();
    QAbstractItemView *view = list.view();
    QTRY_VERIFY(view->isVisible());
    for (int row = 0; row < list.count(); ++row) {
        const QRect expected = view->visualRect(view->model()->index(row, 0));
        const QRect reported = box->child(row)->rect();
        QCOMPARE(reported.size(), expected.size());
        // The row's corner is mapped from the viewport, because the open list is a window of its
        // own and not placed relative to the closed box.
        QCOMPARE(reported.topLeft(), view->viewport()->mapToGlobal(expected.topLeft()));
    }
    // Guards against all entries reporting one shared rectangle.
    QVERIFY(box->child(0)->rect() != box->child(2)->rect());
    list.hidePopup();
}

void tst_Platform::listErrorWhilePaintingGoesToTheHandler()
{
    FailingList list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Forces a paint now, whatever the window system has done so far.
    list.grab();
    // Showing the list may already have failed a few times, so the number of boxes is left open
    // and just the last one is read.
    QVERIFY(!m_shown.isEmpty());
    QCOMPARE(m_shown.last().text, QStringLiteral("Paint failed."));
}

void tst_Platform::paintingErrorWhileItsBoxIsOpenShowsNoSecondBox()
{
    FailingList list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The open box's own event loop repaints the list, which fails again.
    Application::setPresenter([this, &list](QMessageBox &box) {
        m_shown.append({box.icon(), box.windowTitle(), box.text(), box.standardButtons()});
        // Both calls paint again from inside the presenter, while the first error is still being
        // shown.
        list.repaint();
        list.grab();
    });
    // Forgets the errors reported while the list was first shown; the counts below start from
    // zero.
    m_shown.clear();
    list.grab();
    // The failures from within the presenter add nothing: while one box is open, further errors
    // are dropped and not queued.
    QCOMPARE(m_shown.size(), 1);
    list.grab(); // once the box is closed, the next error is shown again
    QCOMPARE(m_shown.size(), 2);
}

void tst_Platform::anyThrownValueIsShown()
{
    // An int carries no what() text, so the handler has to fall back on a fixed message, which
    // also gets its full stop.
    Application::guarded([] { throw 42; });
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].text, QStringLiteral("Unknown error."));
}

void tst_Platform::radioGroupClicksWhenTheSelectionChanges()
{
    RadioGroup group;
    // With no buttons yet, the index can only be remembered; setItems() must then select the
    // second entry instead of resetting the choice.
    group.setItemIndex(1); // before the items, as a form sets it
    group.setItems({QStringLiteral("3 "), QStringLiteral("4 "), QStringLiteral("5 ")});
    group.setColumns(3);
    QCOMPARE(group.itemIndex(), 1);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    // Attached after the set-up, so the counts cover later changes alone.
    QSignalSpy click(&group, &RadioGroup::click);

    group.setItemIndex(2);
    QCOMPARE(click.size(), 1);
    group.setItemIndex(2); // no change, no click
    QCOMPARE(click.size(), 1);

    QTest::mouseClick(group.button(0), Qt::LeftButton);
    QCOMPARE(group.itemIndex(), 0);
    QCOMPARE(click.size(), 2);
    QTest::mouseClick(group.button(0), Qt::LeftButton); // already selected
    QCOMPARE(click.size(), 2);

    // Renaming an entry must neither move the selection nor count as a click.
    group.setItemText(1, QStringLiteral("four"));
    QCOMPARE(group.items(),
             QStringList({QStringLiteral("3 "), QStringLiteral("four"), QStringLiteral("5 ")}));
    QCOMPARE(click.size(), 2);

    // An error in a user's click goes to the handler; the selection stays made.
    connect(&group, &RadioGroup::click, &group, [] { throw std::runtime_error("Refused"); });
    QTest::mouseClick(group.button(1), Qt::LeftButton);
    // The selection is made before the signal goes out, so a handler that throws cannot undo it.
    QCOMPARE(group.itemIndex(), 1);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].text, QStringLiteral("Refused."));
}

void tst_Platform::radioGroupErrorFromCodeReachesTheCaller()
{
    RadioGroup group;
    group.setItems({QStringLiteral("English"), QStringLiteral("Danish")});
    group.setItemIndex(0);
    connect(&group, &RadioGroup::click, &group, [] { throw std::runtime_error("Refused"); });
    // Qt's event handling is not involved here, so the exception travels through the setter to its
    // caller. The same error after a mouse click ends in the error box.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, group.setItemIndex(1));
    QCOMPARE(group.itemIndex(), 1);
    // The caller got the error, so showing it as well would report it twice.
    QVERIFY(m_shown.isEmpty());
}

void tst_Platform::radioGroupIsOneTabStop()
{
    QWidget window;
    auto *group = new RadioGroup(&window);
    group->setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Three columns put the buttons side by side, so the Right key used below leads to the next
    // entry.
    group->setColumns(3);
    group->setItemIndex(1);
    window.show();
    window.activateWindow();
    // Keyboard focus is given only within the active window, so the test has to wait for
    // activation first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The policy may hold other bits, such as focus by click, so only the Tab bit is compared.
    QCOMPARE(group->button(1)->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    QVERIFY(!(group->button(0)->focusPolicy() & Qt::TabFocus));
    QVERIFY(!(group->button(2)->focusPolicy() & Qt::TabFocus));

    group->button(1)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), group->button(1));
    QSignalSpy click(group, &RadioGroup::click);
    // The arrow key selects as well as moves, and the Tab stop has to follow the selection, or Tab
    // would later return to an unselected button.
    QTest::keyClick(group->button(1), Qt::Key_Right);
    QCOMPARE(group->itemIndex(), 2);
    QCOMPARE(click.size(), 1);
    QCOMPARE(group->button(2)->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    QVERIFY(!(group->button(1)->focusPolicy() & Qt::TabFocus));
}

void tst_Platform::arrowsOfEqualPalettesShareOneCacheKey()
{
    // Allocated on the heap because the style under test deletes it; the pointer is kept just to
    // read the recorded keys.
    auto *base = new RecordingStyle;
    Platform::Styles::StablePaletteStyle style(base); // owns the base
    const QPalette first = QApplication::palette();
    QPalette same = first; // the same colours under a new key, as a style sheet makes them
    // Changing a colour and putting it back leaves equal colours, but the palette has had to take
    // a new key on the way.
    same.setColor(QPalette::Active, QPalette::ButtonText, Qt::red);
    same.setColor(QPalette::Active, QPalette::ButtonText,
                  first.color(QPalette::Active, QPalette::ButtonText));
    // Confirms that the set-up worked; with equal keys from the start, the comparison below would
    // prove nothing.
    QVERIFY(same.cacheKey() != first.cacheKey());
    QPalette other = first;
    other.setColor(QPalette::Active, QPalette::ButtonText, Qt::red);

    QStyleOption option;
    option.rect = QRect(0, 0, 12, 12);
    QImage drawn(12, 12, QImage::Format_ARGB32_Premultiplied);
    // The order matters: keys[0], keys[1] and keys[2] below stand for first, same and other.
    for (const QPalette &palette : {first, same, other}) {
        option.palette = palette;
        drawn.fill(Qt::white);
        // Ends with each pass of the loop, before the image is filled again.
        QPainter painter(&drawn);
        style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter);
    }
    QCOMPARE(base->keys.size(), 3);
    QCOMPARE(base->keys[1], base->keys[0]);  // one picture, one key
    QVERIFY(base->keys[2] != base->keys[0]); // other colours, another picture

    // What is drawn is what the base style draws with the palette as given.
    option.palette = same;
    QImage direct(12, 12, QImage::Format_ARGB32_Premultiplied);
    direct.fill(Qt::white);
    drawn.fill(Qt::white);
    {
        // The inner block ends the painter, so the picture is complete before it is compared.
        QPainter painter(&direct);
        RecordingStyle().drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, nullptr);
    }
    {
        QPainter painter(&drawn);
        style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter);
    }
    // Sharing a key must not change the result: both pictures have to agree in every pixel.
    QCOMPARE(drawn, direct);
}

void tst_Platform::stylesAreFoundWithoutRegardToCase()
{
    QCOMPARE(
        Platform::Styles::names(),
        QStringList({"Windows11 MineShaft", "Windows11 Modern Dark", "Windows11 Modern Light",
                     "Windows11 Polar Dark", "Windows11 Polar Light", "Windows11 White Smoke"}));
    const auto exact = Platform::Styles::sheet(QStringLiteral("Windows11 Polar Light"));
    QVERIFY(exact);
    QVERIFY(exact->contains(QLatin1String("QComboBox")));
    // A name in other letter case has to give the very same sheet, not just some sheet.
    QCOMPARE(Platform::Styles::sheet(QStringLiteral("WINDOWS11 polar LIGHT")), exact);
    // The start of a name is not enough; apart from case, the whole name must match.
    QVERIFY(!Platform::Styles::sheet(QStringLiteral("Windows11 Polar")));
}

void tst_Platform::missingStyleIsReportedAndTheDefaultLookStays()
{
    const QString before = qApp->styleSheet();
    QVERIFY(!Platform::Styles::setApplicationStyle(QStringLiteral("Windows11 Sunset")));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].icon, QMessageBox::Critical);
    QCOMPARE(m_shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    // This text is shown as it is, with no full stop added, unlike the messages of the error
    // handler.
    QCOMPARE(m_shown[0].text, QStringLiteral("Style 'Windows11 Sunset' not found"));
    QCOMPARE(qApp->styleSheet(), before);
    QVERIFY(!Platform::Styles::applicationStyleActive());

    QWidget window;
    Platform::Styles::setWindowStyle(&window, QStringLiteral("Windows11 Polar Light"));
    QVERIFY(window.styleSheet().isEmpty()); // no application style, no window style

    QVERIFY(Platform::Styles::setApplicationStyle(QStringLiteral("windows11 modern dark")));
    QVERIFY(Platform::Styles::applicationStyleActive());
    // The name was given in small letters, so this also shows that setting a style ignores case
    // just as the lookup does.
    QCOMPARE(qApp->styleSheet(), *Platform::Styles::sheet(QStringLiteral("Windows11 Modern Dark")));
    // The call that did nothing above takes effect now, because an application style is active.
    Platform::Styles::setWindowStyle(&window, QStringLiteral("Windows11 Polar Light"));
    QCOMPARE(window.styleSheet(),
             *Platform::Styles::sheet(QStringLiteral("Windows11 Polar Light")));
}

// Written out because QTEST_MAIN would create a plain QApplication, whose notify() lets exceptions
// through. The test object comes last and so is destroyed before the application.
int main(int argc, char *argv[])
{
    Application app(argc, argv);
    Resources::init();
    tst_Platform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform.moc"
