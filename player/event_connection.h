// Connecting the event sink to the media control's events.
#pragma once
#include <ocidl.h>

#include "framework/framework.h"

// Finds the control's IWMPEvents connection point in container, or, when it has
// none, its _WMPOCXEvents one, into connection, and advises sink on it, keeping the
// cookie. The failure of the first search is no error; the result is that of the
// second search when both fail, else that of Advise. A failed Advise leaves the
// found connection in place and cookie as it was.
HRESULT ConnectEventSink(IConnectionPointContainer* container, IUnknown* sink, CComPtr<IConnectionPoint>& connection,
                         DWORD& cookie);
