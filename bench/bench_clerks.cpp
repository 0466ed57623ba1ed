// Several order desks finishing 10-line sales at the same moment against one PostgreSQL database, each on its own
// connection (one thread a desk in this process, one server process a connection): sales per second, the median and
// 99th-percentile finish time, duplicate serial numbers and lines lost, for 1, 4, 16 and 32 desks, beside one desk on
// a useall.mdb file. Each desk finishes its next sale as soon as the last one is in, far more often than a clerk, so
// the desks queue for the serial number all the time.
//
// Beside the figures: this program's processor time a sale (the desks' side of the work), the build, the machine's
// load, and whether the server waits for the disk at each commit (fsync, synchronous_commit), which bounds the
// serials handed out a second, since a serial is held until its sale's commit is on disk.
//   bench_clerks postgresql://user@host/db [seconds per run, default 10]
#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/sale_date_index.h"
#include "store/schema.h"
#include "store/statements.h"
#include "transaction/commit.h"
#include "transaction/working_set.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace transaction;

namespace {

const QString unit = u"压测药房"_s;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

PageRows tenLines()
{
    PageRows rows;
    for (int i = 0; i < rowsPerPage; ++i) {
        Line& row = rows[static_cast<size_t>(i)];
        row.purchasePrice = u"1.00"_s;
        row.name = u"药品%1"_s.arg(i);
        row.quantity = u"2"_s;
        row.unitPrice = u"1.50"_s;
        row.amount = u"3.00"_s;
        row.drugType = u"片剂"_s;
    }
    return rows;
}

struct DeskFigures
{
    QList<double> finishMs;
    QStringList serials;
    int failed = 0;
    std::optional<double> serverCpuMs;
};

/** The processor time of this process so far, every thread's. */
double processCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

/**
 * The processor time the server process of a connection has used so far, read from /proc when the server runs on this
 * machine and may be looked at; nullopt otherwise (and on a file).
 */
std::optional<double> serverCpuMs(platform::Database& db)
{
    if (db.engine() != platform::Engine::PostgreSQL)
        return std::nullopt;
    static thread_local QString pid;
    if (pid.isEmpty()) {
        auto query = db.select(u"SELECT pg_backend_pid()"_s);
        if (!query || !query->next())
            return std::nullopt;
        pid = query->value(0).toString();
    }
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // the fields after the command name, which is in brackets and may hold spaces
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 1).simplified().split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

QString loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2) : u"?"_s;
}

QString serverSetting(platform::Database& db, const QString& name)
{
    auto query = db.select(u"SHOW "_s + name);
    return query && query->next() ? query->value(0).toString() : u"?"_s;
}

/** Serial numbers missing between the lowest and the highest one handed out. */
qint64 serialGaps(const QStringList& serials)
{
    QList<qint64> numbers;
    for (const QString& serial : serials)
        numbers << serial.mid(2, 11).toLongLong();
    if (numbers.isEmpty())
        return 0;
    const auto [low, high] = std::minmax_element(numbers.cbegin(), numbers.cend());
    return (*high - *low + 1) - QSet<qint64>(numbers.cbegin(), numbers.cend()).size();
}

std::optional<qint64> lineCount(platform::Database& db)
{
    QSqlQuery query = db.prepare(u"SELECT count(*) FROM "_s + store::engineTable(db, unit));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

bool prepare(platform::Database& db)
{
    const auto tables = store::tableNames(db);
    if (!tables)
        return false;
    if (tables->isEmpty() && !store::createDeliveredContent(db))
        return false;
    return store::tableExists(db, unit) || store::createTransactionTable(db, unit);
}

void run(const QString& location, int desks, int seconds)
{
    platform::Database control(location);
    const auto before = lineCount(control);
    if (!before) {
        out() << u"cannot count the lines: "_s << control.lastError() << Qt::endl;
        return;
    }
    QList<DeskFigures> figures(desks);
    std::atomic<int> ready { 0 };
    std::atomic<bool> go { false };
    QList<QThread*> threads;
    for (int d = 0; d < desks; ++d) {
        threads << QThread::create([&, d] {
            platform::Database desk(location);
            FinishRequest request;
            request.rows = tenLines();
            request.unit = unit;
            request.saleDate = QDate(2026, 12, 11);
            const auto serverCpuBefore = serverCpuMs(desk);
            ++ready;
            while (!go.load())
                QThread::msleep(1);
            QElapsedTimer runTime;
            runTime.start();
            while (runTime.elapsed() < seconds * 1000) {
                WorkingSet set;
                QElapsedTimer finish;
                finish.start();
                const FinishResult result = finishSale(desk, set, request);
                const double ms = double(finish.nsecsElapsed()) / 1e6;
                if (!result.succeeded()) {
                    ++figures[d].failed;
                    continue;
                }
                figures[d].finishMs << ms;
                figures[d].serials << set.SerialText;
            }
            const auto serverCpuAfter = serverCpuMs(desk);
            if (serverCpuBefore && serverCpuAfter)
                figures[d].serverCpuMs = *serverCpuAfter - *serverCpuBefore;
        });
        threads.last()->start();
    }
    while (ready.load() < desks)
        QThread::msleep(1);
    const double cpuBefore = processCpuMs();
    go = true;
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    const double cpuMs = processCpuMs() - cpuBefore;
    QList<double> all;
    QStringList serials;
    int failed = 0;
    std::optional<double> serverMs = 0.0;
    for (const DeskFigures& f : figures) {
        all << f.finishMs;
        serials << f.serials;
        failed += f.failed;
        serverMs = serverMs && f.serverCpuMs ? std::optional(*serverMs + *f.serverCpuMs) : std::nullopt;
    }
    std::sort(all.begin(), all.end());
    const qsizetype duplicates = serials.size() - QSet<QString>(serials.cbegin(), serials.cend()).size();
    const auto after = lineCount(control);
    const qint64 lost = after ? qint64(all.size()) * rowsPerPage - (*after - *before) : -1;
    const auto at = [&all](double q) {
        return all.isEmpty() ? 0.0 : all.at(std::min<qsizetype>(all.size() - 1, qsizetype(q * all.size())));
    };
    out() << u"%1 desk(s): %2 sales/s, median %3 ms, p99 %4 ms, duplicate serials %5, lines lost %6, failed %7, "
             u"serial gaps %8; cpu a sale: desks %9 ms, server %10"_s.arg(desks, 2)
                 .arg(double(all.size()) / seconds, 0, 'f', 1)
                 .arg(at(0.5), 0, 'f', 2)
                 .arg(at(0.99), 0, 'f', 2)
                 .arg(duplicates)
                 .arg(lost)
                 .arg(failed)
                 .arg(serialGaps(serials))
                 .arg(all.isEmpty() ? 0.0 : cpuMs / double(all.size()), 0, 'f', 2)
                 .arg(serverMs && !all.isEmpty() ? u"%1 ms"_s.arg(*serverMs / double(all.size()), 0, 'f', 2)
                                                 : u"not seen"_s)
          << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString url = app.arguments().value(1);
    const int seconds = app.arguments().value(2, u"10"_s).toInt();
    if (url.isEmpty() || seconds <= 0) {
        out() << u"usage: bench_clerks postgresql://user@host/db [seconds per run]"_s << Qt::endl;
        return 2;
    }
#ifdef NDEBUG
    const QString build = u"optimised (Release)"_s;
#else
    const QString build = u"unoptimised (Debug): the desks' side is slower than it will be"_s;
#endif
    out() << u"build: "_s << build << u"; processors: "_s << QThread::idealThreadCount() << u"; load average: "_s
          << loadAverage() << Qt::endl;
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(u"useall.mdb"_s);
    {
        platform::Database single(file);
        if (!prepare(single)) {
            out() << u"cannot prepare "_s << file << u": "_s << single.lastError() << Qt::endl;
            return 1;
        }
    }
    out() << u"useall.mdb, "_s;
    run(file, 1, seconds);
    {
        platform::Database server(url);
        if (!server.isOpen() || !prepare(server)) {
            out() << u"cannot prepare "_s << url << u": "_s << server.lastError() << Qt::endl;
            return 1;
        }
    }
    {
        platform::Database server(url);
        out() << u"server "_s << serverSetting(server, u"server_version"_s) << u": fsync "_s
              << serverSetting(server, u"fsync"_s) << u", synchronous_commit "_s
              << serverSetting(server, u"synchronous_commit"_s) << Qt::endl;
    }
    for (const int desks : { 1, 4, 16, 32 }) {
        out() << u"server, "_s;
        run(url, desks, seconds);
    }
    out() << u"load average after: "_s << loadAverage() << Qt::endl;
    return 0;
}
