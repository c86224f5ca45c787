#ifndef WINDOW_RESISTORDRAWING_H
#define WINDOW_RESISTORDRAWING_H

#include "colourcode/bandlayout.h"
#include "drawing/resistorpainter.h"

#include <QImage>
#include <QWidget>

// The resistor as picked: the layout of colourcode/bandlayout.h painted as vector art, each band
// in its list's swatch colour, with what it means beside it. Clicking a band emits
// bandClicked(); hovering shows its colour and meaning. It takes no focus: the lists are the
// keyboard's way. Its accessible name and description come in the current language.
class ResistorDrawing : public QWidget
{
    Q_OBJECT

public:
    explicit ResistorDrawing(QWidget *parent = nullptr);

    void setBands(const ColourCode::Bands &bands);
    const ColourCode::ResistorLayout &layout() const { return m_layout; }

    // The texts of the current language: the accessible name and the description.
    void relabel();
    // "Yellow: 4, Violet: 7, Black: 0, Red: × 100" in the current language.
    QString description() const;

    // The drawing at `scale` on the window's background, for the clipboard.
    QImage picture(qreal scale) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The body's colour for five and six bands, and for three and four.
    static QColor metalFilmColour() { return Drawing::metalFilmColour(); }
    static QColor carbonFilmColour() { return Drawing::carbonFilmColour(); }

signals:
    void bandClicked(ColourCode::Position position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void paint(QPainter *painter) const;
    // The band whose row (band and meaning) holds `point`, or -1.
    int bandAt(const QPointF &point) const;

    ColourCode::ResistorLayout m_layout;
    int m_pressed = -1; // the band the left button went down on
};

#endif
