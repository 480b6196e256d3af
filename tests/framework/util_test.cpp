#include <gtest/gtest.h>
#include <shlobj.h>

#include "framework/util/path.h"
#include "framework/util/text.h"
#include "tests/support/files.h"

namespace {

using std::filesystem::is_directory;

TEST(Text, Utf8RoundTripsEveryLengthOfSequence) {
  const std::wstring wide = L"Aé中\U0001F600";
  std::unique_ptr<char[]> bytes;
  int length = 0;
  ASSERT_TRUE(WideToUtf8(wide.c_str(), bytes, length));
  EXPECT_STREQ(bytes.get(), "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
  EXPECT_EQ(length, 10);
  EXPECT_EQ(Utf8ToWString(bytes.get()), wide);
}

TEST(Text, NullConvertsToEmpty) {
  std::unique_ptr<char[]> bytes;
  int length = 0;
  EXPECT_FALSE(WideToUtf8(nullptr, bytes, length));
  EXPECT_EQ(WideToUtf8(nullptr) + WStringToAnsi(nullptr), "");
  EXPECT_EQ(Utf8ToWString(nullptr) + AnsiToWString(nullptr), L"");
}

TEST(Text, AnsiFollowsTheSystemCodePage) {
  EXPECT_EQ(WStringToAnsi(L"a中"), GetACP() == 936 ? "a\xD6\xD0" : "a?");
  EXPECT_EQ(AnsiToWString("a\xD6\xD0"), GetACP() == 936 ? L"a中" : L"aÖÐ");
}

TEST(Text, ReplaceAllEndsForEveryArgument) {
  const struct {
    std::string text, from, to, expected;
  } kCases[] = {{"a\\b\\c", "\\", "/", "a/b/c"}, {"a////b", "//", "/", "a/b"}, {"aabb", "ab", "", ""},
                {"aabb", "ab", "ba", "bbaa"},    {"abc", "", "x", "abc"},      {"aba", "a", "aa", "aabaa"},
                {"aba", "a", "a", "aba"}};
  for (auto [text, from, to, expected] : kCases) EXPECT_EQ(ReplaceAll(text, from, to), expected) << from << ' ' << to;

  std::string endless = "aabb";
  EXPECT_LT(ReplaceAll(endless, "ab", "bbaa").size(), 1000u);
}

TEST(Text, SplitStringSkipsRunsAndKeepsTheRestWhole) {
  const struct {
    const wchar_t* text;
    size_t max;
    std::vector<std::wstring> expected;
  } kCases[] = {{L"a,b,;c", 0, {L"a", L"b", L"c"}},
                {L"a,b,,c", 1, {L"a", L"b,,c"}},
                {L",a,b", 1, {L"a,b"}},
                {L"a,", 1, {L"a"}},
                {L",,", 0, {}},
                {L"", 0, {}}};
  for (const auto& [text, max, expected] : kCases) {
    std::vector<std::wstring> tokens;
    SplitString(text, L",;", tokens, max);
    EXPECT_EQ(tokens, expected) << WideToUtf8(text);
  }
}

TEST(Text, RandomStringsUseTheChosenClassesAndLeaveRandAlone) {
  srand(7);
  const int next = rand();
  srand(7);
  const std::string text = MakeRandomString(500, kRandomDigits | kRandomLowerCase);
  EXPECT_EQ(rand(), next);
  EXPECT_EQ(text.size(), 500u);
  EXPECT_EQ(text.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), text.npos);
  EXPECT_NE(text.find_first_of("0123456789"), text.npos);
  EXPECT_EQ(MakeRandomString(5, 0), "");
}

TEST(Path, AppendPathLeavesThePathAloneWhenItFails) {
  std::wstring path = L"C:\\a";
  EXPECT_FALSE(AppendPath(path, L""));
  EXPECT_FALSE(AppendPath(path, std::wstring(MAX_PATH - 3, L'x')));
  EXPECT_TRUE(AppendPath(path, L"b\\c"));
  EXPECT_EQ(path, L"C:\\a\\b\\c");
}

TEST(Path, KnownFolderIsEmptyOnlyForAnUnknownId) {
  EXPECT_TRUE(is_directory(GetFolderPath(CSIDL_APPDATA)));
  EXPECT_EQ(GetFolderPath(0xFE), L"");
}

// The second byte of 誠 in GBK is a backslash, and 한 is in neither code page.
TEST(Path, MakeDirsKeepsNamesThatTheCodePageWouldSpoil) {
  const test::TempFolder folder;
  MakeDirs((folder / L"誠/한\\file.jpg").native(), true);
  EXPECT_TRUE(is_directory(folder / L"誠\\한"));
  EXPECT_FALSE(exists(folder / L"誠\\한\\file.jpg"));

  const std::wstring name = GetACP() == 936 ? L"a\\誠b" : L"a\\éb";
  MakeDirs(WStringToAnsi((folder / name).c_str()), false);
  EXPECT_TRUE(is_directory(folder / name));
}

}  // namespace
