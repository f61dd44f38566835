#!/usr/bin/env python3
"""Writes a demo profile for Tallomir: settings.json and cache.json in FOLDER/tallomir.

A busy week around today (all-day and multi-day events, several calendars, an ICS feed), or --events N events
spread over the weeks around today for measurements. Times are written as UTC, as the program stores them.
"""
import argparse
import datetime as dt
import json
import os
import random

# Colours of the program's palette, which its colour picker names.
CALENDARS = [
    ("work@example.com", "Work", "Lavoro", "#1E88E5"),
    ("family@example.com", "Family", "Famiglia", "#EF6C00"),
    ("sport@example.com", "Sport", "Sport", "#43A047"),
    ("ics_https%3A%2F%2Fholidays.example%2Fit.ics", "Holidays", "Festività", "#8E24AA"),
]

# (day offset, start hour or None for all day, length in hours or days, calendar index, English, Italian)
WEEK = [
    (0, None, 3, 0, "Product conference", "Conferenza di prodotto"),
    (0, 8.5, 0.5, 2, "Morning run", "Corsa mattutina"),
    (0, 9.0, 1, 0, "Team stand-up", "Riunione del team"),
    (0, 12.5, 1, 1, "Lunch with Anna", "Pranzo con Anna"),
    (0, 16.0, 1.5, 0, "Design review", "Revisione del design"),
    (0, 19.5, 2, 1, "Cinema", "Cinema"),
    (1, None, 1, 3, "Town holiday", "Festa patronale"),
    (1, 10.0, 2, 0, "Quarterly planning", "Pianificazione trimestrale"),
    (1, 18.0, 1, 2, "Swimming", "Nuoto"),
    (2, 9.0, 0.75, 0, "Call with the bank", "Chiamata con la banca"),
    (2, 14.0, 3, 0, "Workshop: new calendar sync", "Workshop: nuova sincronizzazione"),
    (3, 7.0, 1, 2, "Gym", "Palestra"),
    (3, 11.0, 1, 1, "Dentist", "Dentista"),
    (4, None, 2, 1, "Weekend at the lake", "Weekend al lago"),
    (4, 17.0, 1, 0, "Release party", "Festa del rilascio"),
    (6, 10.0, 2, 2, "Bike tour", "Giro in bici"),
]


def iso_utc(local):
    return local.astimezone(dt.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")


def event(calendar, title, start, end, all_day, index, italian):
    cid, name_en, name_it, colour = calendar
    return {
        "eventId": "demo%d" % index,
        "calendarId": cid,
        "calendarName": name_it if italian else name_en,
        "calendarColor": colour,
        "calendarForegroundColor": "#FFFFFF",
        "title": title,
        "location": "",
        "notes": "",
        "htmlLink": "",
        "visibility": "",
        "startAt": iso_utc(start),
        "endAt": iso_utc(end),
        "allDay": all_day,
    }


def midnight(day):
    return dt.datetime(day.year, day.month, day.day).astimezone()


def busy_week(today, italian):
    events = []
    for index, (offset, hour, length, cal, en, it) in enumerate(WEEK):
        day = today + dt.timedelta(days=offset)
        if hour is None:
            start = midnight(day)
            end = midnight(day + dt.timedelta(days=length))
        else:
            start = midnight(day) + dt.timedelta(hours=hour)
            end = start + dt.timedelta(hours=length)
        events.append(event(CALENDARS[cal], it if italian else en, start, end, hour is None, index, italian))
        # Some timed events are video meetings, so the popup shows its Join buttons.
        if hour is not None and index % 3 == 0:
            events[-1]["meetingLink"] = "https://meet.google.com/demo-%d" % index
    return events


def many(today, count):
    rng = random.Random(7)
    events = []
    for index in range(count):
        day = today + dt.timedelta(days=rng.randint(-30, 40))
        start = midnight(day) + dt.timedelta(minutes=15 * rng.randint(28, 80))
        end = start + dt.timedelta(minutes=30 * rng.randint(1, 6))
        events.append(event(CALENDARS[index % len(CALENDARS)], "Event %d" % index, start, end, False, index, False))
    return events


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", help="the local application-data folder (LOCALAPPDATA or XDG_DATA_HOME)")
    parser.add_argument("--events", type=int, default=0, help="N generated events instead of the busy week")
    parser.add_argument("--theme", choices=["light", "dark"], default="dark")
    parser.add_argument("--italian", action="store_true", help="Italian titles for the busy week")
    parser.add_argument("--hidden", action="store_true", help="start in the tray")
    parser.add_argument("--empty", action="store_true", help="no events at all")
    parser.add_argument("--reminder", type=int, default=0, choices=[0, 5, 10, 15, 30],
                        help="minutes of the reminder for events without one")
    args = parser.parse_args()

    today = dt.date.today()
    if args.empty:
        events = []
    elif args.events:
        events = many(today, args.events)
    else:
        events = busy_week(today, args.italian)
    folder = os.path.join(args.folder, "tallomir")
    os.makedirs(folder, exist_ok=True)
    settings = {
        "dontShowTutorial": True,
        "openMinimizedToTray": args.hidden,
        "eventListDays": 7,
        "firstDayOfWeek": 0,
        "themeMode": 1 if args.theme == "light" else 2,
        "useLocalCache": True,
        "autoSyncMinutes": 30,
        "defaultReminderMinutes": args.reminder,
    }
    calendars = [
        {"id": cid, "summary": name_it if args.italian else name_en, "backgroundColor": colour,
         "foregroundColor": "#FFFFFF", "primary": index == 0, "selected": True, "accessRole": "reader",
         "calendarType": "ics" if cid.startswith("ics_") else "google"}
        for index, (cid, name_en, name_it, colour) in enumerate(CALENDARS)
    ]
    cache = {"lastSyncUtc": iso_utc(dt.datetime.now().astimezone()), "lastSyncMessage": "", "calendars": calendars,
             "events": events}
    with open(os.path.join(folder, "settings.json"), "w", encoding="utf-8") as out:
        json.dump(settings, out)
    with open(os.path.join(folder, "cache.json"), "w", encoding="utf-8") as out:
        json.dump(cache, out)


if __name__ == "__main__":
    main()
