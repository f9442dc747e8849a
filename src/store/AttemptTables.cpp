#include "store/AttemptTables.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// SQL refuses NULL in the NOT NULL columns: an empty text is kept as empty.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

const QString attemptSelect =
    QStringLiteral("SELECT id, checked_at, surname, name, patronymic, section, rerun, solved, task_count, points, "
                   "max_points, corrections, test_time, work_time FROM attempts");

Attempt attemptFrom(const QSqlQuery &query)
{
    Attempt attempt;
    attempt.id = query.value(0).toString();
    // Read back with the offset it was kept with: the student's own clock.
    attempt.checkedAt = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs);
    attempt.surname = query.value(2).toString();
    attempt.name = query.value(3).toString();
    attempt.patronymic = query.value(4).toString();
    attempt.section = query.value(5).toInt();
    attempt.rerun = query.value(6).toInt() != 0;
    attempt.solved = query.value(7).toInt();
    attempt.taskCount = query.value(8).toInt();
    attempt.points = query.value(9).toInt();
    attempt.maxPoints = query.value(10).toInt();
    attempt.corrections = query.value(11).toInt();
    attempt.testTime = query.value(12).toString();
    attempt.workTime = query.value(13).toString();
    return attempt;
}

} // namespace

AttemptTables::AttemptTables(const QSqlDatabase &db, Dialect dialect, QString where)
    : m_db(db), m_dialect(dialect), m_where(std::move(where))
{
}

QStringList AttemptTables::firstLayout(Dialect dialect)
{
    // The sequence keeps the order of arrival, which breaks ties between
    // attempts checked in the same millisecond.
    const QString seq = dialect == Dialect::Sqlite ? QStringLiteral("seq INTEGER PRIMARY KEY")
                                                   : QStringLiteral("seq BIGSERIAL PRIMARY KEY");
    return {
        QStringLiteral("CREATE TABLE attempts (%1, id TEXT NOT NULL UNIQUE, "
                       // checked_at as the student's clock showed it, with its
                       // offset, for people who read the tables; checked_ms orders.
                       "checked_at TEXT NOT NULL, checked_ms BIGINT NOT NULL, "
                       "surname TEXT NOT NULL, name TEXT NOT NULL, patronymic TEXT NOT NULL, "
                       "section INTEGER NOT NULL, rerun INTEGER NOT NULL, solved INTEGER NOT NULL, "
                       "task_count INTEGER NOT NULL, points INTEGER NOT NULL, max_points INTEGER NOT NULL, "
                       "corrections INTEGER NOT NULL, test_time TEXT NOT NULL, work_time TEXT NOT NULL)")
            .arg(seq),
        QStringLiteral("CREATE INDEX attempts_by_section ON attempts (section, checked_ms)"),
        QStringLiteral("CREATE TABLE task_outcomes (attempt_id TEXT NOT NULL REFERENCES attempts (id), "
                       "ordinal INTEGER NOT NULL, task INTEGER NOT NULL, solved INTEGER NOT NULL, "
                       "given TEXT NOT NULL, answer_key TEXT NOT NULL, topic TEXT NOT NULL, "
                       "PRIMARY KEY (attempt_id, ordinal))"),
        QStringLiteral("CREATE TABLE store_schema (version INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO store_schema (version) VALUES (0)"),
    };
}

QString AttemptTables::uniqueConnectionName(const QString &kind)
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("zno-%1-%2").arg(kind).arg(counter.fetchAndAddRelaxed(1));
}

Failure AttemptTables::failure(const QString &what, const QString &driverText) const
{
    QString reason = what;
    if (!driverText.trimmed().isEmpty())
        reason += QStringLiteral(" (%1)").arg(driverText.trimmed());
    if (m_dialect == Dialect::Postgres)
        return Failure{{}, QStringLiteral("Сервер результатів «%1»: %2").arg(m_where, reason)};
    return Failure{m_where, reason};
}

Status AttemptTables::exec(const QString &statement) const
{
    QSqlQuery query(m_db);
    if (!query.exec(statement))
        return failure(QStringLiteral("не вдалося записати або прочитати результати"), query.lastError().text());
    return {};
}

void AttemptTables::rollBackIfOpen() const
{
    // A connection the server ended has nothing left to undo.
    if (m_db.isOpen())
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
}

Status AttemptTables::begin() const
{
    // A writer takes the store for itself at once, so that two programs
    // carrying the same old layout forward, or keeping the same attempt,
    // take turns rather than fail halfway.
    if (m_dialect == Dialect::Sqlite)
        return exec(QStringLiteral("BEGIN IMMEDIATE"));
    return exec(QStringLiteral("BEGIN"));
}

Status AttemptTables::migrate(const QList<Step> &steps) const
{
    const int newest = steps.isEmpty() ? 0 : steps.last().version;
    if (Status begun = begin(); !begun) {
        if (m_dialect == Dialect::Sqlite)
            return Failure{m_where, QStringLiteral("це не файл результатів або його пошкоджено")};
        return begun;
    }
    auto rollBack = [this](Failure f) -> Status {
        rollBackIfOpen();
        return f;
    };
    if (m_dialect == Dialect::Postgres) {
        // Tables made on a server that two machines reach at the same
        // moment: the second waits here and then finds them made.
        if (Status locked = exec(QStringLiteral("SELECT pg_advisory_xact_lock(7306)")); !locked)
            return rollBack(locked.failure());
    }

    int version = 0;
    {
        QSqlQuery query(m_db);
        if (m_dialect == Dialect::Sqlite && !query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            return rollBack(failure(QStringLiteral("це не файл результатів або його пошкоджено"),
                                    query.lastError().text()));
        const QStringList tables = m_db.tables();
        if (tables.contains(QStringLiteral("store_schema"))) {
            if (!query.exec(QStringLiteral("SELECT version FROM store_schema")) || !query.next())
                return rollBack(failure(QStringLiteral("не вдалося прочитати версію сховища результатів"),
                                        query.lastError().text()));
            version = query.value(0).toInt();
        } else if (tables.contains(QStringLiteral("attempts")) || tables.contains(QStringLiteral("task_outcomes"))) {
            return rollBack(failure(QStringLiteral("тут уже є чужі таблиці, а не результати цієї програми"), {}));
        }
    }
    if (version > newest)
        return rollBack(failure(QStringLiteral("результати записала новіша версія програми (версія сховища %1, "
                                               "ця програма знає до %2); оновіть програму")
                                    .arg(version)
                                    .arg(newest),
                                {}));
    for (const Step &step : steps) {
        if (step.version <= version)
            continue;
        for (const QString &statement : step.statements) {
            if (Status done = exec(statement); !done)
                return rollBack(done.failure());
        }
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("UPDATE store_schema SET version = :version"));
        query.bindValue(QStringLiteral(":version"), step.version);
        if (!query.exec())
            return rollBack(failure(QStringLiteral("не вдалося оновити сховище результатів"),
                                    query.lastError().text()));
    }
    if (Status committed = exec(QStringLiteral("COMMIT")); !committed)
        return rollBack(committed.failure());
    return {};
}

Result<bool> AttemptTables::insert(const Attempt &attempt, const QString &alsoForNew) const
{
    if (attempt.id.trimmed().isEmpty())
        return failure(QStringLiteral("спроба без позначки не може бути збережена"), {});
    if (Status begun = begin(); !begun)
        return begun.failure();
    auto rollBack = [this](const QSqlQuery &query) -> Failure {
        Failure f = failure(QStringLiteral("не вдалося зберегти результат"), query.lastError().text());
        rollBackIfOpen();
        return f;
    };

    bool isNew = false;
    {
        QSqlQuery query(m_db);
        // The id is unique: a second copy of the same attempt is not an
        // error, only nothing to do; and on a server it waits for a first
        // copy still being written, so it never lands twice.
        query.prepare(QStringLiteral(
            "INSERT INTO attempts (id, checked_at, checked_ms, surname, name, patronymic, section, rerun, "
            "solved, task_count, points, max_points, corrections, test_time, work_time) VALUES (:id, "
            ":checked_at, :checked_ms, :surname, :name, :patronymic, :section, :rerun, :solved, :task_count, "
            ":points, :max_points, :corrections, :test_time, :work_time) ON CONFLICT (id) DO NOTHING"));
        query.bindValue(QStringLiteral(":id"), attempt.id);
        query.bindValue(QStringLiteral(":checked_at"), text(attempt.checkedAt.toString(Qt::ISODateWithMs)));
        query.bindValue(QStringLiteral(":checked_ms"),
                        attempt.checkedAt.isValid() ? attempt.checkedAt.toMSecsSinceEpoch() : qint64(0));
        query.bindValue(QStringLiteral(":surname"), text(attempt.surname));
        query.bindValue(QStringLiteral(":name"), text(attempt.name));
        query.bindValue(QStringLiteral(":patronymic"), text(attempt.patronymic));
        query.bindValue(QStringLiteral(":section"), attempt.section);
        query.bindValue(QStringLiteral(":rerun"), attempt.rerun ? 1 : 0);
        query.bindValue(QStringLiteral(":solved"), attempt.solved);
        query.bindValue(QStringLiteral(":task_count"), attempt.taskCount);
        query.bindValue(QStringLiteral(":points"), attempt.points);
        query.bindValue(QStringLiteral(":max_points"), attempt.maxPoints);
        query.bindValue(QStringLiteral(":corrections"), attempt.corrections);
        query.bindValue(QStringLiteral(":test_time"), text(attempt.testTime));
        query.bindValue(QStringLiteral(":work_time"), text(attempt.workTime));
        if (!query.exec())
            return rollBack(query);
        isNew = query.numRowsAffected() == 1;
    }
    if (isNew) {
        for (int i = 0; i < attempt.tasks.size(); ++i) {
            const TaskOutcome &task = attempt.tasks.at(i);
            QSqlQuery query(m_db);
            query.prepare(QStringLiteral("INSERT INTO task_outcomes (attempt_id, ordinal, task, solved, given, "
                                         "answer_key, topic) VALUES (:id, :ordinal, :task, :solved, :given, "
                                         ":answer_key, :topic)"));
            query.bindValue(QStringLiteral(":id"), attempt.id);
            query.bindValue(QStringLiteral(":ordinal"), i);
            query.bindValue(QStringLiteral(":task"), task.task);
            query.bindValue(QStringLiteral(":solved"), task.solved ? 1 : 0);
            query.bindValue(QStringLiteral(":given"), text(task.given));
            query.bindValue(QStringLiteral(":answer_key"), text(task.key));
            query.bindValue(QStringLiteral(":topic"), text(task.topic));
            if (!query.exec())
                return rollBack(query);
        }
        if (!alsoForNew.isEmpty()) {
            QSqlQuery query(m_db);
            query.prepare(alsoForNew);
            query.bindValue(QStringLiteral(":id"), attempt.id);
            if (!query.exec())
                return rollBack(query);
        }
    }
    {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("COMMIT")))
            return rollBack(query);
    }
    return isNew;
}

Result<QList<Attempt>> AttemptTables::readWhere(const QString &condition, const QVariantMap &values) const
{
    QList<Attempt> attempts;
    QHash<QString, qsizetype> byId;
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        query.prepare(attemptSelect + condition + QStringLiteral(" ORDER BY checked_ms DESC, seq DESC"));
        for (auto it = values.begin(); it != values.end(); ++it)
            query.bindValue(it.key(), it.value());
        if (!query.exec())
            return failure(QStringLiteral("не вдалося прочитати результати"), query.lastError().text());
        while (query.next()) {
            attempts.append(attemptFrom(query));
            byId.insert(attempts.last().id, attempts.size() - 1);
        }
    }
    if (attempts.isEmpty())
        return attempts;
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT attempt_id, task, solved, given, answer_key, topic FROM task_outcomes "
                                     "WHERE attempt_id IN (SELECT id FROM attempts")
                      + condition + QStringLiteral(") ORDER BY attempt_id, ordinal"));
        for (auto it = values.begin(); it != values.end(); ++it)
            query.bindValue(it.key(), it.value());
        if (!query.exec())
            return failure(QStringLiteral("не вдалося прочитати результати"), query.lastError().text());
        while (query.next()) {
            const auto found = byId.constFind(query.value(0).toString());
            if (found == byId.constEnd())
                continue;
            TaskOutcome task;
            task.task = query.value(1).toInt();
            task.solved = query.value(2).toInt() != 0;
            task.given = query.value(3).toString();
            task.key = query.value(4).toString();
            task.topic = query.value(5).toString();
            attempts[*found].tasks.append(task);
        }
    }
    return attempts;
}

Result<QList<Attempt>> AttemptTables::read(std::optional<int> section) const
{
    if (!section)
        return readWhere({}, {});
    return readWhere(QStringLiteral(" WHERE section = :section"), {{QStringLiteral(":section"), *section}});
}

Result<std::optional<Attempt>> AttemptTables::readOne(const QString &id) const
{
    Result<QList<Attempt>> found = readWhere(QStringLiteral(" WHERE id = :id"), {{QStringLiteral(":id"), id}});
    if (!found)
        return found.failure();
    if (found->isEmpty())
        return std::optional<Attempt>{};
    return std::optional<Attempt>{found->first()};
}
