#include "platform/colorcombobox.h"

#include "platform/application.h"
#include "platform/colorcomboboxaccessible.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCursor>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace Platform {

namespace {

// Hands every entry of the open list to the owner's draw-item event.
class OwnerDrawDelegate : public QAbstractItemDelegate
{
public:
    explicit OwnerDrawDelegate(ColorComboBox *combo) : QAbstractItemDelegate(combo), m_combo(combo)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyle::State state = option.state;
        // The entry under the mouse or the keyboard is the one the list marks as focused.
        if (state & QStyle::State_Selected)
            state |= QStyle::State_HasFocus;
        else
            state &= ~QStyle::State_HasFocus;
        m_combo->paintItem(painter, index.row(), option.rect, state);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), ColorComboBox::ItemHeight);
    }

private:
    ColorComboBox *m_combo;
};

} // namespace

ColorComboBox::ColorComboBox(QWidget *parent) : QComboBox(parent), m_spoken(new SpokenState(this))
{
    installColorComboBoxAccessible();
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] {
        Application::guarded([this] { emit change(); });
        announceCurrent(); // after the owner has answered the change
    });
}

ColorComboBox::~ColorComboBox()
{
    for (const QAccessible::Id id : std::as_const(m_spoken->entryIds()))
        if (id != 0 && QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
}

void ColorComboBox::announceCurrent()
{
    // Sent even when no screen reader is known to listen: Qt hands it on only where one does.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface *item = list ? list->child(currentIndex()) : nullptr;
    if (!item)
        return;
    m_spoken->startSpeaking();
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void ColorComboBox::showPopup()
{
    // The open list is made the first time it is needed: most lists of a session are never
    // opened, and making six at start-up costs more than the rest of the window.
    if (!m_listReady) {
        auto *list = new QListView(this);
        list->setUniformItemSizes(true);
        setView(list);
        view()->setItemDelegate(new OwnerDrawDelegate(this));
        m_listReady = true;
    }
    QComboBox::showPopup();
}

void ColorComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // The open list held the mouse, so no leave event came: the hover look would stay on a list
    // the mouse has left.
    const bool under = rect().contains(mapFromGlobal(QCursor::pos()));
    if (testAttribute(Qt::WA_UnderMouse) != under) {
        setAttribute(Qt::WA_UnderMouse, under);
        update();
    }
}

void ColorComboBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (m_digitKeys && plain && key >= Qt::Key_0 && key <= Qt::Key_9 && key - Qt::Key_0 < count()) {
        const int index = key - Qt::Key_0;
        setCurrentIndex(index);
        emit activated(index); // a user's choice, as a click in the open list is
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ColorComboBox::paintItem(QPainter *painter, int index, const QRect &rect, QStyle::State state)
{
    painter->save();
    m_canvas = painter;
    Application::guarded([&] { emit drawItem(this, index, rect, state); });
    m_canvas = nullptr;
    painter->restore();
    if (state & QStyle::State_HasFocus) {
        // A dotted rectangle that inverts what it covers, so it shows on every swatch.
        painter->save();
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter->setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
}

void ColorComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() < 0)
        return;
    QStyle::State state = QStyle::State_Selected;
    if (hasFocus())
        state |= QStyle::State_HasFocus;
    paintItem(&painter, currentIndex(), field, state);
}

} // namespace Platform
