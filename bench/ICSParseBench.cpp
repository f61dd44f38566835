// Parses generated feeds of 1, 10 and 50 MB with our parser and, on the same bytes in the same run, with
// libical's icalparser_parse_string, and prints throughput, their ratio, time per MB and peak memory.
// Figures only; nothing here is asserted.

#include "i18n/Localization.h"
#include "sources/ICSRecurrence.h"
#include "sources/ICSService.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <libical/ical.h>
#include <malloc.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace tallomir;

namespace {

constexpr double MB = 1024.0 * 1024.0;

const char* const Words[] = {"planning", "review",   "caffè",  "budget", "sprint", "città",   "design", "release",
                             "customer", "workshop", "agenda", "perché", "notes",  "backlog", "Zürich", "demo"};

// Folds a content line at 75 octets, never inside a UTF-8 sequence, as RFC 5545 writers do.
void AppendFolded(QByteArray& AOut, const QByteArray& ALine)
{
    qsizetype LStart = 0;
    qsizetype LLimit = 75;
    while (ALine.size() - LStart > LLimit) {
        qsizetype LCut = LStart + LLimit;
        while (LCut > LStart && (static_cast<unsigned char>(ALine[LCut]) & 0xC0) == 0x80)
            --LCut;
        AOut += ALine.mid(LStart, LCut - LStart);
        AOut += "\r\n ";
        LStart = LCut;
        LLimit = 74;
    }
    AOut += ALine.mid(LStart);
    AOut += "\r\n";
}

QByteArray Sentence(unsigned& ASeed, int AWords)
{
    QByteArray LResult;
    for (int LIndex = 0; LIndex < AWords; ++LIndex) {
        ASeed = ASeed * 1103515245u + 12345u;
        if (LIndex > 0)
            LResult += (ASeed >> 8) % 9 == 0 ? "\\, " : " ";
        LResult += Words[(ASeed >> 16) % std::size(Words)];
    }
    return LResult;
}

// A calendar like an exported team calendar: a third timed in a zone, a third in UTC, a third all-day, most
// with a description of a few folded lines holding escaped commas and line breaks. With ARecurring the zoned
// third recurs weekly from its start.
QByteArray MakeFeed(qsizetype ABytes, bool ARecurring = false)
{
    QByteArray LFeed;
    LFeed.reserve(ABytes + 4096);
    LFeed +=
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tallomir bench//EN\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Rome\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
    unsigned LSeed = 42;
    for (int LEvent = 0; LFeed.size() < ABytes; ++LEvent) {
        const int LDay = 1 + LEvent % 28;
        const int LMonth = 1 + (LEvent / 28) % 12;
        const QByteArray LDate = QByteArray::number(2024 * 10000 + LMonth * 100 + LDay);
        LFeed += "BEGIN:VEVENT\r\nUID:event-" + QByteArray::number(LEvent) + "@bench.example.org\r\n";
        LFeed += "DTSTAMP:20240101T080000Z\r\n";
        switch (LEvent % 3) {
            case 0:
                LFeed +=
                    "DTSTART;TZID=Europe/Rome:" + LDate + "T093000\r\nDTEND;TZID=Europe/Rome:" + LDate + "T103000\r\n";
                if (ARecurring)
                    LFeed += "RRULE:FREQ=WEEKLY;UNTIL=20251231T230000Z\r\n";
                break;
            case 1:
                LFeed += "DTSTART:" + LDate + "T140000Z\r\nDTEND:" + LDate + "T150000Z\r\n";
                break;
            default:
                LFeed += "DTSTART;VALUE=DATE:" + LDate + "\r\n";
                break;
        }
        AppendFolded(LFeed, "SUMMARY:" + Sentence(LSeed, 4));
        if (LEvent % 4 != 3)
            AppendFolded(LFeed, "DESCRIPTION:" + Sentence(LSeed, 20) + "\\n" + Sentence(LSeed, 20) + "\\n\\n" +
                                    Sentence(LSeed, 12));
        AppendFolded(LFeed, "LOCATION:Via Roma " + QByteArray::number(LEvent % 200) + "\\, Milano");
        LFeed += "URL:https://bench.example.org/e/" + QByteArray::number(LEvent) + "\r\n";
        LFeed += "STATUS:CONFIRMED\r\nEND:VEVENT\r\n";
    }
    LFeed += "END:VCALENDAR\r\n";
    return LFeed;
}

// ARules events that each repeat every minute since 2020.
QByteArray MinutelyRulesFeed(int ARules)
{
    QByteArray LFeed = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int LIndex = 0; LIndex < ARules; ++LIndex)
        LFeed += "BEGIN:VEVENT\r\nUID:tick-" + QByteArray::number(LIndex) +
                 "@bench.example.org\r\nSUMMARY:Tick\r\nDESCRIPTION:A rule of minutes that a broken export wrote for "
                 "every reminder\r\nDTSTART:20200101T000000Z\r\nDTEND:20200101T000030Z\r\nRRULE:FREQ=MINUTELY\r\n"
                 "END:VEVENT\r\n";
    return LFeed + "END:VCALENDAR\r\n";
}

size_t ParseOurs(const QByteArray& AFeed)
{
    return TICSService::ParseEvents(AFeed, QStringLiteral("ics_bench"), QStringLiteral("Bench"),
                                    QStringLiteral("#336699"), {})
        .size();
}

// What FetchICSEvents does with a downloaded text: the walk, the expansion over the range, the range filter.
size_t FetchSteps(const QByteArray& AFeed, TDate AFrom, TDate ATo)
{
    TICSFeed LFeed =
        ReadICSFeed(AFeed, QStringLiteral("ics_bench"), QStringLiteral("Bench"), QStringLiteral("#336699"), {});
    const TEventList LEvents = ExpandICSEvents(LFeed, AFrom, ATo, {});
    return static_cast<size_t>(std::count_if(LEvents.begin(), LEvents.end(), [&](const auto& AEvent) {
        return DateOf(AEvent->StartAt) <= ATo && DateOf(AEvent->EndAt) >= AFrom;
    }));
}

size_t ParseLibical(const QByteArray& AFeed)
{
    icalcomponent* LCalendar = icalparser_parse_string(AFeed.constData());
    size_t LCount = 0;
    if (LCalendar) {
        LCount = static_cast<size_t>(icalcomponent_count_components(LCalendar, ICAL_VEVENT_COMPONENT));
        icalcomponent_free(LCalendar);
    }
    return LCount;
}

// The CPU time of the process (its page faults included), in seconds: a parse runs on one thread, and on a
// machine that others share the time on the clock says more about them than about the parse.
double CpuSeconds()
{
    timespec LNow{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &LNow);
    return static_cast<double>(LNow.tv_sec) + static_cast<double>(LNow.tv_nsec) / 1e9;
}

// Best of several runs, in seconds of CPU time.
double BestSeconds(const std::function<size_t()>& AParse, int ARuns, size_t& ACount)
{
    double LBest = 1e30;
    for (int LRun = 0; LRun < ARuns; ++LRun) {
        const double LStart = CpuSeconds();
        ACount = AParse();
        LBest = std::min(LBest, CpuSeconds() - LStart);
    }
    return LBest;
}

double StatusKiB(const char* AKey)
{
    std::ifstream LStatus("/proc/self/status");
    std::string LLine;
    const std::string LKey = AKey;
    while (std::getline(LStatus, LLine))
        if (LLine.rfind(LKey, 0) == 0)
            return std::stod(LLine.substr(LKey.size()));
    return 0;
}

// AMeasure run in a child process, so that neither the other parser's heap nor earlier runs hide or add
// anything; nothing when the child gave no figure.
template <typename TResult>
std::optional<TResult> InChild(const std::function<TResult()>& AMeasure)
{
    int LPipe[2];
    if (pipe(LPipe) != 0)
        return std::nullopt;
    const pid_t LChild = fork();
    if (LChild == 0) {
        close(LPipe[0]);
        const TResult LResult = AMeasure();
        _exit(write(LPipe[1], &LResult, sizeof LResult) == static_cast<ssize_t>(sizeof LResult) ? 0 : 1);
    }
    close(LPipe[1]);
    TResult LFigure{};
    const bool LRead = read(LPipe[0], &LFigure, sizeof LFigure) == static_cast<ssize_t>(sizeof LFigure);
    close(LPipe[0]);
    waitpid(LChild, nullptr, 0);
    return LRead ? std::optional<TResult>(LFigure) : std::nullopt;
}

// Memory a parse needs on top of what was resident when it started, in bytes.
double PeakExtraBytes(const std::function<size_t()>& AParse)
{
    malloc_trim(0);
    return InChild<double>([&] {
               // glibc's own thresholds, as the program runs with them.
               mallopt(M_MMAP_THRESHOLD, 128 * 1024);
               mallopt(M_TRIM_THRESHOLD, 128 * 1024);
               std::ofstream("/proc/self/clear_refs") << "5";
               const double LBefore = StatusKiB("VmRSS:");
               AParse();
               return (StatusKiB("VmHWM:") - LBefore) * 1024.0;
           })
        .value_or(-1);
}

// Best of several runs in one fresh process: after the first run the parse finds its memory mapped.
double BestWarmSeconds(const std::function<size_t()>& AParse, int ARuns, size_t& ACount)
{
    struct TFigures {
        double Seconds = -1;
        size_t Count = 0;
    };
    const TFigures LFigures = InChild<TFigures>([&] {
                                  TFigures LResult;
                                  LResult.Seconds = BestSeconds(AParse, ARuns + 1, LResult.Count);
                                  return LResult;
                              }).value_or(TFigures());
    ACount = LFigures.Count;
    return LFigures.Seconds;
}

// Best of several runs, each in a fresh process: every page the parse writes is touched for the first time,
// as on a synchronization after the program has given its memory back.
double BestColdSeconds(const std::function<size_t()>& AParse, int ARuns)
{
    malloc_trim(0);
    double LBest = 1e30;
    for (int LRun = 0; LRun < ARuns; ++LRun)
        LBest = std::min(LBest, InChild<double>([&] {
                                    size_t LCount = 0;
                                    return BestSeconds(AParse, 1, LCount);
                                }).value_or(1e30));
    return LBest;
}

}  // namespace

int main()
{
    setenv("TZ", "Europe/Rome", 1);
    tzset();
    LoadEnglishTexts(AppTexts);
    // glibc moves its mmap and trim thresholds after each large free, so whether a run found its memory still
    // mapped depended on what ran before it, the other parser included. Each series now runs in a process of its
    // own, with fixed thresholds; the cold column shows the cost of memory touched for the first time.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);

    {
        // Whatever either library sets up once per process (the zone database, ...) is not counted as a parse's.
        const QByteArray LSmall = MakeFeed(4096);
        ParseOurs(LSmall);
        ParseLibical(LSmall);
    }

    // Both parsers read the downloaded bytes as DownloadICS hands them over: ours decodes each value it keeps
    // as it goes, so its figures include the decoding.
    std::printf("%-6s %7s %9s %9s %7s %7s %9s %9s %8s %8s\n", "feed", "events", "parse", "libical", "ratio", "cold",
                "ms/MB", "lib ms/MB", "peak", "lib peak");
    for (const int LSizeMB : {1, 10, 50}) {
        const QByteArray LFeed = MakeFeed(static_cast<qsizetype>(LSizeMB * MB));
        const double LMB = static_cast<double>(LFeed.size()) / MB;
        const int LRuns = LSizeMB == 50 ? 3 : LSizeMB == 10 ? 8 : 40;
        size_t LOurCount = 0;
        size_t LTheirCount = 0;
        const double LOurs = BestWarmSeconds([&] { return ParseOurs(LFeed); }, LRuns, LOurCount);
        const double LTheirs = BestWarmSeconds([&] { return ParseLibical(LFeed); }, LRuns, LTheirCount);
        const double LOursCold = BestColdSeconds([&] { return ParseOurs(LFeed); }, LRuns);
        const double LTheirsCold = BestColdSeconds([&] { return ParseLibical(LFeed); }, LRuns);
        const double LOurPeak = PeakExtraBytes([&] { return ParseOurs(LFeed); });
        const double LTheirPeak = PeakExtraBytes([&] { return ParseLibical(LFeed); });
        if (LOurCount != LTheirCount)
            std::printf("event counts differ: ours %zu, libical %zu\n", LOurCount, LTheirCount);
        std::printf("%3d MB %7zu %9.1f %9.1f %6.1fx %6.1fx %9.2f %9.2f %7.2fx %7.2fx\n", LSizeMB, LOurCount,
                    LMB / LOurs, LMB / LTheirs, LTheirs / LOurs, LTheirsCold / LOursCold, LOurs * 1000 / LMB,
                    LTheirs * 1000 / LMB, LOurPeak / static_cast<double>(LFeed.size()),
                    LTheirPeak / static_cast<double>(LFeed.size()));
    }
    std::printf(
        "Throughput in MB/s of UTF-8 feed, CPU time, best of warm runs; cold: the ratio when each run is a fresh\n"
        "process; peak: memory a parse adds, as a multiple of the feed's size.\n");

    // A third of the events recur weekly in a zone; the range is two months, as a synchronization asks.
    {
        const QByteArray LFeed = MakeFeed(static_cast<qsizetype>(10 * MB), true);
        const TDate LFrom = EncodeDate(2025, 3, 1);
        const TDate LTo = EncodeDate(2025, 4, 30);
        size_t LParsed = 0;
        size_t LTaken = 0;
        const double LParse = BestSeconds([&] { return ParseOurs(LFeed); }, 5, LParsed);
        const double LFetch = BestSeconds([&] { return FetchSteps(LFeed, LFrom, LTo); }, 5, LTaken);
        std::printf("\n10 MB feed, a third recurring weekly with a TZID, range 01/03/2025 - 30/04/2025\n");
        std::printf(
            "parse: %zu events in %.1f ms; fetch steps (walk + expansion + range): %zu events in %.1f ms; "
            "ratio %.2fx\n",
            LParsed, LParse * 1000, LTaken, LFetch * 1000, LFetch / LParse);
    }

    // A few hundred rules of minutes, as a broken or hostile feed has them: what one feed can cost a sync.
    {
        const QByteArray LFeed = MinutelyRulesFeed(400);
        const TDate LFrom = EncodeDate(2026, 3, 1);
        const TDate LTo = EncodeDate(2026, 4, 30);
        size_t LTaken = 0;
        const double LFetch = BestSeconds([&] { return FetchSteps(LFeed, LFrom, LTo); }, 3, LTaken);
        const double LPeak = PeakExtraBytes([&] { return FetchSteps(LFeed, LFrom, LTo); });
        std::printf("\n400 minutely rules (%.0f KB), range 01/03/2026 - 30/04/2026\n", LFeed.size() / 1024.0);
        std::printf("fetch steps: %zu events in the range in %.1f ms, peak %.1f MB\n", LTaken, LFetch * 1000,
                    LPeak / MB);
    }
    return 0;
}
