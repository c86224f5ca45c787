/*
 * Runs the text catalogue through its language changes and compares the global strings with texts
 * written out here. One table pairs each string's address with its English and Danish text, and
 * the exact-text and back-and-forth tests walk that table. The strings and the selected code are
 * globals shared by the tests, so init() empties them before each test and each data row. Without
 * that, a row could pass on texts an earlier one loaded.
 */
#include "language/language.h"

#include <QTest>

using namespace Language;

class tst_Language : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void codeChoosesTexts_data();
    void codeChoosesTexts();
    void everyTextIsExact_data();
    void everyTextIsExact();
    void switchingBackAndForthLeavesNoTrace();
    void danishLettersAreSingleUtf16Units();
};

namespace {

// Holds the address of the live string, not a copy, so one row can be compared again after each
// language change.
struct Slot
{
    const char *name;
    const QString *slot;
    const char16_t *english;
    const char16_t *danish;
};

// The expected texts, spelled out here rather than taken from the catalogue's own constants.
const Slot slots_[] = {
    {"clB1", &clB1, u"First Band", u"F\u00f8rste ring"},
    {"clB2", &clB2, u"Second Band", u"Anden ring"},
    {"clB3", &clB3, u"Third Band", u"Tredie ring"},
    {"clB4", &clB4, u"Multiplier", u"Multiplikator"},
    {"clB5", &clB5, u"Tolerance", u"Tolerance"},
    {"clB6", &clB6, u"Temperature Coefficient", u"Temperaturkoefficient"},
    {"clColor1", &clColor1, u"Black", u"Sort"},
    {"clColor2", &clColor2, u"Brown", u"Brun"},
    {"clColor3", &clColor3, u"Red", u"R\u00f8d"},
    {"clColor4", &clColor4, u"Orange", u"Orange"},
    {"clColor5", &clColor5, u"Yellow", u"Gul"},
    {"clColor6", &clColor6, u"Green", u"Gr\u00f8n"},
    {"clColor7", &clColor7, u"Blue", u"Bl\u00e5"},
    {"clColor8", &clColor8, u"Violet", u"Violet"},
    {"clColor9", &clColor9, u"Grey", u"Gr\u00e5"},
    {"clColor10", &clColor10, u"White", u"Hvid"},
    {"clColor11", &clColor11, u"Gold", u"Guld"},
    {"clColor12", &clColor12, u"Silver", u"S\u00f8lv"},
    {"clNumberBands", &clNumberBands, u" Number of Bands ", u" Antal ringe "},
    {"clLanguage", &clLanguage, u" Language ", u" Sprog "},
    {"clDanish", &clDanish, u"Danish", u"Dansk"},
    {"clEnglish", &clEnglish, u"English", u"Engelsk"},
};

} // namespace

void tst_Language::init()
{
    SelectedLanguage = 0;
    // The table's pointers are read-only, so const is cast away here; that is defined only while
    // the strings themselves are not const objects.
    for (const Slot &s : slots_)
        *const_cast<QString *>(s.slot) = QString();
}

void tst_Language::codeChoosesTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("red");

    QTest::newRow("0, never set: Danish") << 0 << QString::fromUtf16(u"R\u00f8d");
    QTest::newRow("1 Uk: English") << 1 << QStringLiteral("Red");
    QTest::newRow("2 Dk: Danish") << 2 << QString::fromUtf16(u"R\u00f8d");
    QTest::newRow("7: Danish") << 7 << QString::fromUtf16(u"R\u00f8d");
    QTest::newRow("255: Danish") << 255 << QString::fromUtf16(u"R\u00f8d");
}

void tst_Language::codeChoosesTexts()
{
    QFETCH(int, code);
    QFETCH(QString, red);
    QVERIFY(clColor3.isEmpty()); // empty until the first change
    SelectedLanguage = quint8(code);
    ChangeLanguage();
    QCOMPARE(clColor3, red);
    QCOMPARE(SelectedLanguage, quint8(code)); // loading texts never alters the code
}

void tst_Language::everyTextIsExact_data()
{
    QTest::addColumn<int>("slot");
    // Rows carry the table index as an int, a type QFETCH can fetch without any registration.
    for (int i = 0; i < int(std::size(slots_)); ++i)
        QTest::newRow(slots_[i].name) << i;
}

void tst_Language::everyTextIsExact()
{
    QFETCH(int, slot);
    const Slot &s = slots_[slot];
    Change2uk();
    QCOMPARE(*s.slot, QString::fromUtf16(s.english));
    Change2dk();
    QCOMPARE(*s.slot, QString::fromUtf16(s.danish));
}

void tst_Language::switchingBackAndForthLeavesNoTrace()
{
    Change2dk();
    Change2uk();
    for (const Slot &s : slots_)
        QCOMPARE(*s.slot, QString::fromUtf16(s.english));
    // The same round trip ending in Danish, so a string that only one direction overwrites is
    // caught.
    Change2uk();
    Change2dk();
    for (const Slot &s : slots_)
        QCOMPARE(*s.slot, QString::fromUtf16(s.danish));
}

void tst_Language::danishLettersAreSingleUtf16Units()
{
    Change2dk();
    // Misread byte by byte, the two UTF-8 bytes of the second letter would give 12 units instead
    // of 11.
    QCOMPARE(clB1.size(), 11); // "Første ring"
    QCOMPARE(clB1.at(1), QChar(0x00f8));
    QCOMPARE(clColor7.size(), 3); // "Blå"
    QCOMPARE(clColor7.at(2), QChar(0x00e5));
    // The hex escape ends at 'l', which is no hex digit, so the literal holds five bytes.
    QCOMPARE(clColor12.toUtf8(), QByteArray("S\xc3\xb8lv"));
}

QTEST_APPLESS_MAIN(tst_Language)
#include "tst_language.moc"
