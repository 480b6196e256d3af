#pragma once

#include <string_view>

#include "ui/draw/layers.h"
#include "ui/skin/xml_attribute.h"

namespace ZarnUI {

// Which attributes a layer's element has.
enum class LayerFormat {
  Control,  // All.
  Menu,     // Without a text's "ellipsis", "light" and "glowsize", and a rounded rectangle's "alpha".
  Frame,    // As a frame saves them: also without "visible".
};

// Appends a record for each child element that is a layer.
void LoadLayers(const CXMLAttribute& owner, LayerList& layers, LayerFormat format);
// Appends a child element for each record.
void SaveLayers(CXMLAttribute& owner, const LayerList& layers, LayerFormat format);

// "normal|checked" as state bits. Unknown words add nothing.
unsigned ParseStateWords(std::wstring_view words);

}  // namespace ZarnUI
