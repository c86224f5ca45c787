#include "window/findbandsdialog.h"

#include "colourcode/format.h"
#include "colourcode/reading.h"
#include "colourcode/smd.h"
#include "colourcode/valuelist.h"
#include "language/language.h"
#include "platform/spokentext.h"
#include "report/report.h"
#include "window/partspanel.h"
#include "window/resistordrawing.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Language;

namespace {

// The bands of a value as the drawing shows them: the digits and the multiplier.
ColourCode::Bands drawnBands(const ColourCode::ValueBands &bands, int digitCount)
{
    ColourCode::Bands state;
    const bool found = bands.reason == ColourCode::NoBands::None && bands.digitCount > 0;
    state[ColourCode::FirstDigit] = {found ? int(bands.digits[0]) : -1, true};
    state[ColourCode::SecondDigit] = {found ? int(bands.digits[1]) : -1, true};
    state[ColourCode::ThirdDigit] = {found && digitCount == 3 ? int(bands.digits[2]) : -1,
                                     digitCount == 3};
    state[ColourCode::Multiplier] = {found ? int(bands.multiplier) : -1, true};
    state[ColourCode::Tolerance] = {-1, false};
    state[ColourCode::Coefficient] = {-1, false};
    return state;
}

} // namespace

FindBandsDialog::FindBandsDialog(int digitCount, QWidget *parent)
    : QDialog(parent), m_digitCount(digitCount), m_edit(new QLineEdit(this)),
      m_smd(new QCheckBox(clSmdMarking, this)), m_answer(new QLabel(this)),
      m_apply(new QPushButton(clApply, this)), m_partsSwitch(new QCheckBox(clMakeFromParts, this)),
      m_parts(new PartsPanel(this)), m_speech(new Platform::SpokenText(this))
{
    if (parent)
        setFont(parent->font()); // the lists' font, for the swatches and the texts
    setWindowTitle(clFindBands);
    m_caption = new QLabel(clValue, this);
    m_caption->setBuddy(m_edit);
    m_edit->setAccessibleName(clValue);
    m_drawing = new ResistorDrawing(this);
    m_drawing->relabel();
    m_answer->setTextFormat(Qt::RichText);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                      Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // A nearest value no bands make exactly is one click away: its link applies its bands.
    connect(m_answer, &QLabel::linkActivated, this, [this](const QString &link) {
        const ColourCode::ParsedValue nearest = ColourCode::parseValue(link);
        if (nearest.error != ColourCode::ParseError::None)
            return;
        const ColourCode::ValueBands bands = ColourCode::bandsForValue(nearest.value, m_digitCount);
        if (bands.reason != ColourCode::NoBands::None)
            return;
        emit applied(bands);
        accept();
    });
    // No fixed accessible name: a label is named by its text, so screen readers read the answer
    // (the bands, the series, the reason a value is refused).
    // Wide enough for the nearest values of a three-digit value in any unit; a longer answer (a
    // value of many digits) wraps instead of being cut off.
    m_answer->setWordWrap(true);
    const QString widestValue =
        QStringLiteral("8,88") + ColourCode::unitText(ColourCode::Mega).toString();
    const QString separator = ColourCode::PartSeparator.toString();
    m_answer->setMinimumWidth(fontMetrics().horizontalAdvance(
        clNearest + QStringLiteral(": E12 ") + widestValue + separator + QStringLiteral("E24 ") +
        widestValue + separator + QStringLiteral("E96 ") + widestValue));
    // Room for the longest answer (an SMD marking: value, marking, bands, the four-band part,
    // series, nearest values) and a wrapped line, kept whatever is typed: the field never moves
    // and the dialog never changes size while open.
    m_answer->setMinimumHeight(fontMetrics().lineSpacing() * 7 + 4);
    m_answer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Both ways to apply take the accepting role, so that the platform's order keeps them side
    // by side and Close apart; in four-band mode each says which part it sets.
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_apply, QDialogButtonBox::AcceptRole);
    if (m_digitCount == 3) {
        m_apply->setText(clApplyThreeDigits);
        m_fourBand = buttons->addButton(clApplyFourBandPart, QDialogButtonBox::AcceptRole);
        m_fourBand->setAutoDefault(false);
        connect(m_fourBand, &QPushButton::clicked, this, [this] {
            if (!m_fourBandPart)
                return;
            emit appliedAsFiveBands(*m_fourBandPart);
            accept();
        });
    }
    m_close = buttons->addButton(QDialogButtonBox::Close);
    m_close->setText(clClose);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    m_apply->setDefault(true);
    m_apply->setAutoDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinimumSize); // grows to fit its answer
    layout->addWidget(m_caption);
    layout->addWidget(m_edit);
    layout->addWidget(m_smd);
    layout->addWidget(m_drawing, 0, Qt::AlignHCenter);
    layout->addWidget(m_answer);
    layout->addWidget(m_partsSwitch);
    layout->addWidget(m_parts);
    layout->addWidget(buttons);
    m_parts->setVisible(false);
    connect(m_partsSwitch, &QCheckBox::toggled, this, [this](bool on) {
        m_parts->setVisible(on);
        m_parts->setTarget(on ? m_value : std::nullopt);
    });
    for (QWidget *control : findChildren<QWidget *>())
        if (control->font() != font())
            control->setFont(font()); // the window's font, not a desktop's per class

    connect(m_edit, &QLineEdit::textChanged, this, &FindBandsDialog::update);
    // Screen readers speak what gets the accessible focus, not a label's new text: the answer
    // gets it (the keyboard stays in the field) when typing pauses.
    m_speak.setSingleShot(true);
    m_speak.setInterval(600);
    connect(&m_speak, &QTimer::timeout, this, [this] {
        if (m_answer->text().isEmpty() || !m_edit->hasFocus())
            return;
        m_speech->say(answerText().replace(u'\n', QStringLiteral(". ")));
    });
    connect(m_smd, &QCheckBox::toggled, this, [this] {
        m_caption->setText(m_smd->isChecked() ? clMarking : clValue);
        m_edit->setAccessibleName(m_caption->text());
        m_edit->setPlaceholderText(m_smd->isChecked() ? QStringLiteral("472, 4R7, 01C")
                                                      : QStringLiteral("4k7, 4,7 kOhm, 0R47"));
        update(m_edit->text());
    });
    m_edit->setPlaceholderText(QStringLiteral("4k7, 4,7 kOhm, 0R47"));
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (m_bands.reason != ColourCode::NoBands::None || m_bands.digitCount == 0)
            return;
        emit applied(m_bands);
        accept();
    });
    update(QString());
    m_edit->setFocus();
}

QString FindBandsDialog::spokenAnswer() const
{
    return m_speech->lastSaid();
}

FindBandsDialog::~FindBandsDialog() = default;

void FindBandsDialog::update(const QString &text)
{
    m_bands = ColourCode::ValueBands{};
    QStringList lines; // HTML
    auto plain = [](const QString &line) {
        return line.toHtmlEscaped();
    };
    std::optional<ColourCode::Resistance> value;
    if (text.trimmed().isEmpty()) {
        // Nothing typed yet: the placeholder shows what to type, and no reason is given.
    } else if (m_smd->isChecked()) {
        const ColourCode::SmdReading reading = ColourCode::readSmdMarking(text);
        if (reading.error != ColourCode::SmdError::None) {
            lines << plain(Report::smdError(reading));
        } else {
            value = reading.value;
            for (const QString &line : Report::smdReport(reading).mid(0, 2))
                lines << plain(line); // the value and the marking
        }
    } else {
        const ColourCode::ParsedValue parsed = ColourCode::parseValue(text);
        if (parsed.error != ColourCode::ParseError::None)
            lines << plain(Report::parseError(parsed));
        else
            value = parsed.value;
    }
    m_fourBandPart.reset();
    if (value) {
        const bool zero = value->significand == 0;
        m_bands = ColourCode::bandsForValue(*value, m_digitCount);
        if (zero) { // a zero-ohm link, as the command line says: every band Black
            m_bands = ColourCode::ValueBands{};
            m_bands.digitCount = m_digitCount;
        }
        // The value as understood leads the bands, so that a misread unit shows at once.
        const QString understood = ColourCode::resistanceText(*value) + QStringLiteral(": ");
        QString bands = zero ? clCliZeroOhm
                        : m_bands.reason == ColourCode::NoBands::None
                            ? Report::colourNames(m_bands).join(QStringLiteral(", "))
                            : Report::noBands(m_bands);
        lines << plain((m_smd->isChecked() ? QString() : understood) + bands);
        // A real four-band part has two digits and a tolerance band: its bands too, in the
        // window's four-band mode, where three digits are read.
        if (m_digitCount == 3 && !zero) {
            const ColourCode::ValueBands two = ColourCode::bandsForValue(*value, 2);
            if (two.reason == ColourCode::NoBands::None) {
                m_fourBandPart = ColourCode::asFiveBands(two, ColourCode::Gold);
                lines << plain(clFourBandPart +
                               Report::colourNames(two).join(QStringLiteral(", ")) +
                               QStringLiteral(", ") + colourSlot(ColourCode::Gold));
            }
        }
        lines << plain(Report::series(*value));
        // The nearest standard values; where the value itself has no bands, each is a link that
        // applies its bands.
        if (!zero) {
            QStringList nearest;
            for (const ColourCode::Series each :
                 {ColourCode::Series::E12, ColourCode::Series::E24, ColourCode::Series::E96}) {
                const std::optional<ColourCode::Resistance> found =
                    ColourCode::nearestInSeries(*value, each);
                if (!found)
                    continue;
                const QString shown = ColourCode::seriesName(each).toString() + u' ' +
                                      ColourCode::resistanceText(*found);
                const bool offered = m_bands.reason != ColourCode::NoBands::None &&
                                     ColourCode::bandsForValue(*found, m_digitCount).reason ==
                                         ColourCode::NoBands::None;
                nearest << (offered ? QStringLiteral("<a href=\"%1\">%2</a>")
                                          .arg(ColourCode::plainOhms(*found), plain(shown))
                                    : plain(shown));
            }
            if (!nearest.isEmpty())
                lines << plain(clNearest + QStringLiteral(": ")) +
                             nearest.join(plain(ColourCode::PartSeparator.toString()));
        }
    }
    m_answer->setText(lines.join(QStringLiteral("<br>")));
    m_speak.start(); // the answer for screen readers, once typing pauses
    m_apply->setEnabled(value && m_bands.reason == ColourCode::NoBands::None);
    if (m_fourBand)
        m_fourBand->setEnabled(m_fourBandPart.has_value());
    m_drawing->setBands(drawnBands(m_bands, m_digitCount));
    m_value = value;
    if (m_partsSwitch->isChecked())
        m_parts->setTarget(value);
}

QString FindBandsDialog::answerText() const
{
    QTextDocument document;
    document.setHtml(m_answer->text());
    return document.toPlainText();
}
