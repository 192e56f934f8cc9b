#include "player/event_connection.h"

#include "player/wmp_interfaces_win32.h"

namespace {

// The event interfaces searched; a test build asks for ones that no control offers,
// so that the window's creation fails after the control exists.
#ifdef NORVO_NO_EVENT_POINT
const IID& directEvents = IID_NULL;
const IID& dispatchEvents = IID_NULL;
#else
const IID& directEvents = IID_IWMPEvents;
const IID& dispatchEvents = IID__WMPOCXEvents;
#endif

}  // namespace

HRESULT ConnectEventSink(IConnectionPointContainer* container, IUnknown* sink, CComPtr<IConnectionPoint>& connection,
                         DWORD& cookie)
{
    // Not every control offers the direct interface; the dispatch one then carries
    // the same events.
    if (FAILED(container->FindConnectionPoint(directEvents, &connection))) {
        const HRESULT hr = container->FindConnectionPoint(dispatchEvents, &connection);
        if (FAILED(hr)) return hr;
    }
    return connection->Advise(sink, &cookie);
}
