/*
 * Checks how the language code is read from and written to an ini file, and which file is chosen
 * for it. Most tests put exact bytes at m_path with store(), call readLanguage() or
 * writeLanguage(), and compare the whole file through stored(), so any byte changed by accident
 * shows up. One temporary folder serves all tests, and init() clears the settings path before each
 * test and each row. Failures are provoked with a file-size limit, a switch that refuses new files
 * and a replaceable writability probe. These act on the whole process and have to be put back
 * before the next test.
 */
#include "settings/inifile.h"
#include "settings/languagesetting.h"

#include "common/writelimit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using namespace Settings;

class tst_IniFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsStoredLanguage_data();
    void readsStoredLanguage();
    void missingFileReadsEnglishAndCreatesNothing();
    void rewritesOnlyTheValue_data();
    void rewritesOnlyTheValue();
    void createsMissingFile();
    void largeFileSurvivesRewrite();
    void unwritablePlaceRaisesAndKeepsWhatIsThere_data();
    void unwritablePlaceRaisesAndKeepsWhatIsThere();
    void fullDiskRaisesAndKeepsTheOldFile();
    void pathJoinsDirectoryAndFileName_data();
    void pathJoinsDirectoryAndFileName();

    void fileCases_data();
    void fileCases();
    void installedReadsTheUsersFileElseTheAdministratorsAndWritesTheUsers();
    void portableWhereTheFolderOrTheFileIsWritable();
    void unknownProgramFolderBehavesAsInstalled_data();
    void unknownProgramFolderBehavesAsInstalled();

private:
    void store(const QByteArray &bytes);
    QByteArray stored() const;

    // Lives as long as the test object and is deleted with all its contents, so files other than
    // m_path stay from one row to the next unless a test removes them.
    QTemporaryDir m_dir;
    QString m_path;
};

void tst_IniFile::init()
{
    QVERIFY(m_dir.isValid());
    m_path = settingsFilePath(m_dir.path());
    QFile::remove(m_path);
    // One test puts a directory where the file belongs, which QFile::remove() cannot delete; for a
    // path that does not exist this does nothing.
    QDir(m_path).removeRecursively();
}

void tst_IniFile::store(const QByteArray &bytes)
{
    QFile file(m_path);
    // A failed check leaves only this helper; the test is marked as failed, but the caller carries
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray tst_IniFile::stored() const
{
    QFile file(m_path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Code 1 is the answer whenever no valid number is found, so a row expecting 1 usually means
// "rejected". The valid range is 0 to 255, and numbers outside it fall back too.
void tst_IniFile::readsStoredLanguage_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("code");

    QTest::newRow("Used=2, LF") << QByteArray("[Language]\nUsed=2\n") << 2;
    QTest::newRow("Used=2, CRLF") << QByteArray("[Language]\r\nUsed=2\r\n") << 2;
    QTest::newRow("Used=2, no final newline") << QByteArray("[Language]\nUsed=2") << 2;
    QTest::newRow("Used=1") << QByteArray("[Language]\nUsed=1\n") << 1;
    QTest::newRow("Used=7") << QByteArray("[Language]\nUsed=7\n") << 7;
    QTest::newRow("Used=0") << QByteArray("[Language]\nUsed=0\n") << 0;
    QTest::newRow("Used=255") << QByteArray("[Language]\nUsed=255\n") << 255;
    // Cut down to eight bits this would be 0; it has to be refused instead of wrapped.
    QTest::newRow("Used=256 out of range") << QByteArray("[Language]\nUsed=256\n") << 1;
    QTest::newRow("Used=300 out of range") << QByteArray("[Language]\nUsed=300\n") << 1;
    QTest::newRow("Used=-1 out of range") << QByteArray("[Language]\nUsed=-1\n") << 1;
    QTest::newRow("Used=+2") << QByteArray("[Language]\nUsed=+2\n") << 2;
    QTest::newRow("Used=abc") << QByteArray("[Language]\nUsed=abc\n") << 1;
    QTest::newRow("Used=2x") << QByteArray("[Language]\nUsed=2x\n") << 1;
    QTest::newRow("Used= empty") << QByteArray("[Language]\nUsed=\n") << 1;
    QTest::newRow("Used=0x2") << QByteArray("[Language]\nUsed=0x2\n") << 2;
    // Hexadecimal is accepted with either case of the prefix: 1f is 16 + 15 = 31.
    QTest::newRow("Used=0X1f") << QByteArray("[Language]\nUsed=0X1f\n") << 31;
    QTest::newRow("Used=0x alone") << QByteArray("[Language]\nUsed=0x\n") << 1;
    // A leading zero does not mean octal, which would give 8.
    QTest::newRow("Used=010 is decimal") << QByteArray("[Language]\nUsed=010\n") << 10;
    QTest::newRow("Used=2 ; comment is no integer")
        << QByteArray("[Language]\nUsed=2 ; comment\n") << 1;
    QTest::newRow("huge number") << QByteArray("[Language]\nUsed=99999999999999999999999\n") << 1;
    QTest::newRow("quoted \"2\"") << QByteArray("[Language]\nUsed=\"2\"\n") << 2;
    QTest::newRow("blanks: ' Used = 2 '") << QByteArray("[Language]\n Used = 2 \n") << 2;
    QTest::newRow("tabs around") << QByteArray("\t[ Language ]\t\n\tUsed\t=\t2\t\n") << 2;
    QTest::newRow("[language] and USED") << QByteArray("[language]\nUSED=2\n") << 2;
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF[Language]\nUsed=2\n") << 2;
    QTest::newRow("comment line") << QByteArray("[Language]\n;Used=2\n") << 1;
    QTest::newRow("key outside the section")
        << QByteArray("Used=2\n[Other]\nUsed=2\n[Language]\nX=1\n") << 1;
    QTest::newRow("other sections around")
        << QByteArray("[A]\nUsed=5\n\n[Language]\nFoo=bar\nUsed=2\n\n[B]\nUsed=7\n") << 2;
    QTest::newRow("duplicate keys: first wins") << QByteArray("[Language]\nUsed=2\nUsed=1\n") << 2;
    QTest::newRow("duplicate sections: first wins")
        << QByteArray("[Language]\nUsed=2\n[Language]\nUsed=1\n") << 2;
    // The search ends with the first section of that name, even when the key is missing there.
    QTest::newRow("key only in the second of two sections")
        << QByteArray("[Language]\nX=1\n[Language]\nUsed=2\n") << 1;
    QTest::newRow("line without '='") << QByteArray("[Language]\nUsed\nUsed=2\n") << 2;
    QTest::newRow("binary garbage before")
        << QByteArray("\x01\x02\xff\xfe\x80garbage\n[Language]\nUsed=2\n") << 2;
    // The length is given because a literal with NUL bytes would otherwise be cut at the first
    // one: 3 + 11 + 7 + 1 = 22 bytes.
    QTest::newRow("NUL bytes around") << QByteArray("\0\0\n[Language]\nUsed=2\n\0", 22) << 2;
    // 11 + 6 + 1 + 1 = 19 bytes. The NUL becomes part of the value, so "2" followed by NUL is no
    // number.
    QTest::newRow("NUL inside the value") << QByteArray("[Language]\nUsed=2\0\n", 19) << 1;
    // The byte 0xC3 opens a two-byte sequence, but 0x28 cannot continue one.
    QTest::newRow("invalid UTF-8 in the value") << QByteArray("[Language]\nUsed=\xc3\x28\n") << 1;
    // One line of 1,048,576 bytes, so no fixed line buffer may cut it or lose the section that
    // follows.
    QTest::newRow("very long line") << QByteArray(1 << 20, 'x') + "\n[Language]\nUsed=2\n" << 2;
    QTest::newRow("only garbage") << QByteArray("\xff\xfe\xfd\x00\x01", 5) << 1;
    QTest::newRow("empty file") << QByteArray() << 1;
}

void tst_IniFile::readsStoredLanguage()
{
    QFETCH(QByteArray, file);
    QFETCH(int, code);
    store(file);
    // Compared as int, so a failure prints the code as a number.
    QCOMPARE(int(readLanguage(m_path)), code);
    QCOMPARE(stored(), file); // reading never writes
}

void tst_IniFile::missingFileReadsEnglishAndCreatesNothing()
{
    QCOMPARE(readLanguage(m_path), DefaultLanguage);
    QVERIFY(!QFile::exists(m_path));
}

void tst_IniFile::rewritesOnlyTheValue_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The platform's newline is expected only where the file has none to copy; otherwise the
    // file's own kind is used.
    const QByteArray nl = platformNewline().toByteArray();

    QTest::newRow("LF") << QByteArray("[Language]\nUsed=1\n") << QByteArray("[Language]\nUsed=2\n");
    QTest::newRow("CRLF kept") << QByteArray("[Language]\r\nUsed=1\r\n")
                               << QByteArray("[Language]\r\nUsed=2\r\n");
    QTest::newRow("blanks and case kept")
        << QByteArray("[LANGUAGE]\n  used = 1  \n") << QByteArray("[LANGUAGE]\n  used = 2  \n");
    QTest::newRow("empty value") << QByteArray("[Language]\nUsed=\n")
                                 << QByteArray("[Language]\nUsed=2\n");
    // Six characters give way to one, so the rest of the line has to move up and no old digits may
    // stay behind.
    QTest::newRow("long value replaced whole")
        << QByteArray("[Language]\nUsed=0x0001\n") << QByteArray("[Language]\nUsed=2\n");
    QTest::newRow("other sections, comments, blank lines kept")
        << QByteArray("; settings\r\n[Z]\r\nB=1\r\n\r\n[Language]\r\nA=x\r\nUsed=7\r\n\r\n[A]\r\n")
        << QByteArray("; settings\r\n[Z]\r\nB=1\r\n\r\n[Language]\r\nA=x\r\nUsed=2\r\n\r\n[A]\r\n");
    // Writing has to pick the same key that reading picks, or a saved choice would not be read
    // back.
    QTest::newRow("only the first section and key change")
        << QByteArray("[Language]\nUsed=1\nUsed=1\n[Language]\nUsed=1\n")
        << QByteArray("[Language]\nUsed=2\nUsed=1\n[Language]\nUsed=1\n");
    // The new key goes directly below "Other=5" and above the blank line, so the gap before the
    // next section is kept.
    QTest::newRow("missing key goes after the section's last line")
        << QByteArray("[Language]\r\nOther=5\r\n\r\n[Next]\r\n")
        << QByteArray("[Language]\r\nOther=5\r\nUsed=2\r\n\r\n[Next]\r\n");
    QTest::newRow("missing key, header without newline")
        << QByteArray("[Language]") << QByteArray("[Language]") + nl + "Used=2" + nl;
    // The last line has no newline, so one is added first; otherwise the header would be glued to
    // "A=1".
    QTest::newRow("missing section appended with the file's CRLF")
        << QByteArray("[Other]\r\nA=1") << QByteArray("[Other]\r\nA=1\r\n[Language]\r\nUsed=2\r\n");
    QTest::newRow("missing section appended with the file's LF")
        << QByteArray("[Other]\nA=1\n") << QByteArray("[Other]\nA=1\n[Language]\nUsed=2\n");
    QTest::newRow("key outside the section is not the key")
        << QByteArray("Used=1\n[Language]\n") << QByteArray("Used=1\n[Language]\nUsed=2\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("[Language]") + nl + "Used=2" + nl;
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF[Language]\nUsed=1\n")
                                          << QByteArray("\xEF\xBB\xBF[Language]\nUsed=2\n");
    // 7 + 11 + 7 + 2 = 27 bytes, before and after alike, because one digit replaces another.
    QTest::newRow("garbage and NUL bytes kept")
        << QByteArray("\xff\0junk\n[Language]\nUsed=1\n\xfe\0", 27)
        << QByteArray("\xff\0junk\n[Language]\nUsed=2\n\xfe\0", 27);
}

void tst_IniFile::rewritesOnlyTheValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    store(before);
    writeLanguage(m_path, 2);
    QCOMPARE(stored(), after);
    // Reading the result back ties the two functions together: what was written is also what the
    // reader finds.
    QCOMPARE(readLanguage(m_path), quint8(2));
}

void tst_IniFile::createsMissingFile()
{
    writeLanguage(m_path, 2);
    const QByteArray nl = platformNewline().toByteArray();
    QCOMPARE(stored(), QByteArray("[Language]") + nl + "Used=2" + nl);
    // The second write meets a file that exists, so it must replace the value and not append
    // another section.
    writeLanguage(m_path, 1);
    QCOMPARE(stored(), QByteArray("[Language]") + nl + "Used=1" + nl);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{IniFileName.toString()});
}

void tst_IniFile::largeFileSurvivesRewrite()
{
    QByteArray big;
    // Grows to at least 4 MiB in numbered sections of a little over 200 bytes each.
    for (int i = 0; big.size() < 4 * 1024 * 1024; ++i)
        big += "[Section" + QByteArray::number(i) + "]\r\nKey=" + QByteArray(200, 'v') + "\r\n";
    // The section lies between two copies, so both the part before the value and the part after it
    // have to survive.
    store(big + "[Language]\r\nUsed=1\r\n" + big);
    writeLanguage(m_path, 2);
    QCOMPARE(stored(), big + "[Language]\r\nUsed=2\r\n" + big);
    QCOMPARE(readLanguage(m_path), quint8(2));
}

void tst_IniFile::unwritablePlaceRaisesAndKeepsWhatIsThere_data()
{
    QTest::addColumn<bool>("directoryAtPath");
    QTest::newRow("a directory where the file should be") << true;
    QTest::newRow("a regular file where the folder should be") << false;
}

void tst_IniFile::unwritablePlaceRaisesAndKeepsWhatIsThere()
{
    QFETCH(bool, directoryAtPath);
    QString path = m_path;
    if (directoryAtPath) {
        // The folder inside makes the directory non-empty, so the check at the end can tell
        // whether it was emptied or replaced.
        QVERIFY(QDir().mkpath(m_path + QStringLiteral("/inside")));
    } else {
        store("[Language]\nUsed=2\n");
        // The path leads through a regular file as if it were a folder, so nothing can be opened
        // or created there.
        path = settingsFilePath(m_path); // .../Colorbands.ini/Colorbands.ini
    }

    // An unreadable place gives the default without an error; only writing raises one.
    QCOMPARE(readLanguage(path), DefaultLanguage);
    try {
        writeLanguage(path, 2);
        // Reached only when no exception came; QFAIL records the failure and returns, it does not
        // throw.
        QFAIL("writing succeeded");
    } catch (const WriteError &error) {
        // The user sees this text, so the path has to appear with the platform's own separators.
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));
    }
    if (directoryAtPath)
        QVERIFY(QDir(m_path + QStringLiteral("/inside")).exists());
    else
        QCOMPARE(stored(), QByteArray("[Language]\nUsed=2\n"));
}

void tst_IniFile::fullDiskRaisesAndKeepsTheOldFile()
{
    if (!WriteLimit::supported)
        QSKIP("needs a file-size limit");
    const QByteArray before("; kept\n[Language]\nUsed=1\n");
    store(before);
    bool raised = false;
    {
        // The content is 25 bytes, so writing stops after 8. The limit ends with the block, before
        // the checks read files and the test log is written.
        const WriteLimit full(8); // the new file stops short, as on a full disk
        try {
            writeLanguage(m_path, 2);
        } catch (const WriteError &) {
            raised = true;
        }
    }
    QVERIFY(raised);
    QCOMPARE(stored(), before);
    // Hidden files are listed too, since a temporary file may have a name starting with a dot.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{IniFileName.toString()}); // no temporary file left behind
}

void tst_IniFile::pathJoinsDirectoryAndFileName_data()
{
    QTest::addColumn<QString>("progDir");
    QTest::addColumn<QString>("path");
    const QString sep = QDir::separator();
    QTest::newRow("ordinary folder")
        << "/opt/ringwise" << sep + "opt" + sep + "ringwise" + sep + "Colorbands.ini";
    // The separator is added without looking at the end of the folder, so "/" gives two in a row;
    // the exact text is pinned here.
    QTest::newRow("root keeps its separator") << "/" << sep + sep + "Colorbands.ini";
}

void tst_IniFile::pathJoinsDirectoryAndFileName()
{
    QFETCH(QString, progDir);
    QFETCH(QString, path);
    QCOMPARE(settingsFilePath(progDir), path);
}

namespace {

// Says what fileCases() sets up at the settings path before reading and writing, and which extra
// checks follow. The two kinds with a refusing folder use a test switch instead of folder
// permissions, which root would pass.
enum class Place {
    Fifo,
    LinkToDevice,
    LinkToRegularFile,
    Regular,
    OtherOwner,
    HardLink,
    ExtendedAttribute,
    FullDiskAndFolderRefusingNewFiles,
    FolderRefusingNewFiles,
};

// Starts with the byte-order mark FF FE and puts the low byte of each unit first: U+00F8 becomes
// F8 00 and U+20AC becomes AC 20. The closing zero unit ends the loop and is not written.
QByteArray utf16le(const char16_t *text)
{
    QByteArray bytes("\xff\xfe", 2);
    for (const char16_t *c = text; *c; ++c)
        bytes.append(char(*c & 0xff)).append(char(*c >> 8));
    return bytes;
}

} // namespace

// Lets the enum be stored as a test column. It has to be at global scope and come before the first
// use of the type in addColumn().
Q_DECLARE_METATYPE(Place)

void tst_IniFile::fileCases_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("readsAs");
    QTest::addColumn<bool>("raises"); // the error box of a failed write
    QTest::addColumn<QByteArray>("after");

    const QByteArray plain("[Language]\nUsed=1\n");
    const QByteArray plain2("[Language]\nUsed=2\n");
    // The two empty byte arrays are placeholders; no content is stored in or read from a FIFO or a
    // device.
    QTest::newRow("FIFO: reads as missing at once, never replaced")
        << Place::Fifo << QByteArray() << 1 << true << QByteArray();
    QTest::newRow("link to a device node: left alone")
        << Place::LinkToDevice << QByteArray() << 1 << true << QByteArray();
    QTest::newRow("link to a regular file: the target is rewritten, the link stays")
        << Place::LinkToRegularFile << plain << 1 << false << plain2;
    QTest::newRow("UTF-16LE with mark: read, and rewritten as UTF-16LE")
        << Place::Regular << utf16le(u"; R\u00f8d\r\n[Language]\r\nUsed=1\r\n\u20ac") << 1 << false
        << utf16le(u"; R\u00f8d\r\n[Language]\r\nUsed=2\r\n\u20ac");
    QTest::newRow("UTF-16LE with mark: a missing section added in UTF-16LE")
        << Place::Regular << utf16le(u"[Other]\r\nA=\u00e6\r\n") << 1 << false
        << utf16le(u"[Other]\r\nA=\u00e6\r\n[Language]\r\nUsed=2\r\n");
    // The stray byte is half a unit and cannot be decoded, yet it has to come through the rewrite
    // unchanged.
    QTest::newRow("UTF-16LE with mark and an odd last byte")
        << Place::Regular << utf16le(u"[Language]\nUsed=7\n") + 'x' << 7 << false
        << utf16le(u"[Language]\nUsed=2\n") + 'x';
    QTest::newRow("CR only: read, value replaced")
        << Place::Regular << QByteArray("[Language]\rUsed=7\r") << 7 << false
        << QByteArray("[Language]\rUsed=2\r");
    QTest::newRow("CR only: a missing section added with CR")
        << Place::Regular << QByteArray("[Other]\rA=1\r") << 1 << false
        << QByteArray("[Other]\rA=1\r[Language]\rUsed=2\r");
    QTest::newRow("another user's file keeps its owner and group")
        << Place::OtherOwner << plain << 1 << false << plain2;
    QTest::newRow("a second hard link sees the new content")
        << Place::HardLink << plain << 1 << false << plain2;
    QTest::newRow("an extended attribute is kept")
        << Place::ExtendedAttribute << plain << 1 << false << plain2;
    QTest::newRow("full disk, folder refusing new files: every old byte kept")
        << Place::FullDiskAndFolderRefusingNewFiles << QByteArray("; a comment\n") + plain << 1
        << true << QByteArray("; a comment\n") + plain;
    // "300" is out of range and reads as 1; the new value is two characters shorter, so the file
    // shrinks as well.
    QTest::newRow("folder refusing new files: rewritten in place")
        << Place::FolderRefusingNewFiles << QByteArray("[Language]\nUsed=300\n") << 1 << false
        << plain2;
    // Ten digits become one. Written in place, the file would keep nine stale bytes at its end if
    // it were not cut.
    QTest::newRow("folder refusing new files: a longer file is cut to length")
        << Place::FolderRefusingNewFiles << QByteArray("[Language]\nUsed=0000000000\n; tail\n") << 0
        << false << QByteArray("[Language]\nUsed=2\n; tail\n");
}

void tst_IniFile::fileCases()
{
#ifndef Q_OS_LINUX
    QSKIP("the file kinds of this table are made with Linux calls");
#else
    QFETCH(Place, place);
    QFETCH(QByteArray, before);
    QFETCH(int, readsAs);
    QFETCH(bool, raises);
    QFETCH(QByteArray, after);

    const QByteArray path = QFile::encodeName(m_path);
    const QString target = m_dir.filePath(QStringLiteral("target.ini"));
    const QString other = m_dir.filePath(QStringLiteral("other-name.ini"));
    // init() clears the settings path alone, so the helper files of an earlier row have to go
    // here, or creating them again would fail.
    QFile::remove(target);
    QFile::remove(other);
    QFile::remove(m_dir.filePath(QStringLiteral("node")));
    // Filled by lstat(), which describes a link itself and not what it points to.
    struct stat original
    {
    };
    switch (place) {
    case Place::Fifo:
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        break;
    case Place::LinkToDevice: {
        const QByteArray node = QFile::encodeName(m_dir.filePath(QStringLiteral("node")));
        // Making a device node needs privileges, so without them the row is skipped instead of
        // failed.
        if (::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("cannot make a device node here (not root)");
        // The target is relative and therefore looked up in the folder that holds the link.
        QVERIFY(QFile::link(QStringLiteral("node"), m_path));
        break;
    }
    case Place::LinkToRegularFile: {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
        // Closed before the link is used, so the bytes are in the file and not still in a buffer.
        file.close();
        QVERIFY(QFile::link(QStringLiteral("target.ini"), m_path));
        break;
    }
    case Place::OtherOwner:
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        store(before);
        // The numbers only have to differ from those of root, who runs this row; no such user
        // needs to exist.
        QCOMPARE(::chown(path.constData(), 4321, 8765), 0);
        break;
    case Place::HardLink:
        store(before);
        QCOMPARE(::link(path.constData(), QFile::encodeName(other).constData()), 0);
        break;
    case Place::ExtendedAttribute:
        store(before);
        // Four bytes are stored without a closing NUL. File systems that lack such attributes skip
        // the row.
        if (::setxattr(path.constData(), "user.ringwise", "kept", 4, 0) != 0)
            QSKIP("this file system keeps no extended attributes");
        break;
    case Place::Regular:
    case Place::FullDiskAndFolderRefusingNewFiles:
    case Place::FolderRefusingNewFiles:
        store(before);
        break;
    }
    ::lstat(path.constData(), &original);
    // stat() follows a link, so this describes the target; for anything but a link it agrees with
    // the values above.
    struct stat originalTarget
    {
    };
    ::stat(path.constData(), &originalTarget);

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(int(readLanguage(m_path)), readsAs);
    // Opening a FIFO for reading normally waits for a writer, and none exists here. The kind of
    // file has to be checked without such a wait.
    QVERIFY(timer.elapsed() < 5000); // nothing blocks

    bool raised = false;
    {
        Testing::refuseNewFiles(place == Place::FullDiskAndFolderRefusingNewFiles ||
                                place == Place::FolderRefusingNewFiles);
        // Optional, so just the full-disk row gets a limit; it ends with the block, before any
        // result is checked.
        std::optional<WriteLimit> full;
        if (place == Place::FullDiskAndFolderRefusingNewFiles)
            full.emplace(8);
        try {
            writeLanguage(m_path, 2);
        } catch (const WriteError &error) {
            raised = true;
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(m_path));
        }
        // The switch affects the whole process and would otherwise reach into later tests.
        Testing::refuseNewFiles(false);
    }
    QCOMPARE(raised, raises);

    struct stat now
    {
    };
    QCOMPARE(::lstat(path.constData(), &now), 0);
    // Compares the type bits alone; a link replaced by a regular file would fail here even with
    // the right content.
    QCOMPARE(now.st_mode & S_IFMT, original.st_mode & S_IFMT); // a FIFO, link or file still
    switch (place) {
    case Place::Fifo:
        break;
    case Place::LinkToDevice: {
        struct stat node
        {
        };
        QCOMPARE(::stat(path.constData(), &node), 0);
        QVERIFY(S_ISCHR(node.st_mode));
        // Same device numbers as before: the node behind the link is still the one that was made.
        QCOMPARE(node.st_rdev, makedev(1, 3));
        break;
    }
    case Place::LinkToRegularFile: {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), after);
        break;
    }
    case Place::OtherOwner:
        // A new file put in its place would belong to root, so the owner and group have to be kept
        // or restored.
        QCOMPARE(now.st_uid, uid_t(4321));
        QCOMPARE(now.st_gid, gid_t(8765));
        QCOMPARE(stored(), after);
        break;
    case Place::HardLink: {
        QCOMPARE(stored(), after);
        QFile file(other);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), after);
        // Replacing the file by renaming a new one over it would give this name a new inode and
        // leave the other name with the old text. The same inode and a count of two rule that out.
        QCOMPARE(now.st_ino, originalTarget.st_ino);
        QCOMPARE(now.st_nlink, nlink_t(2));
        break;
    }
    case Place::ExtendedAttribute: {
        // Zeroed and larger than the value, so the four bytes read are followed by a NUL and can
        // be used as a string.
        char value[16] = {};
        QCOMPARE(::getxattr(path.constData(), "user.ringwise", value, sizeof value), ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
        QCOMPARE(stored(), after);
        break;
    }
    case Place::Regular:
    case Place::FullDiskAndFolderRefusingNewFiles:
    case Place::FolderRefusingNewFiles:
        QCOMPARE(stored(), after);
        // The mask covers the permission bits together with set-user-id, set-group-id and sticky.
        QCOMPARE(now.st_mode & 07777, original.st_mode & 07777);
        // An ordinary file may be swapped for a new one and so change its inode; where new files
        // are refused, it has to be written in place.
        if (place != Place::Regular)
            QCOMPARE(now.st_ino, original.st_ino); // the same file, never replaced
        break;
    }
    // No temporary file is left beside it.
    const QStringList left =
        QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The test's own helper files have no leading dot, so a name with one can only be a leftover.
    for (const QString &name : left)
        QVERIFY2(!name.startsWith(u'.'), qPrintable(name));
    if (place == Place::Fifo || place == Place::LinkToDevice)
        QFile::remove(m_path);
#endif
}

void tst_IniFile::installedReadsTheUsersFileElseTheAdministratorsAndWritesTheUsers()
{
    QTemporaryDir config;
    // Null when the variable is not set, which differs from set but empty; the end of the test
    // relies on that to restore it exactly.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // A probe that finds nothing writable makes the program folder look installed, even though the
    // temporary folder can be written.
    Testing::setWritableProbe([](const QString &) { return false; }); // installed
    const QString user = config.path() + QStringLiteral("/Ringwise/Colorbands.ini");

    store("[Language]\nUsed=2\n"); // the administrator's default beside the program
    SettingsFiles files = settingsFiles(m_dir.path());
    QVERIFY(files.installed);
    QCOMPARE(files.read, m_path);
    // The returned path may use native separators, so it is converted before being compared with
    // the one built here.
    QCOMPARE(QDir::fromNativeSeparators(files.write), user);
    QCOMPARE(readLanguage(files.read), quint8(2));

    writeLanguage(files.write, 1); // the folder is made
    QCOMPARE(readLanguage(user), quint8(1));
    QCOMPARE(stored(), QByteArray("[Language]\nUsed=2\n")); // the default is not touched
    // The choice depends on which files exist at the time of the call, so it has to be asked for
    // again after the write.
    files = settingsFiles(m_dir.path());
    QCOMPARE(QDir::fromNativeSeparators(files.read), user); // the user's own file from now on
    QCOMPARE(readLanguage(files.read), quint8(1));

    // An empty function brings back the real probe; left in place, this one would make later tests
    // see an installed program.
    Testing::setWritableProbe({});
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
}

void tst_IniFile::portableWhereTheFolderOrTheFileIsWritable()
{
    store("[Language]\nUsed=2\n");
    // Only the file itself may be written: still portable.
    Testing::setWritableProbe([this](const QString &p) { return p == m_path; });
    SettingsFiles files = settingsFiles(m_dir.path());
    QVERIFY(!files.installed);
    QCOMPARE(files.read, m_path);
    QCOMPARE(files.write, m_path);
    // Only the folder: portable too.
    Testing::setWritableProbe([this](const QString &p) { return p == m_dir.path(); });
    QVERIFY(!settingsFiles(m_dir.path()).installed);
    Testing::setWritableProbe({});
}

void tst_IniFile::unknownProgramFolderBehavesAsInstalled_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << QString();
    // U+FFFD stands for bytes that could not be decoded, so the path no longer names the real
    // folder.
    QTest::newRow("not held by the file-name encoding") << QString::fromUtf16(u"/opt/\ufffd");
}

void tst_IniFile::unknownProgramFolderBehavesAsInstalled()
{
    QFETCH(QString, folder);
    const SettingsFiles files = settingsFiles(folder);
    QVERIFY(files.installed);
    // No folder means no administrator's file to fall back on, so reading and writing both use the
    // user's path, whether or not a file exists there.
    QCOMPARE(files.read, userSettingsPath());
    QCOMPARE(files.write, userSettingsPath());
    // Joining an empty folder with the separator and the file name would point to the root
    // directory; this rules that out.
    QVERIFY(!files.write.startsWith(QDir::separator() + IniFileName.toString()));
    QVERIFY(files.write.endsWith(QDir::separator() + IniFileName.toString()));
}

// Creates a QCoreApplication but no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
