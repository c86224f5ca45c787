#ifndef WINDOW_PHOTODIALOG_H
#define WINDOW_PHOTODIALOG_H

#include "colourcode/bandtables.h"
#include "vision/imagefile.h"
#include "vision/photoreader.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class PhotoView;

// Reads the bands from a photo: the photo scaled to fit, the resistor found outlined, each band
// marked with its colour's name, and up to three readings with their confidence. The reading
// runs in a worker thread; Apply (Return) hands the chosen reading to the window, Escape
// changes nothing.
class PhotoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PhotoDialog(QWidget *parent = nullptr);
    ~PhotoDialog() override;

    // Starts reading a file, or an image already at hand (dropped or pasted).
    void readFile(const QString &file);
    void readImage(const QImage &image);

    bool isReading() const { return m_reading; }
    const Vision::PhotoReading &result() const { return m_result; }
    QListWidget *readingsList() const { return m_readings; }
    QPushButton *applyButton() const;
    QString statusText() const;

signals:
    // The window's band count (3, 5 or 6) and its lists for the chosen reading.
    void applied(int bandCount, const ColourCode::Bands &lists);
    // The reading ended (for tests and screen readers).
    void finished();

private:
    void start(std::function<Vision::LoadedImage()> load);
    void show(const Vision::LoadedImage &image, const Vision::PhotoReading &reading);
    void apply();

    PhotoView *m_view = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_busy = nullptr;
    QListWidget *m_readings = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QTimer *m_busyDelay = nullptr;
    Vision::PhotoReading m_result;
    bool m_reading = false;
    std::shared_ptr<int> m_generation; // a newer reading makes an older one's answer stale
};

#endif
