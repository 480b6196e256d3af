// Loading a skin, and giving its templates to windows.
#include "ui/skin/skin_manager.h"

#include <algorithm>

#include "ui/controls/frame.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/window_root.h"
#include "ui/menu/menu_skin.h"
#include "ui/skin/image_ui.h"
#include "ui/window/subclass_map.h"
#include "ui/window/ui_wnd.h"

namespace ZarnUI {
namespace {

constexpr wchar_t kDocumentEntry[] = L"!@#123zarnskin.xml";

std::string ReadAll(IStream& stream) {
  STATSTG status{};
  if (FAILED(stream.Stat(&status, STATFLAG_NONAME))) return {};
  std::string bytes(status.cbSize.LowPart, '\0');
  return SUCCEEDED(stream.Read(bytes.data(), status.cbSize.LowPart, nullptr)) ? bytes : std::string{};
}

}  // namespace

CSkinManager::CSkinManager() { theme_.Load(); }

CSkinManager::~CSkinManager() { Clear(); }

void CSkinManager::Clear() {
  fonts_.clear();
  cursors_.clear();
  colors_.clear();
  images_.clear();
  menuSkins_.clear();
  scrollbarTemplates_.clear();
  controlTemplates_.clear();
  windowTemplates_.clear();
  document_.Clear();
  loaded_ = false;
}

void CSkinManager::LoadSkin(HINSTANCE module, const wchar_t* type, int id) {
  LoadPackage(package_.OpenResource(module, type, id));
}

void CSkinManager::LoadSkin(std::string_view package) { LoadPackage(package_.Open(package)); }

void CSkinManager::LoadPackage(bool opened) {
  if (opened && !loaded_) LoadDocument();
  package_.Close();
}

void CSkinManager::LoadDocument() {
  Microsoft::WRL::ComPtr<IStream> stream;
  if (!package_.GetEntryStream(kDocumentEntry, stream)) return;
  const std::string xml = ReadAll(*stream.Get());
  document_.Clear();
  LoadFromMemory(document_, xml.data(), xml.size(), TIXML_ENCODING_UNKNOWN);
  if (CXMLAttribute first; CXMLAttribute{document_.FirstChildElement()}.FirstChild(first)) LoadResources(first);
}

void CSkinManager::LoadResources(CXMLAttribute first) {
  static constexpr struct {
    const char* tag;
    void (CSkinManager::*add)(const CXMLAttribute&);
  } kSections[] = {{"zarnimage", &CSkinManager::AddImage},
                   {"zarnfont", &CSkinManager::AddFont},
                   {"zarncursor", &CSkinManager::AddCursor},
                   {"zarncolor", &CSkinManager::AddColor}};

  CXMLAttribute element = first;
  while (element.GetTagName() != L"zarnres")
    if (!element.NextSibling(element)) return;
  loaded_ = true;

  for (const auto& [tag, add] : kSections)
    for (const CXMLAttribute& entry : CXMLAttribute{element.GetNode()->FirstChildElement(tag)}.Children())
      (this->*add)(entry);
  while (element.NextSibling(element)) LoadTemplate(element);
}

void CSkinManager::LoadTemplate(const CXMLAttribute& element) {
  const std::wstring tag = element.GetTagName();
  if (tag == L"zarnwnd") {
    windowTemplates_.push_back({element.GetString(L"id"), element.GetString(L"name"), nullptr, element});
  } else if (tag == L"zarnmenu") {
    menuSkins_.emplace_back(std::make_unique<CZarnMenuSkin>())->Load(&element);
  } else if (tag == L"zarnscrollbar") {
    auto bar = std::make_unique<CZarnScrollbar>();
    BuildControls(element, nullptr, bar.get());
    bar->LoadFromXml(&element);
    bar->SetSkin(this);
    scrollbarTemplates_.push_back(std::move(bar));
  }
}

CZarnScrollbar* CSkinManager::FindScrollbar(int id) const {
  const auto found = std::ranges::find(scrollbarTemplates_, id, &CZarnUIBase::GetID);
  return found == scrollbarTemplates_.end() ? nullptr : found->get();
}

CZarnUIBase* CSkinManager::FindTemplateById(int id) const {
  const auto found = std::ranges::find(controlTemplates_, id, &CZarnUIBase::GetID);
  return found == controlTemplates_.end() ? nullptr : found->get();
}

void CSkinManager::AttachWindow(HWND window, int templateId) {
  if (!IsWindow(window) || GetSubclassWndMap().Find(window)) return;
  auto controller = std::make_unique<CUIWnd>();
  controller->SetSkin(this);
  controller.release()->Subclass(window, templateId);
}

CZarnUIBase* CSkinManager::GetRootByHwnd(HWND window) const noexcept {
  const CUIWnd* const controller = CUIWnd::FromHandle(window);
  return controller ? controller->GetRoot() : nullptr;
}

bool CSkinManager::GetWindowRoot(std::wstring_view templateId, HWND host, std::unique_ptr<CZarnWnd>& root) {
  const auto found = std::ranges::find(windowTemplates_, templateId, &CWndTemplate::id);
  if (found == windowTemplates_.end()) return false;

  if (found->root) {
    found->root->SetHostWnd(host);
  } else {
    auto master = std::make_unique<CZarnWnd>();
    master->SetSkin(this);
    master->LoadFromXml(&found->element);
    BuildControls(found->element, host, master.get());
    found->root = std::move(master);
  }
  root = CloneOf(*found->root);
  root->SetHostWnd(host);
  if (CZarnFrame* const frame = root->GetFrame()) frame->SetHostWnd(host);
  return true;
}

}  // namespace ZarnUI
