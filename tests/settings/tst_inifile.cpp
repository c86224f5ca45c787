#include "settings/inifile.h"
#include "settings/languagesetting.h"

#include "common/writelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

private:
    void store(const QByteArray &bytes);
    QByteArray stored() const;

    QTemporaryDir m_dir;
    QString m_path;
};

void tst_IniFile::init()
{
    QVERIFY(m_dir.isValid());
    m_path = settingsFilePath(m_dir.path());
    QFile::remove(m_path);
    QDir(m_path).removeRecursively();
}

void tst_IniFile::store(const QByteArray &bytes)
{
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray tst_IniFile::stored() const
{
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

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
    QTest::newRow("Used=256 out of range") << QByteArray("[Language]\nUsed=256\n") << 1;
    QTest::newRow("Used=300 out of range") << QByteArray("[Language]\nUsed=300\n") << 1;
    QTest::newRow("Used=-1 out of range") << QByteArray("[Language]\nUsed=-1\n") << 1;
    QTest::newRow("Used=+2") << QByteArray("[Language]\nUsed=+2\n") << 2;
    QTest::newRow("Used=abc") << QByteArray("[Language]\nUsed=abc\n") << 1;
    QTest::newRow("Used=2x") << QByteArray("[Language]\nUsed=2x\n") << 1;
    QTest::newRow("Used= empty") << QByteArray("[Language]\nUsed=\n") << 1;
    QTest::newRow("Used=0x2") << QByteArray("[Language]\nUsed=0x2\n") << 2;
    QTest::newRow("Used=0X1f") << QByteArray("[Language]\nUsed=0X1f\n") << 31;
    QTest::newRow("Used=0x alone") << QByteArray("[Language]\nUsed=0x\n") << 1;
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
    QTest::newRow("key only in the second of two sections")
        << QByteArray("[Language]\nX=1\n[Language]\nUsed=2\n") << 1;
    QTest::newRow("line without '='") << QByteArray("[Language]\nUsed\nUsed=2\n") << 2;
    QTest::newRow("binary garbage before")
        << QByteArray("\x01\x02\xff\xfe\x80garbage\n[Language]\nUsed=2\n") << 2;
    QTest::newRow("NUL bytes around") << QByteArray("\0\0\n[Language]\nUsed=2\n\0", 24) << 2;
    QTest::newRow("NUL inside the value") << QByteArray("[Language]\nUsed=2\0\n", 19) << 1;
    QTest::newRow("invalid UTF-8 in the value") << QByteArray("[Language]\nUsed=\xc3\x28\n") << 1;
    QTest::newRow("very long line") << QByteArray(1 << 20, 'x') + "\n[Language]\nUsed=2\n" << 2;
    QTest::newRow("only garbage") << QByteArray("\xff\xfe\xfd\x00\x01", 5) << 1;
    QTest::newRow("empty file") << QByteArray() << 1;
}

void tst_IniFile::readsStoredLanguage()
{
    QFETCH(QByteArray, file);
    QFETCH(int, code);
    store(file);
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
    const QByteArray nl = platformNewline().toByteArray();

    QTest::newRow("LF") << QByteArray("[Language]\nUsed=1\n") << QByteArray("[Language]\nUsed=2\n");
    QTest::newRow("CRLF kept") << QByteArray("[Language]\r\nUsed=1\r\n")
                               << QByteArray("[Language]\r\nUsed=2\r\n");
    QTest::newRow("blanks and case kept")
        << QByteArray("[LANGUAGE]\n  used = 1  \n") << QByteArray("[LANGUAGE]\n  used = 2  \n");
    QTest::newRow("empty value") << QByteArray("[Language]\nUsed=\n")
                                 << QByteArray("[Language]\nUsed=2\n");
    QTest::newRow("long value replaced whole")
        << QByteArray("[Language]\nUsed=0x0001\n") << QByteArray("[Language]\nUsed=2\n");
    QTest::newRow("other sections, comments, blank lines kept")
        << QByteArray("; settings\r\n[Z]\r\nB=1\r\n\r\n[Language]\r\nA=x\r\nUsed=7\r\n\r\n[A]\r\n")
        << QByteArray("; settings\r\n[Z]\r\nB=1\r\n\r\n[Language]\r\nA=x\r\nUsed=2\r\n\r\n[A]\r\n");
    QTest::newRow("only the first section and key change")
        << QByteArray("[Language]\nUsed=1\nUsed=1\n[Language]\nUsed=1\n")
        << QByteArray("[Language]\nUsed=2\nUsed=1\n[Language]\nUsed=1\n");
    QTest::newRow("missing key goes after the section's last line")
        << QByteArray("[Language]\r\nOther=5\r\n\r\n[Next]\r\n")
        << QByteArray("[Language]\r\nOther=5\r\nUsed=2\r\n\r\n[Next]\r\n");
    QTest::newRow("missing key, header without newline")
        << QByteArray("[Language]") << QByteArray("[Language]") + nl + "Used=2" + nl;
    QTest::newRow("missing section appended with the file's CRLF")
        << QByteArray("[Other]\r\nA=1") << QByteArray("[Other]\r\nA=1\r\n[Language]\r\nUsed=2\r\n");
    QTest::newRow("missing section appended with the file's LF")
        << QByteArray("[Other]\nA=1\n") << QByteArray("[Other]\nA=1\n[Language]\nUsed=2\n");
    QTest::newRow("key outside the section is not the key")
        << QByteArray("Used=1\n[Language]\n") << QByteArray("Used=1\n[Language]\nUsed=2\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("[Language]") + nl + "Used=2" + nl;
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF[Language]\nUsed=1\n")
                                          << QByteArray("\xEF\xBB\xBF[Language]\nUsed=2\n");
    QTest::newRow("garbage and NUL bytes kept")
        << QByteArray("\xff\0junk\n[Language]\nUsed=1\n\xfe\0", 26)
        << QByteArray("\xff\0junk\n[Language]\nUsed=2\n\xfe\0", 26);
}

void tst_IniFile::rewritesOnlyTheValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    store(before);
    writeLanguage(m_path, 2);
    QCOMPARE(stored(), after);
    QCOMPARE(readLanguage(m_path), quint8(2));
}

void tst_IniFile::createsMissingFile()
{
    writeLanguage(m_path, 2);
    const QByteArray nl = platformNewline().toByteArray();
    QCOMPARE(stored(), QByteArray("[Language]") + nl + "Used=2" + nl);
    writeLanguage(m_path, 1);
    QCOMPARE(stored(), QByteArray("[Language]") + nl + "Used=1" + nl);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{IniFileName.toString()});
}

void tst_IniFile::largeFileSurvivesRewrite()
{
    QByteArray big;
    for (int i = 0; big.size() < 4 * 1024 * 1024; ++i)
        big += "[Section" + QByteArray::number(i) + "]\r\nKey=" + QByteArray(200, 'v') + "\r\n";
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
        QVERIFY(QDir().mkpath(m_path + QStringLiteral("/inside")));
    } else {
        store("[Language]\nUsed=2\n");
        path = settingsFilePath(m_path); // .../Colorbands.ini/Colorbands.ini
    }

    QCOMPARE(readLanguage(path), DefaultLanguage);
    try {
        writeLanguage(path, 2);
        QFAIL("writing succeeded");
    } catch (const WriteError &error) {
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
        const WriteLimit full(8); // the new file stops short, as on a full disk
        try {
            writeLanguage(m_path, 2);
        } catch (const WriteError &) {
            raised = true;
        }
    }
    QVERIFY(raised);
    QCOMPARE(stored(), before);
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
    QTest::newRow("root keeps its separator") << "/" << sep + sep + "Colorbands.ini";
}

void tst_IniFile::pathJoinsDirectoryAndFileName()
{
    QFETCH(QString, progDir);
    QFETCH(QString, path);
    QCOMPARE(settingsFilePath(progDir), path);
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
