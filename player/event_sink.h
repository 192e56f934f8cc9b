// The sink for the media control's events: it learns when the media has ended.
#pragma once
#include <cstdint>

#include "framework/framework.h"
#include "player/wmp_interfaces_win32.h"

// 8 once the media has ended; the sink writes 8 and nothing else, the message loop
// puts it back to 0 when it replays.
extern int32_t playState;

// The play state the control told last, whatever it was: the remote's Play/Pause key
// pauses while it plays and plays otherwise (the control's own getter is not there
// on every system).
extern int32_t lastPlayState;

constexpr long playStateMediaEnded = 8;

// Reached as IWMPEvents, whose methods the control calls directly, or as the dispatch
// interface _WMPOCXEvents, whose events arrive through Invoke.
class CWMPEventDispatch : public CComObjectRootEx<CComSingleThreadModel>, public IWMPEvents, public _WMPOCXEvents {
public:
    BEGIN_COM_MAP(CWMPEventDispatch)
        COM_INTERFACE_ENTRY(_WMPOCXEvents)
        COM_INTERFACE_ENTRY(IWMPEvents)
        COM_INTERFACE_ENTRY_IID(IID_IDispatch, _WMPOCXEvents)
    END_COM_MAP()

    // IWMPEvents, in the control's published order.
    STDMETHOD_(void, OpenStateChange)(LONG) override {}
    STDMETHOD_(void, PlayStateChange)(LONG newState) override;
    STDMETHOD_(void, AudioLanguageChange)(LONG) override {}
    STDMETHOD_(void, StatusChange)() override {}
    STDMETHOD_(void, ScriptCommand)(BSTR, BSTR) override {}
    STDMETHOD_(void, NewStream)() override {}
    STDMETHOD_(void, Disconnect)(LONG) override {}
    STDMETHOD_(void, Buffering)(VARIANT_BOOL) override {}
    STDMETHOD_(void, Error)() override {}
    STDMETHOD_(void, Warning)(LONG, LONG, BSTR) override {}
    STDMETHOD_(void, EndOfStream)(LONG) override {}
    STDMETHOD_(void, PositionChange)(double, double) override {}
    STDMETHOD_(void, MarkerHit)(LONG) override {}
    STDMETHOD_(void, DurationUnitChange)(LONG) override {}
    STDMETHOD_(void, CdromMediaChange)(LONG) override {}
    STDMETHOD_(void, PlaylistChange)(IDispatch*, WMPPlaylistChangeEventType) override {}
    STDMETHOD_(void, CurrentPlaylistChange)(WMPPlaylistChangeEventType) override {}
    STDMETHOD_(void, CurrentPlaylistItemAvailable)(BSTR) override {}
    STDMETHOD_(void, MediaChange)(IDispatch*) override {}
    STDMETHOD_(void, CurrentMediaItemAvailable)(BSTR) override {}
    STDMETHOD_(void, CurrentItemChange)(IDispatch*) override {}
    STDMETHOD_(void, MediaCollectionChange)() override {}
    STDMETHOD_(void, MediaCollectionAttributeStringAdded)(BSTR, BSTR) override {}
    STDMETHOD_(void, MediaCollectionAttributeStringRemoved)(BSTR, BSTR) override {}
    STDMETHOD_(void, MediaCollectionAttributeStringChanged)(BSTR, BSTR, BSTR) override {}
    STDMETHOD_(void, PlaylistCollectionChange)() override {}
    STDMETHOD_(void, PlaylistCollectionPlaylistAdded)(BSTR) override {}
    STDMETHOD_(void, PlaylistCollectionPlaylistRemoved)(BSTR) override {}
    STDMETHOD_(void, PlaylistCollectionPlaylistSetAsDeleted)(BSTR, VARIANT_BOOL) override {}
    STDMETHOD_(void, ModeChange)(BSTR, VARIANT_BOOL) override {}
    STDMETHOD_(void, MediaError)(IDispatch*) override {}
    STDMETHOD_(void, OpenPlaylistSwitch)(IDispatch*) override {}
    STDMETHOD_(void, DomainChange)(BSTR) override {}
    STDMETHOD_(void, SwitchedToPlayerApplication)() override {}
    STDMETHOD_(void, SwitchedToControl)() override {}
    STDMETHOD_(void, PlayerDockedStateChange)() override {}
    STDMETHOD_(void, PlayerReconnect)() override {}
    STDMETHOD_(void, Click)(short, short, LONG, LONG) override {}
    STDMETHOD_(void, DoubleClick)(short, short, LONG, LONG) override {}
    STDMETHOD_(void, KeyDown)(short, short) override {}
    STDMETHOD_(void, KeyPress)(short) override {}
    STDMETHOD_(void, KeyUp)(short, short) override {}
    STDMETHOD_(void, MouseDown)(short, short, LONG, LONG) override {}
    STDMETHOD_(void, MouseMove)(short, short, LONG, LONG) override {}
    STDMETHOD_(void, MouseUp)(short, short, LONG, LONG) override {}

    // IDispatch: no type information; Invoke maps the event ids onto the methods above.
    STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override;
};
