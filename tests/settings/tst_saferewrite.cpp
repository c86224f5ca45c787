// The rewrite's promises on real files: crashes leave the old or the new content and no
// temporary file, leftovers of killed writers are removed (and nothing else), the owner, group,
// mode and ACLs of the old file are kept exactly, and no home means no file.
#include "settings/languagesetting.h"
#include "settings/pendingrewrite.h"
#include "settings/safefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_LINUX
#include <cstring>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using namespace Settings;
using Settings::Testing::InPlaceStep;

// Writes settings files in a temporary folder, interrupts or constrains the write, then checks the
// raw bytes, the logical content and the folder listing. Crashes are simulated by a hook that
// throws out of the in-place path, which is reached by refusing new files. The hook and the
// refusal outlast a test function, so cleanup() resets them, while init() empties the one folder
// the tests share. The environment tests put HOME and XDG_CONFIG_HOME back through SavedVariable.
// InPlaceStep is registered as a metatype so that it can be a column of test data.
Q_DECLARE_METATYPE(InPlaceStep)

namespace {

// Thrown from the crash hook to leave writeLanguage() at a chosen step. It carries no data, since
// the tests catch it by type alone. Unlike a killed process, the throw unwinds the stack, so
// destructors still run.
struct InjectedCrash
{
};

// Restores an environment variable when it goes out of scope.
class SavedVariable
{
public:
    explicit SavedVariable(const char *name) : m_name(name), m_value(qgetenv(name)) {}
    ~SavedVariable()
    {
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing. Testing isNull() rather than isEmpty() keeps the two apart when restoring.
        if (m_value.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_value);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char *m_name;
    QByteArray m_value;
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened from comparing equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed check in this helper marks the test as failed but returns only from put(); the
    // caller runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

#ifdef Q_OS_LINUX
// A POSIX ACL as the kernel stores it in system.posix_acl_*: version 2, then (tag, permissions,
// id) entries sorted by tag. Gives user `uid` read and write besides the owner.
QByteArray aclGivingUser(uint uid)
{
    struct Entry
    {
        quint16 tag, perm;
        quint32 id;
    };
    // The mask, tag 0x10, grants 6, and for a file with an ACL the group bits of the mode show the
    // mask, not the group entry's 4. The id 0xffffffff marks entries that name nobody. The result
    // is 4 + 5 * 8 = 44 bytes.
    const Entry entries[] = {{0x01, 6, 0xffffffff},
                             {0x02, 6, uid},
                             {0x04, 4, 0xffffffff},
                             {0x10, 6, 0xffffffff},
                             {0x20, 0, 0xffffffff}};
    QByteArray bytes;
    const quint32 version = 2;
    bytes.append(reinterpret_cast<const char *>(&version), 4);
    for (const Entry &e : entries) {
        bytes.append(reinterpret_cast<const char *>(&e.tag), 2);
        bytes.append(reinterpret_cast<const char *>(&e.perm), 2);
        bytes.append(reinterpret_cast<const char *>(&e.id), 4);
    }
    return bytes;
}

std::optional<QByteArray> attribute(const QString &path, const char *name)
{
    const QByteArray file = QFile::encodeName(path);
    // A size of 0 asks for the length of the value without copying it.
    const ssize_t size = ::getxattr(file.constData(), name, nullptr, 0);
    // Any failure, a missing attribute among them, becomes nullopt, so an absent ACL differs from
    // an empty value.
    if (size < 0)
        return std::nullopt;
    QByteArray value(size, '\0');
    ::getxattr(file.constData(), name, value.data(), std::size_t(size));
    return value;
}

void makeOld(const QString &path, int secondsAgo)
{
    // The first element is the access time, the second the modification time; both are moved back.
    // utimes follows links, so a link passed here would age its target.
    timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= secondsAgo;
    times[1] = times[0];
    QCOMPARE(::utimes(QFile::encodeName(path).constData(), times), 0);
}
#endif

} // namespace

class tst_SafeRewrite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void crashDuringInPlaceRewriteReadsAsOldOrNew_data();
    void crashDuringInPlaceRewriteReadsAsOldOrNew();
    void crashDuringRecoveryStillReadsAsTheFirstContent();
    void recordLikeBytesOfAnotherKindAreRead_data();
    void recordLikeBytesOfAnotherKindAreRead();

    void leftoversOfKilledWritersAreRemovedAndNothingElse();
    void groupOfASetGroupIdFolderIsNotTaken();
    void defaultAclOfTheFolderIsNotTaken_data();
    void defaultAclOfTheFolderIsNotTaken();

    void noUsableHomeWritesNothing_data();
    void noUsableHomeWritesNothing();
    void relativeConfigHomeIsIgnored();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void tst_SafeRewrite::init()
{
    QVERIFY(m_dir.isValid());
    // System is included so that broken links are listed too; otherwise they would survive into
    // the next test.
    const QStringList all =
        QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : all) {
        // Removing as a file first unlinks a link itself. Only real folders are left for
        // removeRecursively(), which would otherwise empty the folder a link points to.
        QFile::remove(m_dir.filePath(name));
        QDir(m_dir.filePath(name)).removeRecursively();
    }
    m_path = settingsFilePath(m_dir.path());
}

void tst_SafeRewrite::cleanup()
{
    // Runs after a failed test as well, where a QVERIFY may have returned before the test's own
    // reset.
    Testing::setInPlaceCrashHook({});
    Testing::refuseNewFiles(false);
}

void tst_SafeRewrite::crashDuringInPlaceRewriteReadsAsOldOrNew_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<InPlaceStep>("step");
    QTest::addColumn<bool>("readsNew");

    // Growing: the key is added. Shrinking: a long value becomes one digit. Large: 1 MiB.
    const QByteArray grows("; comment\n[Other]\nA=1\n");
    const QByteArray shrinks("[Language]\nUsed=0000000000000000001\n; tail\n");
    QByteArray large;
    // Naming each section after the current size keeps the names unique: [S0] takes 108 bytes, so
    // the next is [S108]. No [Language] section exists, so this file has its key added too.
    while (large.size() < 1024 * 1024)
        large += "[S" + QByteArray::number(large.size()) + "]\nK=" + QByteArray(100, 'v') + '\n';
    const struct
    {
        const char *name;
        InPlaceStep step;
        // Flips at CopyWritten: until the copy is complete the old content is still in place, and
        // from then on the copy serves as the content, even while the front of the file is half
        // overwritten.
        bool readsNew;
    } steps[] = {
        {"record written", InPlaceStep::RecordWritten, false},
        {"half the copy written", InPlaceStep::HalfCopyWritten, false},
        {"copy written", InPlaceStep::CopyWritten, true},
        {"half the content written", InPlaceStep::HalfContentWritten, true},
        {"content written, not cut", InPlaceStep::ContentWritten, true},
        {"cut to length, not synced", InPlaceStep::CutToLength, true},
    };
    for (const auto &s : steps) {
        QTest::addRow("growing file, %s", s.name) << grows << s.step << s.readsNew;
        QTest::addRow("shrinking file, %s", s.name) << shrinks << s.step << s.readsNew;
        QTest::addRow("1 MiB file, %s", s.name) << large << s.step << s.readsNew;
    }
}

void tst_SafeRewrite::crashDuringInPlaceRewriteReadsAsOldOrNew()
{
    QFETCH(QByteArray, before);
    QFETCH(InPlaceStep, step);
    QFETCH(bool, readsNew);

    put(m_path, before);
    // Read beforehand instead of hard-coded, because two of the three files have no language key
    // and give whatever readLanguage() falls back to.
    const quint8 oldCode = readLanguage(m_path);
    // The content a finished write gives, from a twin in another folder.
    QTemporaryDir twinFolder;
    const QString twin = settingsFilePath(twinFolder.path());
    put(twin, before);
    // Must run before new files are refused and the hook is set, so that this write completes by
    // the ordinary path. The test thereby also shows that both paths end in the same bytes.
    writeLanguage(twin, 2);
    const QByteArray after = contentOf(twin);

    Testing::refuseNewFiles(true); // the in-place path
    Testing::setInPlaceCrashHook([step](InPlaceStep reached) {
        if (reached == step)
            throw InjectedCrash();
    });
    bool crashed = false;
    try {
        writeLanguage(m_path, 2);
    } catch (const InjectedCrash &) {
        crashed = true;
    }
    // Without this check, a step that is not reached would let the write finish, and the rows
    // expecting new content would pass with no crash at all.
    QVERIFY(crashed);
    Testing::setInPlaceCrashHook({});

    // Gives the logical content, with a pending record taken into account; contentOf() would show
    // the raw bytes, record included.
    const std::optional<QByteArray> seen = readRegularFile(m_path);
    QVERIFY(seen.has_value());
    QCOMPARE(*seen, readsNew ? after : before);
    QCOMPARE(readLanguage(m_path), readsNew ? quint8(2) : oldCode);
    const QStringList names =
        QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(names, QStringList{IniFileName.toString()});

    // The next write finishes the job: the file is exactly what it should be.
    writeLanguage(m_path, 1);
    // Writing 1 first makes this a real change even where the crash already left 2. New files are
    // still refused, so both writes go in place, and the raw comparison below shows that no record
    // or copy remains behind the content.
    writeLanguage(m_path, 2);
    QCOMPARE(contentOf(m_path), after);
}

void tst_SafeRewrite::crashDuringRecoveryStillReadsAsTheFirstContent()
{
    const QByteArray before("[Language]\nUsed=1\n");
    put(m_path, before);
    Testing::refuseNewFiles(true);
    Testing::setInPlaceCrashHook([](InPlaceStep reached) {
        if (reached == InPlaceStep::HalfCopyWritten)
            throw InjectedCrash();
    });
    // Each round starts on the unfinished bytes of the one before and stops before its own copy is
    // complete. The values 2, 3 and 4 must therefore all leave the first content readable.
    for (int crash = 0; crash < 3; ++crash) {
        try {
            writeLanguage(m_path, quint8(2 + crash));
            QFAIL("no crash");
        } catch (const InjectedCrash &) {
        }
        QCOMPARE(*readRegularFile(m_path), before);
    }
    Testing::setInPlaceCrashHook({});
    writeLanguage(m_path, 2);
    QCOMPARE(contentOf(m_path), QByteArray("[Language]\nUsed=2\n"));
}

void tst_SafeRewrite::recordLikeBytesOfAnotherKindAreRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray content("[Language]\nUsed=2\n");
    const PendingRewrite::Layout layout = PendingRewrite::layoutFor(10, content.size());
    // The filler differs from the content, so a reader that ignored the record would return
    // something visibly wrong.
    QByteArray whole(layout.fileLength, 'x');
    whole.replace(layout.contentOffset, content.size(), content);
    whole.replace(layout.recordOffset, PendingRewrite::RecordSize,
                  PendingRewrite::record(layout, content));
    // Proves the unaltered bytes are accepted. Otherwise the rows below, each a damaged form of
    // them, could be refused for some unrelated reason and still pass.
    QCOMPARE(PendingRewrite::logicalContent(whole), content); // the genuine record is read

    QByteArray badSelfHash = whole;
    // The record ends the file, so its last byte belongs to the hash. A '0' becomes '1' and
    // anything else becomes '0', so the byte is certain to change.
    badSelfHash[badSelfHash.size() - 1] = badSelfHash.at(badSelfHash.size() - 1) == '0' ? '1' : '0';
    QTest::newRow("record whose own hash is wrong") << badSelfHash;
    // One byte in front moves the record off its multiple of 128 while leaving the record itself
    // intact.
    QTest::newRow("record not at a multiple of 128") << QByteArray("y") + whole;
    QTest::newRow("record cut short") << whole.left(whole.size() - 1);
    QTest::newRow("shorter than a record") << whole.right(40);
}

void tst_SafeRewrite::recordLikeBytesOfAnotherKindAreRead()
{
    QFETCH(QByteArray, bytes);
    // Without a valid record the bytes are the content: they come back whole, neither cut nor
    // emptied.
    QCOMPARE(PendingRewrite::logicalContent(bytes), bytes);
}

void tst_SafeRewrite::leftoversOfKilledWritersAreRemovedAndNothingElse()
{
#ifndef Q_OS_LINUX
    QSKIP("made with Linux calls");
#else
    put(m_path, "[Language]\nUsed=1\n");
    // The pattern is a dot, the settings file's name, another dot and exactly six letters or
    // digits, so the bare placeholder XXXXXX counts as well.
    const QStringList ours{".Colorbands.ini.a1B2c3", ".Colorbands.ini.XXXXXX",
                           ".Colorbands.ini.000000"};
    const QStringList kept{
        ".Colorbands.ini.swp",     // an editor's
        ".Colorbands.ini.abcdefg", // seven letters: not made by us
        ".Colorbands.ini.ab-d_f",  // not letters and digits
        ".Other.ini.a1B2c3",       // another file's
        "Colorbands.ini.a1B2c3",   // no dot in front
        ".Colorbands.ini.young1",  // ours, but young enough to be a writer at work
        ".Colorbands.ini.folder",  // ours by name, but a folder
        ".Colorbands.ini.linked",  // ours by name, but a link
    };
    for (const QString &name : ours + kept) {
        const QString path = m_dir.filePath(name);
        if (name.endsWith(QLatin1String("folder")))
            QVERIFY(QDir().mkpath(path));
        else if (name.endsWith(QLatin1String("linked")))
            QVERIFY(QFile::link(QStringLiteral("Colorbands.ini"), path));
        else
            put(path, "leftover");
        // The folder is aged too, so it is its kind and not its age that must save it. The link is
        // left out because ageing it would change the settings file it points to.
        if (!name.endsWith(QLatin1String("young1")) && !name.endsWith(QLatin1String("linked")))
            makeOld(path, 3600);
    }

    writeLanguage(m_path, 2);

    QStringList expected = kept;
    expected.append(IniFileName.toString());
    expected.sort();
    // The link's target still exists after the write, so the link is listed without the System
    // flag. Both lists are sorted the same way because entryList() has an order of its own.
    QStringList names =
        QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    QCOMPARE(names, expected);
    QCOMPARE(contentOf(m_path), QByteArray("[Language]\nUsed=2\n"));
    QCOMPARE(contentOf(m_dir.filePath(".Other.ini.a1B2c3")), QByteArray("leftover"));
#endif
}

void tst_SafeRewrite::groupOfASetGroupIdFolderIsNotTaken()
{
#ifndef Q_OS_LINUX
    QSKIP("made with Linux calls");
#else
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another group");
    const QString shared = m_dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(shared));
    const QByteArray folder = QFile::encodeName(shared);
    QCOMPARE(::chown(folder.constData(), 0, 8765), 0);
    // The set-group-ID bit gives files created in this folder its group, 8765. That includes the
    // settings file made below, which is why it is handed back to the writer's group before the
    // test begins.
    QCOMPARE(::chmod(folder.constData(), 02775), 0);
    const QString path = settingsFilePath(shared);
    put(path, "[Language]\nUsed=1\n");
    const QByteArray file = QFile::encodeName(path);
    // The writer's own user and group, as for a user's own file.
    QCOMPARE(::chown(file.constData(), ::geteuid(), ::getegid()), 0);
    QCOMPARE(::chmod(file.constData(), 0640), 0);
    struct stat before;
    QCOMPARE(::stat(file.constData(), &before), 0);

    writeLanguage(path, 2);

    struct stat after;
    QCOMPARE(::stat(file.constData(), &after), 0);
    QCOMPARE(after.st_uid, ::geteuid());
    QCOMPARE(after.st_gid, ::getegid()); // not the folder's 8765
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    // A new inode number shows that the file was replaced, not rewritten in place, where the group
    // would have stayed without any effort.
    QVERIFY(after.st_ino != before.st_ino); // the rename path, which is where the group came from
    QCOMPARE(contentOf(path), QByteArray("[Language]\nUsed=2\n"));
#endif
}

void tst_SafeRewrite::defaultAclOfTheFolderIsNotTaken_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("fileHasAcl");
    QTest::newRow("existing private file") << true << false;
    QTest::newRow("existing file with an ACL of its own") << true << true;
    QTest::newRow("new file") << false << false;
}

void tst_SafeRewrite::defaultAclOfTheFolderIsNotTaken()
{
#ifndef Q_OS_LINUX
    QSKIP("made with Linux calls");
#else
    QFETCH(bool, fileExists);
    QFETCH(bool, fileHasAcl);
    const QByteArray file = QFile::encodeName(m_path);
    // The file's own ACL names user 1234 and the folder's default names 4321, so a mix-up shows in
    // the comparison.
    const QByteArray own = aclGivingUser(1234);
    if (fileExists) {
        put(m_path, "[Language]\nUsed=1\n");
        QCOMPARE(::chmod(file.constData(), 0640), 0);
        if (fileHasAcl && ::setxattr(file.constData(), "system.posix_acl_access", own.constData(),
                                     std::size_t(own.size()), 0) != 0)
            QSKIP("this file system keeps no ACLs");
    }
    // Taken after the ACL is set, since its mask turns the mode from 0640 into 0660. For a new
    // file the call fails and the structure stays unfilled; it is read only when the file existed.
    struct stat before;
    ::stat(file.constData(), &before);
    const QByteArray inherited = aclGivingUser(4321);
    // Set after the file is made, or the file itself would inherit it. It is removed again before
    // the checks, because a failed check returns early and init() empties the folder without
    // clearing its attributes.
    if (::setxattr(QFile::encodeName(m_dir.path()).constData(), "system.posix_acl_default",
                   inherited.constData(), std::size_t(inherited.size()), 0) != 0)
        QSKIP("this file system keeps no ACLs");

    writeLanguage(m_path, 2);

    ::removexattr(QFile::encodeName(m_dir.path()).constData(), "system.posix_acl_default");
    QCOMPARE(contentOf(m_path), QByteArray("[Language]\nUsed=2\n"));
    struct stat after;
    QCOMPARE(::stat(file.constData(), &after), 0);
    const std::optional<QByteArray> acl = attribute(m_path, "system.posix_acl_access");
    if (fileHasAcl) {
        QVERIFY(acl.has_value());
        QCOMPARE(*acl, own);
    } else {
        QVERIFY2(!acl.has_value(), "the folder's default ACL reached the file");
    }
    if (fileExists) {
        QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so the second call puts the old value back. A mask
        // of 022 gives an expected mode of 0644; had the default ACL applied, the kernel would
        // have ignored the mask.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(after.st_mode & 07777, mode_t(0666 & ~mask));
    }
#endif
}

void tst_SafeRewrite::noUsableHomeWritesNothing_data()
{
    QTest::addColumn<QByteArray>("home"); // null: unset
    QTest::newRow("HOME unset") << QByteArray();
    // An empty literal makes an array that is empty but not null, so HOME is set to nothing here
    // rather than unset.
    QTest::newRow("HOME empty") << QByteArray("");
    QTest::newRow("HOME the root folder") << QByteArray("/");
    QTest::newRow("HOME relative") << QByteArray("home/user");
}

void tst_SafeRewrite::noUsableHomeWritesNothing()
{
#ifndef Q_OS_UNIX
    QSKIP("the home of Unix");
#else
    QFETCH(QByteArray, home);
    const SavedVariable savedHome("HOME"), savedConfig("XDG_CONFIG_HOME");
    // An absolute XDG_CONFIG_HOME would offer a usable place whatever HOME says.
    qunsetenv("XDG_CONFIG_HOME");
    if (home.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME", home);
    Testing::setWritableProbe([](const QString &) { return false; }); // installed
    const SettingsFiles files = settingsFiles(m_dir.path());
    // Reset before the first check, since a failing check would return and leave the probe in
    // force for later tests.
    Testing::setWritableProbe({});
    QVERIFY(files.installed);
    QVERIFY(files.write.isEmpty());
    QCOMPARE(files.read, m_path); // the administrator's default is still read

    const QString current = QDir::currentPath();
    // The working folder is the empty test folder, so a file written by mistake to a relative path
    // would land there and be caught by the final listing.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    bool raised = false;
    try {
        writeLanguage(files.write, 2);
    } catch (const WriteError &error) {
        raised = true;
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Unable to write to ~/.config/Ringwise/Colorbands.ini: there is "
                                "no home folder (HOME is not set)"));
    }
    QDir::setCurrent(current);
    // Reaching this with no exception would mean that the write to an empty path had passed
    // silently.
    QVERIFY(raised);
    QVERIFY(QDir(m_dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
#endif
}

void tst_SafeRewrite::relativeConfigHomeIsIgnored()
{
#ifndef Q_OS_UNIX
    QSKIP("the XDG rules of Unix");
#else
    const SavedVariable savedHome("HOME"), savedConfig("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    qputenv("XDG_CONFIG_HOME", "relcfg");
    // A relative XDG_CONFIG_HOME counts as unset, so the path falls back to .config under HOME.
    QCOMPARE(QDir::fromNativeSeparators(userSettingsPath()),
             m_dir.path() + QStringLiteral("/.config/Ringwise/Colorbands.ini"));

    const QString current = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // Neither .config nor Ringwise exists yet, so the write has to create the folders as well.
    // Running from another folder would expose a relcfg made relative to the working one.
    writeLanguage(userSettingsPath(), 2);
    QDir::setCurrent(current);
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("relcfg"))));
    QCOMPARE(readLanguage(userSettingsPath()), quint8(2));

    // The counterpart: an absolute value is taken as it is, and .config no longer appears in the
    // path.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("abs"))));
    QCOMPARE(QDir::fromNativeSeparators(userSettingsPath()),
             m_dir.path() + QStringLiteral("/abs/Ringwise/Colorbands.ini"));
#endif
}

QTEST_GUILESS_MAIN(tst_SafeRewrite)
#include "tst_saferewrite.moc"
