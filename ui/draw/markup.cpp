#include "ui/draw/markup.h"

#include <tinyxml.h>

#include "framework/util/text.h"

namespace ZarnUI {

std::vector<TextRun> ParseMarkup(const std::wstring& text) {
  TiXmlDocument document;
  if (text.find(L'<') != text.npos) document.Parse(("<text>" + WStringToAnsi(text.c_str()) + "</text>").c_str());
  const TiXmlElement* const wrapper = document.Error() ? nullptr : document.FirstChildElement();
  if (!wrapper || !wrapper->FirstChildElement()) return {{text, {}}};

  std::vector<TextRun> runs;
  for (const TiXmlElement* element = wrapper->FirstChildElement(); element; element = element->NextSiblingElement()) {
    const std::string& tag = element->ValueStr();
    if (tag == "font") runs.push_back({AnsiToWString(element->GetText()), AnsiToWString(element->Attribute("name"))});
    if (tag == "normal") runs.push_back({AnsiToWString(element->GetText()), {}});
    if (tag == "blank") runs.push_back({L" ", {}});
  }
  return runs;
}

}  // namespace ZarnUI
