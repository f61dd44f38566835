#pragma once

#include "model/Json.h"
#include "model/JsonWriter.h"

#include <span>
#include <string_view>

namespace tallomir {

// One member of a record's JSON form: its key, how a read value (missing included) sets the record, and how the
// record writes it. A record's table lists its members in the order of its stored form; every reader and writer
// of that form goes through the table, so a new member is one line in it.
template <class TRecord>
struct TRecordField {
    std::string_view Key;
    void (*Read)(TRecord&, const TJsonScalar&);
    void (*Write)(const TRecord&, TJsonWriter&);
    // Whether the record writes the member at all; null for a member written always. An optional member that is
    // not written keeps the file what older versions wrote.
    bool (*Present)(const TRecord&) = nullptr;
};

// The most members a record's table may have; readers keep one slot per member on the stack.
inline constexpr size_t MaxRecordFieldCount = 32;

namespace RecordField {

template <class TPointer>
struct TMemberOf;
template <class TRecord, class TValue>
struct TMemberOf<TValue TRecord::*> {
    using Record = TRecord;
};
template <auto AMember>
using TRecordOf = typename TMemberOf<decltype(AMember)>::Record;

// A text; missing or unreadable gives the empty text.
template <auto AMember>
constexpr TRecordField<TRecordOf<AMember>> Text(std::string_view AKey)
{
    using R = TRecordOf<AMember>;
    return {AKey, [](R& ARecord, const TJsonScalar& AValue) { ARecord.*AMember = JsonStr(AValue); },
            [](const R& ARecord, TJsonWriter& AOut) { AOut.String(ARecord.*AMember); }};
}

// A text written only when it is not empty.
template <auto AMember>
constexpr TRecordField<TRecordOf<AMember>> OptionalText(std::string_view AKey)
{
    using R = TRecordOf<AMember>;
    TRecordField<R> LField = Text<AMember>(AKey);
    LField.Present = [](const R& ARecord) { return !(ARecord.*AMember).isEmpty(); };
    return LField;
}

// A boolean; missing or unreadable gives ADefault.
template <auto AMember, bool ADefault>
constexpr TRecordField<TRecordOf<AMember>> Flag(std::string_view AKey)
{
    using R = TRecordOf<AMember>;
    return {AKey, [](R& ARecord, const TJsonScalar& AValue) { ARecord.*AMember = JsonBool(AValue, ADefault); },
            [](const R& ARecord, TJsonWriter& AOut) { AOut.Bool(ARecord.*AMember); }};
}

// A local time, stored as the UTC instant text; all-day midnights too, which read back as local midnights.
template <auto AMember>
constexpr TRecordField<TRecordOf<AMember>> LocalTime(std::string_view AKey)
{
    using R = TRecordOf<AMember>;
    return {AKey, [](R& ARecord, const TJsonScalar& AValue) { ARecord.*AMember = JsonLocalDateTime(AValue, 0); },
            [](const R& ARecord, TJsonWriter& AOut) { AOut.String(UtcToIsoText(LocalToUtc(ARecord.*AMember))); }};
}

// A UTC instant that stays UTC; 0 (none) is stored as the empty text.
template <auto AMember>
constexpr TRecordField<TRecordOf<AMember>> UtcTimeOrEmpty(std::string_view AKey)
{
    using R = TRecordOf<AMember>;
    return {AKey, [](R& ARecord, const TJsonScalar& AValue) { ARecord.*AMember = JsonUtcDateTime(AValue, 0); },
            [](const R& ARecord, TJsonWriter& AOut) {
                AOut.String(ARecord.*AMember > 0 ? UtcToIsoText(ARecord.*AMember) : QString());
            }};
}

}  // namespace RecordField

// The members of AObject (nullptr or not an object: all missing) read into ARecord.
template <class TRecord>
void ReadRecordFields(TRecord& ARecord, std::span<const TRecordField<TRecord>> AFields, const TJson* AObject)
{
    for (const TRecordField<TRecord>& LField : AFields)
        LField.Read(ARecord, TJsonScalar::Of(JsonMember(AObject, LField.Key)));
}

// The members of ARecord, in table order, without the braces around them.
template <class TRecord>
void WriteRecordFields(const TRecord& ARecord, std::span<const TRecordField<TRecord>> AFields, TJsonWriter& AOut)
{
    for (const TRecordField<TRecord>& LField : AFields) {
        if (LField.Present && !LField.Present(ARecord))
            continue;
        AOut.Key(LField.Key);
        LField.Write(ARecord, AOut);
    }
}

// The position in AFields of the member named AKey, or -1. AHint is where a file of ours has it.
template <class TRecord>
int RecordFieldIndex(std::span<const TRecordField<TRecord>> AFields, std::string_view AKey, size_t AHint)
{
    if (AHint < AFields.size() && AFields[AHint].Key == AKey)
        return static_cast<int>(AHint);
    for (size_t I = 0; I < AFields.size(); ++I)
        if (AFields[I].Key == AKey)
            return static_cast<int>(I);
    return -1;
}

}  // namespace tallomir
