#include "controller/AppController.h"
#include "model/CalendarIds.h"
#include "support/AppControllerTestAccess.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallomir {

namespace {

std::unique_ptr<TGoogleCalendarInfo> Calendar(const QString& AId, bool ASelected = true, bool APrimary = false,
                                              bool AHidden = false, const QString& AForeground = {})
{
    auto LCalendar = std::make_unique<TGoogleCalendarInfo>();
    LCalendar->Id = AId;
    LCalendar->Summary = AId;
    LCalendar->Selected = ASelected;
    LCalendar->Primary = APrimary;
    LCalendar->Hidden = AHidden;
    LCalendar->ForegroundColor = AForeground;
    return LCalendar;
}

std::unique_ptr<TGoogleEventInfo> Event(const QString& ACalendarId, const QString& ATitle,
                                        const QString& AForeground = {})
{
    auto LEvent = std::make_unique<TGoogleEventInfo>();
    LEvent->CalendarId = ACalendarId;
    LEvent->Title = ATitle;
    LEvent->CalendarForegroundColor = AForeground;
    LEvent->StartAt = EncodeDateTime(2024, 3, 10, 9, 0, 0);
    LEvent->EndAt = EncodeDateTime(2024, 3, 10, 10, 0, 0);
    return LEvent;
}

QStringList Titles(const TEventRefs& AEvents)
{
    QStringList LTitles;
    for (const auto* LEvent : AEvents)
        LTitles.append(LEvent->Title);
    return LTitles;
}

class AppControllerState : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FData.isValid());
        FStorage = std::make_unique<TAppStorage>(QStringLiteral("tallomir"));
        auto LCache = std::make_unique<TSyncCache>();
        LCache->Calendars.push_back(
            Calendar(QStringLiteral("work@x.org"), true, false, false, QStringLiteral("#000000")));
        LCache->Calendars.push_back(Calendar(QStringLiteral("WORK@x.org")));
        LCache->Calendars.push_back(Calendar(QStringLiteral("ics_https%3A%2F%2Fx.org%2Fa.ics")));
        LCache->Events.push_back(Event(QStringLiteral("work@x.org"), QStringLiteral("Standup")));
        LCache->Events.push_back(Event(QStringLiteral("ics_https%3A%2F%2Fx.org%2Fa.ics"), QStringLiteral("Feed")));
        LCache->Events.push_back(Event(OrlaniCalendarId, QStringLiteral("Task")));
        LCache->Events.push_back(
            Event(QStringLiteral("Work@X.org"), QStringLiteral("Review"), QStringLiteral("#111111")));
        FStorage->SaveCache(*LCache);
        auto LSettings = TAppSettings::Defaults();
        auto LSubscription = std::make_unique<TICSSubscription>();
        LSubscription->Url = QStringLiteral("https://x.org/a.ics");
        LSubscription->Color = TICSSubscription::DefaultColor;
        LSettings->ICSSubscriptions.push_back(std::move(LSubscription));
        FStorage->SaveSettings(*LSettings);
        FController = std::make_unique<TAppController>();
    }

    QString SettingsPath() const { return FStorage->BasePath() + QStringLiteral("/settings.json"); }
    QString CachePath() const { return FStorage->BasePath() + QStringLiteral("/cache.json"); }

    QTemporaryDir FData;
    test::TScopedEnv FLocalAppData{"LOCALAPPDATA", FData.path().toUtf8()};
    test::TScopedClock FClock{QDateTime(QDate(2024, 3, 10), QTime(8, 0))};
    std::unique_ptr<TAppStorage> FStorage;
    std::unique_ptr<TAppController> FController;
};

TEST_F(AppControllerState, SelectedDate)
{
    FController->Settings().LastSelectedDate = 0;
    EXPECT_DOUBLE_EQ(FController->SelectedDate(), EncodeDate(2024, 3, 10));
    FController->Settings().LastSelectedDate = EncodeDateTime(2024, 5, 4, 23, 59, 0);
    EXPECT_DOUBLE_EQ(FController->SelectedDate(), EncodeDate(2024, 5, 4));

    FController->SetSelectedDate(EncodeDateTime(2024, 6, 1, 18, 0, 0));
    EXPECT_DOUBLE_EQ(FController->Settings().LastSelectedDate, EncodeDate(2024, 6, 1));
    EXPECT_DOUBLE_EQ(FStorage->LoadSettings()->LastSelectedDate, EncodeDate(2024, 6, 1));
}

TEST_F(AppControllerState, VisibilityRule)
{
    struct TCase {
        const char* Value;  // nullptr: no line
        bool Default;
        bool Expected;
    };
    const TCase LCases[] = {
        {"TRUE", false, true},  {"True", false, true}, {"1", false, true},    {"yes", true, false},
        {"False", true, false}, {"0", true, false},    {nullptr, true, true}, {nullptr, false, false},
        {"", true, true},       {"", false, false},
    };
    for (const auto& LCase : LCases) {
        TNameValueList LMap;
        if (LCase.Value != nullptr)
            LMap.SetValue(QStringLiteral("cal"), QString::fromLatin1(LCase.Value));
        EXPECT_EQ(CalendarVisibleIn(LMap, QStringLiteral("CAL"), LCase.Default), LCase.Expected)
            << (LCase.Value ? LCase.Value : "(none)") << " default " << LCase.Default;
    }
}

TEST_F(AppControllerState, SetCalendarVisibleReplacesTheLineAndSaves)
{
    FController->SetCalendarVisible(QStringLiteral("work@x.org"), false);
    FController->SetCalendarVisible(QStringLiteral("WORK@X.ORG"), true);
    FController->SetCalendarVisible(QStringLiteral("other"), false);
    const auto LStored = FStorage->LoadSettings();
    ASSERT_EQ(LStored->CalendarVisibility.Count(), 2);
    EXPECT_EQ(LStored->CalendarVisibility.Entries()[0],
              std::make_pair(QStringLiteral("work@x.org"), QStringLiteral("True")));
    EXPECT_EQ(LStored->CalendarVisibility.Entries()[1],
              std::make_pair(QStringLiteral("other"), QStringLiteral("False")));
}

TEST_F(AppControllerState, DisplayLists)
{
    EXPECT_EQ(Titles(FController->VisibleEventsForDisplay()),
              QStringList({QStringLiteral("Standup"), QStringLiteral("Feed"), QStringLiteral("Task"),
                           QStringLiteral("Review")}));
    FController->SetCalendarVisible(QStringLiteral("work@x.org"), false);
    EXPECT_EQ(Titles(FController->VisibleEventsForDisplay()),
              QStringList({QStringLiteral("Feed"), QStringLiteral("Task")}));

    // Every calendar hidden: only the tasks remain, since their calendar never has a line.
    for (const auto* LCalendar : FController->AllCalendarsForDisplay())
        FController->SetCalendarVisible(LCalendar->Id, false);
    EXPECT_EQ(Titles(FController->VisibleEventsForDisplay()), QStringList({QStringLiteral("Task")}));
    EXPECT_EQ(FController->AllCalendarsForDisplay().size(), 3u);
    EXPECT_EQ(FController->AllCalendarsForDisplay()[0], FController->Calendars()[0].get());
}

TEST_F(AppControllerState, DisplayListOfAnEmptyCache)
{
    TEventList LNone;
    TAppControllerTestAccess(*FController).ReplaceCachedEvents(LNone);
    EXPECT_TRUE(FController->VisibleEventsForDisplay().empty());
}

TEST_F(AppControllerState, UpdateCalendarColorPaintsEveryMatchAndSaves)
{
    FController->UpdateCalendarColor(QStringLiteral("Work@x.org"), QStringLiteral("  #FF0000 "));
    const auto& LCalendars = FController->Calendars();
    EXPECT_EQ(LCalendars[0]->BackgroundColor, QStringLiteral("#FF0000"));
    EXPECT_EQ(LCalendars[0]->ForegroundColor, QStringLiteral("#000000"));  // kept
    EXPECT_EQ(LCalendars[1]->BackgroundColor, QStringLiteral("#FF0000"));  // differs only in case
    EXPECT_EQ(LCalendars[1]->ForegroundColor, QStringLiteral("#FFFFFF"));  // was empty
    EXPECT_TRUE(LCalendars[2]->BackgroundColor.isEmpty());
    const auto& LEvents = FController->Events();
    EXPECT_EQ(LEvents[0]->CalendarColor, QStringLiteral("#FF0000"));
    EXPECT_EQ(LEvents[0]->CalendarForegroundColor, QStringLiteral("#FFFFFF"));
    EXPECT_EQ(LEvents[3]->CalendarColor, QStringLiteral("#FF0000"));
    EXPECT_EQ(LEvents[3]->CalendarForegroundColor, QStringLiteral("#111111"));
    EXPECT_TRUE(LEvents[1]->CalendarColor.isEmpty());

    EXPECT_EQ(FStorage->LoadSettings()->CalendarColors.Value(QStringLiteral("work@x.org")), QStringLiteral("#FF0000"));
    EXPECT_EQ(FStorage->LoadCache()->Events[0]->CalendarColor, QStringLiteral("#FF0000"));
}

TEST_F(AppControllerState, UpdateCalendarColorOfASubscription)
{
    const QString LId = ICSCalendarId(QStringLiteral("https://x.org/a.ics"));
    EXPECT_EQ(LId, QStringLiteral("ics_https%3A%2F%2Fx.org%2Fa.ics"));
    FController->UpdateCalendarColor(LId.toUpper(), QStringLiteral("#00FF00"));
    EXPECT_EQ(FController->ICSSubscriptions()[0]->Color, QStringLiteral("#00FF00"));
    EXPECT_EQ(FController->Events()[1]->CalendarColor, QStringLiteral("#00FF00"));
    EXPECT_EQ(FStorage->LoadSettings()->ICSSubscriptions[0]->Color, QStringLiteral("#00FF00"));
}

TEST_F(AppControllerState, UpdateCalendarColorOfUnknownCalendarStillStoresTheLine)
{
    FController->UpdateCalendarColor(QStringLiteral("nobody"), QStringLiteral("#123456"));
    EXPECT_EQ(FStorage->LoadSettings()->CalendarColors.Value(QStringLiteral("nobody")), QStringLiteral("#123456"));
}

TEST_F(AppControllerState, BlankColorChangesNothingAndWritesNothing)
{
    QFile::remove(SettingsPath());
    QFile::remove(CachePath());
    FController->UpdateCalendarColor(QStringLiteral("work@x.org"), QStringLiteral(" \t "));
    EXPECT_FALSE(QFileInfo::exists(SettingsPath()));
    EXPECT_FALSE(QFileInfo::exists(CachePath()));
    EXPECT_EQ(FController->Settings().CalendarColors.Count(), 0);
    EXPECT_TRUE(FController->Calendars()[1]->BackgroundColor.isEmpty());
}

TEST_F(AppControllerState, CacheIsWrittenOnlyWhenEnabled)
{
    QFile::remove(CachePath());
    FController->Settings().UseLocalCache = false;
    FController->UpdateCalendarColor(QStringLiteral("work@x.org"), QStringLiteral("#FF0000"));
    EXPECT_FALSE(QFileInfo::exists(CachePath()));
    EXPECT_TRUE(QFileInfo::exists(SettingsPath()));
}

TEST_F(AppControllerState, ApplyCalendarColorsPaintsWithoutSaving)
{
    FController->Settings().CalendarColors.SetValue(QStringLiteral("WORK@X.ORG"), QStringLiteral("#ABCDEF"));
    QFile::remove(CachePath());
    QFile::remove(SettingsPath());
    TAppControllerTestAccess(*FController).ApplyCalendarColors();
    EXPECT_EQ(FController->Calendars()[0]->BackgroundColor, QStringLiteral("#ABCDEF"));
    EXPECT_EQ(FController->Events()[3]->CalendarColor, QStringLiteral("#ABCDEF"));
    EXPECT_EQ(FController->ICSSubscriptions()[0]->Color, TICSSubscription::DefaultColor);
    EXPECT_FALSE(QFileInfo::exists(CachePath()));
    EXPECT_FALSE(QFileInfo::exists(SettingsPath()));
}

TEST_F(AppControllerState, FirstSyncVisibilityOfACalendarNeitherSelectedNorPrimary)
{
    TAppControllerTestAccess LAccess(*FController);
    TCalendarList LFetched;
    LFetched.push_back(Calendar(QStringLiteral("primary"), false, true));
    LFetched.push_back(Calendar(QStringLiteral("plain"), false, false));
    LFetched.push_back(Calendar(QStringLiteral("hidden"), true, true, true));
    LFetched.push_back(Calendar(QStringLiteral("selected"), true, false));

    // No lines yet: the plain calendar is left out of the first events request ...
    EXPECT_EQ(LAccess.VisibleCalendarIds(LFetched, FController->Settings().CalendarVisibility),
              QStringList({QStringLiteral("primary"), QStringLiteral("selected")}));
    // ... then gets "True" (the hidden one "False"), so the next synchronization fetches it.
    FController->Settings().CalendarVisibility.SetValue(QStringLiteral("SELECTED"), QStringLiteral("False"));
    LAccess.ApplyDefaultVisibility(LFetched);
    const TNameValueList& LMap = FController->Settings().CalendarVisibility;
    EXPECT_EQ(LMap.Value(QStringLiteral("plain")), QStringLiteral("True"));
    EXPECT_EQ(LMap.Value(QStringLiteral("hidden")), QStringLiteral("False"));
    EXPECT_EQ(LMap.Value(QStringLiteral("selected")), QStringLiteral("False"));
    EXPECT_EQ(LAccess.VisibleCalendarIds(LFetched, LMap),
              QStringList({QStringLiteral("primary"), QStringLiteral("plain")}));
}

TEST_F(AppControllerState, ReplaceAndRemoveCachedItems)
{
    TAppControllerTestAccess LAccess(*FController);
    TCalendarList LCalendars;
    LCalendars.push_back(Calendar(QStringLiteral("new")));
    LAccess.ReplaceCachedCalendars(LCalendars);
    EXPECT_TRUE(LCalendars.empty());
    ASSERT_EQ(FController->Calendars().size(), 1u);
    EXPECT_EQ(FController->Calendars()[0]->Id, QStringLiteral("new"));

    LAccess.RemoveCachedEventsOfCalendar(QStringLiteral("WORK@x.org"));
    QStringList LLeft;
    for (const auto& LEvent : FController->Events())
        LLeft.append(LEvent->Title);
    EXPECT_EQ(LLeft, QStringList({QStringLiteral("Feed"), QStringLiteral("Task")}));

    TEventList LEvents;
    LEvents.push_back(Event(QStringLiteral("x"), QStringLiteral("Only")));
    LAccess.ReplaceCachedEvents(LEvents);
    EXPECT_TRUE(LEvents.empty());
    ASSERT_EQ(FController->Events().size(), 1u);
    LAccess.SaveCacheIfEnabled();
    EXPECT_EQ(FStorage->LoadCache()->Events.size(), 1u);
}

TEST_F(AppControllerState, SaveSettingsFollowsTheStartupSetting)
{
    FController->Settings().StartWithWindows = true;
    FController->SaveSettings();
    EXPECT_TRUE(FStorage->IsWindowsStartupEnabled());
    FController->Settings().StartWithWindows = false;
    FController->SaveSettings();
    EXPECT_FALSE(FStorage->IsWindowsStartupEnabled());
}

}  // namespace
}  // namespace tallomir
