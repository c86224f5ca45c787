#ifndef WINDOW_FINDBANDSDIALOG_H
#define WINDOW_FINDBANDSDIALOG_H

#include "colourcode/bandtables.h"
#include "colourcode/value.h"

#include <optional>

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class PartsPanel;
namespace Platform {
class SpokenText;
}
class ResistorDrawing;

// Which bands does a value have? One line edit; as the user types, the digit and multiplier
// bands for the window's band count drawn as the window draws the resistor, their names, the
// value's E series and the nearest E12, E24 and E96 values, or why there are no bands. Apply hands
// the colours to the window through applied(); Escape closes and changes nothing. Texts in the
// current language. With "SMD marking" checked the text is read as a surface-mount resistor's code
// (472, 4R7, 01C), and the answer leads with its value and which marking it is.
class FindBandsDialog : public QDialog
{
    Q_OBJECT

public:
    // `digitCount`: 2 in three-band mode, 3 otherwise.
    FindBandsDialog(int digitCount, QWidget *parent);
    ~FindBandsDialog() override;

    QLineEdit *edit() const { return m_edit; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *closeButton() const { return m_close; }
    // What screen readers were last handed of the answer, once typing paused; empty before.
    QString spokenAnswer() const;
    // In four-band mode: applies the value as a real four-band part (two digits, multiplier,
    // Gold tolerance), which the window shows in five-band mode with a Black first band.
    QPushButton *fourBandButton() const { return m_fourBand; }
    QLabel *answer() const { return m_answer; }
    // The answer as plain text, a line each.
    QString answerText() const;
    QLabel *caption() const { return m_caption; }
    QCheckBox *smdSwitch() const { return m_smd; }
    ResistorDrawing *drawing() const { return m_drawing; }
    const ColourCode::ValueBands &bands() const { return m_bands; }
    // "Make it from parts": shows the panel of ways to make the value from two or three parts.
    QCheckBox *partsSwitch() const { return m_partsSwitch; }
    PartsPanel *partsPanel() const { return m_parts; }

signals:
    void applied(const ColourCode::ValueBands &bands);
    void appliedAsFiveBands(const ColourCode::Bands &bands);

private:
    void update(const QString &text);

    int m_digitCount;
    ColourCode::ValueBands m_bands;
    QLabel *m_caption;
    QLineEdit *m_edit;
    QCheckBox *m_smd;
    ResistorDrawing *m_drawing;
    QLabel *m_answer;
    QPushButton *m_apply;
    QPushButton *m_close = nullptr;
    QPushButton *m_fourBand = nullptr;
    QTimer m_speak; // the answer for screen readers, once typing pauses
    std::optional<ColourCode::Bands> m_fourBandPart;
    QCheckBox *m_partsSwitch;
    PartsPanel *m_parts;
    std::optional<ColourCode::Resistance> m_value;
    Platform::SpokenText *m_speech; // the answer said when typing pauses
};

#endif
