#include <sstream>

#include "framework/util/text.h"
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

std::wstring Words(int bits, std::initializer_list<std::pair<int, const wchar_t*>> names) {
  std::wstring words;
  for (const auto& [bit, name] : names) words += bits & bit ? std::wstring{name} + L' ' : L"";
  return words;
}

std::wstring TypeName(const TYPEDESC& type) {
  switch (type.vt) {
    case VT_PTR: return TypeName(*type.lptdesc) + L'*';
    case VT_BOOL: return L"VARIANT_BOOL";
    case VT_BSTR: return L"BSTR";
    case VT_HRESULT: return L"HRESULT";
    case VT_I4: return L"long";
    case VT_UNKNOWN: return L"IUnknown*";
    default: return L"type " + std::to_wstring(type.vt);
  }
}

template <class Source>
std::wstring NameAndHelp(Source& source, LONG member = MEMBERID_NIL) {
  com::Bstr name, help;
  source.GetDocumentation(member, name.Put(), help.Put(), nullptr, nullptr);
  return std::wstring{com::View(name)} + L" '" + std::wstring{com::View(help)} + L'\'';
}

ComPtr<ITypeInfo> ImplementedType(ITypeInfo& type, UINT index) {
  HREFTYPE reference{};
  ComPtr<ITypeInfo> implemented;
  EXPECT_HRESULT_SUCCEEDED(type.GetRefTypeOfImplType(index, &reference));
  EXPECT_HRESULT_SUCCEEDED(type.GetRefTypeInfo(reference, &implemented));
  return implemented;
}

TYPEATTR Attributes(ITypeInfo& type) {
  TYPEATTR* borrowed = nullptr;
  type.GetTypeAttr(&borrowed);
  const TYPEATTR attributes = *borrowed;
  type.ReleaseTypeAttr(borrowed);
  return attributes;
}

void DescribeFunction(ITypeInfo& type, const FUNCDESC& function, std::wostream& out) {
  out << L"  " << function.memid << L' '
      << Words(function.invkind, {{INVOKE_PROPERTYGET, L"get"}, {INVOKE_PROPERTYPUT, L"put"}})
      << TypeName(function.elemdescFunc.tdesc) << L' ' << NameAndHelp(type, function.memid);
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
  for (const BSTR name : names) SysFreeString(name);
}

void DescribeType(ComPtr<ITypeInfo> type, std::wostream& out) {
  if (Attributes(*type.Get()).wTypeFlags & TYPEFLAG_FDUAL) {
    type = ImplementedType(*type.Get(), -1);
    const ComPtr<ITypeInfo> base = ImplementedType(*type.Get(), 0);
    EXPECT_TRUE(base && Attributes(*base.Get()).guid == IID_IDispatch);
  }
  const TYPEATTR attributes = Attributes(*type.Get());
  wchar_t guid[39];
  StringFromGUID2(attributes.guid, guid, std::size(guid));
  out << (attributes.typekind == TKIND_DISPATCH ? L"dispinterface " : L"")
      << Words(attributes.wTypeFlags, {{TYPEFLAG_FCANCREATE, L"creatable"},
                                       {TYPEFLAG_FCONTROL, L"control"},
                                       {TYPEFLAG_FDUAL, L"dual"},
                                       {TYPEFLAG_FNONEXTENSIBLE, L"nonextensible"}})
      << NameAndHelp(*type.Get()) << L' ' << guid << L'\n';

  for (UINT index = 0; attributes.typekind == TKIND_COCLASS && index < attributes.cImplTypes; ++index) {
    int flags = 0;
    type->GetImplTypeFlags(index, &flags);
    const std::wstring name = NameAndHelp(*ImplementedType(*type.Get(), index).Get());
    out << L"  " << Words(flags, {{IMPLTYPEFLAG_FDEFAULT, L"default"}, {IMPLTYPEFLAG_FSOURCE, L"source"}})
        << name.substr(0, name.find(L' ')) << L'\n';
  }
  for (UINT index = 0; index < attributes.cFuncs; ++index) {
    FUNCDESC* function = nullptr;
    ASSERT_HRESULT_SUCCEEDED(type->GetFuncDesc(index, &function));
    DescribeFunction(*type.Get(), *function, out);
    type->ReleaseFuncDesc(function);
  }
}

using TypeLibrary = test::RegisteredServer;

TEST_F(TypeLibrary, TheRegisteredLibraryIsThePublishedContract) {
  GUID id{};
  CLSIDFromString(kLibraryId.c_str(), &id);
  ComPtr<ITypeLib> library;
  ASSERT_HRESULT_SUCCEEDED(LoadRegTypeLib(id, 1, 0, LOCALE_NEUTRAL, &library));

  std::wostringstream out;
  out << L"\nlibrary " << NameAndHelp(*library.Get()) << L'\n';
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
    EXPECT_EQ(Attributes(*type.Get()).guid, facts.clsid);
    ASSERT_HRESULT_SUCCEEDED(com::Query<IDispatch>(control.Get())->GetTypeInfo(0, 0, &type));
    EXPECT_EQ(Attributes(*type.Get()).guid, facts.dual);
    GUID events{};
    control->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events);
    EXPECT_EQ(events, facts.events);
    EXPECT_EQ(com::Query<ISupportErrorInfo>(control.Get())->InterfaceSupportsErrorInfo(facts.dual), S_OK);
  }
}

}  // namespace
