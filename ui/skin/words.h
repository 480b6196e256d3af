// Tables of the words that a skin uses for a value. One table serves reading and writing, and case always matters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/util/text.h"

namespace ZarnUI {

template <class Value>
struct Word {
  std::wstring_view text;
  Value value;
};

template <class Value, size_t N>
constexpr Value ValueOf(const Word<Value> (&words)[N], std::wstring_view text, std::type_identity_t<Value> unknown) {
  for (const auto& word : words)
    if (word.text == text) return word.value;
  return unknown;
}

// Empty if the value has no word.
template <class Value, size_t N>
std::wstring WordFor(const Word<Value> (&words)[N], Value value) {
  for (const auto& word : words)
    if (word.value == value) return std::wstring{word.text};
  return {};
}

// Words joined by "|" stand for the union of their bits.
template <size_t N>
unsigned ParseFlags(const Word<unsigned> (&words)[N], std::wstring_view text) {
  std::vector<std::wstring> pieces;
  SplitString(text, L"|", pieces);
  unsigned flags = 0;
  for (const std::wstring& piece : pieces) flags |= ValueOf(words, piece, 0);
  return flags;
}

template <size_t N>
std::wstring FormatFlags(const Word<unsigned> (&words)[N], unsigned flags) {
  std::wstring text;
  for (const auto& word : words) {
    if ((flags & word.value) != word.value) continue;
    text.append(text.empty() ? L"" : L"|").append(word.text);
    flags &= ~word.value;
  }
  return text;
}

}  // namespace ZarnUI
