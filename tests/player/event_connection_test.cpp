// Connecting the sink over a small container of connection points: the direct
// events first, the dispatch events when the control has no direct ones.
#include <gtest/gtest.h>
#include <olectl.h>

#include <string>

#include "player/event_connection.h"
#include "player/wmp_interfaces_win32.h"

namespace {

constexpr DWORD givenCookie = 77;

// Lives on the stack: counting is not what is tested here.
class FakePoint : public IConnectionPoint {
public:
    HRESULT adviseResult = S_OK;
    IUnknown* advised = nullptr;
    int references = 0;

    STDMETHOD(QueryInterface)(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ULONG(++references); }
    STDMETHOD_(ULONG, Release)() override { return ULONG(--references); }
    STDMETHOD(GetConnectionInterface)(IID*) override { return E_NOTIMPL; }
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer**) override { return E_NOTIMPL; }
    STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) override
    {
        if (FAILED(adviseResult)) return adviseResult;
        advised = sink;
        *cookie = givenCookie;
        return S_OK;
    }
    STDMETHOD(Unadvise)(DWORD) override { return E_NOTIMPL; }
    STDMETHOD(EnumConnections)(IEnumConnections**) override { return E_NOTIMPL; }
};

class FakeContainer : public IConnectionPointContainer {
public:
    FakePoint* direct = nullptr;    // answers IWMPEvents when set
    FakePoint* dispatch = nullptr;  // answers _WMPOCXEvents when set
    int searches = 0;

    STDMETHOD(QueryInterface)(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHOD(FindConnectionPoint)(REFIID iid, IConnectionPoint** out) override
    {
        ++searches;
        *out = nullptr;
        FakePoint* point = IsEqualIID(iid, IID_IWMPEvents) ? direct : IsEqualIID(iid, IID__WMPOCXEvents) ? dispatch
                                                                                                         : nullptr;
        if (!point) return CONNECT_E_NOCONNECTION;
        point->AddRef();
        *out = point;
        return S_OK;
    }
};

// Stands for the sink: only its identity matters.
class FakeSink : public IUnknown {
public:
    STDMETHOD(QueryInterface)(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
};

struct ConnectionCase {
    const char* name;
    bool hasDirect, hasDispatch;
    HRESULT adviseResult;
    HRESULT result;
    int searches;
    const char* connectedTo;  // "direct", "dispatch" or "" for none
    DWORD cookie;
};

const ConnectionCase connectionCases[] = {
    {"both points: the direct one", true, true, S_OK, S_OK, 1, "direct", givenCookie},
    {"dispatch only: the dispatch one", false, true, S_OK, S_OK, 2, "dispatch", givenCookie},
    {"neither: the second search's failure", false, false, S_OK, CONNECT_E_NOCONNECTION, 2, "", 0},
    {"Advise failing: its failure, the point kept", true, false, E_ACCESSDENIED, E_ACCESSDENIED, 1, "direct", 0},
};

TEST(EventConnection, FindsTheDirectPointElseTheDispatchOneAndAdvises)
{
    for (const ConnectionCase& row : connectionCases) {
        SCOPED_TRACE(row.name);
        FakePoint direct, dispatch;
        direct.adviseResult = dispatch.adviseResult = row.adviseResult;
        FakeContainer container;
        container.direct = row.hasDirect ? &direct : nullptr;
        container.dispatch = row.hasDispatch ? &dispatch : nullptr;
        FakeSink sink;
        DWORD cookie = 0;
        {
            CComPtr<IConnectionPoint> connection;
            EXPECT_EQ(ConnectEventSink(&container, &sink, connection, cookie), row.result);
            EXPECT_EQ(container.searches, row.searches);
            EXPECT_EQ(cookie, row.cookie);
            const std::string to = row.connectedTo;
            FakePoint* expected = to == "direct" ? &direct : to == "dispatch" ? &dispatch : nullptr;
            EXPECT_EQ(connection.p, expected);
            if (expected) {
                EXPECT_EQ(expected->references, 1);
            }
            const bool advised = SUCCEEDED(row.adviseResult) && expected;
            EXPECT_EQ(direct.advised, advised && expected == &direct ? &sink : nullptr);
            EXPECT_EQ(dispatch.advised, advised && expected == &dispatch ? &sink : nullptr);
        }
        EXPECT_EQ(direct.references, 0);
        EXPECT_EQ(dispatch.references, 0);
    }
}

}  // namespace
