// How a popup menu looks. These records only load themselves and answer look-ups; their fields are named as the skin's
// attributes are.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/draw/layers.h"
#include "ui/skin/xml_attribute.h"

namespace ZarnUI {

enum class MenuSide { None = -1, Left = 0, Top = 1, Bottom = 3 };

// An element of a skin that has layers but is no control.
class CBaseSkin {
 public:
  virtual ~CBaseSkin() = default;

  // Layers are added to those of an earlier call.
  virtual void Load(const CXMLAttribute* element);

  DrawAttribute* GetLayerAt(int index) const noexcept;
  int GetLayerCount() const noexcept { return static_cast<int>(layers_.size()); }
  // The first of that name, of whatever kind.
  DrawAttribute* FindLayer(std::wstring_view name) const noexcept { return ZarnUI::FindLayer(layers_, name); }
  // The same, but null unless it is an image.
  ImageAttribute* FindImageLayer(std::wstring_view name) const noexcept {
    return LayerAs<ImageAttribute>(FindLayer(name));
  }

 private:
  LayerList layers_;
};

// The border, with the images "left", "top", "right" and "bottom".
class CMenuFrame : public CBaseSkin {
 public:
  void Load(const CXMLAttribute* element) override;

  RECT margins{};  // The widths of the four sides.
};

// Every item, with the backgrounds "normal", "hot" and "disable".
class CMenuItem : public CBaseSkin {
 public:
  // The item's text, with text layers of the same three names.
  class CCaption : public CBaseSkin {
   public:
    void Load(const CXMLAttribute* element) override;

    int height = 0;
  };
  class CDescription : public CCaption {};

  void Load(const CXMLAttribute* element) override;

  int height = 0;
  int maxwidth = 0;   // 0 is no limit.
  int iconwidth = 0;  // Of the column of marks.
  int iconheight = 0;
  CCaption caption;
  CDescription description;
};

// A strip between the border and the items.
class CMenuSidebar : public CBaseSkin {
 public:
  void Load(const CXMLAttribute* element) override;

  MenuSide align = MenuSide::Left;
  int width = 0;
  int height = 0;
};

// One "zarnmenu" element. Its own layers are the "separator" and the marks "check", "radio" and "popup".
class CZarnMenuSkin : public CBaseSkin {
 public:
  void Load(const CXMLAttribute* element) override;
  virtual std::unique_ptr<CZarnMenuSkin> Create() const { return std::make_unique<CZarnMenuSkin>(); }

  const CMenuSidebar* FindSidebar(MenuSide align) const noexcept;
  int GetSeparatorHeight() const noexcept;

  CMenuFrame frame;
  CMenuItem item;
  std::vector<std::unique_ptr<CMenuSidebar>> sidebars;
  int alpha = 0;
  int id = 0;
  std::wstring name;
  bool showdescription = false;
  bool shaped = false;
};

}  // namespace ZarnUI
