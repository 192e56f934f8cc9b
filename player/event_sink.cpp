#include "player/event_sink.h"

#include <iterator>

#include "player/event_log.h"

int32_t playState = 0;
int32_t lastPlayState = 0;

void CWMPEventDispatch::PlayStateChange(LONG newState)
{
    LogPlayerEvent("state", newState);
    lastPlayState = int32_t(newState);
    if (newState == playStateMediaEnded) playState = playStateMediaEnded;
}

namespace {

// The event ids of _WMPOCXEvents and the IWMPEvents method each stands for. Arguments
// arrive last first: of an event with n arguments, argument i is element n - 1 - i,
// read from the value field in the method's width whatever the variant's type says.
struct EventEntry {
    DISPID id;
    UINT argumentCount;
    void (*call)(IWMPEvents& sink, const VARIANT* a);
};

constexpr EventEntry eventTable[] = {
    {DISPID_WMPCOREEVENT_OPENSTATECHANGE, 1, [](IWMPEvents& s, const VARIANT* a) { s.OpenStateChange(a[0].lVal); }},
    {DISPID_WMPCOREEVENT_PLAYSTATECHANGE, 1, [](IWMPEvents& s, const VARIANT* a) { s.PlayStateChange(a[0].lVal); }},
    {DISPID_WMPCOREEVENT_AUDIOLANGUAGECHANGE, 1,
     [](IWMPEvents& s, const VARIANT* a) { s.AudioLanguageChange(a[0].lVal); }},
    {DISPID_WMPCOREEVENT_STATUSCHANGE, 0, [](IWMPEvents& s, const VARIANT*) { s.StatusChange(); }},
    {DISPID_WMPCOREEVENT_SCRIPTCOMMAND, 2,
     [](IWMPEvents& s, const VARIANT* a) { s.ScriptCommand(a[1].bstrVal, a[0].bstrVal); }},
    {DISPID_WMPCOREEVENT_NEWSTREAM, 0, [](IWMPEvents& s, const VARIANT*) { s.NewStream(); }},
    {DISPID_WMPCOREEVENT_DISCONNECT, 1, [](IWMPEvents& s, const VARIANT* a) { s.Disconnect(a[0].lVal); }},
    {DISPID_WMPCOREEVENT_BUFFERING, 1, [](IWMPEvents& s, const VARIANT* a) { s.Buffering(a[0].boolVal); }},
    {DISPID_WMPCOREEVENT_ERROR, 0, [](IWMPEvents& s, const VARIANT*) { s.Error(); }},
    {DISPID_WMPCOREEVENT_WARNING, 3,
     [](IWMPEvents& s, const VARIANT* a) { s.Warning(a[2].lVal, a[1].lVal, a[0].bstrVal); }},
    {DISPID_WMPCOREEVENT_ENDOFSTREAM, 1, [](IWMPEvents& s, const VARIANT* a) { s.EndOfStream(a[0].lVal); }},
    {DISPID_WMPCOREEVENT_POSITIONCHANGE, 2,
     [](IWMPEvents& s, const VARIANT* a) { s.PositionChange(a[1].dblVal, a[0].dblVal); }},
    {DISPID_WMPCOREEVENT_MARKERHIT, 1, [](IWMPEvents& s, const VARIANT* a) { s.MarkerHit(a[0].lVal); }},
    {DISPID_WMPCOREEVENT_DURATIONUNITCHANGE, 1,
     [](IWMPEvents& s, const VARIANT* a) { s.DurationUnitChange(a[0].lVal); }},
    {DISPID_WMPCOREEVENT_CDROMMEDIACHANGE, 1, [](IWMPEvents& s, const VARIANT* a) { s.CdromMediaChange(a[0].lVal); }},
    {DISPID_WMPCOREEVENT_PLAYLISTCHANGE, 2,
     [](IWMPEvents& s, const VARIANT* a) {
         s.PlaylistChange(a[1].pdispVal, WMPPlaylistChangeEventType(a[0].lVal));
     }},
    {DISPID_WMPCOREEVENT_CURRENTPLAYLISTCHANGE, 1,
     [](IWMPEvents& s, const VARIANT* a) { s.CurrentPlaylistChange(WMPPlaylistChangeEventType(a[0].lVal)); }},
    {DISPID_WMPCOREEVENT_CURRENTPLAYLISTITEMAVAILABLE, 1,
     [](IWMPEvents& s, const VARIANT* a) { s.CurrentPlaylistItemAvailable(a[0].bstrVal); }},
    {DISPID_WMPCOREEVENT_MEDIACHANGE, 1, [](IWMPEvents& s, const VARIANT* a) { s.MediaChange(a[0].pdispVal); }},
    {DISPID_WMPCOREEVENT_CURRENTMEDIAITEMAVAILABLE, 1,
     [](IWMPEvents& s, const VARIANT* a) { s.CurrentMediaItemAvailable(a[0].bstrVal); }},
    {DISPID_WMPCOREEVENT_CURRENTITEMCHANGE, 1,
     [](IWMPEvents& s, const VARIANT* a) { s.CurrentItemChange(a[0].pdispVal); }},
    {DISPID_WMPCOREEVENT_MEDIACOLLECTIONCHANGE, 0, [](IWMPEvents& s, const VARIANT*) { s.MediaCollectionChange(); }},
    {DISPID_WMPCOREEVENT_MEDIACOLLECTIONATTRIBUTESTRINGADDED, 2,
     [](IWMPEvents& s, const VARIANT* a) { s.MediaCollectionAttributeStringAdded(a[1].bstrVal, a[0].bstrVal); }},
    {DISPID_WMPCOREEVENT_MEDIACOLLECTIONATTRIBUTESTRINGREMOVED, 2,
     [](IWMPEvents& s, const VARIANT* a) { s.MediaCollectionAttributeStringRemoved(a[1].bstrVal, a[0].bstrVal); }},
    {DISPID_WMPCOREEVENT_MEDIACOLLECTIONATTRIBUTESTRINGCHANGED, 3,
     [](IWMPEvents& s, const VARIANT* a) {
         s.MediaCollectionAttributeStringChanged(a[2].bstrVal, a[1].bstrVal, a[0].bstrVal);
     }},
    {DISPID_WMPCOREEVENT_PLAYLISTCOLLECTIONCHANGE, 0,
     [](IWMPEvents& s, const VARIANT*) { s.PlaylistCollectionChange(); }},
    {DISPID_WMPCOREEVENT_PLAYLISTCOLLECTIONPLAYLISTADDED, 1,
     [](IWMPEvents& s, const VARIANT* a) { s.PlaylistCollectionPlaylistAdded(a[0].bstrVal); }},
    {DISPID_WMPCOREEVENT_PLAYLISTCOLLECTIONPLAYLISTREMOVED, 1,
     [](IWMPEvents& s, const VARIANT* a) { s.PlaylistCollectionPlaylistRemoved(a[0].bstrVal); }},
    {DISPID_WMPCOREEVENT_PLAYLISTCOLLECTIONPLAYLISTSETASDELETED, 2,
     [](IWMPEvents& s, const VARIANT* a) { s.PlaylistCollectionPlaylistSetAsDeleted(a[1].bstrVal, a[0].boolVal); }},
    {DISPID_WMPCOREEVENT_MODECHANGE, 2, [](IWMPEvents& s, const VARIANT* a) { s.ModeChange(a[1].bstrVal, a[0].boolVal); }},
    {DISPID_WMPCOREEVENT_MEDIAERROR, 1, [](IWMPEvents& s, const VARIANT* a) { s.MediaError(a[0].pdispVal); }},
    {DISPID_WMPCOREEVENT_OPENPLAYLISTSWITCH, 1,
     [](IWMPEvents& s, const VARIANT* a) { s.OpenPlaylistSwitch(a[0].pdispVal); }},
    {DISPID_WMPCOREEVENT_DOMAINCHANGE, 1, [](IWMPEvents& s, const VARIANT* a) { s.DomainChange(a[0].bstrVal); }},
    {DISPID_WMPOCXEVENT_SWITCHEDTOPLAYERAPPLICATION, 0,
     [](IWMPEvents& s, const VARIANT*) { s.SwitchedToPlayerApplication(); }},
    {DISPID_WMPOCXEVENT_SWITCHEDTOCONTROL, 0, [](IWMPEvents& s, const VARIANT*) { s.SwitchedToControl(); }},
    {DISPID_WMPOCXEVENT_PLAYERDOCKEDSTATECHANGE, 0,
     [](IWMPEvents& s, const VARIANT*) { s.PlayerDockedStateChange(); }},
    {DISPID_WMPOCXEVENT_PLAYERRECONNECT, 0, [](IWMPEvents& s, const VARIANT*) { s.PlayerReconnect(); }},
    {DISPID_WMPOCXEVENT_CLICK, 4,
     [](IWMPEvents& s, const VARIANT* a) { s.Click(a[3].iVal, a[2].iVal, a[1].lVal, a[0].lVal); }},
    {DISPID_WMPOCXEVENT_DOUBLECLICK, 4,
     [](IWMPEvents& s, const VARIANT* a) { s.DoubleClick(a[3].iVal, a[2].iVal, a[1].lVal, a[0].lVal); }},
    {DISPID_WMPOCXEVENT_KEYDOWN, 2, [](IWMPEvents& s, const VARIANT* a) { s.KeyDown(a[1].iVal, a[0].iVal); }},
    {DISPID_WMPOCXEVENT_KEYPRESS, 1, [](IWMPEvents& s, const VARIANT* a) { s.KeyPress(a[0].iVal); }},
    {DISPID_WMPOCXEVENT_KEYUP, 2, [](IWMPEvents& s, const VARIANT* a) { s.KeyUp(a[1].iVal, a[0].iVal); }},
    {DISPID_WMPOCXEVENT_MOUSEDOWN, 4,
     [](IWMPEvents& s, const VARIANT* a) { s.MouseDown(a[3].iVal, a[2].iVal, a[1].lVal, a[0].lVal); }},
    {DISPID_WMPOCXEVENT_MOUSEMOVE, 4,
     [](IWMPEvents& s, const VARIANT* a) { s.MouseMove(a[3].iVal, a[2].iVal, a[1].lVal, a[0].lVal); }},
    {DISPID_WMPOCXEVENT_MOUSEUP, 4,
     [](IWMPEvents& s, const VARIANT* a) { s.MouseUp(a[3].iVal, a[2].iVal, a[1].lVal, a[0].lVal); }},
};
static_assert(std::size(eventTable) == 45);

}  // namespace

HRESULT CWMPEventDispatch::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                                  UINT*)
{
    if (parameters == nullptr) return E_POINTER;
    if (parameters->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    for (const EventEntry& event : eventTable) {
        if (event.id != id) continue;
        // An event short of its arguments is dropped rather than read past its array.
        const bool complete = event.argumentCount == 0 ||
                              (parameters->rgvarg != nullptr && parameters->cArgs >= event.argumentCount);
        if (complete) event.call(*this, parameters->rgvarg);
        break;
    }
    return DISP_E_MEMBERNOTFOUND;
}
