// Glowing text. No theme need be installed: the test stands in for the library's three functions.
#include "tests/ui/support/skinned_window.h"
#include "ui/draw/drawing.h"

// The entry through which this program, and so the toolkit in it, calls GetProcAddress.
#ifdef _WIN64
extern decltype(GetProcAddress)* g_importedGetProcAddress asm("__imp_GetProcAddress");
#else
extern decltype(GetProcAddress)* g_importedGetProcAddress asm("__imp__GetProcAddress@8");
#endif

namespace {

using namespace ZarnUI;
using namespace test;

class FakeTheme {
 public:
  FakeTheme() {
    current_ = this;
    Redirect(Find);
  }
  ~FakeTheme() { Redirect(real_); }

  bool available = true;
  int open = 0;
  std::wstring text;
  DWORD format = 0;
  DTTOPTS options{};

 private:
  static void Redirect(decltype(GetProcAddress)* to) {
    DWORD protection = 0;
    VirtualProtect(&g_importedGetProcAddress, sizeof to, PAGE_READWRITE, &protection);
    g_importedGetProcAddress = to;
    VirtualProtect(&g_importedGetProcAddress, sizeof to, protection, &protection);
  }

  static FARPROC WINAPI Find(HMODULE module, const char* name) {
    const std::pair<std::string_view, void*> fakes[] = {{"OpenThemeData", reinterpret_cast<void*>(Open)},
                                                        {"CloseThemeData", reinterpret_cast<void*>(Close)},
                                                        {"DrawThemeTextEx", reinterpret_cast<void*>(Draw)}};
    for (const auto& [fakeName, fake] : fakes)
      if (fakeName == name) return current_->available ? reinterpret_cast<FARPROC>(fake) : nullptr;
    return current_->real_(module, name);
  }

  static HTHEME WINAPI Open(HWND, const wchar_t* classes) {
    EXPECT_STREQ(classes, L"TextStyle");
    ++current_->open;
    return current_;
  }

  static HRESULT WINAPI Close(HTHEME) {
    --current_->open;
    return S_OK;
  }

  static HRESULT WINAPI Draw(HTHEME, HDC dc, int, int, const wchar_t* text, int, DWORD format, RECT* area,
                             const DTTOPTS* options) {
    current_->text = text;
    current_->format = format;
    current_->options = *options;
    FillSolid(dc, Deflated(*area, {1, 1, 1, 1}), options->crText);
    return S_OK;
  }

  static inline FakeTheme* current_;
  decltype(GetProcAddress)* real_ = g_importedGetProcAddress;
};

std::string Label(const std::string& light) {
  return "<zarnstatic text='glow' left='10' top='10' width='60' height='30' bkcolor='blue'><text state='all' "
         "font='font' textcolor='red' left='5' top='5' horzalign='center' glowsize='7' light='" +
         light + "'/></zarnstatic>";
}

TEST(GlowingText, IsDrawnByTheThemeOverWhatIsThere) {
  const FakeTheme theme;
  const Picture picture = SkinnedWindow{Label("true")}.Look();
  EXPECT_EQ(picture.Count(kRed), 53 * 23);
  EXPECT_EQ(picture.At(15, 15), kBlue);
  EXPECT_EQ(picture.At(16, 16), kRed);
  EXPECT_EQ(theme.text, L"glow");
  EXPECT_EQ(theme.format, DWORD{DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX});
  EXPECT_EQ(theme.options.dwFlags, 0x2801u);
  EXPECT_EQ(theme.options.iGlowSize, 7);
  EXPECT_EQ(theme.open, 0);
}

TEST(GlowingText, IsMeasuredAlsoWhereItHasNoRoom) {
  const FakeTheme theme;
  const auto measure = [](const std::string& light) {
    const std::string label = "<zarnstatic name='label' text='glow' autolength='true' height='20'>";
    const SkinnedWindow window{label + "<text state='all' font='font' light='" + light + "'/></zarnstatic>"};
    return window.Find(L"label").GetRect();
  };
  EXPECT_EQ(measure("true"), measure("false"));
}

TEST(GlowingText, IsPlainWithoutTheFunctions) {
  FakeTheme theme;
  theme.available = false;
  const Picture plain = SkinnedWindow{Label("false")}.Look();
  EXPECT_EQ(SkinnedWindow{Label("true")}.Look(), plain);
}

TEST(UxTheme, LoadsOnceAndFailsPolitelyWhileItIsNotLoaded) {
  CUxTheme api;
  EXPECT_FALSE(api.OpenThemeData(nullptr, L"TextStyle") || api.Unload());
  EXPECT_EQ(api.CloseThemeData(nullptr), CUxTheme::kNotLoaded);
  ASSERT_TRUE(api.Load());
  EXPECT_FALSE(api.Load());
  EXPECT_EQ(GetLastError(), DWORD{ERROR_ALREADY_INITIALIZED});
  EXPECT_TRUE(api.Unload());
  EXPECT_FALSE(api.IsLoaded());
}

}  // namespace
