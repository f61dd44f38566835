// The offline cache's stored form: the document-model reader and writer, and the fast path that reads the
// stored text with simdjson and writes it in one pass. Both go through the same member tables.
#include "model/StoredRecords.h"

#include <array>
#include <optional>
#include <simdjson.h>
#include <unordered_map>

namespace tallomir {

namespace {

using namespace RecordField;

static_assert(TSyncCache::TextPadding >= simdjson::SIMDJSON_PADDING);

// The loaded days as [first, last] pairs of dates; a pair that does not read as two dates is left out. Written
// only when there are some, so a cache of no synchronization stays what older versions wrote.
TRecordField<TSyncCache> LoadedDaysField()
{
    return {"loadedDays",
            [](TSyncCache& ACache, const TJsonScalar& AValue) {
                ACache.LoadedDays.Clear();
                if (!AValue.Structured || !AValue.Structured->is_array())
                    return;
                for (const TJson& LPair : *AValue.Structured) {
                    if (!LPair.is_array() || LPair.size() != 2 || !LPair[0].is_string() || !LPair[1].is_string())
                        continue;
                    const TDate LFirst = ParseIsoDate(QString::fromStdString(LPair[0].get<std::string>()));
                    const TDate LLast = ParseIsoDate(QString::fromStdString(LPair[1].get<std::string>()));
                    if (LFirst > 0 && LLast > 0)
                        ACache.LoadedDays.Add(LFirst, LLast);
                }
            },
            [](const TSyncCache& ACache, TJsonWriter& AOut) {
                AOut.BeginArray();
                for (const TDayRanges::TSpan& LSpan : ACache.LoadedDays.Spans()) {
                    AOut.BeginArray();
                    AOut.String(DateToIsoText(LSpan.First));
                    AOut.String(DateToIsoText(LSpan.Last));
                    AOut.EndArray();
                }
                AOut.EndArray();
            },
            [](const TSyncCache& ACache) { return !ACache.LoadedDays.Empty(); }};
}

const TRecordField<TSyncCache> CacheFields[] = {
    UtcTimeOrEmpty<&TSyncCache::LastSyncUtc>("lastSyncUtc"),
    Text<&TSyncCache::LastSyncMessage>("lastSyncMessage"),
    LoadedDaysField(),
};
constexpr std::string_view CalendarsKey = "calendars";
constexpr std::string_view EventsKey = "events";

template <class TRecord, class TList>
void AppendRecords(TList& AList, std::span<const TRecordField<TRecord>> AFields, const TJson& AArray)
{
    for (const TJson& LItem : AArray)
        if (LItem.is_object()) {
            auto LRecord = std::make_unique<TRecord>();
            ReadRecordFields(*LRecord, AFields, &LItem);
            AList.push_back(std::move(LRecord));
        }
}

TJsonScalar NumberScalar(const TJson& ANumber)
{
    return TJsonScalar::Of(&ANumber);
}

// The texts of one member of a list's records, read once each and shared from record to record: a calendar's name
// and colours repeat in every one of its events, and so do the titles and places of a series. A member whose values
// keep changing (ids, notes) is soon decoded without looking.
class TSharedTexts {
public:
    QString Text(std::string_view AUtf8)
    {
        if (FDistinct > MaxDistinct || AUtf8.size() > MaxLength)
            return Decode(AUtf8);
        const auto [LEntry, LNew] = FTexts.try_emplace(AUtf8);
        if (LNew) {
            if (++FDistinct > MaxDistinct) {
                FTexts = {};
                return Decode(AUtf8);
            }
            LEntry->second = Decode(AUtf8);
        }
        return LEntry->second;
    }

private:
    static constexpr size_t MaxDistinct = 1024;
    static constexpr size_t MaxLength = 256;

    static QString Decode(std::string_view AUtf8)
    {
        return QString::fromUtf8(AUtf8.data(), static_cast<qsizetype>(AUtf8.size()));
    }

    // The views point into the parser's strings, which outlive the reading of the lists.
    std::unordered_map<std::string_view, QString> FTexts;
    size_t FDistinct = 0;
};

// The member as TJsonScalar::Of would see it, had the document-model parser read it. A string is decoded through
// ATexts when there are some.
TJsonScalar ScalarOf(simdjson::dom::element AValue, TSharedTexts* ATexts = nullptr)
{
    using simdjson::dom::element_type;
    TJsonScalar LResult;
    switch (AValue.type()) {
        case element_type::STRING: {
            const std::string_view LText = AValue.get_string().value_unsafe();
            LResult.Kind = TJsonScalar::TKind::String;
            LResult.Text =
                ATexts ? ATexts->Text(LText) : QString::fromUtf8(LText.data(), static_cast<qsizetype>(LText.size()));
            return LResult;
        }
        case element_type::BOOL:
            LResult.Kind = TJsonScalar::TKind::Boolean;
            LResult.Boolean = AValue.get_bool().value_unsafe();
            LResult.Text = LResult.Boolean ? QStringLiteral("true") : QStringLiteral("false");
            return LResult;
        case element_type::NULL_VALUE:
            LResult.Kind = TJsonScalar::TKind::Null;
            LResult.Text = QStringLiteral("null");
            return LResult;
        case element_type::INT64:
            return NumberScalar(TJson(AValue.get_int64().value_unsafe()));
        case element_type::UINT64:
            return NumberScalar(TJson(AValue.get_uint64().value_unsafe()));
        case element_type::DOUBLE:
            return NumberScalar(TJson(AValue.get_double().value_unsafe()));
        case element_type::ARRAY:
        case element_type::OBJECT:
            // Only members a record reads get here, and few of them are structured: read through the document
            // model, their rules stay those of every other file.
            LResult.Kind = TJsonScalar::TKind::Structured;
            LResult.Structured = ParseJsonText(simdjson::minify(AValue));
            return LResult;
    }
    return LResult;
}

// One pass over the object's members; a member named twice counts with its last value, as in the document
// model.
template <class TRecord>
void ReadRecord(TRecord& ARecord, std::span<const TRecordField<TRecord>> AFields, simdjson::dom::object AObject,
                std::span<TSharedTexts, MaxRecordFieldCount> ATexts)
{
    std::array<TJsonScalar, MaxRecordFieldCount> LSlots;
    size_t LPosition = 0;
    for (const simdjson::dom::key_value_pair LMember : AObject) {
        const int LIndex = RecordFieldIndex(AFields, LMember.key, LPosition++);
        if (LIndex >= 0)
            LSlots[static_cast<size_t>(LIndex)] = ScalarOf(LMember.value, &ATexts[static_cast<size_t>(LIndex)]);
    }
    for (size_t I = 0; I < AFields.size(); ++I)
        AFields[I].Read(ARecord, LSlots[I]);
}

template <class TRecord, class TList>
void AppendRecords(TList& AList, std::span<const TRecordField<TRecord>> AFields, simdjson::dom::element AArray)
{
    const simdjson::dom::array LArray = AArray.get_array().value_unsafe();
    AList.reserve(AList.size() + LArray.size());
    std::array<TSharedTexts, MaxRecordFieldCount> LTexts;
    for (const simdjson::dom::element LItem : LArray)
        if (LItem.type() == simdjson::dom::element_type::OBJECT) {
            auto LRecord = std::make_unique<TRecord>();
            ReadRecord(*LRecord, AFields, LItem.get_object().value_unsafe(), LTexts);
            AList.push_back(std::move(LRecord));
        }
}

template <class TRecord, class TList>
void WriteRecords(TJsonWriter& AOut, std::string_view AKey, const TList& AList,
                  std::span<const TRecordField<TRecord>> AFields)
{
    AOut.Key(AKey);
    AOut.BeginArray();
    for (const auto& LRecord : AList) {
        AOut.BeginObject();
        WriteRecordFields(*LRecord, AFields, AOut);
        AOut.EndObject();
    }
    AOut.EndArray();
}

std::unique_ptr<TSyncCache> FromDocument(simdjson::dom::object ARoot)
{
    auto LResult = std::make_unique<TSyncCache>();
    const std::span<const TRecordField<TSyncCache>> LFields = CacheFields;
    std::array<TJsonScalar, std::size(CacheFields)> LSlots;
    std::optional<simdjson::dom::element> LCalendars;
    std::optional<simdjson::dom::element> LEvents;
    for (const simdjson::dom::key_value_pair LMember : ARoot) {
        const bool LIsArray = LMember.value.type() == simdjson::dom::element_type::ARRAY;
        if (LMember.key == CalendarsKey) {
            LCalendars = LIsArray ? std::optional(LMember.value) : std::nullopt;
        } else if (LMember.key == EventsKey) {
            LEvents = LIsArray ? std::optional(LMember.value) : std::nullopt;
        } else if (const int LIndex = RecordFieldIndex(LFields, LMember.key, 0); LIndex >= 0) {
            LSlots[static_cast<size_t>(LIndex)] = ScalarOf(LMember.value);
        }
    }
    for (size_t I = 0; I < LFields.size(); ++I)
        LFields[I].Read(*LResult, LSlots[I]);
    if (LCalendars)
        AppendRecords(LResult->Calendars, CalendarJsonFields(), *LCalendars);
    if (LEvents)
        AppendRecords(LResult->Events, EventJsonFields(), *LEvents);
    return LResult;
}

}  // namespace

std::unique_ptr<TSyncCache> TSyncCache::FromJSON(const TJson* AObject)
{
    auto LResult = std::make_unique<TSyncCache>();
    ReadRecordFields(*LResult, std::span<const TRecordField<TSyncCache>>(CacheFields), AObject);
    if (const TJson* LCalendars = JsonArrayMember(AObject, "calendars"))
        AppendRecords(LResult->Calendars, CalendarJsonFields(), *LCalendars);
    if (const TJson* LEvents = JsonArrayMember(AObject, "events")) {
        LResult->Events.reserve(LEvents->size());
        AppendRecords(LResult->Events, EventJsonFields(), *LEvents);
    }
    return LResult;
}

std::unique_ptr<TSyncCache> TSyncCache::FromPaddedText(std::string_view AText)
{
    simdjson::dom::parser LParser;
    // The same bound as ParseJsonText's; simdjson counts nesting as it does.
    const simdjson::simdjson_result<simdjson::dom::element> LRoot =
        LParser.allocate(AText.size(), MaxJsonNesting) == simdjson::SUCCESS
            ? LParser.parse(AText.data(), AText.size(), false)
            : simdjson::simdjson_result<simdjson::dom::element>(simdjson::MEMALLOC);
    if (LRoot.error() != simdjson::SUCCESS) {
        // Whatever simdjson does not take, the document model decides: text it reads that simdjson does not
        // (integers beyond 64 bits, a byte-order mark left at the start) must never read as an empty cache.
        // Rare enough for the slow path.
        const std::optional<TJson> LJson = ParseJsonText(AText);
        return LJson && LJson->is_object() ? FromJSON(&*LJson) : nullptr;
    }
    if (LRoot.value_unsafe().type() != simdjson::dom::element_type::OBJECT)
        return nullptr;
    return FromDocument(LRoot.value_unsafe().get_object().value_unsafe());
}

std::string TSyncCache::ToText() const
{
    TJsonWriter LOut;
    // Most of an event is its texts; this is near the size of the whole text, so it rarely grows.
    size_t LEstimate = 256;
    for (const auto& LEvent : Events)
        LEstimate += 320 + static_cast<size_t>(LEvent->Title.size() + LEvent->Notes.size() + LEvent->Location.size() +
                                               LEvent->CalendarId.size() + LEvent->HtmlLink.size() +
                                               LEvent->EventId.size() + LEvent->CalendarName.size());
    LOut.Reserve(LEstimate);
    LOut.BeginObject();
    WriteRecordFields(*this, std::span<const TRecordField<TSyncCache>>(CacheFields), LOut);
    WriteRecords(LOut, CalendarsKey, Calendars, CalendarJsonFields());
    WriteRecords(LOut, EventsKey, Events, EventJsonFields());
    LOut.EndObject();
    return LOut.TakeText();
}

TJson TSyncCache::ToJSON() const
{
    return ParseJsonText(ToText()).value_or(TJson::object());
}

}  // namespace tallomir
