#ifndef WINDOW_MAINFORM_H
#define WINDOW_MAINFORM_H

#include "colourcode/bandtables.h"
#include "colourcode/reading.h"
#include "colourcode/value.h"
#include "platform/colorcombobox.h"
#include "platform/spokentext.h" // complete before the generated form: moc sees one type
#include "settings/languagesetting.h"
#include "ui_mainform.h"

#include <QColor>
#include <QStyle>
#include <QWidget>

#include <array>

class FindBandsDialog;
class LabelsDialog;
class QAction;
class PhotoDialog;
class QImage;
class ResistorDrawing;

inline const QString StyleName = QStringLiteral("Windows11 Polar Light");

// The one window: six colour lists, the band-count and language groups, the result line and the
// resistor picture. Its controls come from mainform.ui under the names the handlers use.
class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT

public:
    // `progDir` is where the settings file lives; empty means the executable's directory.
    // Creation runs FormCreate(); an error raised there ends it and goes to the application's
    // error handler, and the window is still usable.
    explicit TForm1(const QString &progDir = QString(), QWidget *parent = nullptr);
    ~TForm1() override;

    // The six colour lists in the order of their roles (three digits, multiplier, tolerance,
    // coefficient): Band1 to Band6.
    std::array<Platform::ColorComboBox *, ColourCode::PositionCount> lists() const;

    // The parts of the reading Calculate() took last, in their units (see colourcode/).
    quint64 ValueAsString() const;
    quint64 ValueAsInt64() const;
    quint8 OhmValueRange() const;
    QString GetTolerance() const;
    QString GetTemperatureCoefficient() const;
    void Calculate();

    // Opens the find-bands dialog (Ctrl+F, or the context menu) without waiting for it.
    FindBandsDialog *openFindBands();
    // What the window last handed screen readers to say on its own (Ctrl+R on a focused list,
    // Ctrl+C); empty before.
    QString lastSpoken() const;
    LabelsDialog *openLabels();
    // Sets the digit lists and the multiplier list to `bands` (Band1, Band2, Band4 in three-band
    // mode), leaves tolerance and coefficient, and recalculates.
    void applyBands(const ColourCode::ValueBands &bands);

    // Reads the bands from a photo (Ctrl+O and the context menu ask for a file; a dropped or
    // pasted image is read at once) in a dialog, without waiting for it.
    PhotoDialog *openPhoto(const QString &file = QString());
    PhotoDialog *openPhotoImage(const QImage &image);
    // A reading of a photo applied: the band count (3, 5 or 6) and its lists, recalculated.
    void applyReading(int bandCount, const ColourCode::Bands &lists);

    // Ctrl+C: the result line to the clipboard, tabs included; nothing when it is empty.
    void copyResult();
    // The two-digit reading of the hint, applied: five bands, Black, the two digits, the
    // multiplier and the Gold or Silver tolerance.
    void applyTwoDigitReading();
    // Five-band mode with these lists (the coefficient left as it is), and the line recalculated.
    void applyFiveBands(ColourCode::Bands five); // a copy: the reading changes on the way

    // Ctrl+R: screen readers speak the result line and the hint again, through the focused list
    // (the first list when none has the focus).
    void announceResult();

    // Ctrl+Shift+C: the resistor as picked to the clipboard, as an image at twice the window's
    // scale.
    void copyPicture();

    // The resistor as picked, right of the picture; it follows every pick, band count and
    // language.
    ResistorDrawing *BandsDrawing = nullptr;

    void ReadIniFile();
    void WriteIniFile();
    void SetTexter();
    // The settings file written (and, once it exists, read): beside the executable, or the
    // user's own when the program is installed.
    QString settingsPath() const;

protected:
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void FormCreate();
    void NumberBandsClick();
    void Band1Change();
    void Band2Change();
    void Band3Change();
    void Band4Change();
    void Band5Change();
    void Band6Change();
    void LanguageGrpClick();
    void Band1DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                       QStyle::State state);
    void Band2DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                       QStyle::State state);
    void Band3DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                       QStyle::State state);
    void Band4DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                       QStyle::State state);
    void Band5DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                       QStyle::State state);
    void Band6DrawItem(Platform::ColorComboBox *control, int index, const QRect &rect,
                       QStyle::State state);

signals:
    // For the features beside the form, which the form's creation connects: the lists now show
    // `state` (the drawing follows), the hint was recalculated (its link follows), the texts
    // changed language (the menu follows).
    void bandsShown(const ColourCode::Bands &state);
    void hintChanged();
    void relabelled();

private:
    // The form's creation: the features beside the form, connected to it.
    void connectFeatures();
    ColourCode::Bands bands() const;
    // The calculation guard: any of the three digit lists above Black, shown or not.
    bool anyDigitAboveBlack() const;
    void digitChanged();
    void clearResult();
    // The drawing set from one snapshot of the lists.
    void showBands(const ColourCode::Bands &state);
    void openList(ColourCode::Position position);
    // What screen readers say after a change of colour: the result line, and the hint where it
    // says something new.
    void updateAnnouncements();
    void showHint();
    // The hint as text, whether the label shows it plain or with its link.
    QString plainHint() const;
    // What screen readers are handed to say now, whatever has the focus.
    Platform::SpokenText *speech();
    // The picture drawn afresh at the screen's pixel ratio where that is above 1.
    void fitPictureToScreen();
    void setCaption(QLabel *label, const QString &text);
    void fitWidthToLines();
    void addKeysAndActions();
    void relabelActions();
    PhotoDialog *newPhotoDialog(); // opened, not yet reading

    void relabel(Platform::ColorComboBox *list, ColourCode::Position position);
    void TextInBand1to4(Platform::ColorComboBox *list);
    void TextInBand5();
    void TextInBand6();

    void paintSwatch(ColourCode::Position position, Platform::ColorComboBox *control, int index,
                     const QRect &rect);
    void ColorFirst4Bands(Platform::ColorComboBox *control, int index, const QRect &rect);
    void Color5Band(Platform::ColorComboBox *control, int index, const QRect &rect);
    void Color6Band(Platform::ColorComboBox *control, int index, const QRect &rect);
    void ComboColor(Platform::ColorComboBox *C, int I, const QRect &R, const QColor &BColor,
                    const QColor &FColor);

    ColourCode::Reading m_reading; // what the lists said at the last Calculate()
    QAction *m_findBands = nullptr;
    QAction *m_readPhoto = nullptr;
    QAction *m_copyPicture = nullptr;
    QAction *m_printLabels = nullptr;
    QAction *m_copyResult = nullptr;
    Platform::SpokenText *m_speech = nullptr; // made on first use
    qreal m_pictureScale = 1;
    QString m_spokenHint; // the hint last announced
    quint64 OhmValue = 0;
    quint8 OhmRange = 0;
    QString ProgDir;
    Settings::SettingsFiles m_settingsFiles;
};

// The program's one window, set while it exists and null after.
extern TForm1 *Form1;

#endif
