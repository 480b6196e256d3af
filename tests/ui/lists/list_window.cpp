#include "tests/ui/lists/list_window.h"

#include "framework/util/text.h"

using namespace ZarnUI;

namespace test {
namespace {

constexpr char kBar[] = R"xml(
  <zarnscrollbar id="7" name="bar" width="10" height="100">
    <zarnbutton name="up" width="10" height="10" bkcolor="RGB(90,90,90)"/>
    <zarnbutton name="down" top="90" width="10" height="10" align="LEFT|BOTTOM" bkcolor="RGB(90,90,90)"/>
    <zarnpanel name="track" top="10" width="10" height="80" align="LEFT|TOP|BOTTOM">
      <zarnbutton name="pageup" width="10" bkcolor="RGB(220,220,220)"/>
      <zarnbutton name="pagedown" width="10" bkcolor="RGB(220,220,220)"/>
      <zarnbutton name="thumb" width="10" height="10" bkcolor="RGB(150,150,150)"/>
    </zarnpanel>
  </zarnscrollbar>)xml";

}  // namespace

ListWindow::ListWindow(const std::string& content, SIZE size)
    : SkinnedWindow{SkinPackage(kBar + WindowTemplate(size, content)), 1, {.size = size}} {}

CZarnUIBase* ListWindow::Make(const std::string& xml) {
  TiXmlDocument& document = documents_.emplace_back();
  document.Parse(("<items>" + xml + "</items>").c_str());
  CZarnUIBase parent;
  Skin().BuildControls(CXMLAttribute{document.RootElement()}, Hwnd(), &parent);
  CZarnUIBase* const made = parent.GetFirstChild();
  parent.RemoveChild(made);
  return made;
}

int ListWindow::Range() const {
  SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
  Bar().GetScrollInfo(&info);
  return Bar().IsVisible() ? info.nMax : 0;
}

void ListWindow::RightClick(POINT point) const {
  Send(WM_RBUTTONDOWN, point);
  Send(WM_RBUTTONUP, point);
}

std::wstring ListWindow::Saved(std::initializer_list<const wchar_t*> keys) const {
  TiXmlElement node{"saved"};
  CXMLAttribute element{&node};
  Find(L"it").SaveToXml(&element);
  std::wstring values;
  for (const wchar_t* key : keys) values.append(values.empty() ? L"" : L" ").append(element.GetString(key, L"-"));
  return values;
}

std::string ListWindow::Describe(const CZarnUIBase* control) {
  if (!control) return " null";
  return (control->GetParent() ? " " : " ~") + WideToUtf8(control->GetName().c_str());
}

void ListWindow::ExpectNoneHadLeft() const {
  for (const std::string& line : heard_) EXPECT_EQ(line.find('~'), std::string::npos) << line;
}

void ListWindow::Delete(Deletion deletion, CZarnUIBase& container, const std::vector<CZarnUIBase*>& named) {
  switch (deletion) {
    case Deletion::kNamed:
      for (CZarnUIBase* control : named) EXPECT_TRUE(container.DeleteChild(control));
      break;
    case Deletion::kEveryRow: EXPECT_TRUE(container.DeleteAllChildren()); break;
    case Deletion::kContainer: EXPECT_TRUE(container.GetParent()->DeleteChild(&container)); break;
  }
}

void ClickAt(const RealPointer& pointer, POINT point) {
  pointer.PressAt(point);
  pointer.Release();
}

void Type(HostWindow& window, WORD key) {
  window.Take(WM_KEYUP);
  TapKey(key);
  EXPECT_TRUE(WaitUntil([&] { return !window.Take(WM_KEYUP).empty(); }));
}

void WheelToEnd(ListWindow& window) {
  for (int position = 0; (position = window.Bar().GetPosition()) < window.Range();) {
    TurnWheel(-1);
    ASSERT_TRUE(WaitUntil([&] { return window.Bar().GetPosition() > position; }));
  }
}

}  // namespace test
