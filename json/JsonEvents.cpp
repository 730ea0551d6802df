/*
 * Walks a finished value depth-first and reports it to an event sink in document order, so that a
 * consumer of TJsonEvents can be fed from a document as from a text.
 */
#include "json/JsonEvents.h"

namespace Ledgerwick {

void ReplayJson(const TJsonValue& aValue, TJsonEvents& aEvents)
{
    switch (aValue.Kind()) {
    case TJsonKind::jkNull:
        aEvents.Null();
        break;
    case TJsonKind::jkFalse:
    case TJsonKind::jkTrue:
        aEvents.Bool(aValue.BoolValue());
        break;
    case TJsonKind::jkNumber:
        // The view converts to an uncut TJsonText; TextLimit is not asked here, however long the
        // text is.
        aEvents.Number(aValue.Text());
        break;
    case TJsonKind::jkString:
        aEvents.String(aValue.Text());
        break;
    case TJsonKind::jkArray:
        aEvents.BeginArray();
        for (const TJsonValue& element : aValue.Elements())
            ReplayJson(element, aEvents);
        aEvents.End();
        break;
    case TJsonKind::jkObject:
        aEvents.BeginObject();
        for (const TJsonMember& member : aValue.Members()) {
            aEvents.Key(member.Name());
            ReplayJson(member.Value(), aEvents);
        }
        aEvents.End();
        break;
    }
}

}  // namespace Ledgerwick
