#ifndef WINDOW_LABELSDIALOG_H
#define WINDOW_LABELSDIALOG_H

#include "labels/labelsheet.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Print labels": values typed or filled in from a series, the part (four or five bands) and its
// tolerance, the sheet, a preview of the first page, and the sheet saved as PDF or printed. Every
// text, and the labels themselves, in the current language. The values that no chosen part
// carries are named before anything is saved.
class LabelsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LabelsDialog(QWidget *parent);

    QPlainTextEdit *values() const { return m_values; }
    QComboBox *series() const { return m_series; }
    QLineEdit *from() const { return m_from; }
    QLineEdit *to() const { return m_to; }
    QPushButton *fillButton() const { return m_fill; }
    QComboBox *part() const { return m_part; }
    QComboBox *tolerance() const { return m_tolerance; }
    QComboBox *sheet() const { return m_sheet; }
    QLabel *status() const { return m_status; }
    QLabel *preview() const { return m_preview; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *printButton() const { return m_print; }
    const QList<Labels::Label> &labels() const { return m_labels; }

    // Writes the sheet to `path` (beside it first, then renamed); the reason it could not, or
    // empty. Save as PDF… asks for the path and calls this.
    QString saveTo(const QString &path);

private:
    void update();
    void fillFromSeries();
    Labels::Sheet chosenSheet() const;

    QPlainTextEdit *m_values;
    QComboBox *m_series;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QPushButton *m_fill;
    QComboBox *m_part;
    QComboBox *m_tolerance;
    QComboBox *m_sheet;
    QLabel *m_status;
    QLabel *m_preview;
    QPushButton *m_save;
    QPushButton *m_print;
    QList<Labels::Label> m_labels;
};

#endif
