// The player's event sink: its two faces, its one count and how Invoke maps the
// control's event ids.
#include <gtest/gtest.h>

#include <vector>

#include "player/event_sink.h"

namespace {

// The 45 event ids of _WMPOCXEvents.
const DISPID publishedEvents[] = {
    5001, 5002, 5101, 5102, 5201, 5202, 5203, 5204, 5301, 5401, 5402, 5403, 5501, 5601, 5701,
    5801, 5802, 5803, 5804, 5805, 5806, 5807, 5808, 5809, 5810, 5811, 5812, 5818, 5819, 5820,
    5821, 5822, 5823, 6501, 6502, 6503, 6504, 6505, 6506, 6507, 6508, 6509, 6510, 6511, 6512,
};

class Sink : public testing::Test {
protected:
    void SetUp() override
    {
        playState = 0;
        locksBefore = _Module.GetLockCount();
        ASSERT_EQ(CComObject<CWMPEventDispatch>::CreateInstance(&object), S_OK);
        object->AddRef();
        dispatch = object;
        events = object;
    }
    void TearDown() override
    {
        EXPECT_EQ(object->Release(), 0u);
        EXPECT_EQ(_Module.GetLockCount(), locksBefore);
    }

    // Elements all VT_I4 holding value, last element first as Invoke receives them.
    HRESULT Invoke(DISPID id, std::vector<VARIANT> arguments, UINT namedCount = 0)
    {
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS parameters = {arguments.data(), namedCount ? &named : nullptr, UINT(arguments.size()), namedCount};
        return dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    }

    LONG locksBefore = 0;
    CComObject<CWMPEventDispatch>* object = nullptr;
    _WMPOCXEvents* dispatch = nullptr;
    IWMPEvents* events = nullptr;
};

VARIANT Long(LONG value, VARTYPE type = VT_I4)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = type;
    v.lVal = value;
    return v;
}

TEST_F(Sink, HoldsAModuleLockWhileItLives)
{
    EXPECT_EQ(_Module.GetLockCount(), locksBefore + 1);
}

TEST_F(Sink, QueriesAnswerWithTheRightFace)
{
    IUnknown* dispatchFace = static_cast<_WMPOCXEvents*>(object);
    IUnknown* eventsFace = static_cast<IWMPEvents*>(object);
    ASSERT_NE(dispatchFace, eventsFace);
    const struct {
        const IID* iid;
        IUnknown* face;
    } cases[] = {{&IID__WMPOCXEvents, dispatchFace}, {&IID_IWMPEvents, eventsFace}, {&IID_IDispatch, dispatchFace},
                 {&IID_IUnknown, dispatchFace}};
    for (const auto& c : cases) {
        void* found = nullptr;
        ASSERT_EQ(eventsFace->QueryInterface(*c.iid, &found), S_OK);
        EXPECT_EQ(found, c.face);
        static_cast<IUnknown*>(found)->Release();
    }
    for (const IID* refused : {&IID_IConnectionPoint, &IID_IWMPPlayer, &IID_IClassFactory}) {
        void* found = reinterpret_cast<void*>(1);
        EXPECT_EQ(dispatchFace->QueryInterface(*refused, &found), E_NOINTERFACE);
        EXPECT_EQ(found, nullptr);
    }
}

TEST_F(Sink, BothFacesShareOneCount)
{
    EXPECT_EQ(dispatch->AddRef(), 2u);
    EXPECT_EQ(events->AddRef(), 3u);
    EXPECT_EQ(dispatch->Release(), 2u);
    EXPECT_EQ(events->Release(), 1u);
}

TEST_F(Sink, TypeInformationIsNotOffered)
{
    UINT count = 7;
    ITypeInfo* info = nullptr;
    LPOLESTR name = const_cast<LPOLESTR>(L"PlayStateChange");
    DISPID id = 0;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), E_NOTIMPL);
    EXPECT_EQ(dispatch->GetTypeInfo(0, 0, &info), E_NOTIMPL);
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), E_NOTIMPL);
}

TEST_F(Sink, OnlyTheEndStateIsStored)
{
    for (LONG state : {1, 3, 9, 0, -8, 10}) {
        events->PlayStateChange(state);
        EXPECT_EQ(playState, 0) << state;
    }
    events->PlayStateChange(8);
    EXPECT_EQ(playState, 8);
    events->PlayStateChange(1);  // stopping after the end keeps the 8
    EXPECT_EQ(playState, 8);
}

TEST_F(Sink, InvokeOfPlayStateEightStoresItAndStillReportsNoMember)
{
    for (VARTYPE type : {VT_I4, VT_UI4, VT_EMPTY}) {
        playState = 0;
        EXPECT_EQ(Invoke(5101, {Long(8, type)}), DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(playState, 8) << type;
    }
    EXPECT_EQ(Invoke(5101, {Long(1)}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(playState, 8);
}

TEST_F(Sink, InvokeOfEveryOtherEventChangesNothing)
{
    for (DISPID id : publishedEvents) {
        if (id == 5101) continue;
        EXPECT_EQ(Invoke(id, {Long(8), Long(8), Long(8), Long(8)}), DISP_E_MEMBERNOTFOUND) << id;
        EXPECT_EQ(playState, 0) << id;
    }
    for (DISPID id : {0, -1, 5000, 5100, 5103, 5813, 6500, 6513, 7001}) {
        EXPECT_EQ(Invoke(id, {Long(8), Long(8), Long(8), Long(8)}), DISP_E_MEMBERNOTFOUND) << id;
        EXPECT_EQ(playState, 0) << id;
    }
}

TEST_F(Sink, InvokeTakesTheStateFromElementZero)
{
    // Extra elements beyond the event's one argument are not read as the state.
    EXPECT_EQ(Invoke(5101, {Long(8), Long(3)}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(playState, 8);
    playState = 0;
    EXPECT_EQ(Invoke(5101, {Long(3), Long(8)}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(playState, 0);
}

TEST_F(Sink, InvokeRefusesMissingAndNamedArguments)
{
    EXPECT_EQ(dispatch->Invoke(5101, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(Invoke(5101, {Long(8)}, 1), DISP_E_NONAMEDARGS);
    EXPECT_EQ(playState, 0);
}

TEST_F(Sink, InvokeShortOfArgumentsDispatchesNothing)
{
    // The element is there but not counted: it must not be read.
    VARIANT uncounted = Long(8);
    DISPPARAMS none = {&uncounted, nullptr, 0, 0};
    EXPECT_EQ(dispatch->Invoke(5101, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(playState, 0);
    // A count without an array.
    DISPPARAMS noArray = {nullptr, nullptr, 4, 0};
    for (DISPID id : publishedEvents)
        EXPECT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &noArray, nullptr, nullptr, nullptr),
                  DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(playState, 0);
    // Every event with fewer elements than it takes (the array ends where counted).
    for (DISPID id : publishedEvents)
        for (UINT count = 0; count < 4; ++count) {
            std::vector<VARIANT> few(count, Long(8));
            Invoke(id, few);
        }
    EXPECT_EQ(playState, 8);  // only 5101 with its one argument stored anything
}

}  // namespace
