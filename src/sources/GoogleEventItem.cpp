#include "sources/GoogleEventItem.h"

#include "model/MeetingLink.h"

namespace tallomir {

QString GoogleMeetingLink(const TJson& AItem)
{
    // Google's own fields may name any conferencing add-on, so only the scheme is checked: the opener takes
    // nothing but http and https.
    if (const QString LHangout = JsonStr(&AItem, "hangoutLink"); IsWebAddress(LHangout))
        return LHangout;
    if (const TJson* LEntryPoints = JsonArrayMember(JsonObjectMember(&AItem, "conferenceData"), "entryPoints"))
        for (const TJson& LEntry : *LEntryPoints)
            if (JsonStr(&LEntry, "entryPointType") == u"video")
                if (const QString LUri = JsonStr(&LEntry, "uri"); IsWebAddress(LUri))
                    return LUri;
    return MeetingLinkOfTexts(JsonStr(&AItem, "location"), JsonStr(&AItem, "description"));
}

}  // namespace tallomir
