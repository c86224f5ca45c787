// The resistor picture, fitted to the screen it is shown on, and the drawing of the part as picked
// beside it.
#include "window/mainform.h"

#include "language/language.h"
#include "resources/resistorpicture.h"
#include "window/resistordrawing.h"

#include <QWindow>

using namespace Language;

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
