#ifndef WINDOW_PARTSPANEL_H
#define WINDOW_PARTSPANEL_H

#include "colourcode/combination.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QThread;

// "Make it from parts" in the Find dialog: a series (1 Ohm to 10 Mega Ohm) or the user's own
// parts, the most parts in one way, and the five best ways to make the dialog's value, each with
// its parts' bands drawn small. The search runs on a worker thread, so typing never waits for a
// three-part search; only the newest answer is shown.
class PartsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PartsPanel(QWidget *parent = nullptr);
    ~PartsPanel() override;

    // The value to make; nothing clears the answer.
    void setTarget(const std::optional<ColourCode::Resistance> &target);
    // The user's parts as stored (exact ohms separated by blanks).
    void setMyParts(const QString &stored);

    QComboBox *source() const { return m_source; }
    QPlainTextEdit *myParts() const { return m_myParts; }
    QSpinBox *partCount() const { return m_count; }
    // The answer's lines as shown (a line per way, or why there is none).
    QStringList answerLines() const;
    const QList<ColourCode::Combination> &ways() const { return m_ways; }

signals:
    // The user's parts, when they read as a list: exact ohms separated by blanks, to be stored.
    void myPartsChanged(const QString &stored);
    // A new answer is shown.
    void answered();

private:
    void search();
    void show(unsigned generation, const ColourCode::Combinations &found,
              const ColourCode::Resistance &target, int maxParts);

    QComboBox *m_source;
    QPlainTextEdit *m_myParts;
    QSpinBox *m_count;
    QLabel *m_status;
    QWidget *m_rows;
    QList<ColourCode::Combination> m_ways;
    std::optional<ColourCode::Resistance> m_target;
    unsigned m_generation = 0;
    QString m_stored; // the list as last stored
    QList<QThread *> m_workers;
};

#endif
