// One Google synchronization through the controller against the fake Google service on 127.0.0.1: 20 calendars
// and 10,000 events over a month. Measures the time from SyncAsync to its completion step (the fetch of every
// page, the mapping, the cache replacement and both saves) and the peak memory of this process.
#include "BenchSupport.h"
#include "controller/AppController.h"
#include "storage/AppStorage.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace tallomir::bench {
namespace {

// Events go round-robin over the calendars: calendar C gets E = C, C + 20, ..., 500 events each.
constexpr int Calendars = 20;
constexpr int Events = 10000;

// Builds the fake service's data as compact JSON: the client credentials and tokens, the calendar
// list, and each calendar's events keyed by its id. ordered_json keeps the keys in insertion
// order.
QByteArray FakeData()
{
    using TData = nlohmann::ordered_json;
    // The same client id, secret and tokens that TSyncBenchHome sets in the environment and saves
    // as the token.
    TData LData = {{"clientId", "123-bench.apps.googleusercontent.com"},
                   {"clientSecret", "bench-secret"},
                   {"accessTokens", {"bench-access"}},
                   {"refreshTokens", {"bench-refresh"}},
                   {"calendars", TData::array()},
                   {"events", TData::object()}};
    for (int C = 0; C < Calendars; ++C) {
        const std::string LId = "calendar" + std::to_string(C) + "@group.calendar.google.com";
        LData["calendars"].push_back({{"id", LId},
                                      {"summary", "Calendario n\u00B0 " + std::to_string(C)},
                                      {"backgroundColor", "#2F8CFF"},
                                      {"foregroundColor", "#FFFFFF"},
                                      {"selected", true},
                                      {"accessRole", "owner"}});
        TData& LEvents = LData["events"][LId] = TData::array();
        for (int E = C; E < Events; E += Calendars) {
            // Every event falls in December 2025: E = 45 gives day 1 + 45 % 31 = 15 and hour 8 + 5
            // = 13, so 15 December from 13:00 to 14:00 at +01:00.
            const int LDay = 1 + E % 31;
            const int LHour = 8 + E % 10;
            const auto LTime = [&](int AHour) {
                char LText[32];
                std::snprintf(LText, sizeof LText, "2025-12-%02dT%02d:00:00+01:00", LDay, AHour);
                return TData{{"dateTime", LText}};
            };
            LEvents.push_back({{"id", "evt" + std::to_string(E)},
                               {"summary", "Riunione di progetto \u2014 fase " + std::to_string(E % 97)},
                               {"location", "Sala " + std::to_string(E % 7) + ", Via Roma 1, Citt\u00E0"},
                               {"description", "Fascicolo: " + std::to_string(E) + "/2025"},
                               {"htmlLink", "https://www.google.com/calendar/event?eid=ZXZ0" + std::to_string(E)},
                               {"start", LTime(LHour)},
                               {"end", LTime(LHour + 1)}});
        }
    }
    return QByteArray::fromStdString(LData.dump());
}

// The fake service as a child process, and a home whose controller is signed in and points at it.
class TSyncBenchHome {
public:
    // The order matters: the environment is set before storage or the controller read it, the data
    // file exists before the fake starts, and the port is known before the endpoint variables are
    // built from it.
    TSyncBenchHome()
    {
        qputenv("LOCALAPPDATA", FDir.path().toUtf8());
        qputenv("TALLOMIR_OAUTH_CLIENT_ID", "123-bench.apps.googleusercontent.com");
        qputenv("TALLOMIR_OAUTH_CLIENT_SECRET", "bench-secret");
        const QString LDataPath = FDir.filePath(QStringLiteral("fake.json"));
        QFile LFile(LDataPath);
        if (LFile.open(QIODevice::WriteOnly))
            LFile.write(FakeData());
        LFile.close();
        // Port 0 leaves the choice of a free port to the fake. The loop collects its standard
        // output until a newline arrives, waiting up to 10 s each time, and the trimmed text is
        // taken as the port.
        FFake.start(QStringLiteral(TALLOMIR_FAKE_GOOGLE),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), LDataPath});
        QByteArray LPort;
        while (!LPort.contains('\n') && FFake.waitForReadyRead(10000))
            LPort += FFake.readAllStandardOutput();
        const QByteArray LBase = "http://127.0.0.1:" + LPort.trimmed();
        // The token, user-info and calendar endpoints all point at the same local base.
        for (const char* LName : {"TALLOMIR_GOOGLE_TOKEN_ENDPOINT", "TALLOMIR_GOOGLE_USER_INFO_ENDPOINT",
                                  "TALLOMIR_GOOGLE_CALENDAR_API_BASE"})
            qputenv(LName, LBase);
        TGoogleToken LToken;
        LToken.AccessToken = QStringLiteral("bench-access");
        LToken.RefreshToken = QStringLiteral("bench-refresh");
        // Saved under the temporary LOCALAPPDATA, so the controller built later finds itself
        // signed in.
        TAppStorage(QStringLiteral("tallomir")).SaveToken(LToken);
    }
    // The body stops the fake before the members are destroyed, so the folder that holds its data
    // file is removed only after the process has ended.
    ~TSyncBenchHome()
    {
        FFake.kill();
        FFake.waitForFinished(5000);
    }
    // Only says whether the process is running, not whether a port was read.
    bool Ready() const { return FFake.state() == QProcess::Running; }

private:
    QTemporaryDir FDir;
    QProcess FFake;
};

void BM_SyncAsync20Calendars10kEvents(benchmark::State& AState)
{
    TSyncBenchHome LHome;
    if (!LHome.Ready()) {
        AState.SkipWithError("the fake Google service did not start");
        return;
    }
    // Built after the home, so it reads the redirected endpoints and the saved token.
    TAppController LController;
    ResetPeakMemory();
    bool LAllSucceeded = true;
    for (auto _ : AState) {
        bool LDone = false;
        // The range from 30 November 2025 to 17 January 2026 covers every December event the fake
        // serves.
        LController.SyncAsync(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17), [&](bool ASuccess, const QString&) {
            LAllSucceeded = LAllSucceeded && ASuccess;
            LDone = true;
        });
        // Processes events, waiting at most 50 ms per call, until the completion callback has set
        // LDone.
        while (!LDone)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // Checked once after every iteration: any failed run, or a final count other than 10,000,
    // marks the whole benchmark skipped.
    if (!LAllSucceeded || LController.Events().size() != static_cast<size_t>(Events))
        AState.SkipWithError("the synchronization did not bring every event");
    AState.counters["events/s"] =
        benchmark::Counter(static_cast<double>(Events), benchmark::Counter::kIsIterationInvariantRate);
    AState.counters["peak_MiB"] = PeakMemoryMiB();
}
// Real time, because most of the work is network waits and the fake's own process, which this
// thread's CPU time would not show; five fixed iterations keep the run short.
BENCHMARK(BM_SyncAsync20Calendars10kEvents)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace tallomir::bench
