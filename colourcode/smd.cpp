#include "colourcode/smd.h"

#include <limits>

#include "colourcode/eseries.h"
#include "colourcode/format.h"

#include <algorithm>
#include <optional>

namespace ColourCode {

namespace {

bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

quint64 numberOf(QStringView digits)
{
    quint64 n = 0;
    for (QChar c : digits)
        n = n * 10 + quint64(digitValue(c));
    return n;
}

SmdReading failed(SmdError error)
{
    SmdReading reading;
    reading.error = error;
    return reading;
}

SmdReading valueOf(SmdKind kind, const Resistance &value)
{
    SmdReading reading;
    reading.kind = value.significand == 0 ? SmdKind::ZeroOhm : kind;
    reading.value = value;
    return reading;
}

std::optional<int> eia96Exponent(QChar letter)
{
    for (const auto &each : Eia96Letters)
        if (letter.toUpper() == QLatin1Char(each.letter))
            return each.exponent;
    return std::nullopt;
}

// Digits and one mark: "4R7" is 47 x 10^-1, "R47" 47 x 10^-2, "4m7" 47 x 10^-4.
SmdReading withMark(QStringView code, qsizetype at, bool milli)
{
    const QStringView before = code.left(at);
    const QStringView after = code.mid(at + 1);
    const qsizetype digits = before.size() + after.size();
    if (digits == 0 || digits > 3 || !allDigits(before) || !allDigits(after))
        return failed(SmdError::MarkDigits);
    const quint64 n = numberOf(before) * power10(int(after.size())) + numberOf(after);
    const int exponent = -int(after.size()) - (milli ? 3 : 0);
    return valueOf(milli ? SmdKind::MilliMark : SmdKind::RMark, resistance(n, exponent));
}

QString digitsOf(quint64 n, int width)
{
    return QString::number(n).rightJustified(width, u'0');
}

// `value` as `digits` significant digits (leading ones may be zero) and a power of ten: the
// digits as an integer and the exponent, or nothing when it has more significant digits.
std::optional<std::pair<quint64, int>> asDigits(const Resistance &value, int digits)
{
    const QString s = QString::number(value.significand);
    if (s.size() > digits)
        return std::nullopt;
    quint64 n = value.significand;
    int exponent = value.exponent;
    for (qsizetype i = s.size(); i < digits; ++i) {
        n *= 10;
        --exponent;
    }
    return std::make_pair(n, exponent);
}

// The R or m form with `length` characters: the digits of the value in ohms (milliohms with m)
// with the mark where the decimal point is, "4R7", "R47", "47R0"; nothing when the value needs
// more digits than the form has, or has more whole digits.
std::optional<QString> markForm(const Resistance &value, int length, bool milli)
{
    const int digits = length - 1;
    const int exponent = value.exponent + (milli ? 3 : 0); // in the unit of the form
    const int whole = std::max(0, int(QString::number(value.significand).size()) + exponent);
    const int scale = exponent + digits - whole; // the digits as an integer: significand x 10^scale
    if (whole > digits || scale < 0 || scale > 18)
        return std::nullopt;
    const quint64 n = value.significand * power10(scale);
    if (n >= power10(digits))
        return std::nullopt;
    const QString text = digitsOf(n, digits);
    return text.left(whole) + (milli ? u'm' : u'R') + text.mid(whole);
}

} // namespace

SmdReading readSmdMarking(QStringView code)
{
    code = code.trimmed();
    if (code.isEmpty())
        return failed(SmdError::Empty);
    if (allDigits(code)) {
        const qsizetype length = code.size();
        if (length == 1 && code == u"0")
            return valueOf(SmdKind::ZeroOhm, {});
        if (length != 3 && length != 4) {
            SmdReading reading = failed(SmdError::DigitCount);
            reading.number = int(std::min<qsizetype>(length, std::numeric_limits<int>::max()));
            return reading;
        }
        const QStringView digits = code.left(length - 1);
        return valueOf(length == 3 ? SmdKind::ThreeDigit : SmdKind::FourDigit,
                       resistance(numberOf(digits), digitValue(code.back())));
    }
    const qsizetype r = code.indexOf(u'R', 0, Qt::CaseInsensitive);
    const qsizetype m = code.indexOf(u'm');
    const int marks = int(code.count(u'R', Qt::CaseInsensitive) + code.count(u'm'));
    if (marks > 1)
        return failed(SmdError::TwoMarks);
    if (marks == 1) {
        SmdReading reading = withMark(code, r >= 0 ? r : m, r < 0);
        if (r == 2 && code.size() == 3 && reading.error == SmdError::None) {
            const int index = int(numberOf(code.left(2)));
            if (index >= 1 && index <= seriesSize(Series::E96)) {
                const Resistance eia96 = resistance(seriesValue(Series::E96, index - 1), -2);
                if (!(eia96 == reading.value))
                    reading.eia96Reading = eia96;
            }
        }
        return reading;
    }
    if (code.size() == 3 && allDigits(code.left(2)) && code.at(2).isLetter()) {
        const int index = int(numberOf(code.left(2)));
        const std::optional<int> exponent = eia96Exponent(code.at(2));
        if (!exponent) {
            SmdReading reading = failed(SmdError::Eia96Letter);
            reading.letter = code.at(2);
            return reading;
        }
        if (index < 1 || index > seriesSize(Series::E96)) {
            SmdReading reading = failed(SmdError::Eia96Index);
            reading.number = index;
            return reading;
        }
        return valueOf(SmdKind::Eia96, resistance(seriesValue(Series::E96, index - 1), *exponent));
    }
    SmdReading reading = failed(SmdError::NotAMarking);
    reading.text = code.toString();
    return reading;
}

QList<SmdMarking> smdMarkings(const Resistance &value)
{
    if (value.significand == 0)
        return {{SmdKind::ZeroOhm, QStringLiteral("000")}};
    QList<SmdMarking> markings;
    // Whole ohms below 10 (three characters) and 100 (four) take R; larger ones the power of ten.
    const int wholeDigits = int(QString::number(value.significand).size()) + value.exponent;
    for (const int digits : {2, 3}) {
        const SmdKind kind = digits == 2 ? SmdKind::ThreeDigit : SmdKind::FourDigit;
        if (wholeDigits >= digits) {
            const std::optional<std::pair<quint64, int>> d = asDigits(value, digits);
            if (d && d->second >= 0 && d->second <= 9)
                markings.append({kind, digitsOf(d->first, digits) + QString::number(d->second)});
        } else if (const std::optional<QString> form = markForm(value, digits + 1, false)) {
            markings.append({SmdKind::RMark, *form});
        }
    }
    // Below 0,01 Ohm, or below 1 Ohm where no R form holds the digits ("10m1"): m in milliohms,
    // two digits ("4m7") and three ("4m70", "1m02").
    if (wholeDigits <= -2 || (markings.isEmpty() && wholeDigits <= 0))
        for (const int length : {3, 4})
            if (const std::optional<QString> form = markForm(value, length, true))
                markings.append({SmdKind::MilliMark, *form});
    if (const std::optional<std::pair<quint64, int>> d = asDigits(value, 3)) {
        for (int i = 0; i < seriesSize(Series::E96); ++i) {
            if (seriesValue(Series::E96, i) != d->first)
                continue;
            for (const auto &each : Eia96Letters) {
                // The first letter of each power: Y rather than R, X rather than S, B rather
                // than H.
                if (each.exponent == d->second && each.letter != 'R' && each.letter != 'S' &&
                    each.letter != 'H')
                    markings.append(
                        {SmdKind::Eia96, digitsOf(quint64(i + 1), 2) + QLatin1Char(each.letter)});
            }
        }
    }
    return markings;
}

} // namespace ColourCode
