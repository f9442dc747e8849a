#include "core/state/RunJournal.h"

#include "core/content/ContentFiles.h"
#include "core/content/TextFile.h"
#include "core/sections/Sections.h"
#include "core/state/ProgramState.h"
#include "core/text/Numbers.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Raised when the journal's shape changes: an older journal is then refused
// instead of being read wrongly.
constexpr int JournalVersion = 1;

QJsonArray clockArray(const ClockCount &c)
{
    return {c.hours, c.minutes, c.seconds};
}

QJsonArray intArray(const std::array<int, 5> &values)
{
    QJsonArray array;
    for (int v : values)
        array.append(v);
    return array;
}

// Reads the fields of one object; the first field that is missing or of the
// wrong kind is the reason the whole journal is refused.
class FieldReader {
public:
    explicit FieldReader(QJsonObject object, QString *error) : m_object(std::move(object)), m_error(error) {}

    int integer(const char *name, int low, int high)
    {
        const QJsonValue v = m_object.value(QLatin1String(name));
        const double d = v.toDouble(-1e300);
        if (!v.isDouble() || d != double(int(d)) || int(d) < low || int(d) > high) {
            fail(name);
            return low;
        }
        return int(d);
    }
    QString text(const char *name)
    {
        const QJsonValue v = m_object.value(QLatin1String(name));
        if (!v.isString())
            fail(name);
        return v.toString();
    }
    bool flag(const char *name)
    {
        const QJsonValue v = m_object.value(QLatin1String(name));
        if (!v.isBool())
            fail(name);
        return v.toBool();
    }
    QJsonArray array(const char *name)
    {
        const QJsonValue v = m_object.value(QLatin1String(name));
        if (!v.isArray())
            fail(name);
        return v.toArray();
    }
    ClockCount clock(const char *name)
    {
        const QJsonArray a = array(name);
        ClockCount c;
        if (a.size() != 3) {
            fail(name);
            return c;
        }
        for (const QJsonValue &part : a) {
            if (!part.isDouble() || part.toDouble() < 0 || part.toDouble() > 1e6)
                fail(name);
        }
        c.hours = a.at(0).toInt();
        c.minutes = a.at(1).toInt();
        c.seconds = a.at(2).toInt();
        if (c.seconds > 59)
            fail(name);
        return c;
    }
    void fail(const char *name)
    {
        if (m_error->isEmpty())
            *m_error = QStringLiteral("поле «%1» відсутнє або пошкоджене").arg(QLatin1String(name));
    }

private:
    QJsonObject m_object;
    QString *m_error;
};

bool isPattern(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[01]{7}$"));
    return pattern.match(text).hasMatch();
}

Result<QByteArray> fileDigest(const ContentRoot &content, const QString &windowsPath)
{
    const Result<QString> path = content.locate(windowsPath);
    if (!path)
        return path.failure();
    QFile file(path.value());
    if (!file.open(QIODevice::ReadOnly))
        return Failure{windowsPath, QStringLiteral("файл не вдалося прочитати.")};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

} // namespace

void RunJournal::takeFrom(const ProgramState &state)
{
    const TestRun &run = state.run;
    sectionNumber = run.SectionNumber;
    runMode = state.runMode;
    surname = state.student.surname;
    name = state.student.name;
    patronymic = state.student.patronymic;
    timeLimitText = run.TimeLimitText;
    taskCount = run.TaskCount;
    currentTask = run.CurrentTask;
    firstOpenTask = run.FirstOpenTask;
    lastOpenTask = run.LastOpenTask;
    solved = state.solved.text();
    // Which marks are shown is the test window's to tell.
    tasks.clear();
    for (int task = 1; task <= run.usableTaskCount(); ++task) {
        const TaskSlot &s = run.slot(task);
        tasks.append({s.GivenAnswer, s.ChoicePattern, s.ChoiceChanges, s.RowChanges, false});
    }
    testClock = state.testClock;
    lastTestTime = state.lastTestTime;
    workClock = state.workClock;
    firstFinishFlag = state.firstFinish.flag;
    firstFinishCorrections = state.firstFinish.corrections;
    snapshot = state.snapshot.text();
    sheetPoints = state.sheet.points;
    sheetSolvedCount = state.sheet.solvedCount;
    sheetMaxPoints = state.sheet.maxPoints;
    sheetCheckedSolved = state.sheet.checkedSolved.text();
    sheetRunMode = state.sheet.runMode;
}

void RunJournal::applyTo(ProgramState &state) const
{
    TestRun &run = state.run;
    run.resetSlots();
    run.SectionNumber = sectionNumber;
    state.runMode = runMode;
    state.student = {surname, name, patronymic};
    run.TimeLimitText = timeLimitText;
    run.TaskCount = taskCount;
    run.CurrentTask = currentTask;
    run.FirstOpenTask = firstOpenTask;
    run.LastOpenTask = lastOpenTask;
    state.solved = SolvedMap(solved);
    for (int task = 1; task <= int(tasks.size()); ++task) {
        TaskSlot &s = run.slot(task);
        const JournalTask &t = tasks.at(task - 1);
        s.GivenAnswer = t.givenAnswer;
        s.ChoicePattern = t.choicePattern;
        s.ChoiceChanges = t.choiceChanges;
        s.RowChanges = t.rowChanges;
    }
    state.testClock = testClock;
    state.lastTestTime = lastTestTime;
    state.workClock = workClock;
    if (const std::optional<int> limit = Numbers::wholeNumber(timeLimitText))
        state.warningMinutes = warningMinutesFor(*limit);
    state.firstFinish = {firstFinishFlag, firstFinishCorrections};
    state.snapshot = SolvedMap(snapshot);
    state.sheet.points = sheetPoints;
    state.sheet.solvedCount = sheetSolvedCount;
    state.sheet.maxPoints = sheetMaxPoints;
    state.sheet.checkedSolved = SolvedMap(sheetCheckedSolved);
    state.sheet.runMode = sheetRunMode;
}

QByteArray RunJournal::toBytes() const
{
    QJsonArray taskArray;
    for (const JournalTask &t : tasks) {
        taskArray.append(QJsonObject{{QStringLiteral("answer"), t.givenAnswer},
                                     {QStringLiteral("pattern"), t.choicePattern},
                                     {QStringLiteral("choiceChanges"), t.choiceChanges},
                                     {QStringLiteral("rowChanges"), intArray(t.rowChanges)},
                                     {QStringLiteral("accepted"), t.accepted}});
    }
    QJsonArray contentArray;
    for (const ContentDigest &d : content)
        contentArray.append(QJsonObject{{QStringLiteral("file"), d.file},
                                        {QStringLiteral("sha256"), QString::fromLatin1(d.sha256)}});
    const QJsonObject root{
        {QStringLiteral("journal"), JournalVersion},
        {QStringLiteral("section"), sectionNumber},
        {QStringLiteral("runMode"), runMode},
        {QStringLiteral("surname"), surname},
        {QStringLiteral("name"), name},
        {QStringLiteral("patronymic"), patronymic},
        {QStringLiteral("timeLimit"), timeLimitText},
        {QStringLiteral("taskCount"), taskCount},
        {QStringLiteral("currentTask"), currentTask},
        {QStringLiteral("firstOpenTask"), firstOpenTask},
        {QStringLiteral("lastOpenTask"), lastOpenTask},
        {QStringLiteral("solved"), solved},
        {QStringLiteral("tasks"), taskArray},
        {QStringLiteral("testClock"), clockArray(testClock)},
        {QStringLiteral("testClockRunning"), testClockRunning},
        {QStringLiteral("testClockShown"), testClockShown},
        {QStringLiteral("lastTestTime"), lastTestTime},
        {QStringLiteral("workClock"), clockArray(workClock)},
        {QStringLiteral("workClockRunning"), workClockRunning},
        {QStringLiteral("firstFinishFlag"), firstFinishFlag},
        {QStringLiteral("firstFinishCorrections"), firstFinishCorrections},
        {QStringLiteral("snapshot"), snapshot},
        {QStringLiteral("sheetPoints"), sheetPoints},
        {QStringLiteral("sheetSolvedCount"), sheetSolvedCount},
        {QStringLiteral("sheetMaxPoints"), sheetMaxPoints},
        {QStringLiteral("sheetCheckedSolved"), sheetCheckedSolved},
        {QStringLiteral("sheetRunMode"), sheetRunMode},
        {QStringLiteral("reportOffered"), reportOffered},
        {QStringLiteral("reportEnabled"), reportEnabled},
        {QStringLiteral("typedText"), typedText},
        {QStringLiteral("gridRow"), gridRow},
        {QStringLiteral("content"), contentArray},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Result<RunJournal> RunJournal::fromBytes(const QByteArray &bytes)
{
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject())
        return Failure{{}, QStringLiteral("файл незавершеного тестування пошкоджено (це не запис тестування).")};
    QString error;
    FieldReader f(document.object(), &error);
    if (f.integer("journal", 0, 1000000) != JournalVersion && error.isEmpty())
        return Failure{{}, QStringLiteral("файл незавершеного тестування записала інша версія програми.")};

    RunJournal j;
    j.sectionNumber = f.integer("section", 0, 1000);
    if (error.isEmpty() && !Sections::find(j.sectionNumber))
        f.fail("section");
    j.runMode = f.integer("runMode", 0, 2);
    j.surname = f.text("surname");
    j.name = f.text("name");
    j.patronymic = f.text("patronymic");
    j.timeLimitText = f.text("timeLimit");
    j.taskCount = f.text("taskCount");
    const Result<int> count = readTaskCount(j.taskCount);
    if (error.isEmpty() && (!count || count.value() < 1))
        f.fail("taskCount");
    const int n = count ? count.value() : 0;
    j.currentTask = f.integer("currentTask", 1, std::max(1, n));
    j.firstOpenTask = f.integer("firstOpenTask", 0, MaxTasks);
    j.lastOpenTask = f.integer("lastOpenTask", 0, MaxTasks);
    j.solved = f.text("solved");
    const QJsonArray taskArray = f.array("tasks");
    if (error.isEmpty() && taskArray.size() != n)
        f.fail("tasks");
    for (const QJsonValue &value : taskArray) {
        FieldReader t(value.toObject(), &error);
        if (!value.isObject())
            t.fail("tasks");
        JournalTask task;
        task.givenAnswer = t.text("answer");
        task.choicePattern = t.text("pattern");
        if (error.isEmpty() && !isPattern(task.choicePattern))
            t.fail("pattern");
        task.choiceChanges = t.integer("choiceChanges", -1000, 1000000);
        const QJsonArray rows = t.array("rowChanges");
        if (rows.size() != 5)
            t.fail("rowChanges");
        for (int r = 0; r < 5 && r < rows.size(); ++r) {
            if (!rows.at(r).isDouble())
                t.fail("rowChanges");
            task.rowChanges.at(std::size_t(r)) = rows.at(r).toInt();
        }
        task.accepted = t.flag("accepted");
        j.tasks.append(task);
    }
    j.testClock = f.clock("testClock");
    j.testClockRunning = f.flag("testClockRunning");
    j.testClockShown = f.flag("testClockShown");
    j.lastTestTime = f.text("lastTestTime");
    j.workClock = f.clock("workClock");
    j.workClockRunning = f.flag("workClockRunning");
    j.firstFinishFlag = f.integer("firstFinishFlag", -1000000, 1000000);
    j.firstFinishCorrections = f.integer("firstFinishCorrections", 0, MaxCorrections);
    j.snapshot = f.text("snapshot");
    j.sheetPoints = f.integer("sheetPoints", 0, 1000000);
    j.sheetSolvedCount = f.integer("sheetSolvedCount", 0, 1000000);
    j.sheetMaxPoints = f.integer("sheetMaxPoints", 0, 1000000);
    j.sheetCheckedSolved = f.text("sheetCheckedSolved");
    j.sheetRunMode = f.integer("sheetRunMode", -1000000, 1000000);
    j.reportOffered = f.flag("reportOffered");
    j.reportEnabled = f.flag("reportEnabled");
    j.typedText = f.text("typedText");
    j.gridRow = f.integer("gridRow", 1, 5);
    const QJsonArray contentArray = f.array("content");
    // Without the digests nothing tells whether the tasks are still the ones answered.
    if (contentArray.isEmpty())
        f.fail("content");
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    for (const QJsonValue &value : contentArray) {
        FieldReader d(value.toObject(), &error);
        ContentDigest digest{d.text("file"), d.text("sha256").toLatin1()};
        if (!hex.match(QString::fromLatin1(digest.sha256)).hasMatch())
            d.fail("sha256");
        j.content.append(digest);
    }
    if (!error.isEmpty())
        return Failure{{}, QStringLiteral("файл незавершеного тестування пошкоджено: ") + error + u'.'};
    return j;
}

Result<QList<ContentDigest>> digestContent(const ContentRoot &content, int sectionNumber)
{
    QList<ContentDigest> digests;
    QStringList lists{ContentNames::launchListFile(sectionNumber)};
    if (const QString load = ContentNames::loadListFile(sectionNumber); load != lists.first())
        lists.append(load);
    for (const QString &list : lists) {
        const Result<QByteArray> digest = fileDigest(content, list);
        if (!digest)
            return digest.failure();
        digests.append({list, digest.value()});
    }
    const Result<TextLines> lines = TextFile::read(content, lists.last());
    if (!lines)
        return lines.failure();
    const Result<int> count = readTaskCount(lines->line(2));
    if (!count)
        return Failure{lists.last(), QStringLiteral("у рядку 2 ") + count.failure().text()};
    for (int task = 1; task <= count.value(); ++task) {
        const QString taskFile = ContentNames::ContentFolder + lines->line(2 + task);
        const Result<QByteArray> digest = fileDigest(content, taskFile);
        if (!digest)
            return digest.failure();
        digests.append({taskFile, digest.value()});
    }
    return digests;
}

Status checkContent(const RunJournal &journal, const ContentRoot &content)
{
    const Result<QList<ContentDigest>> now = digestContent(content, journal.sectionNumber);
    if (!now)
        return Failure{
            {},
            QStringLiteral("завдань тестування вже немає або їх не вдалося прочитати (%1).").arg(now.failure().text())};
    for (const ContentDigest &was : journal.content) {
        const auto same = std::find_if(now->begin(), now->end(),
                                       [&](const ContentDigest &d) { return d.file == was.file; });
        if (same == now->end() || same->sha256 != was.sha256)
            return Failure{
                {},
                QStringLiteral("після перерви змінився файл «%1», тож завдання вже не ті, на які відповідав учень.")
                    .arg(was.file)};
    }
    if (now->size() != journal.content.size())
        return Failure{{}, QStringLiteral("після перерви змінився список завдань розділу.")};
    return {};
}

bool RunJournalFile::exists() const
{
    const Result<QString> path = m_stateRoot.locate(FileName);
    return path && QFileInfo(path.value()).isFile();
}

Status RunJournalFile::write(const RunJournal &journal) const
{
    const Result<QString> path = m_stateRoot.locateForWriting(FileName);
    if (!path)
        return path.failure();
    QSaveFile file(path.value());
    if (!file.open(QIODevice::WriteOnly))
        return Failure{FileName, QStringLiteral("не вдалося записати: %1").arg(file.errorString())};
    file.write(journal.toBytes());
    if (!file.commit())
        return Failure{FileName, QStringLiteral("не вдалося записати: %1").arg(file.errorString())};
    return {};
}

Result<RunJournal> RunJournalFile::read() const
{
    const Result<QString> path = m_stateRoot.locate(FileName);
    if (!path)
        return path.failure();
    QFile file(path.value());
    if (!file.open(QIODevice::ReadOnly))
        return Failure{FileName, QStringLiteral("файл не вдалося прочитати.")};
    return RunJournal::fromBytes(file.readAll());
}

void RunJournalFile::remove() const
{
    if (const Result<QString> path = m_stateRoot.locate(FileName))
        QFile::remove(path.value());
}

Result<QString> RunJournalFile::moveAside() const
{
    const Result<QString> path = m_stateRoot.locate(FileName);
    if (!path)
        return path.failure();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path.value() + QStringLiteral(".refused-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path.value() + QStringLiteral(".refused-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(path.value(), aside))
        return Failure{FileName, QStringLiteral("файл не вдалося перейменувати.")};
    return aside;
}

void RunJournalFile::removeInterruptedWrites() const
{
    const Result<QString> path = m_stateRoot.locateForWriting(FileName);
    if (!path)
        return;
    const QFileInfo file(path.value());
    // QSaveFile's temporary name is the file's own name and six random characters.
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(QRegularExpression::escape(file.fileName())
                                                                           + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    QDir folder = file.dir();
    for (const QFileInfo &entry : folder.entryInfoList({file.fileName() + QStringLiteral(".*")}, QDir::Files)) {
        if (temporary.match(entry.fileName()).hasMatch() && !entry.isSymLink())
            folder.remove(entry.fileName());
    }
}
