#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>

#include "tests/ui/support/real_pointer.h"
#include "ui/controls/panel.h"
#include "ui/draw/drawing.h"

namespace test {

using Lines = std::vector<std::string>;

// What a handler deletes that it has heard of: the item or row that its event names, every row, or the container.
enum class Deletion { kNamed, kEveryRow, kContainer };
inline constexpr Deletion kDeletions[] = {Deletion::kNamed, Deletion::kEveryRow, Deletion::kContainer};

inline std::ostream& operator<<(std::ostream& out, Deletion deletion) {
  constexpr const char* kNames[] = {"the named", "every row", "the container"};
  return out << kNames[static_cast<int>(deletion)];
}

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

  // Keeps a line for each firing: the label, then the names of the controls and the row indexes that came with it. A
  // control that has left its parent is named with a "~" in front.
  template <class... Args>
  void Listen(Helper::Event<void(Args...)>& event, std::string label) {
    auto listener = std::make_shared<Listener<Args...>>(heard_, std::move(label));
    event.Add(std::pair{listener.get(), &Listener<Args...>::Hear});
    listeners_.push_back(std::move(listener));
  }
  Lines Heard() { return std::exchange(heard_, {}); }
  // Fails for each line heard so far that names a control which had left before the event, and keeps them all.
  void ExpectNoneHadLeft() const;

  // Calls `act` at each firing until it returns true.
  template <class... Args>
  void Once(Helper::Event<void(Args...)>& event, std::type_identity_t<std::function<bool(Args...)>> act) {
    auto once = std::make_shared<Act<Args...>>(std::move(act));
    event.Add(std::pair{once.get(), &Act<Args...>::Hear});
    listeners_.push_back(std::move(once));
  }
  // At the first firing for which `named` gives the controls that the event names, deletes them, every row of the
  // container, or the container. A window so armed fails at its end unless that deletion happened exactly once, so a
  // script that never reaches the event cannot pass.
  template <class... Args>
  void DeleteOnFirst(Helper::Event<void(Args...)>& event, Deletion deletion, ZarnUI::CZarnUIBase& container,
                     std::type_identity_t<std::function<std::vector<ZarnUI::CZarnUIBase*>(Args...)>> named) {
    deletions_.emplace(0);
    Once(event, [this, deletion, &container, named](Args... args) {
      const std::vector<ZarnUI::CZarnUIBase*> controls = named(args...);
      if (controls.empty()) return false;
      // Counted first: a firing that the deletion itself sets off counts as another.
      ++*deletions_;
      Delete(deletion, container, controls);
      return true;
    });
  }
  // For an event whose first argument is the item.
  template <class... Rest>
  void DeleteOnFirst(Helper::Event<void(ZarnUI::CZarnUIBase*, Rest...)>& event, Deletion deletion,
                     ZarnUI::CZarnUIBase& container) {
    DeleteOnFirst(event, deletion, container, [](ZarnUI::CZarnUIBase* item, Rest...) {
      return item ? std::vector{item} : std::vector<ZarnUI::CZarnUIBase*>{};
    });
  }

  // While the listeners still exist.
  ~ListWindow() {
    EXPECT_EQ(deletions_.value_or(1), 1) << "times that the armed handler deleted";
    DestroyWindow(Hwnd());
  }

 private:
  // The named controls go with DeleteChild, every row with DeleteAllChildren, and the container from its parent.
  static void Delete(Deletion deletion, ZarnUI::CZarnUIBase& container, const std::vector<ZarnUI::CZarnUIBase*>& named);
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

  template <class... Args>
  struct Act {
    explicit Act(std::function<bool(Args...)> call) : act{std::move(call)} {}
    void Hear(Args... args) { done = done || act(args...); }

    std::function<bool(Args...)> act;
    bool done = false;
  };

  Lines heard_;
  std::vector<std::shared_ptr<void>> listeners_;
  std::optional<int> deletions_;  // From the arming of a deletion on.
  std::deque<TiXmlDocument> documents_;
};

// The steps of a script that plays a tree or a list, from which a handler of one of its events is to delete.
enum class Step { kMove, kClick, kRightClick };

// Arms a handler once, as the script reaches its step.
class Arming {
 public:
  Arming(Step from, std::function<void()> arm) : from_{from}, arm_{std::move(arm)} {}
  void Before(Step step) {
    if (step == from_ && arm_) std::exchange(arm_, nullptr)();
  }

 private:
  Step from_;
  std::function<void()> arm_;
};

template <class Panel>
struct ItemEventCase {
  template <auto event>
  static void DeleteOnFirst(ListWindow& window, Panel& panel, Deletion deletion) {
    window.DeleteOnFirst(panel.*event, deletion, panel);
  }

  const char* label;
  void (*arm)(ListWindow& window, Panel& panel, Deletion deletion);
  Step from = Step::kMove;
};

// The item events of a tree or a list, for a table of what their handlers delete. A left click selects in both, a right
// click only in the tree. So the last case, a selection from the right click on, is named by the caller after what
// selects there: the right click itself, or the left click after it.
template <class Panel, class Case = ItemEventCase<Panel>>
std::array<Case, 9> ItemEventCases(const char* selectedAfterRightClick) {
  return {{{"hover", Case::template DeleteOnFirst<&Panel::ItemHover>},
           {"leave", Case::template DeleteOnFirst<&Panel::ItemLeave>},
           {"down", Case::template DeleteOnFirst<&Panel::ItemLButtonDown>},
           {"up", Case::template DeleteOnFirst<&Panel::ItemLButtonUp>},
           {"right down", Case::template DeleteOnFirst<&Panel::ItemRButtonDown>},
           {"right up", Case::template DeleteOnFirst<&Panel::ItemRButtonUp>},
           {"double", Case::template DeleteOnFirst<&Panel::ItemLButtonDblClk>},
           {"selected by a click", Case::template DeleteOnFirst<&Panel::SelChanged>},
           {selectedAfterRightClick, Case::template DeleteOnFirst<&Panel::SelChanged>, Step::kRightClick}}};
}

// Each returns when the window has handled the input.
void ClickAt(const RealPointer& pointer, POINT point);
void Type(HostWindow& window, WORD key);
// Turns the wheel towards the user until the bar is at the end of its range.
void WheelToEnd(ListWindow& window);

}  // namespace test
