#ifndef PLATFORM_COLORCOMBOBOX_H
#define PLATFORM_COLORCOMBOBOX_H

#include "platform/spokenstate.h"
#include <QAccessible>

#include <QComboBox>
#include <QStyle>
#include <QTimer>

namespace Platform {

// A drop-down list whose entries the owner paints, in the open list and in the closed box alike,
// with fixed-height entries (16 pixels at 96 dpi) and no text entry.
//
// change() fires for a user's selection only (mouse, keyboard, wheel), never when code sets
// the index. drawItem() asks the owner to paint one entry with canvas() inside `rect`;
// whatever the handler throws goes to the application's error handler.
class ColorComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int ItemHeight = 16;

    explicit ColorComboBox(QWidget *parent = nullptr);
    ~ColorComboBox() override;

    // The painter of the draw-item event in progress; null outside one.
    QPainter *canvas() const { return m_canvas; }

    // Paints entry `index` into `rect` through drawItem(), then the focus rectangle when
    // `state` has focus. Used by the open list and the closed box.
    void paintItem(QPainter *painter, int index, const QRect &rect, QStyle::State state);

    void showPopup() override;
    void hidePopup() override;

    // With digit keys on, the keys 0 to 9 select the entry of that index as a user's choice
    // (change() fires), as on a list whose entries stand for the digits.
    void setDigitKeys(bool on) { m_digitKeys = on; }

    // What a screen reader says after the colour, when the colour changes (the window's result
    // line); see ColorComboBoxAccessible.
    QString announcement() const { return m_spoken->announcementText(); }
    // True for a moment after announceCurrent(): while the screen reader speaks the change, the
    // selected entry's description is the announcement alone; later (asked "where am I") it
    // leads with the list's caption.
    bool announcing() const { return m_spoken->speaking(); }
    void setAnnouncement(const QString &text) { m_spoken->setAnnouncementText(text); }
    // Tells screen readers that the selected entry has the focus, so that they speak its colour
    // and the announcement. A user's change does this by itself.
    void announceCurrent();

    // The ids of the entries' accessible interfaces, made on first use.
    QList<QAccessible::Id> &accessibleItemIds() const { return m_spoken->entryIds(); }

signals:
    void change();
    void drawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                  QStyle::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPainter *m_canvas = nullptr;
    bool m_listReady = false;
    bool m_digitKeys = false;
    SpokenState *m_spoken;
};

} // namespace Platform

#endif
