#pragma once

#include <list>
#include <memory>

#include "ui/controls/lists/row_panel.h"
#include "ui/draw/drawing.h"

namespace ZarnUI {

// One row of a tree. The item is a child control of the tree; only the root has none.
template <class Node>
struct TreeNodeBase {
  // Depth first.
  Node* FindChild(const CZarnUIBase* wanted, bool recursive) {
    for (Node& child : children) {
      if (child.item == wanted) return &child;
      if (Node* const found = recursive ? child.FindChild(wanted, true) : nullptr) return found;
    }
    return nullptr;
  }

  CZarnUIBase* item = nullptr;
  bool expanded = false;
  std::list<Node> children;  // A list, so that a node stays where it is when an event's handler adds another.
};

// What the two trees have in common, on top of a CRowPanel: the rows of the expanded nodes, stacked from the top.
template <class Node, class Panel>
class CTreePanel : public Panel {
 public:
  void SaveToXml(CXMLAttribute* element) const override {
    Panel::SaveToXml(element);
    spacing_.Save(*element);
  }

  // Of the rows that show below the node, without the gaps between them.
  static int GetSubtreeHeight(const Node& node) { return StackHeight(node, 0); }

 protected:
  static constexpr int kLineStep = 10;

  using Panel::Panel;

  void ForgetDescendant(const CZarnUIBase& leaving) override {
    Panel::ForgetDescendant(leaving);
    std::unique_ptr<DepartedNodes> departed;
    ForgetRows(root_, leaving, departed);
  }

  void RelayoutItems() {
    const int lastBottom = spacing_.border.top + StackHeight(root_, spacing_.vspace) - spacing_.vspace;
    this->FitScrollbar(root_.children.empty() ? 0 : lastBottom - RectHeight(this->rect_));
    int y = this->rect_.top + spacing_.border.top - this->scrollOffset_;
    LayoutChildren(root_, 0, y);
  }

  Node root_;
  RowSpacing spacing_;
  int indent_ = 0;  // Rows of all levels are equally wide; it is their content that moves right.

 private:
  // With a gap after every row.
  static int StackHeight(const Node& node, int gap) {
    int height = 0;
    for (const Node& child : node.children)
      height += RectHeight(child.item->GetDesignRect()) + gap + (child.expanded ? StackHeight(child, gap) : 0);
    return height;
  }

  void LayoutChildren(const Node& node, int dx, int& y) {
    const int width = this->RowAreaWidth() - spacing_.border.right;
    for (const Node& child : node.children) {
      CZarnUIBase& item = *child.item;
      const int height = RectHeight(item.GetDesignRect());
      if (!item.IsVisible()) item.SetVisible(true);
      item.SetRect(RectAt({this->rect_.left + spacing_.border.left, y}, width, height));
      item.OffsetChildren(dx);
      y += height + spacing_.vspace;
      if (child.expanded)
        LayoutChildren(child, dx + indent_, y);
      else
        HideSubtree(child);
    }
  }

  // The nodes of rows that have gone. An event that is being fired may have handed one to its handlers, so they are
  // destroyed only once the dispatch has ended: see ui/lifetime.h.
  struct DepartedNodes final : Retirable {
    std::list<Node> nodes;
  };

  // The child rows of a row that has gone take its place.
  static void ForgetRows(Node& node, const CZarnUIBase& leaving, std::unique_ptr<DepartedNodes>& departed) {
    for (auto child = node.children.begin(); child != node.children.end();) {
      ForgetRows(*child, leaving, departed);
      if (!child->item->IsWithin(leaving)) {
        ++child;
        continue;
      }
      if (!departed) departed = std::make_unique<DepartedNodes>();
      if constexpr (requires { child->parentItem; })
        for (Node& orphan : child->children) orphan.parentItem = node.item;
      node.children.splice(child, child->children);
      departed->nodes.splice(departed->nodes.end(), node.children, child++);
    }
  }

  static void HideSubtree(const Node& node) {
    for (const Node& child : node.children) {
      if (child.item->IsVisible()) child.item->SetVisible(false);
      HideSubtree(child);
    }
  }
};

}  // namespace ZarnUI
