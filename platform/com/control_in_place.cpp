// In-place activation. A site may deactivate or release the control from inside any call that it gets, so each
// operation holds both of them, and changes the state before it tells the site.
#include "platform/com/control.h"

#include "platform/win/gdi.h"
#include "platform/win/module.h"

namespace com {
namespace {

constexpr wchar_t kWindowClass[] = L"ComControlWindow";

// A window class that a DLL has registered stays when the DLL goes, and would point into freed code.
class WindowClass {
 public:
  explicit WindowClass(WNDPROC procedure) noexcept {
    WNDCLASSW description{};
    description.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    description.lpfnWndProc = procedure;
    description.hInstance = win::ThisModule();
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = kWindowClass;
    RegisterClassW(&description);
  }
  ~WindowClass() { UnregisterClassW(kWindowClass, win::ThisModule()); }
};

struct WindowContext {
  explicit WindowContext(IOleInPlaceSite& site) {
    OLEINPLACEFRAMEINFO info{};
    info.cb = sizeof info;
    result = site.GetWindowContext(&frame, &document, &position, &clip, &info);
  }

  HRESULT result;
  ComPtr<IOleInPlaceFrame> frame;
  ComPtr<IOleInPlaceUIWindow> document;
  RECT position{};
  RECT clip{};
};

// Tells the container's frame and document which object has the keyboard, and that it needs no room for tools.
void AnnounceActiveObject(IOleInPlaceSite& site, IOleInPlaceActiveObject* active) {
  const WindowContext context{site};
  for (IOleInPlaceUIWindow* const window :
       {static_cast<IOleInPlaceUIWindow*>(context.frame.Get()), context.document.Get()}) {
    if (!window) continue;
    window->SetActiveObject(active, nullptr);
    if (active) window->SetBorderSpace(nullptr);
  }
}

// As the KEYMODIFIERS of a control site, which MinGW's headers lack.
DWORD HeldModifiers() noexcept {
  enum : DWORD { kShift = 1, kControl = 2, kAlt = 4 };
  const auto held = [](int key, DWORD modifier) { return GetKeyState(key) < 0 ? modifier : 0; };
  return held(VK_SHIFT, kShift) | held(VK_CONTROL, kControl) | held(VK_MENU, kAlt);
}

}  // namespace

STDMETHODIMP Control::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, LPCRECT) {
  const ComPtr<IOleObject> self = this;
  return Guard([&] {
    switch (verb) {
      case OLEIVERB_INPLACEACTIVATE: ActivateInPlace(); return S_OK;
      case OLEIVERB_SHOW:
        // A form shows all its controls in this way, and would lose its focus to the last; a document means editing.
        Query<IOleControlSite>(clientSite_.Get()) ? ActivateInPlace() : ActivateUserInterface();
        return S_OK;
      case OLEIVERB_PRIMARY:
      case OLEIVERB_UIACTIVATE: ActivateUserInterface(); return S_OK;
      case OLEIVERB_HIDE:
        UIDeactivate();
        if (window_) ShowWindow(window_, SW_HIDE);
        return S_OK;
      case OLEIVERB_DISCARDUNDOSTATE: return S_OK;
      default:
        if (verb < 0) return E_NOTIMPL;
        ActivateUserInterface();
        return OLEOBJ_S_INVALIDVERB;
    }
  });
}

void Control::ActivateInPlace() {
  // A container that makes its own window anew takes ours with it, and then activates the control again.
  if (std::exchange(windowLost_, false)) InPlaceDeactivate();
  if (activation_ != Activation::Inactive) {
    if (window_) ShowWindow(window_, SW_SHOWNA);
    return;
  }
  const auto client = clientSite_;
  const auto site = Query<IOleInPlaceSite>(client.Get());
  if (!site) throw Error{E_UNEXPECTED};
  if (site->CanInPlaceActivate() != S_OK) throw Error{E_FAIL};
  const auto windowlessSite = Query<IOleInPlaceSiteWindowless>(client.Get());
  const bool windowless = windowlessSite && windowlessSite->CanWindowlessActivate() == S_OK;

  inPlaceSite_ = site;
  activation_ = Activation::InPlace;
  const HRESULT result = Guard([&] {
    BOOL noRedraw = FALSE;
    Check(windowless ? windowlessSite->OnInPlaceActivateEx(&noRedraw, ACTIVATE_WINDOWLESS) : site->OnInPlaceActivate());
    const WindowContext context{*site.Get()};
    Check(context.result);
    HWND parent = nullptr;
    if (!windowless) Check(site->GetWindow(&parent));
    if (activation_ == Activation::Inactive) throw Error{E_ABORT};
    position_ = context.position;
    if (!windowless) CreateChildWindow(parent);
    SetObjectRects(&context.position, &context.clip);
    client->ShowObject();
  });
  if (FAILED(result)) InPlaceDeactivate();
  Check(result);
}

void Control::ActivateUserInterface() {
  ActivateInPlace();
  if (activation_ != Activation::InPlace) return;
  const auto site = inPlaceSite_;
  activation_ = Activation::UserInterface;
  if (const HRESULT result = site->OnUIActivate(); FAILED(result)) {
    UIDeactivate();
    throw Error{result};
  }
  if (activation_ != Activation::UserInterface) return;
  AnnounceActiveObject(*site.Get(), this);
  if (activation_ != Activation::UserInterface) return;
  if (window_) {
    SetFocus(window_);
  } else if (const auto windowlessSite = Query<IOleInPlaceSiteWindowless>(site.Get())) {
    windowlessSite->SetFocus(TRUE);
  }
}

STDMETHODIMP Control::UIDeactivate() {
  if (activation_ != Activation::UserInterface) return S_OK;
  const ComPtr<IOleObject> self = this;
  const auto site = inPlaceSite_;
  activation_ = Activation::InPlace;
  AnnounceActiveObject(*site.Get(), nullptr);
  site->OnUIDeactivate(FALSE);
  return S_OK;
}

STDMETHODIMP Control::InPlaceDeactivate() {
  const ComPtr<IOleObject> self = this;
  UIDeactivate();
  if (activation_ == Activation::Inactive) return S_OK;
  const auto site = std::exchange(inPlaceSite_, nullptr);
  activation_ = Activation::Inactive;
  window_.Reset();
  site->OnInPlaceDeactivate();
  return S_OK;
}

STDMETHODIMP Control::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_;
  return *window ? S_OK : E_FAIL;
}

STDMETHODIMP Control::SetObjectRects(LPCRECT position, LPCRECT clip) {
  if (!position || !clip) return E_POINTER;
  position_ = *position;
  if (!window_) return S_OK;

  RECT visible;
  IntersectRect(&visible, position, clip);
  win::Region shape;
  if (!EqualRect(&visible, position)) {
    OffsetRect(&visible, -position->left, -position->top);
    shape.Reset(CreateRectRgnIndirect(&visible));
  }
  if (SetWindowRgn(window_, shape, TRUE)) shape.Detach();
  SetWindowPos(window_, nullptr, position->left, position->top, position->right - position->left,
               position->bottom - position->top, SWP_NOZORDER | SWP_NOACTIVATE);
  return S_OK;
}

STDMETHODIMP Control::OnWindowMessage(UINT message, WPARAM, LPARAM, LRESULT* result) {
  CopyOut(0, result);
  NoteInput(message);
  return S_FALSE;
}

// The control has no keys of its own, and the container needs Tab and the arrows to move the focus on.
STDMETHODIMP Control::TranslateAccelerator(MSG* message) {
  if (!message) return E_POINTER;
  const auto site = Query<IOleControlSite>(clientSite_.Get());
  if (!site || message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return S_FALSE;
  return site->TranslateAccelerator(message, HeldModifiers()) == S_OK ? S_OK : S_FALSE;
}

// A form keeps track of its current control by what the controls tell it.
void Control::NoteInput(UINT message) noexcept {
  if (activation_ == Activation::Inactive) return;
  if (message == WM_MOUSEACTIVATE) {
    DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, nullptr, nullptr);
  } else if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    if (const auto site = Query<IOleControlSite>(clientSite_.Get())) site->OnFocus(message == WM_SETFOCUS);
  }
}

void Control::CreateChildWindow(HWND parent) {
  static const WindowClass registered{WindowProc};
  window_.Reset(CreateWindowExW(0, kWindowClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                                0, 0, 0, parent, nullptr, win::ThisModule(), nullptr));
  if (!window_) throw Error{E_FAIL};
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK Control::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  auto* const control = reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (control && message == WM_PAINT) {
    const win::PaintDC dc{window};
    DrawInfo info{dc, {}};
    GetClientRect(window, &info.bounds);
    Guard([&] { return control->OnDraw(info); });
    return 0;
  }
  // The window also goes when the container destroys its parent, and its handle may then be reused.
  if (control && message == WM_NCDESTROY) control->windowLost_ = control->window_.Detach() != nullptr;
  if (control) control->NoteInput(message);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace com
