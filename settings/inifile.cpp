/*
 * Finds, reads and replaces one value in INI text without touching the rest. locate() is the
 * single parser: it returns offsets, which readValue() uses to copy the value out and
 * withValueIn() to splice a new one in. readValue() and withValue() first ask isUtf16(): 8-bit
 * text is searched in place, UTF-16LE text is turned into code units and, after a change, back
 * into bytes. The two file functions add loading and replacing the file around these steps.
 */
#include "settings/inifile.h"

#include "settings/safefile.h"

#include <QDir>

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace Settings {

namespace {

// The text of a settings file as code units: bytes for 8-bit files, UTF-16 code units for files
// that start with the UTF-16LE byte-order mark (as Windows Notepad saves "Unicode"). Names and
// values are ASCII, so both are searched alike and every unit outside the value is kept.
template <typename Unit> using Units = std::basic_string_view<Unit>;

template <typename Unit> bool isBlank(Unit c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

template <typename Unit> bool isLineEnd(Unit c)
{
    return c == '\n' || c == '\r';
}

// [begin, end) of a text with blanks removed on both sides, as offsets into it.
struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

template <typename Unit> Span trimmed(Units<Unit> text, qsizetype begin, qsizetype end)
{
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return {begin, end};
}

// The ASCII letter in lower case; 0 for anything outside ASCII.
template <typename Unit> char asciiLower(Unit c)
{
    const unsigned v = static_cast<std::make_unsigned_t<Unit>>(c);
    if (v >= 0x80)
        return '\0';
    if (v >= 'A' && v <= 'Z')
        return char(v - 'A' + 'a');
    return char(v);
}

template <typename Unit> bool sameName(Units<Unit> text, Span span, QByteArrayView name)
{
    if (span.end - span.begin != name.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const Unit c = text[span.begin + i];
        // Units outside ASCII all turn into 0, so two different ones would compare equal without
        // the second test; a name holding one never matches.
        if (asciiLower(c) != asciiLower(name[i]) || asciiLower(c) == '\0')
            return false;
    }
    return true;
}

// Where a section and a key stand in INI text.
struct Location
{
    // insertAt means something only with sectionFound, value only with keyFound. Offsets count
    // code units, so in UTF-16 text they are half the byte offsets.
    bool sectionFound = false;
    qsizetype insertAt = 0; // just past the last non-blank line of the section
    bool keyFound = false;
    Span value; // the key's value, blanks excluded
};

// Lines end at LF, CR LF or a lone CR (old Mac files); a byte-order mark is passed over.
template <typename Unit>
Location locate(Units<Unit> ini, QByteArrayView section, QByteArrayView key)
{
    Location where;
    qsizetype pos = 0;
    // The mark belongs to no line: left in, it would hide a header on the first line, which must
    // start with '['.
    if constexpr (sizeof(Unit) == 1) {
        if (ini.size() >= 3 && uchar(ini[0]) == 0xEF && uchar(ini[1]) == 0xBB &&
            uchar(ini[2]) == 0xBF)
            pos = 3;
    } else {
        if (!ini.empty() && ini[0] == 0xFEFF)
            pos = 1;
    }
    const qsizetype size = qsizetype(ini.size());
    bool inSection = false;
    while (pos < size) {
        qsizetype lineEnd = pos;
        while (lineEnd < size && !isLineEnd(ini[lineEnd]))
            ++lineEnd;
        qsizetype next = lineEnd;
        // Taking CR LF as one line end keeps insertAt from falling between the two.
        if (next < size)
            next += (ini[next] == '\r' && next + 1 < size && ini[next + 1] == '\n') ? 2 : 1;
        const Span line = trimmed(ini, pos, lineEnd);
        pos = next;
        // These lines are passed over before insertAt moves, so a new key goes above the blank
        // lines and comments that end a section.
        if (line.begin == line.end || ini[line.begin] == ';')
            continue;
        if (ini[line.begin] == '[') {
            if (inSection)
                break; // only the first matching section counts
            // Without a ']' the name runs to the end of the line, so "[Language" still opens the
            // section; text after the ']' is ignored.
            qsizetype close = line.begin + 1;
            while (close < line.end && ini[close] != ']')
                ++close;
            inSection = sameName(ini, trimmed(ini, line.begin + 1, close), section);
            if (inSection) {
                where.sectionFound = true;
                where.insertAt = next;
            }
            continue;
        }
        if (!inSection)
            continue;
        where.insertAt = next;
        // The first '=' divides name and value, so a value may hold more of them. A line without
        // one is passed over, though it has already moved insertAt.
        qsizetype equals = line.begin;
        while (equals < line.end && ini[equals] != '=')
            ++equals;
        if (equals == line.end || !sameName(ini, trimmed(ini, line.begin, equals), key))
            continue;
        where.keyFound = true;
        where.value = trimmed(ini, equals + 1, line.end);
        // An empty value is a zero-length span just after the '=', where withValueIn() puts the
        // new text: "Used=" becomes "Used=2".
        if (where.value.begin == where.value.end)
            where.value = {equals + 1, equals + 1};
        break;
    }
    // For "[Language]", LF, "Used=2", LF the value is [16, 17) and insertAt is 18.
    return where;
}

// The line ending the text uses first: CR LF, LF or a lone CR; `fallback` when it has none.
template <typename Unit> std::basic_string<Unit> newlineOf(Units<Unit> ini, QByteArrayView fallback)
{
    for (std::size_t i = 0; i < ini.size(); ++i) {
        if (ini[i] == '\n')
            return {Unit('\n')};
        if (ini[i] == '\r')
            return i + 1 < ini.size() && ini[i + 1] == '\n' ? std::basic_string<Unit>{'\r', '\n'}
                                                            : std::basic_string<Unit>{'\r'};
    }
    return std::basic_string<Unit>(fallback.begin(), fallback.end());
}

template <typename Unit> std::basic_string<Unit> unitsOf(QByteArrayView ascii)
{
    return std::basic_string<Unit>(ascii.begin(), ascii.end());
}

template <typename Unit>
std::basic_string<Unit> withValueIn(Units<Unit> ini, QByteArrayView section, QByteArrayView key,
                                    QByteArrayView value, QByteArrayView newline)
{
    const Location where = locate(ini, section, key);
    std::basic_string<Unit> result;
    result.reserve(ini.size() + std::size_t(section.size() + key.size() + value.size()) + 8);
    // Replaces the whole span, enclosing quotes included, so Used="1" turns into Used=2; blanks
    // around the value stay.
    if (where.keyFound) {
        result.append(ini.substr(0, std::size_t(where.value.begin)));
        result.append(unitsOf<Unit>(value));
        result.append(ini.substr(std::size_t(where.value.end)));
        return result;
    }
    const std::basic_string<Unit> nl = newlineOf(ini, newline);
    const std::size_t insertAt = where.sectionFound ? std::size_t(where.insertAt) : ini.size();
    result.append(ini.substr(0, insertAt));
    // The last line may lack its line end: after "[Language]" alone, the key would otherwise run
    // into the header.
    if (insertAt > 0 && !isLineEnd(ini[insertAt - 1]))
        result.append(nl);
    if (!where.sectionFound)
        result.append(1, Unit('[')).append(unitsOf<Unit>(section)).append(1, Unit(']')).append(nl);
    result.append(unitsOf<Unit>(key)).append(1, Unit('=')).append(unitsOf<Unit>(value)).append(nl);
    result.append(ini.substr(insertAt));
    return result;
}

// A UTF-16LE file as its code units; an odd last byte is not part of them.
bool isUtf16(QByteArrayView ini)
{
    return ini.size() >= 2 && uchar(ini[0]) == 0xFF && uchar(ini[1]) == 0xFE;
}

// Takes the low byte first whatever the machine's byte order, so the mark FF FE becomes 0xFEFF,
// the unit locate() skips.
std::u16string utf16Units(QByteArrayView ini)
{
    std::u16string units(std::size_t(ini.size() / 2), u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(uchar(ini[qsizetype(2 * i)]) | (uchar(ini[qsizetype(2 * i + 1)]) << 8));
    return units;
}

QByteArray utf16Bytes(const std::u16string &units)
{
    QByteArray bytes(qsizetype(units.size() * 2), Qt::Uninitialized);
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[qsizetype(2 * i)] = char(units[i] & 0xff);
        bytes[qsizetype(2 * i + 1)] = char(units[i] >> 8);
    }
    return bytes;
}

Units<char> bytesOf(QByteArrayView ini)
{
    return Units<char>(ini.data(), std::size_t(ini.size()));
}

// Takes digits without a sign, in base 10 or 16. No digits at all is a failure, so a lone "-" or
// "0x" does not read as 0.
std::optional<quint64> digitsValue(QByteArrayView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // Tested before multiplying, since quint64 would wrap silently. In base 10,
        // 1844674407370955161 may still be followed by 5, giving the largest quint64, but not by
        // 6.
        if (value > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(base))
            return std::nullopt;
        value = value * quint64(base) + quint64(digit);
    }
    return value;
}

} // namespace

std::optional<QByteArray> readValue(QByteArrayView ini, QByteArrayView section, QByteArrayView key)
{
    QByteArray value;
    if (isUtf16(ini)) {
        const std::u16string units = utf16Units(ini);
        const Units<char16_t> text(units);
        const Location where = locate(text, section, key);
        if (!where.keyFound)
            return std::nullopt;
        // Each unit gives one byte; '?' stands in for non-ASCII, which no integer can contain, so
        // readInteger() then gives its fallback.
        for (qsizetype i = where.value.begin; i < where.value.end; ++i)
            value.append(text[std::size_t(i)] < 0x80 ? char(text[std::size_t(i)]) : '?');
    } else {
        const Location where = locate(bytesOf(ini), section, key);
        if (!where.keyFound)
            return std::nullopt;
        value = ini.sliced(where.value.begin, where.value.end - where.value.begin).toByteArray();
    }
    // Needs two characters so that a lone quote is not taken as both ends. Blanks inside the
    // quotes stay, and parseInteger() then rejects them.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value;
}

std::optional<qint64> parseInteger(QByteArrayView text)
{
    bool negative = false;
    if (text.startsWith('+') || text.startsWith('-')) {
        negative = text.front() == '-';
        text = text.sliced(1);
    }
    // The sign comes before the prefix, so "-0x10" is -16; a second sign is no digit and fails.
    const bool hex = text.startsWith("0x") || text.startsWith("0X");
    const std::optional<quint64> magnitude =
        digitsValue(hex ? text.sliced(2) : text, hex ? 16 : 10);
    if (!magnitude)
        return std::nullopt;
    // Negative numbers reach one further: 2^63 is allowed with a minus, 2^63 - 1 without.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (*magnitude > limit)
        return std::nullopt;
    // Negated while unsigned, since 2^63 does not fit a qint64 before the minus is applied.
    return negative ? qint64(0 - *magnitude) : qint64(*magnitude);
}

// Only the first matching key counts: when its text is no integer the fallback is given, even if a
// later one would read.
qint64 readInteger(QByteArrayView ini, QByteArrayView section, QByteArrayView key, qint64 fallback)
{
    const std::optional<QByteArray> text = readValue(ini, section, key);
    if (!text)
        return fallback;
    return parseInteger(*text).value_or(fallback);
}

QByteArray withValue(QByteArrayView ini, QByteArrayView section, QByteArrayView key,
                     QByteArrayView value, QByteArrayView newline)
{
    if (isUtf16(ini)) {
        const std::u16string units = utf16Units(ini);
        QByteArray result =
            utf16Bytes(withValueIn(Units<char16_t>(units), section, key, value, newline));
        if (ini.size() % 2 != 0)
            result.append(ini.back()); // a stray last byte stays where it was
        return result;
    }
    const std::string result = withValueIn(bytesOf(ini), section, key, value, newline);
    // Built with its length, so NUL bytes in the text survive.
    return QByteArray(result.data(), qsizetype(result.size()));
}

QByteArrayView platformNewline()
{
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

qint64 readIntegerFromFile(const QString &path, QByteArrayView section, QByteArrayView key,
                           qint64 fallback)
{
    const std::optional<QByteArray> ini = readRegularFile(path);
    if (!ini)
        return fallback;
    return readInteger(*ini, section, key, fallback);
}

void writeIntegerToFile(const QString &path, QByteArrayView section, QByteArrayView key,
                        qint64 value)
{
    // The new content is worked out from the content handed in here, not from an earlier read, so
    // the other settings are kept as they then stand.
    replaceFileContent(path, [&](const QByteArray &old) {
        return withValue(old, section, key, QByteArray::number(value), platformNewline());
    });
}

} // namespace Settings
