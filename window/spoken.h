#ifndef WINDOW_SPOKEN_H
#define WINDOW_SPOKEN_H

#include <QString>

// The result line as spoken (its tabs as pauses), and the hint when `withHint`.
QString spokenResult(const QString &result, const QString &hint, bool withHint);

#endif
