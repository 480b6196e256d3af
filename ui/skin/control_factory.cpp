// The one place that names every class of control.
#include "ui/controls/button.h"
#include "ui/controls/frame.h"
#include "ui/controls/group_box.h"
#include "ui/controls/lists/head_ctrl.h"
#include "ui/controls/lists/list_ctrl.h"
#include "ui/controls/lists/list_view.h"
#include "ui/controls/lists/tree_ctrl.h"
#include "ui/controls/lists/tree_ctrl_ex.h"
#include "ui/controls/panel.h"
#include "ui/controls/progress.h"
#include "ui/controls/slider.h"
#include "ui/controls/static.h"
#include "ui/controls/toolbar.h"
#include "ui/controls/win_ctrl.h"
#include "ui/skin/skin_manager.h"
#include "ui/skin/words.h"

namespace ZarnUI {
namespace {

using Maker = std::unique_ptr<CZarnUIBase> (*)();

template <class Control>
std::unique_ptr<CZarnUIBase> Make() {
  return std::make_unique<Control>();
}

// clang-format off
constexpr Word<Maker> kControls[] = {
    {L"frame", Make<CZarnFrame>},
    {L"zarnstatic", Make<CZarnStatic>},
    {L"zarnbutton", Make<CZarnButton>},
    {L"zarnwinctrl", Make<CZarnWinCtrl>},
    {L"zarngroupbox", Make<CZarnGroupBox>},
    {L"zarnpanel", Make<CZarnPanel>},
    {L"zarnslider", Make<CZarnSlider>},
    {L"zarntoolbar", Make<CZarnToolbar>},
    {L"zarnprogress", Make<CZarnProgress>},
    {L"zarntreectrl", Make<CZarnTreeCtrl>},
    {L"zarntreectrlex", Make<CZarnTreeCtrlEx>},
    {L"zarnheadctrl", Make<CZarnHeadCtrl>},
    {L"zarnlistctrl", Make<CZarnListCtrl>},
    {L"zarnlistview", Make<CZarnListView>},
};
// clang-format on

}  // namespace

void CSkinManager::BuildControls(const CXMLAttribute& element, HWND host, CZarnUIBase* parent) {
  // Nobody would own them.
  if (!parent) return;
  for (const CXMLAttribute& child : element.Children()) {
    const Maker make = ValueOf(kControls, child.GetTagName(), nullptr);
    if (!make) continue;
    std::unique_ptr<CZarnUIBase> made = make();
    if (made->GetType() == ControlKind::Frame && parent->GetType() != ControlKind::Window) continue;
    made->SetHostWnd(host);
    made->SetSkin(this);
    made->LoadFromXml(&child);

    CZarnUIBase* const control = made.release();
    control->SetParent(parent);
    // A header has read its own children, as its columns.
    if (!child.NoChildren() && control->GetType() != ControlKind::Header) BuildControls(child, host, control);
  }
}

}  // namespace ZarnUI
