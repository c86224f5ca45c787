// The hint line and its link: a four-band reading at its start sets the lists to that part in
// five-band mode, by click or by Tab and Return, and a screen reader hears what happened.
#include "window/mainform.h"

#include "language/language.h"
#include "window/labelsdialog.h"
#include "window/spoken.h"

using namespace Language;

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
