#include "capture/file_version_info.h"

#include "tests/support/server.h"

namespace {

using Key = CFileVersionInfo::Key;

// The user's language is English here, and the DLL's only translation is Chinese.
TEST(FileVersionInfo, FallsBackOnTheFirstTranslationAndForgetsItAfterAFailure) {
  CFileVersionInfo info;
  ASSERT_TRUE(info.Create(test::ServerPath().c_str()));
  EXPECT_EQ(info.GetString(Key::ProductVersion), L"1, 1, 3, 13582");
  EXPECT_EQ(info.GetString(Key::OriginalFileName), L"ZarnFileControl.dll");
  EXPECT_EQ(info.GetString(Key::SpecialBuild), L"");
  EXPECT_EQ(info.GetFileVersionPart(0), 13582);
  EXPECT_EQ(info.GetFileVersionPart(4), 0);

  EXPECT_FALSE(info.CreateFromModule(nullptr));
  EXPECT_EQ(info.GetString(Key::ProductVersion), L"");
  EXPECT_EQ(info.GetFileVersionPart(0), 0);
}

TEST(FileVersionInfo, PrefersTheExactLanguageToItsFamily) {
  constexpr DWORD kList[] = {0x03A80804, 0x04E40809, 0x04B00409};
  const auto find = [&](WORD language, bool primaryOnly) {
    DWORD found = 0;
    return CFileVersionInfo::FindTranslation(kList, sizeof kList, language, &found, primaryOnly) ? found : 0;
  };
  EXPECT_EQ(find(0x0409, true), kList[2]);
  EXPECT_EQ(find(0x0C09, true), kList[1]);
  EXPECT_EQ(find(0x0C09, false), 0u);
  EXPECT_EQ(find(0x0407, true), 0u);
}

TEST(FileVersionInfo, AModuleWithoutAVersionIsAllZeros) { EXPECT_EQ(com::View(GetFileVersionString()), L"0.0.0.0"); }

}  // namespace
