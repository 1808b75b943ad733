// The job workers follow the CPUs the process may run on: the child is run
// through taskset on one and on two of the CPUs this test may use.
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sched.h>

namespace {

QList<int> allowedCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    QList<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            cpus.append(cpu);
    return cpus;
}

} // namespace

class JobWorkersTest : public QObject
{
    Q_OBJECT

private slots:
    void followsTheAffinity_data()
    {
        QTest::addColumn<int>("cpus");
        QTest::newRow("one CPU") << 1;
        QTest::newRow("two CPUs") << 2;
    }

    void followsTheAffinity()
    {
        QFETCH(int, cpus);
        const QString taskset = QStandardPaths::findExecutable(QStringLiteral("taskset"));
        if (taskset.isEmpty())
            QSKIP("taskset (util-linux) is not installed");
        const QList<int> allowed = allowedCpus();
        if (allowed.size() < cpus)
            QSKIP("this process may not run on that many CPUs");
        QStringList list;
        for (int i = 0; i < cpus; ++i)
            list.append(QString::number(allowed.at(i)));

        QProcess child;
        child.start(taskset, {QStringLiteral("-c"), list.join(','), QStringLiteral(TESSRA_BIN_DIR "/job_workers_child")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        const QStringList counts = QString::fromLatin1(child.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
        QCOMPARE(counts.size(), 2);
        QCOMPARE(counts.at(0).toInt(), cpus);
        QCOMPARE(counts.at(1).trimmed().toInt(), cpus);
    }

    // Unpinned, the workers are the CPUs this process has, however many the machine has.
    void unpinnedCountsTheOwnMask()
    {
        QProcess child;
        child.start(QStringLiteral(TESSRA_BIN_DIR "/job_workers_child"), QStringList());
        QVERIFY(child.waitForFinished(30000));
        const QStringList counts = QString::fromLatin1(child.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
        QCOMPARE(counts.size(), 2);
        QCOMPARE(counts.at(0).toInt(), allowedCpus().size());
    }
};

QTEST_GUILESS_MAIN(JobWorkersTest)
#include "JobWorkersTest.moc"
