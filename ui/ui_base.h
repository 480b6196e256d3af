#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/gdi.h"
#include "ui/control_flags.h"
#include "ui/delegate.h"
#include "ui/draw/layers.h"
#include "ui/lifetime.h"
#include "ui/skin/xml_attribute.h"

// Macros of <windowsx.h>.
#undef GetFirstChild
#undef GetNextSibling

namespace ZarnUI {

class CSkinManager;
class CUIWnd;
class CZarnUIBase;

// The high word of WM_MOUSEWHEEL as it came: a notch towards the user is 65416. Cast it to short for the direction.
using WheelDelta = unsigned short;

using MouseEvent = Helper::Event<void(CZarnUIBase* sender, UINT keys, POINT point)>;
using WheelEvent = Helper::Event<void(CZarnUIBase* sender, UINT keys, WheelDelta delta, POINT point)>;

// The base of every skinned control: a node in the tree that is painted into one host window, whose state chooses
// which of its layers show. Rectangles and points are in the host's client coordinates.
//
// A parent owns its children, and gives them its host window if it has one. SetParent, AddChild and InsertChildFirst
// pass a control to its new parent, and RemoveChild and SetParent(nullptr) pass it to the caller; Adopt and DeleteChild
// say the same in types. A control may be deleted at any time, also from its own event: see ui/lifetime.h. Whatever
// road a control leaves its parent by, its window and its former ancestors forget it and its descendants, and stop
// hearing their events; moving among its siblings is not leaving.
class CZarnUIBase : public Retirable {
 public:
  CZarnUIBase() : CZarnUIBase{ControlKind::Plain} {}
  ~CZarnUIBase() override;

  virtual void LoadFromXml(const CXMLAttribute* element);

  virtual int GetID() const { return id_; }
  virtual void SetID(int id) { id_ = id; }
  virtual std::wstring GetName() const { return name_; }
  virtual void SetName(const std::wstring& name) { name_ = name; }
  virtual std::wstring GetText() const { return text_; }
  virtual void SetText(const std::wstring& text);
  virtual std::wstring GetTooltip() const { return tooltip_; }
  virtual void SetTooltip(const std::wstring& tooltip);
  virtual bool IsVisible() const { return visible_; }
  virtual bool IsEnabled() const { return enabled_; }
  virtual bool IsFocus() const;
  // Returns the control that had the focus.
  virtual CZarnUIBase* SetFocus();
  virtual void SetCursorName(const std::wstring& name) { cursor_ = name; }
  virtual std::wstring GetCursorName() const { return cursor_; }
  // Transparency in percent.
  virtual void SetAlpha(int alpha);
  virtual int GetAlpha() const { return alpha_; }
  virtual void SetTransparentBk(bool transparent);
  virtual bool IsTransparentBk() const { return transparentBk_; }

  virtual CZarnUIBase* GetParent() const { return parent_; }
  virtual void SetParent(CZarnUIBase* parent);
  virtual bool AddChild(CZarnUIBase* child);
  virtual bool RemoveChild(CZarnUIBase* child);
  virtual bool DeleteAllChildren();
  // Moves the control above its siblings.
  virtual bool Reattach();

  // False only from a control that stands for a window which does not exist.
  virtual bool SetVisible(bool visible);
  virtual void SetEnabled(bool enabled);
  virtual RECT GetRect() const { return rect_; }
  virtual void SetRect(const RECT& rect);
  virtual void SetBkColor(const std::wstring& color);
  virtual COLORREF GetBkColor() const;

  virtual int Invalidate();
  // As Invalidate, but a control of the frame is repainted at once.
  virtual int Redraw();
  // These draw into a context whose origin is the control's top-left corner.
  virtual void DrawImageLayer(HDC dc, ImageAttribute* layer);
  // Starts at `offset.x`. Returns where the next run starts, and the text's height.
  virtual POINT DrawTextLayer(HDC dc, TextAttribute* layer, const std::wstring& text, POINT offset);
  virtual void DrawRoundrectLayer(HDC dc, RoundrectAttribute* layer);
  virtual void DrawLineLayer(HDC dc, LineAttribute* layer);
  // The target is the parent's context: see InParentContext.
  virtual void Paint(HDC target, const RECT* clip);
  virtual void PaintInto(HDC dc);
  virtual void ApplyAlpha(int alpha);
  virtual void BlitParentBackground(HDC dest, const RECT* source);
  virtual void BlitParentBackgroundAtRect(HDC dest);
  virtual void BlitBackground(HDC dest, const RECT* source);
  // Here the percentage is opacity.
  virtual void AlphaBlendBackground(HDC dest, const RECT* source, int percent);
  virtual void ModifyState(unsigned add, unsigned remove);

  // An enabled control fires the event of the same name, and then tells the host: see ui/host_messages.h.
  virtual void OnMouseMove(UINT keys, POINT point);
  virtual void OnMouseLeave(UINT keys, POINT point);
  virtual void OnMouseHover(UINT keys, POINT point);
  virtual void OnMouseWheel(UINT keys, WheelDelta delta, POINT point);
  virtual void OnLButtonDown(UINT keys, POINT point);
  virtual void OnLButtonUp(UINT keys, POINT point);
  virtual void OnLButtonDblClk(UINT keys, POINT point);
  virtual void OnRButtonDown(UINT keys, POINT point);
  virtual void OnRButtonUp(UINT keys, POINT point);
  virtual void OnRButtonDblClk(UINT keys, POINT point);
  virtual void OnKeyDown(WPARAM /*key*/, LPARAM /*keyData*/) {}
  virtual BOOL OnSetCursor(HWND window, UINT hitCode, UINT message);

  // The controller passes the arguments of WM_SIZE; other callers pass zeros.
  virtual void Layout(UINT sizeType, int width, int height);
  virtual bool PrepareBackground(HDC /*reference*/) { return false; }
  virtual void OnTimer(UINT /*id*/) {}
  virtual void SetDesignRect(int left, int top, int right, int bottom);
  virtual std::unique_ptr<CZarnUIBase> Clone() const;
  virtual void SaveToXml(CXMLAttribute* element) const;
  virtual void PaintChildren(HDC dc, const RECT* clip);

  ControlKind GetType() const noexcept { return kind_; }
  void SetType(ControlKind kind) noexcept { kind_ = kind; }
  unsigned GetState() const noexcept { return state_; }
  bool HasState(unsigned anyOf) const noexcept { return (state_ & anyOf) != 0; }
  // Sets one bit and clears those that it excludes. Does not invalidate.
  void SetState(unsigned bit) noexcept;
  unsigned GetAlign() const noexcept { return align_; }
  void SetAlign(unsigned align);
  // Relative to the parent's top-left corner.
  RECT GetDesignRect() const noexcept { return designRect_; }
  // Moves the children to the right until the next layout. Their own children stay where they are.
  void OffsetChildren(int dx) noexcept;
  static RECT CalcAlignedRect(const RECT& parentDesign, const RECT& childDesign, const RECT& parentRect, unsigned align,
                              const RECT& childRect) noexcept;

  CSkinManager* GetSkin() const noexcept { return skin_; }
  void SetSkin(CSkinManager* skin) noexcept { skin_ = skin; }
  HWND GetHostWnd() const noexcept { return host_; }
  // Of the descendants too.
  void SetHostWnd(HWND host) noexcept;

  size_t GetChildCount() const noexcept { return children_.size(); }
  CZarnUIBase* GetFirstChild() const noexcept;
  CZarnUIBase* GetNextSibling() const noexcept;
  // In painting order. It is a copy, so the children may change while it is walked.
  std::vector<CZarnUIBase*> Children() const;
  // Both look at direct children only.
  CZarnUIBase* FindChildById(int id) const;
  CZarnUIBase* FindChildByName(std::wstring_view name) const;
  bool InsertChildFirst(CZarnUIBase* child);
  template <class Control>
  Control* Adopt(std::unique_ptr<Control> child) {
    Control* const adopted = child.release();
    AddChild(adopted);
    return adopted;
  }
  bool DeleteChild(CZarnUIBase* child);
  // This control is `subtree` or lies below it.
  bool IsWithin(const CZarnUIBase& subtree) const noexcept;

  // The deepest control under the point.
  CZarnUIBase* HitTest(POINT point, bool visibleOnly);
  // Counts only the layers that show in the current state.
  DrawAttribute* GetLayer(int index) const noexcept;
  TextAttribute* FindTextLayer(std::wstring_view name) const noexcept;
  // Visible, and within the sight of every ancestor in its own window.
  bool IsReallyVisible() const;

  // Timers of the host window, whose ticks come to OnTimer. Those still running end with the control. Controls of one
  // window share its timer of an id, which goes on for as long as any of them has it.
  void SetTimer(UINT id, UINT milliseconds);
  void KillTimer(UINT id) noexcept;

  // Everything but the parent and the handlers.
  void CopyTo(CZarnUIBase* target) const;
  static unsigned ParseAlign(std::wstring_view words);
  std::wstring GetXmlString(const wchar_t* key) const { return element_.GetString(key); }

  MouseEvent MouseMove;
  MouseEvent MouseLeave;
  MouseEvent MouseHover;
  MouseEvent LButtonDown;
  MouseEvent LButtonUp;
  MouseEvent LButtonDblClk;
  MouseEvent RButtonDown;
  MouseEvent RButtonUp;
  MouseEvent RButtonDblClk;
  WheelEvent MouseWheel;

 protected:
  explicit CZarnUIBase(ControlKind kind);

  // The first step of every Clone: a new control of the class, with the base's part copied.
  template <class Control>
  std::unique_ptr<Control> CloneAs() const {
    auto clone = std::make_unique<Control>();
    CopyTo(clone.get());
    return clone;
  }

  void OnRetired() noexcept override;
  // Runs on the former parent and on each of its ancestors when a control has left, by any road, with its descendants.
  // A control drops here what it keeps of them; its handlers on their mouse events have gone already.
  virtual void ForgetDescendant(const CZarnUIBase& /*leaving*/) {}
  // Clears `kept` if it points into the leaving subtree, and says whether it did.
  template <class Control>
  static bool Drop(Control*& kept, const CZarnUIBase& leaving) noexcept {
    if (!kept || !kept->IsWithin(leaving)) return false;
    kept = nullptr;
    return true;
  }

  // Null unless the host window is skinned.
  CUIWnd* Controller() const noexcept;
  void RefreshTooltips();
  // Places the children by their alignment within the current rectangle.
  void AlignChildren();
  // SetState, then Invalidate.
  void ShowState(unsigned bit);
  // A press, and whatever it holds, lasts only while the host window has the mouse capture: no release comes after a
  // double click, which takes none, nor once another window or a dialog of the host has taken it away.
  bool HostHasCapture() const noexcept { return host_ && GetCapture() == host_; }
  void PostCommand(WORD notification = 0) const noexcept;

  // Converts to the coordinates of the context that Paint is given.
  RECT InParentContext(const RECT& area) const noexcept;
  // Draws the layers that show. Without `markup`, the text is drawn as it stands.
  void DrawLayers(HDC dc, bool markup);
  // Draws the control's text, run by run if it holds markup. Offset and result are those of DrawTextLayer.
  POINT DrawMarkup(HDC dc, TextAttribute* layer, POINT offset);
  // Null until ResetBackground has made one, of the area's size and filled with the background colour.
  HDC BackgroundDC() const noexcept;
  HDC ResetBackground(HDC reference, const RECT& area);

  RECT rect_{};
  CXMLAttribute element_;
  HWND host_ = nullptr;
  int id_ = 0;
  std::wstring name_;
  std::wstring text_;
  std::wstring tooltip_;
  bool visible_ = true;
  bool enabled_ = true;
  RECT designRect_{0, 0, 400, 250};
  unsigned align_ = kAlignDefault;
  unsigned state_ = kStateNormal | kStateUnchecked;
  int alpha_ = 0;
  std::wstring bkColor_;
  std::wstring cursor_;
  bool transparentBk_ = false;
  LayerList layers_;
  ControlKind kind_;
  CSkinManager* skin_ = nullptr;

 private:
  using ChildList = std::vector<std::unique_ptr<CZarnUIBase>>;

  ChildList::const_iterator PlaceInParent() const noexcept;
  void JoinParent(CZarnUIBase& parent, size_t index);
  void LeaveParent() noexcept;
  // Lets the child go, and tells the window and the former ancestors.
  void Release(CZarnUIBase& child);
  // Moves a child to either end of the list without its leaving.
  void Restack(const CZarnUIBase& child, bool toFront) noexcept;
  // Takes the owner's handlers off the mouse events of this control and its descendants.
  void UnbindFrom(const CZarnUIBase& owner) noexcept;
  void LeaveController() noexcept;
  void StopTimers() noexcept;
  // Unless another control of the window still has a registration with that id.
  void KillWindowTimer(UINT id) const noexcept;
  int InvalidateWith(UINT frameFlags);
  COLORREF Color(const std::wstring& text) const;
  void DrawMovingImage(HDC dc, const RECT& area, ImageAttribute layer);
  void NotifyMouse(const MouseEvent& event, UINT message, UINT keys, POINT point);

  CZarnUIBase* parent_ = nullptr;
  ChildList children_;
  std::optional<win::Canvas> background_;
  std::vector<UINT> timers_;  // One entry for each registration with the skin manager.
};

// Clone, with the class kept.
template <class Control>
std::unique_ptr<Control> CloneOf(const Control& control) {
  return std::unique_ptr<Control>{static_cast<Control*>(control.Clone().release())};
}

}  // namespace ZarnUI
