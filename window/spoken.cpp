#include "window/spoken.h"

// The result line as spoken (its tabs as pauses), and the hint when `withHint`.
QString spokenResult(const QString &result, const QString &hint, bool withHint)
{
    QString spoken = result;
    spoken.replace(u'\t', QStringLiteral(", "));
    if (withHint && !hint.isEmpty())
        spoken += QStringLiteral(". ") + hint;
    return spoken;
}
