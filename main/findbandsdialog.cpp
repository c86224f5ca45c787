/*
 * Turns a typed resistance, or an SMD marking when the check box is on, into band colours and a
 * text answer. Both a text edit and a toggle run update(), which rebuilds m_bands and from it the
 * answer, the state of the Apply button and the swatches. SwatchRow reads the same m_bands through
 * a pointer, so it needs a repaint after a change but no copy. A click on Apply sends m_bands out
 * through applied() and closes the dialog.
 */
#include "main/findbandsdialog.h"

#include "colourcode/smd.h"
#include "language/language.h"
#include "main/swatches.h"
#include "report/report.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Language;

namespace {

// The bands of a value as the window's lists paint their entries, side by side.
class SwatchRow : public QWidget
{
public:
    SwatchRow(const ColourCode::ValueBands *bands, QWidget *parent)
        : QWidget(parent), m_bands(bands)
    {
        setMinimumHeight(Cell::Height);
    }

    // Room for four cells, 4 * (72 + 4) = 304 pixels: three digits and the multiplier.
    QSize sizeHint() const override { return QSize(4 * (Cell::Width + Cell::Gap), Cell::Height); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Cells are drawn for a successful conversion with at least one digit; otherwise the row
        // stays blank but keeps its height.
        if (m_bands->reason != ColourCode::NoBands::None || m_bands->digitCount == 0)
            return;
        QPainter painter(this);
        QList<ColourCode::Colour> colours;
        for (int i = 0; i < m_bands->digitCount; ++i)
            colours << m_bands->digits[i];
        colours << m_bands->multiplier;
        for (int i = 0; i < colours.size(); ++i) {
            const ::Swatch swatch = swatchOf(colours[i], false); // digit and multiplier lists
            // Cells start at x = 0, 76, 152 and so on.
            const QRect rect(i * (Cell::Width + Cell::Gap), 0, Cell::Width, Cell::Height);
            paintSwatchEntry(&painter, rect, swatch.back, swatch.text, font(),
                             colourSlot(colours[i]));
        }
    }

private:
    struct Cell
    {
        static constexpr int Width = 72;
        static constexpr int Height = 16; // as high as a list entry
        static constexpr int Gap = 4;
    };
    const ColourCode::ValueBands *m_bands;
};

} // namespace

FindBandsDialog::FindBandsDialog(int digitCount, QWidget *parent)
    : QDialog(parent), m_digitCount(digitCount), m_edit(new QLineEdit(this)),
      m_smd(new QCheckBox(clSmdMarking, this)), m_answer(new QLabel(this)),
      m_apply(new QPushButton(clApply, this))
{
    if (parent)
        setFont(parent->font()); // the lists' font, for the swatches and the texts
    setWindowTitle(clFindBands);
    auto *caption = new QLabel(clValue, this);
    caption->setBuddy(m_edit);
    m_edit->setAccessibleName(clValue);
    m_swatches = new SwatchRow(&m_bands, this);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_answer->setAccessibleName(clFindBands);
    // Wide enough for the nearest values of a three-digit value in any unit; a longer answer (a
    // value of many digits) wraps instead of being cut off.
    m_answer->setWordWrap(true);
    const QString widestValue = QStringLiteral("8,88 Mega Ohm");
    const QString separator = QStringLiteral(" \u00b7 ");
    // Measured with the font taken from the parent above, so setFont() has to come first.
    m_answer->setMinimumWidth(fontMetrics().horizontalAdvance(
        clNearest + QStringLiteral(": E12 ") + widestValue + separator + QStringLiteral("E24 ") +
        widestValue + separator + QStringLiteral("E96 ") + widestValue));

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_apply, QDialogButtonBox::AcceptRole);
    // Enter in the edit field then clicks Apply, as long as the button is enabled.
    m_apply->setDefault(true);
    m_apply->setAutoDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_edit);
    layout->addWidget(m_smd);
    layout->addWidget(m_swatches);
    layout->addWidget(m_answer);
    layout->addWidget(buttons);

    connect(m_edit, &QLineEdit::textChanged, this, &FindBandsDialog::update);
    connect(m_smd, &QCheckBox::toggled, this, [this] { update(m_edit->text()); });
    // The button box's accepted() signal is not connected, so this handler closes the dialog
    // itself, after emitting the bands.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (m_bands.reason != ColourCode::NoBands::None || m_bands.digitCount == 0)
            return;
        emit applied(m_bands);
        accept();
    });
    // Sets the first answer and button state, as no textChanged() has come yet.
    update(QString());
    m_edit->setFocus();
}

void FindBandsDialog::update(const QString &text)
{
    // Cleared first, so that a failed reading leaves no bands of the earlier text to paint or
    // apply.
    m_bands = ColourCode::ValueBands{};
    QStringList lines;
    // Stays empty when the reading fails; the answer is then the error text alone.
    std::optional<ColourCode::Resistance> value;
    if (m_smd->isChecked()) {
        const ColourCode::SmdReading reading = ColourCode::readSmdMarking(text);
        if (reading.error != ColourCode::SmdError::None) {
            lines << Report::smdError(reading);
        } else {
            value = reading.value;
            lines << Report::smdReport(reading).mid(0, 2); // the value and the marking
        }
    } else {
        const ColourCode::ParsedValue parsed = ColourCode::parseValue(text);
        if (parsed.error != ColourCode::ParseError::None)
            lines << Report::parseError(parsed);
        else
            value = parsed.value;
    }
    if (value) {
        // A value can be read and still have no bands; the reason then stands in place of the
        // colour names, and the series line follows all the same.
        m_bands = ColourCode::bandsForValue(*value, m_digitCount);
        lines << (m_bands.reason == ColourCode::NoBands::None
                      ? Report::colourNames(m_bands).join(QStringLiteral(", "))
                      : Report::noBands(m_bands));
        lines << Report::series(*value);
        // Series values are scaled by powers of ten and never reach zero, so zero has no nearest
        // one.
        if (value->significand != 0)
            lines << clNearest + QStringLiteral(": ") + Report::nearest(*value);
    }
    m_answer->setText(lines.join(u'\n'));
    m_apply->setEnabled(value && m_bands.reason == ColourCode::NoBands::None);
    // The row is not told that m_bands has changed; without this it would keep the old colours.
    m_swatches->update();
}
