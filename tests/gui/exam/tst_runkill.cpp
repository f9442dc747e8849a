#include "Find.h"
#include "StudentScript.h"
#include "TestWindowDriver.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <QTimer>

// A run killed at a moment nobody chose: the same program in a child
// process takes the student's steps on a timer and is killed outright
// (SIGKILL: no handler, no exit, as a power cut), then the run is continued
// here from what it left on disk and finished. The answer sheet must be the
// one of the run never stopped.
class TestRunKill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedAtAnyMoment();
};

namespace {

constexpr char StudentArgument[] = "--student-run";
constexpr int StepMs = 25;
constexpr int Moments = 12;
constexpr quint32 Seed = 20261225;

// The child: the program on the given copy of the pack, one step of the
// script per tick, each step told on stdout once it is done.
int runAsStudent(const QString &folder)
{
    ProgramFixture fx;
    QTextStream out(stdout);
    // The fixture's own copy outlives the kill; the test removes it.
    out << "own " << fx.pack.path() << Qt::endl;
    fx.restart(folder);
    Drive::launch(fx);
    out << "launched" << Qt::endl;
    qsizetype next = 0;
    QTimer steps;
    steps.setInterval(StepMs);
    QObject::connect(&steps, &QTimer::timeout, [&] {
        if (next == StudentScript::Steps.size())
            return;
        StudentScript::take(fx, StudentScript::Steps.at(next++));
        out << "step " << next << Qt::endl;
    });
    steps.start();
    return QApplication::exec();
}

// The last step the child said it had done.
int lastToldStep(const QByteArray &output)
{
    int told = 0;
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("step "))
            told = line.mid(5).toInt();
    }
    return told;
}

QString childsOwnPack(const QByteArray &output)
{
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("own "))
            return QString::fromLocal8Bit(line.mid(4));
    }
    return {};
}

} // namespace

void TestRunKill::killedAtAnyMoment()
{
    const StudentScript::Reference ref = StudentScript::uninterrupted();
    const int steps = int(StudentScript::Steps.size());
    QRandomGenerator random(Seed);
    bool stoppedMidway = false;
    for (int moment = 0; moment < Moments; ++moment) {
        FixturePack pack;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(StudentArgument), pack.path()});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        while (!output.contains("launched\n")) {
            QVERIFY2(child.waitForReadyRead(30000), "the child never launched its run");
            output += child.readAllStandardOutput();
        }
        // Anywhere from the launch to a while after the last step.
        QThread::msleep(random.bounded(quint32(StepMs * (steps + 8))));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        output += child.readAllStandardOutput();
        const int told = lastToldStep(output);
        if (const QString own = childsOwnPack(output); own.startsWith(QDir::tempPath()))
            QDir(own).removeRecursively();

        ProgramFixture fx;
        fx.log->answers = {true};
        fx.restart(pack.path());
        fx.start();
        ExamWindow &w = fx.program->examWindow();
        QTRY_COMPARE(fx.program->activation().active(), &w);
        QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));
        // The journal holds the last step the child told, or the one it took
        // as it was killed.
        const QString state = StudentScript::runState(fx);
        const int reached = StudentScript::stepReached(ref, state);
        QVERIFY2(reached >= 0,
                 qPrintable(QStringLiteral("moment %1: a state no run passes through:\n%2").arg(moment).arg(state)));
        QVERIFY2(
            ref.states.at(told) == state || (told < steps && ref.states.at(told + 1) == state),
            qPrintable(
                QStringLiteral("moment %1: told step %2, the journal is at %3").arg(moment).arg(told).arg(reached)));
        stoppedMidway = stoppedMidway || (reached > 0 && reached < steps);
        qInfo("moment %d: killed after step %d of %d", moment, reached, steps);

        for (int i = reached; i < steps; ++i)
            StudentScript::take(fx, StudentScript::Steps.at(i));
        Drive::click(Find::picture(w, "Image72"));
        ProgramFixture::settle();
        QCOMPARE(StudentScript::sheet(fx), ref.sheet);
        QFile firstFinish(pack.file(QStringLiteral("otbor/flagp.txt")));
        QVERIFY(firstFinish.open(QIODevice::ReadOnly));
        QCOMPARE(firstFinish.readAll(), ref.firstFinish);
        QVERIFY(!QFile::exists(pack.file(QStringLiteral("otbor/run-journal.json"))));
        // Nothing half written is left beside the state files.
        const QStringList left = QDir(pack.file(QStringLiteral("otbor"))).entryList(QDir::Files);
        for (const QString &name : left)
            QVERIFY2(!name.startsWith(QStringLiteral("run-journal.json.")), qPrintable(name));
    }
    // Seeded moments: the run was stopped between its first and last steps at least once.
    QVERIFY(stoppedMidway);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], StudentArgument) == 0)
        return runAsStudent(QString::fromLocal8Bit(argv[2]));
    TestRunKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runkill.moc"
