#include "settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

namespace Settings {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// [begin, end) of `text` with blanks removed on both sides, as offsets into `text`.
struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

Span trimmed(QByteArrayView text, qsizetype begin, qsizetype end)
{
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return {begin, end};
}

bool sameName(QByteArrayView text, Span span, QByteArrayView name)
{
    return qstrnicmp(text.data() + span.begin, span.end - span.begin, name.data(), name.size()) ==
           0;
}

// Where a section and a key stand in INI text.
struct Location
{
    bool sectionFound = false;
    qsizetype insertAt = 0; // just past the last non-blank line of the section
    bool keyFound = false;
    Span value; // the key's value, blanks excluded
};

Location locate(QByteArrayView ini, QByteArrayView section, QByteArrayView key)
{
    Location where;
    qsizetype pos = ini.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    bool inSection = false;
    while (pos < ini.size()) {
        qsizetype newline = ini.indexOf('\n', pos);
        const qsizetype lineEnd = newline < 0 ? ini.size() : newline;
        const qsizetype next = newline < 0 ? ini.size() : newline + 1;
        const Span line = trimmed(ini, pos, lineEnd);
        pos = next;
        if (line.begin == line.end || ini[line.begin] == ';')
            continue;
        if (ini[line.begin] == '[') {
            if (inSection)
                break; // only the first matching section counts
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
        qsizetype equals = line.begin;
        while (equals < line.end && ini[equals] != '=')
            ++equals;
        if (equals == line.end || !sameName(ini, trimmed(ini, line.begin, equals), key))
            continue;
        where.keyFound = true;
        where.value = trimmed(ini, equals + 1, line.end);
        if (where.value.begin == where.value.end)
            where.value = {equals + 1, equals + 1};
        break;
    }
    return where;
}

QByteArrayView newlineOf(QByteArrayView ini, QByteArrayView fallback)
{
    const qsizetype newline = ini.indexOf('\n');
    if (newline < 0)
        return fallback;
    return newline > 0 && ini[newline - 1] == '\r' ? QByteArrayView("\r\n") : QByteArrayView("\n");
}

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
        if (value > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(base))
            return std::nullopt;
        value = value * quint64(base) + quint64(digit);
    }
    return value;
}

} // namespace

WriteError::WriteError(const QString &path)
    : std::runtime_error(
          QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)).toStdString())
{}

std::optional<QByteArray> readValue(QByteArrayView ini, QByteArrayView section, QByteArrayView key)
{
    const Location where = locate(ini, section, key);
    if (!where.keyFound)
        return std::nullopt;
    QByteArrayView value = ini.sliced(where.value.begin, where.value.end - where.value.begin);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toByteArray();
}

std::optional<qint64> parseInteger(QByteArrayView text)
{
    bool negative = false;
    if (text.startsWith('+') || text.startsWith('-')) {
        negative = text.front() == '-';
        text = text.sliced(1);
    }
    const bool hex = text.startsWith("0x") || text.startsWith("0X");
    const std::optional<quint64> magnitude =
        digitsValue(hex ? text.sliced(2) : text, hex ? 16 : 10);
    if (!magnitude)
        return std::nullopt;
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (*magnitude > limit)
        return std::nullopt;
    return negative ? qint64(0 - *magnitude) : qint64(*magnitude);
}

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
    const Location where = locate(ini, section, key);
    const QByteArrayView nl = newlineOf(ini, newline);
    QByteArray result;
    result.reserve(ini.size() + section.size() + key.size() + value.size() + 8);
    if (where.keyFound) {
        result.append(ini.first(where.value.begin));
        result.append(value);
        result.append(ini.sliced(where.value.end));
        return result;
    }
    const qsizetype insertAt = where.sectionFound ? where.insertAt : ini.size();
    result.append(ini.first(insertAt));
    if (insertAt > 0 && ini[insertAt - 1] != '\n')
        result.append(nl);
    if (!where.sectionFound)
        result.append('[').append(section).append(']').append(nl);
    result.append(key).append('=').append(value).append(nl);
    result.append(ini.sliced(insertAt));
    return result;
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
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return fallback;
    const QByteArray ini = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fallback;
    return readInteger(ini, section, key, fallback);
}

void writeIntegerToFile(const QString &path, QByteArrayView section, QByteArrayView key,
                        qint64 value)
{
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    QByteArray old;
    QFile current(path);
    if (current.exists()) {
        // Something that is there but cannot be read (a directory, say) must not be replaced.
        if (QFileInfo(path).isDir() || !current.open(QIODevice::ReadOnly))
            throw WriteError(fullPath);
        old = current.readAll();
        if (current.error() != QFileDevice::NoError)
            throw WriteError(fullPath);
        current.close();
    }
    const QByteArray updated =
        withValue(old, section, key, QByteArray::number(value), platformNewline());
    QSaveFile out(path);
    out.setDirectWriteFallback(true);
    // flush() before commit(): a short write (a full disk) is only reported there, and commit()
    // would otherwise put the truncated file in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(updated) != updated.size() || !out.flush() ||
        !out.commit())
        throw WriteError(fullPath);
}

} // namespace Settings
