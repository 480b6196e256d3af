/*
 * Holds the server's public interface to a written contract, first as its type library states it
 * and then as a script would use it. The first test prints the registered library as text through
 * DescribeType and DescribeFunction and compares that with kContract. The second asks each control
 * for its class, dispatch and event interfaces and expects the ids from kControls. The third sends
 * a table of LateCall entries through IDispatch::Invoke and compares each outcome as text; its
 * rows build on one another and must run in order.
 */
#include <sstream>

#include "framework/util/text.h"
#include "tests/support/loopback.h"
#include "tests/support/upload_host.h"
#include "tests/support/wait.h"
#include "tests/system/capture_fixture.h"
#include "tests/system/controls.h"

namespace {

// Everything that a host can bind to, in the library's order.
constexpr wchar_t kContract[] =
    LR"(
library ZarnFileControlLib 'ZarnFileControl 1.0 类型库'
dispinterface _IScreenCaptureEvents '_IScreenCaptureEvents 接口' {0D9DD8A6-27EC-4C8D-9E45-05F80C1CC3F9}
creatable control ScreenCapture 'ScreenCapture Class' {05B7C812-0B49-4626-AF71-8082013509A7}
  default IScreenCapture
  default source _IScreenCaptureEvents
dual nonextensible IScreenCapture 'IScreenCapture 接口' {1E01FD02-54C2-46C3-855E-C45C4750E3AC}
  1 HRESULT DoScreenCapture '方法DoScreenCapture', in BSTR szTargetPath, out retval long* nResultType
  2 HRESULT getVersion '方法getVersion', out retval BSTR* szVer
  3 HRESULT getTargetPath '方法getTargetPath', out retval BSTR* szPath
  4 HRESULT getIsSkeletonize '方法getIsSkeletonize', out retval VARIANT_BOOL* bSkel
dispinterface _IUploadItemEvents '_IUploadItemEvents 接口' {27C89B64-8838-44C1-92D5-0D600B29F117}
  1 HRESULT End '方法End'
  2 BSTR Event '方法Event', in long eType
  3 BSTR EventProcess '方法EventProcess', in BSTR szType
creatable control UploadItem 'UploadItem Class' {DA7AED60-66E2-411B-8B76-0671B0E72C23}
  default IUploadItem
  default source _IUploadItemEvents
dual nonextensible IUploadItem 'IUploadItem 接口' {6B24596A-4CB8-4722-A146-56CA00C14AED}
  1 HRESULT Start '方法Start', in BSTR bstrHost, in BSTR bstrReqURI
  2 get HRESULT FilePath '属性 FilePath', out retval BSTR* pVal
  2 put HRESULT FilePath '属性 FilePath', in BSTR
  3 get HRESULT ReqURI '属性 ReqURI', out retval BSTR* pVal
  3 put HRESULT ReqURI '属性 ReqURI', in BSTR
  4 get HRESULT CurrentSize '属性 CurrentSize', out retval long* pVal
  5 get HRESULT HttpReault '属性 HttpReault', out retval BSTR* pVal
  6 HRESULT StartWithoutDialog '方法StartWithoutDialog', in BSTR bstrHost, in BSTR bstrFilePath, in BSTR bstrReqURI
  7 get HRESULT ObjID '属性 ObjID', out retval long* pVal
  8 get HRESULT ContentLength '属性 ContentLength', out retval long* pVal
dispinterface _IUploadManagerEvents '_IUploadManagerEvents 接口' {1028FB39-D180-41BB-8C5F-8BEA789EF612}
  1 HRESULT EventProcess '方法EventProcess'
  2 HRESULT EndUpload '方法EndUpload', in long nObjID
creatable control UploadManager 'UploadManager Class' {86EDE142-7BC9-48F2-91E4-E3FE9F598484}
  default IUploadManager
  default source _IUploadManagerEvents
dual nonextensible IUploadManager 'IUploadManager 接口' {177CF389-3C4B-4C5B-BE5C-FD7C8783F89D}
  1 HRESULT Upload '方法Upload', out retval IUnknown** ppUnknown
)";

// Names the flags that are set, in the order of the list and each followed by a space, so the
// result can stand directly before the next word. PARAMFLAG_FOUT with PARAMFLAG_FRETVAL gives "out
// retval ". Flags missing from the list are dropped silently, so a new one has to be added there
// to show in the comparison.
std::wstring Words(int bits, std::initializer_list<std::pair<int, const wchar_t*>> names) {
  std::wstring words;
  for (const auto& [bit, name] : names) words += bits & bit ? std::wstring{name} + L' ' : L"";
  return words;
}

std::wstring TypeName(const TYPEDESC& type) {
  switch (type.vt) {
    // Each level of pointer adds a star after the name of what it points to: a pointer to VT_BSTR
    // becomes BSTR*, and one to VT_UNKNOWN becomes IUnknown**.
    case VT_PTR: return TypeName(*type.lptdesc) + L'*';
    case VT_BOOL: return L"VARIANT_BOOL";
    case VT_BSTR: return L"BSTR";
    case VT_HRESULT: return L"HRESULT";
    case VT_I4: return L"long";
    // VT_UNKNOWN is itself an interface pointer, hence the star without a VT_PTR.
    case VT_UNKNOWN: return L"IUnknown*";
    // An unlisted type still yields text, so it turns up as a difference from the contract instead
    // of stopping the test.
    default: return L"type " + std::to_wstring(type.vt);
  }
}

// A template because ITypeLib and ITypeInfo share no base with GetDocumentation but call it alike.
// The default of -1 means the library or the type itself in both.
template <class Source>
std::wstring NameAndHelp(Source& source, LONG member = MEMBERID_NIL) {
  com::Bstr name, help;
  source.GetDocumentation(member, name.Put(), help.Put(), nullptr, nullptr);
  return std::wstring{com::View(name)} + L" '" + std::wstring{com::View(help)} + L'\'';
}

// The reference is a handle that only the type it came from can resolve, so both calls go to the
// same object. A failure is recorded and may leave the result null.
ComPtr<ITypeInfo> ImplementedType(ITypeInfo& type, UINT index) {
  HREFTYPE reference{};
  ComPtr<ITypeInfo> implemented;
  EXPECT_HRESULT_SUCCEEDED(type.GetRefTypeOfImplType(index, &reference));
  EXPECT_HRESULT_SUCCEEDED(type.GetRefTypeInfo(reference, &implemented));
  return implemented;
}

// The type info owns the structure, so it is copied and given back at once. Use only plain values
// of the copy, such as flags, counts and ids; its pointers may no longer be valid.
TYPEATTR Attributes(ITypeInfo& type) {
  TYPEATTR* borrowed = nullptr;
  type.GetTypeAttr(&borrowed);
  const TYPEATTR attributes = *borrowed;
  type.ReleaseTypeAttr(borrowed);
  return attributes;
}

// Writes one member as a line of the contract: dispid, get or put, return type, name with help
// text, then the parameters. A plain method has neither word before its return type.
void DescribeFunction(ITypeInfo& type, const FUNCDESC& function, std::wostream& out) {
  out << L"  " << function.memid << L' '
      << Words(function.invkind, {{INVOKE_PROPERTYGET, L"get"}, {INVOKE_PROPERTYPUT, L"put"}})
      << TypeName(function.elemdescFunc.tdesc) << L' ' << NameAndHelp(type, function.memid);
  // The first name is the function's own and the parameters follow, hence index + 1 below. Four
  // slots do for three parameters, the most in the contract, as in StartWithoutDialog.
  BSTR names[4]{};
  UINT count = 0;
  type.GetNames(function.memid, names, std::size(names), &count);
  for (int index = 0; index < function.cParams; ++index) {
    const ELEMDESC& parameter = function.lprgelemdescParam[index];
    out << L", "
        << Words(parameter.paramdesc.wParamFlags,
                 {{PARAMFLAG_FIN, L"in"}, {PARAMFLAG_FOUT, L"out"}, {PARAMFLAG_FRETVAL, L"retval"}})
        << TypeName(parameter.tdesc);
    // A type library keeps no name for the value of a property.
    if (function.invkind != INVOKE_PROPERTYPUT) out << L' ' << com::View(names[index + 1]);
  }
  out << L'\n';
  // The caller owns the names. Slots that were not filled are still null, which SysFreeString
  // accepts.
  for (const BSTR name : names) SysFreeString(name);
}

// Writes a type's heading and then its interfaces or its members. The pointer comes by value
// because a dual interface is exchanged for its other half.
void DescribeType(ComPtr<ITypeInfo> type, std::wostream& out) {
  if (Attributes(*type.Get()).wTypeFlags & TYPEFLAG_FDUAL) {
    // A library presents a dual interface as a dispinterface, which hides the HRESULT and the
    // retval parameter. Index -1 leads to the vtable interface, where both are visible and the
    // methods inherited from IDispatch are not counted.
    type = ImplementedType(*type.Get(), -1);
    const ComPtr<ITypeInfo> base = ImplementedType(*type.Get(), 0);
    EXPECT_TRUE(base && Attributes(*base.Get()).guid == IID_IDispatch);
  }
  // Read after the exchange, so that kind, flags and number of functions belong to the half that
  // is described.
  const TYPEATTR attributes = Attributes(*type.Get());
  // A GUID in braces takes 38 characters, and the terminating null makes 39.
  wchar_t guid[39];
  StringFromGUID2(attributes.guid, guid, std::size(guid));
  out << (attributes.typekind == TKIND_DISPATCH ? L"dispinterface " : L"")
      << Words(attributes.wTypeFlags, {{TYPEFLAG_FCANCREATE, L"creatable"},
                                       {TYPEFLAG_FCONTROL, L"control"},
                                       {TYPEFLAG_FDUAL, L"dual"},
                                       {TYPEFLAG_FNONEXTENSIBLE, L"nonextensible"}})
      << NameAndHelp(*type.Get()) << L' ' << guid << L'\n';

  // Only a coclass lists its interfaces. The other kinds have a base in the same place, which the
  // contract leaves out.
  for (UINT index = 0; attributes.typekind == TKIND_COCLASS && index < attributes.cImplTypes; ++index) {
    int flags = 0;
    type->GetImplTypeFlags(index, &flags);
    const std::wstring name = NameAndHelp(*ImplementedType(*type.Get(), index).Get());
    // The name ends at the first space, which cuts off the help text; the interface's own entry
    // has it.
    out << L"  " << Words(flags, {{IMPLTYPEFLAG_FDEFAULT, L"default"}, {IMPLTYPEFLAG_FSOURCE, L"source"}})
        << name.substr(0, name.find(L' ')) << L'\n';
  }
  for (UINT index = 0; index < attributes.cFuncs; ++index) {
    FUNCDESC* function = nullptr;
    ASSERT_HRESULT_SUCCEEDED(type->GetFuncDesc(index, &function));
    DescribeFunction(*type.Get(), *function, out);
    // Every description obtained has to go back to the type that lent it.
    type->ReleaseFuncDesc(function);
  }
}

using TypeLibrary = test::RegisteredServer;

TEST_F(TypeLibrary, TheRegisteredLibraryIsThePublishedContract) {
  GUID id{};
  CLSIDFromString(kLibraryId.c_str(), &id);
  ComPtr<ITypeLib> library;
  // Looks up version 1.0 by id in the registry, so this also depends on the fixture having
  // registered the server.
  ASSERT_HRESULT_SUCCEEDED(LoadRegTypeLib(id, 1, 0, LOCALE_NEUTRAL, &library));

  std::wostringstream out;
  // The line break comes first because the raw string of kContract begins with one.
  out << L"\nlibrary " << NameAndHelp(*library.Get()) << L'\n';
  // Types are written in index order, so moving one within the library fails the comparison too.
  for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
    ComPtr<ITypeInfo> type;
    ASSERT_HRESULT_SUCCEEDED(library->GetTypeInfo(index, &type));
    DescribeType(type, out);
  }
  EXPECT_EQ(WideToUtf8(out.str().c_str()), WideToUtf8(kContract));
}

TEST_F(TypeLibrary, EachControlDescribesItselfFromIt) {
  for (const ControlFacts& facts : kControls) {
    const auto control = test::CreateControl<IProvideClassInfo2>(facts.clsid);
    ComPtr<ITypeInfo> type;
    ASSERT_HRESULT_SUCCEEDED(control->GetClassInfo(&type));
    // The class info names the coclass, while the dispatch interface further down names the dual
    // interface. The two ids must not be mixed up.
    EXPECT_EQ(Attributes(*type.Get()).guid, facts.clsid);
    ASSERT_HRESULT_SUCCEEDED(com::Query<IDispatch>(control.Get())->GetTypeInfo(0, 0, &type));
    EXPECT_EQ(Attributes(*type.Get()).guid, facts.dual);
    // Starts as zeros, so a call that fails without writing shows up as a mismatch.
    GUID events{};
    control->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events);
    EXPECT_EQ(events, facts.events);
    EXPECT_EQ(com::Query<ISupportErrorInfo>(control.Get())->InterfaceSupportsErrorInfo(facts.dual), S_OK);
  }
}

// A call as a script makes it: by dispid, with its arguments in reverse order, and asking for a result.
struct LateCall {
  // The values are indices into the array of controls in the test and must keep its order.
  enum Target { kCapture, kManager, kItem };
  // Whatever the user does meanwhile, around the call that it is given.
  using Around = std::function<void(const std::function<void()>& call)>;

  // A label for failure messages; the call itself goes by id.
  const wchar_t* member;
  Target target;
  DISPID id;
  WORD kind;
  std::vector<std::wstring> arguments;
  std::function<std::wstring()> answer;  // Some are known only once the calls before have been made.
  // Unless told otherwise, makes the call and does nothing around it.
  Around around = [](const std::function<void()>& call) { call(); };
};

// Scripts commonly set both flags when they want a result, since they cannot tell a method from a
// property.
constexpr WORD kCall = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

// Wraps an answer known beforehand. The lambda keeps its own copy, so the table may be built from
// temporaries.
std::function<std::wstring()> Is(std::wstring answer) {
  return [answer] { return answer; };
}

// Turns outcome and value into one text to compare. The value counts only after S_OK; even S_FALSE
// is reported as HRESULT 00000001.
std::wstring Describe(HRESULT result, const VARIANT& value) {
  if (result != S_OK) {
    // Eight characters of prefix, eight digits and the null need 17 places.
    wchar_t text[20];
    swprintf(text, std::size(text), L"HRESULT %08lX", static_cast<unsigned long>(result));
    return text;
  }
  switch (V_VT(&value)) {
    case VT_EMPTY: return L"nothing";
    case VT_I4: return L"long " + std::to_wstring(V_I4(&value));
    case VT_BOOL: return L"VARIANT_BOOL " + std::to_wstring(V_BOOL(&value));
    // Keeps a null string apart from an empty one, which reads "BSTR " with nothing after it.
    case VT_BSTR: return V_BSTR(&value) ? L"BSTR " + std::wstring{com::View(V_BSTR(&value))} : L"null BSTR";
    case VT_UNKNOWN:
    case VT_DISPATCH:
      // Both kinds keep their pointer in the same place of the union, and IDispatch derives from
      // IUnknown, so V_UNKNOWN reads either.
      return std::wstring{V_VT(&value) == VT_DISPATCH ? L"IDispatch" : L"IUnknown"} +
             (com::Query<IUploadItem>(V_UNKNOWN(&value)) ? L" of an UploadItem" : L"");
    default: return L"type " + std::to_wstring(V_VT(&value));
  }
}

// Makes one late-bound call with all arguments as strings. A property put takes its new value as
// the argument and returns none, so result stays as it was.
HRESULT Invoke(IDispatch& control, const LateCall& call, VARIANT& result) {
  std::vector<com::Variant> arguments(call.arguments.size());
  for (size_t index = 0; index < arguments.size(); ++index) {
    // Invoke expects the last argument first: of three, the first goes to index 2 and the third to
    // index 0.
    VARIANT& argument = arguments[arguments.size() - 1 - index];
    V_VT(&argument) = VT_BSTR;
    V_BSTR(&argument) = SysAllocString(call.arguments[index].c_str());
  }
  // A put must pass its value as an argument named DISPID_PROPERTYPUT; other calls name none.
  DISPID put = DISPID_PROPERTYPUT;
  const bool puts = call.kind == DISPATCH_PROPERTYPUT;
  DISPPARAMS parameters{arguments.data(), puts ? &put : nullptr, static_cast<UINT>(arguments.size()), puts ? 1u : 0u};
  return control.Invoke(call.id, IID_NULL, LOCALE_USER_DEFAULT, call.kind, &parameters, puts ? nullptr : &result,
                        nullptr, nullptr);
}

using LateBinding = test::CaptureFixture;

TEST_F(LateBinding, EveryMemberAnswersAScriptThatCallsItByItsDispid) {
  const test::TempFolder folder;
  const std::filesystem::path file = folder / L"file.txt", picture = folder / L"picture.png";
  test::WriteBytes(file, "late");
  const std::string response = test::HttpResponse("bound");
  std::string request;
  // Keeps the request for the rows that compute their answer from it, then reads on until the
  // client closes the connection.
  const test::ScriptedServer server{[&](test::Connection& client) {
    request = client.ReceiveRequest();
    client.Send(response);
    client.ReceiveToEnd();
  }};
  const std::wstring address = server.WideAddress();
  const test::UploadHost host;

  // The end event alone would not do: the server's script must be over too before later rows read
  // the request it stored.
  const LateCall::Around awaitEnd = [&](const auto& call) {
    call();
    EXPECT_TRUE(host.sink.Await(1) && test::WaitUntil([&] { return server.Finished() == 1; }));
  };
  // Cancelling leaves the item without a new upload, yet the row after it expects the address
  // passed to Start to have been taken over.
  const LateCall::Around cancelDialog = [](const auto& call) {
    test::AnswerOpenDialog(call, [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  };
  // Acts as the user during the call: selects an area and saves it under the path that
  // getTargetPath is expected to return afterwards.
  const LateCall::Around saveAs = [&](const auto& call) {
    ASSERT_TRUE(backdrop_.AwaitShown());
    test::CaptureUser::Run(call, [&](test::CaptureUser& user) {
      user.Select({300, 250, 600, 450});
      user.Click(test::CaptureUser::Tool::Save);
      user.EnterFileName(picture.c_str());
    });
  };
  // Known once the server has the request: the length of its body, and all of it but the closing delimiter.
  const auto announced = [&] { return L"long " + std::to_wstring(test::AnnouncedLength(request)); };
  // Counted from the start of the request, so the head is included, whereas the announced length
  // covers the body alone. A last delimiter at offset 412 gives "long 412".
  const auto handedOver = [&] { return L"long " + std::to_wstring(request.rfind("\r\n--")); };
  using enum LateCall::Target;
  // Rows rely on those before them: Upload supplies the item, StartWithoutDialog the response and
  // both sizes, and DoScreenCapture the path. FilePath stays empty after a put, so the value given
  // there must have no effect.
  const LateCall kCalls[] = {
      {L"Upload", kManager, 1, kCall, {}, Is(L"IDispatch of an UploadItem")},
      {L"ObjID", kItem, 7, kCall, {}, Is(L"long 1")},
      {L"FilePath put", kItem, 2, DISPATCH_PROPERTYPUT, {L"ignored"}, Is(L"nothing")},
      {L"FilePath", kItem, 2, kCall, {}, Is(L"BSTR ")},
      {L"ReqURI put", kItem, 3, DISPATCH_PROPERTYPUT, {L"/put"}, Is(L"nothing")},
      {L"ReqURI", kItem, 3, kCall, {}, Is(L"BSTR /put")},
      {L"StartWithoutDialog", kItem, 6, kCall, {address, file, L"/late"}, Is(L"nothing"), awaitEnd},
      {L"HttpReault", kItem, 5, kCall, {}, Is(L"BSTR " + std::wstring{response.begin(), response.end()})},
      {L"ContentLength", kItem, 8, kCall, {}, announced},
      {L"CurrentSize", kItem, 4, kCall, {}, handedOver},
      {L"Start", kItem, 1, kCall, {address, L"/chosen"}, Is(L"nothing"), cancelDialog},
      {L"ReqURI after Start", kItem, 3, kCall, {}, Is(L"BSTR /chosen")},
      {L"DoScreenCapture", kCapture, 1, kCall, {L""}, Is(L"long 1"), saveAs},
      {L"getTargetPath", kCapture, 3, kCall, {}, Is(L"BSTR " + picture.native())},
      {L"getIsSkeletonize", kCapture, 4, kCall, {}, Is(L"VARIANT_BOOL 0")},
      {L"getVersion", kCapture, 2, kCall, {}, Is(L"BSTR 1.1.3.13582")},
  };

  // In the order of Target. The item's place is null until the row for Upload has filled it.
  ComPtr<IDispatch> controls[] = {com::Query<IDispatch>(control_.Get()), com::Query<IDispatch>(host.manager.Get()),
                                  nullptr};
  for (const LateCall& call : kCalls) {
    SCOPED_TRACE(testing::PrintToString(std::wstring{call.member}));
    ASSERT_TRUE(controls[call.target]);
    com::Variant result;
    // Stays in place if the surrounding action never makes the call, which then reads as HRESULT
    // 80004005.
    HRESULT outcome = E_FAIL;
    call.around([&] { outcome = Invoke(*controls[call.target].Get(), call, result); });
    // The answer is worked out only now, after the call, because some answers depend on the
    // request that the server received.
    EXPECT_EQ(Describe(outcome, result), call.answer());
    // The item that Upload makes is the one that the later calls go to.
    if (V_VT(&result) == VT_DISPATCH) controls[kItem] = V_DISPATCH(&result);
  }
}

}  // namespace
