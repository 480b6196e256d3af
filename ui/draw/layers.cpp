#include "ui/draw/layers.h"

namespace ZarnUI {

std::unique_ptr<DrawAttribute> CloneLayer(DrawAttribute& layer) {
  return VisitLayer(layer, []<class Record>(const Record& record) -> std::unique_ptr<DrawAttribute> {
    return std::make_unique<Record>(record);
  });
}

DrawAttribute* FindLayer(const LayerList& layers, std::wstring_view name) noexcept {
  for (const auto& layer : layers)
    if (layer->name == name) return layer.get();
  return nullptr;
}

}  // namespace ZarnUI
