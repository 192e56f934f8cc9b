// COM objects: the interface map's order and faces, single-threaded counting from
// creation to self-deletion, the module lock, and the counted-reference holders.
#include <gtest/gtest.h>

#include <new>

#include "framework/com_object_win32.h"

// Interface ids are declared at global scope, where their uuid records live.
MIDL_INTERFACE("6E1A0F10-2C55-4B7E-9E0B-1F4D2A7C3B01")
IFirstFace : public IUnknown {
public:
    virtual int STDMETHODCALLTYPE FirstName() = 0;
};
__CRT_UUID_DECL(IFirstFace, 0x6e1a0f10, 0x2c55, 0x4b7e, 0x9e, 0x0b, 0x1f, 0x4d, 0x2a, 0x7c, 0x3b, 0x01)

MIDL_INTERFACE("6E1A0F10-2C55-4B7E-9E0B-1F4D2A7C3B02")
ISecondFace : public IUnknown {
public:
    virtual int STDMETHODCALLTYPE SecondName() = 0;
};
__CRT_UUID_DECL(ISecondFace, 0x6e1a0f10, 0x2c55, 0x4b7e, 0x9e, 0x0b, 0x1f, 0x4d, 0x2a, 0x7c, 0x3b, 0x02)

namespace {

// Answered by the second face through an explicit interface id.
constexpr IID kAliasOfSecond = {0x6e1a0f10, 0x2c55, 0x4b7e, {0x9e, 0x0b, 0x1f, 0x4d, 0x2a, 0x7c, 0x3b, 0x03}};

bool* destroyedFlag = nullptr;
HRESULT finalConstructResult = S_OK;

class TwoFaces : public CComObjectRootEx<CComSingleThreadModel>, public IFirstFace, public ISecondFace {
public:
    BEGIN_COM_MAP(TwoFaces)
        COM_INTERFACE_ENTRY(ISecondFace)
        COM_INTERFACE_ENTRY(IFirstFace)
        COM_INTERFACE_ENTRY_IID(kAliasOfSecond, ISecondFace)
    END_COM_MAP()

    HRESULT FinalConstruct() { return finalConstructResult; }
    ~TwoFaces()
    {
        if (destroyedFlag) *destroyedFlag = true;
    }
    int STDMETHODCALLTYPE FirstName() override { return 1; }
    int STDMETHODCALLTYPE SecondName() override { return 2; }
};

// An object whose allocation always fails.
class Unallocatable : public TwoFaces {
public:
    static void* operator new(size_t, const std::nothrow_t&) noexcept { return nullptr; }
    static void operator delete(void* memory) { ::operator delete(memory); }
};

// Its FinalRelease notes the module's locks and takes and drops a reference to
// itself, as a member handing the object to a helper would.
int destructions = 0;
LONG locksInFinalRelease = -1;

class SelfReferencing : public TwoFaces {
public:
    void FinalRelease()
    {
        locksInFinalRelease = _Module.GetLockCount();
        IFirstFace* self = this;
        self->AddRef();
        self->Release();
    }
    ~SelfReferencing() { ++destructions; }
};

class ComObjectTest : public ::testing::Test {
protected:
    bool destroyed = false;
    LONG locksBefore = 0;
    void SetUp() override
    {
        destroyedFlag = &destroyed;
        finalConstructResult = S_OK;
        locksBefore = _Module.GetLockCount();
    }
    void TearDown() override { destroyedFlag = nullptr; }
};

TEST_F(ComObjectTest, CountsFromZeroToSelfDeletionWithTheModuleLocked)
{
    CComObject<TwoFaces>* object = nullptr;
    ASSERT_EQ(CComObject<TwoFaces>::CreateInstance(&object), S_OK);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_dwRef, 0);
    EXPECT_EQ(_Module.GetLockCount(), locksBefore + 1);

    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(_Module.GetLockCount(), locksBefore + 1);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(_Module.GetLockCount(), locksBefore);
}

TEST_F(ComObjectTest, NoLockObjectLeavesTheModuleAlone)
{
    auto* object = new CComObjectNoLock<TwoFaces>();
    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(_Module.GetLockCount(), locksBefore);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(_Module.GetLockCount(), locksBefore);
}

TEST_F(ComObjectTest, BothFacesShareOneCount)
{
    CComObject<TwoFaces>* object = nullptr;
    ASSERT_EQ(CComObject<TwoFaces>::CreateInstance(&object), S_OK);
    IFirstFace* first = object;
    ISecondFace* second = object;
    EXPECT_EQ(first->AddRef(), 1u);
    EXPECT_EQ(second->AddRef(), 2u);
    EXPECT_EQ(first->Release(), 1u);
    EXPECT_EQ(second->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST_F(ComObjectTest, InterfaceMapIsSearchedInOrderAndIUnknownIsTheFirstFace)
{
    CComObject<TwoFaces>* object = nullptr;
    ASSERT_EQ(CComObject<TwoFaces>::CreateInstance(&object), S_OK);
    object->AddRef();
    void* firstFace = static_cast<IFirstFace*>(object);
    void* secondFace = static_cast<ISecondFace*>(object);
    ASSERT_NE(firstFace, secondFace);

    struct Case {
        const IID* iid;
        HRESULT result;
        void* face;
    };
    const IID unknownIid = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    const Case cases[] = {
        {&IID_IUnknown, S_OK, secondFace},
        {&__uuidof(ISecondFace), S_OK, secondFace},
        {&__uuidof(IFirstFace), S_OK, firstFace},
        {&kAliasOfSecond, S_OK, secondFace},
        {&unknownIid, E_NOINTERFACE, nullptr},
        {&IID_IDispatch, E_NOINTERFACE, nullptr},
    };
    for (const Case& c : cases) {
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(object->QueryInterface(*c.iid, &out), c.result);
        EXPECT_EQ(out, c.face);
        if (out) {
            EXPECT_EQ(object->m_dwRef, 2) << "a successful query adds one reference";
            static_cast<IUnknown*>(out)->Release();
        }
        EXPECT_EQ(object->m_dwRef, 1);
    }
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(object->m_dwRef, 1);
    object->Release();
    EXPECT_TRUE(destroyed);
}

TEST_F(ComObjectTest, CreationFailuresLeaveNoObjectAndNoLock)
{
    EXPECT_EQ(CComObject<TwoFaces>::CreateInstance(nullptr), E_POINTER);

    CComObject<Unallocatable>* unallocated = reinterpret_cast<CComObject<Unallocatable>*>(1);
    EXPECT_EQ(CComObject<Unallocatable>::CreateInstance(&unallocated), E_OUTOFMEMORY);
    EXPECT_EQ(unallocated, nullptr);
    EXPECT_EQ(_Module.GetLockCount(), locksBefore);

    finalConstructResult = E_FAIL;
    CComObject<TwoFaces>* failed = reinterpret_cast<CComObject<TwoFaces>*>(1);
    EXPECT_EQ(CComObject<TwoFaces>::CreateInstance(&failed), E_FAIL);
    EXPECT_EQ(failed, nullptr);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(_Module.GetLockCount(), locksBefore);
}

TEST_F(ComObjectTest, CComPtrReleasesOnAssignmentAndDestruction)
{
    CComObject<TwoFaces>* object = nullptr;
    ASSERT_EQ(CComObject<TwoFaces>::CreateInstance(&object), S_OK);
    {
        CComPtr<IFirstFace> holder(object);
        EXPECT_EQ(object->m_dwRef, 1);
        {
            CComPtr<IFirstFace> copy = holder;
            EXPECT_EQ(object->m_dwRef, 2);
            EXPECT_EQ(copy->FirstName(), 1);
        }
        EXPECT_EQ(object->m_dwRef, 1);

        CComPtr<ISecondFace> queried;
        EXPECT_EQ(holder.QueryInterface(&queried), S_OK);
        EXPECT_EQ(static_cast<void*>(queried.p), static_cast<void*>(static_cast<ISecondFace*>(object)));
        EXPECT_EQ(object->m_dwRef, 2);
        queried = nullptr;
        EXPECT_EQ(object->m_dwRef, 1);

        CComQIPtr<ISecondFace> fromUnknown(static_cast<IUnknown*>(static_cast<IFirstFace*>(object)));
        ASSERT_TRUE(fromUnknown);
        EXPECT_EQ(fromUnknown->SecondName(), 2);
        EXPECT_EQ(object->m_dwRef, 2);
        fromUnknown.Release();
        EXPECT_EQ(fromUnknown.p, nullptr);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(ComObjectTest, DestructionRunsFinalReleaseOnceWhileTheModuleIsStillLocked)
{
    destructions = 0;
    locksInFinalRelease = -1;
    CComObject<SelfReferencing>* object = nullptr;
    ASSERT_EQ(CComObject<SelfReferencing>::CreateInstance(&object), S_OK);
    object->AddRef();
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(locksInFinalRelease, locksBefore + 1);
    EXPECT_EQ(_Module.GetLockCount(), locksBefore);
}

TEST_F(ComObjectTest, TakingTheAddressOfAHeldReferenceReleasesIt)
{
    CComObject<TwoFaces>* object = nullptr;
    ASSERT_EQ(CComObject<TwoFaces>::CreateInstance(&object), S_OK);
    CComPtr<IFirstFace> holder(object);
    ASSERT_EQ(object->m_dwRef, 1);
    IFirstFace** slot = &holder;
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(*slot, nullptr);
    EXPECT_EQ(slot, &holder.p);
}

TEST(ComBstr, HoldsACopyOfTheText)
{
    const wchar_t text[] = L"{6BF52A52-394A-11d3-B153-00C04F79FAA6}";
    CComBSTR held(text);
    ASSERT_NE(held.m_str, nullptr);
    EXPECT_NE(static_cast<const wchar_t*>(held.m_str), text);
    EXPECT_STREQ(held, text);
    EXPECT_EQ(held.Length(), 38u);
    CComBSTR copy(held);
    EXPECT_NE(copy.m_str, held.m_str);
    EXPECT_STREQ(copy, text);
    BSTR taken = copy.Detach();
    EXPECT_EQ(copy.m_str, nullptr);
    ::SysFreeString(taken);
    EXPECT_EQ(CComBSTR(nullptr).m_str, nullptr);
}

}  // namespace
