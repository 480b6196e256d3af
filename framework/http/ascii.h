// The text operations of a protocol: ASCII only, whatever locale the host has set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A copy of the text without its leading and trailing characters of `set`. No set means blank, tab, CR and LF.
std::string TrimString(std::string_view text, const char* set = nullptr, bool left = true, bool right = true);

bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept;

// The number at the start of a text, read as strtol reads it and saturating likewise. None if there is no digit.
std::optional<int64_t> LeadingNumber(std::string_view text, int base = 10) noexcept;

// Appends the bytes. Where the text must grow, it gets room for a power of two of bytes: so a text that stays within a
// power of two costs no more than that, where a string's own growth could cost nearly twice as much.
void AppendBytes(std::string& text, std::string_view bytes);
