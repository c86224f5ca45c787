// The settings file on disk: the input becomes a real file in a temporary folder, which is read,
// rewritten and read again. The first byte is the language code to write; the second chooses
// the file's form: as it is, with every LF turned into a lone CR, or as UTF-16LE with its mark;
// the rest is the text. Checked: the write succeeds, the value reads back, and the file's units
// outside the changed value's line are kept.
#include "fuzz/checks.h"
#include "settings/languagesetting.h"
#include "settings/safefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    FuzzChecks::check(folder.isValid(), "no temporary folder");
    if (size < 2)
        return 0;
    const quint8 code = data[0];
    QByteArray text(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    switch (data[1] % 3) {
    case 1:
        text.replace('\n', '\r');
        break;
    case 2: {
        QByteArray wide("\xff\xfe", 2);
        for (char c : text)
            wide.append(c).append('\0');
        text = wide;
        break;
    }
    default:
        break;
    }

    const QString path = Settings::settingsFilePath(folder.path());
    {
        QFile file(path);
        FuzzChecks::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot store");
        file.write(text);
    }
    Settings::readLanguage(path);
    try {
        Settings::writeLanguage(path, code);
    } catch (const Settings::WriteError &) {
        FuzzChecks::check(false, "a regular file in a writable folder was not written");
    }
    const std::optional<QByteArray> after = Settings::readRegularFile(path);
    FuzzChecks::check(after.has_value(), "the file is gone");
    FuzzChecks::check(Settings::readLanguage(path) == code, "value does not read back");
    FuzzChecks::checkOneLineChanged(text, *after);
    FuzzChecks::check(QDir(folder.path())
                              .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                              .size() == 1,
                      "a temporary file was left behind");
    return 0;
}
