#pragma once

#include <deque>
#include <string>

#include "tests/ui/support/real_pointer.h"
#include "ui/controls/panel.h"
#include "ui/draw/drawing.h"

namespace test {

using Lines = std::vector<std::string>;

// A window for one tree or list named "it", which may name the scroll bar 7. That bar is 10 pixels wide.
class ListWindow : public SkinnedWindow {
 public:
  ListWindow(const std::string& content, SIZE size);

  // Builds controls from XML, as a host would for its items, and hands over the first.
  ZarnUI::CZarnUIBase* Make(const std::string& xml);
  ZarnUI::CZarnScrollbar& Bar() const { return Find<ZarnUI::CZarnScrollbar>(L"bar"); }
  // The end of the bar's range; 0 while it is hidden.
  int Range() const;
  void Scroll(UINT code, UINT position = 0) const { Bar().Scroll.Fire(code, position, &Bar()); }
  void RightClick(POINT point) const;
  // What SaveToXml writes for these attributes, with spaces between and "-" for one that it leaves out.
  std::wstring Saved(std::initializer_list<const wchar_t*> keys) const;

  // Keeps a line for each firing: the label, then the names of the controls and the row indexes that came with it.
  template <class... Args>
  void Listen(Helper::Event<void(Args...)>& event, std::string label) {
    auto listener = std::make_shared<Listener<Args...>>(heard_, std::move(label));
    event.Add(std::pair{listener.get(), &Listener<Args...>::Hear});
    listeners_.push_back(std::move(listener));
  }
  Lines Heard() { return std::exchange(heard_, {}); }

  // While the listeners still exist.
  ~ListWindow() { DestroyWindow(Hwnd()); }

 private:
  static std::string Describe(const ZarnUI::CZarnUIBase* control);
  static std::string Describe(int index) { return ' ' + std::to_string(index); }
  static std::string Describe(UINT) { return {}; }
  static std::string Describe(POINT) { return {}; }
  static std::string Describe(const void*) { return {}; }

  template <class... Args>
  struct Listener {
    Listener(Lines& into, std::string text) : lines{into}, label{std::move(text)} {}
    void Hear(Args... args) { lines.push_back((label + ... + Describe(args))); }

    Lines& lines;
    std::string label;
  };

  Lines heard_;
  std::vector<std::shared_ptr<void>> listeners_;
  std::deque<TiXmlDocument> documents_;
};

// Each returns when the window has handled the input.
void ClickAt(const RealPointer& pointer, POINT point);
void Type(HostWindow& window, WORD key);
// Turns the wheel towards the user until the bar is at the end of its range.
void WheelToEnd(ListWindow& window);

}  // namespace test
