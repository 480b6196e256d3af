// The package, and what the manager makes of it.
#include "platform/win/module.h"
#include "tests/ui/support/skinned_window.h"
#include "ui/controls/frame.h"
#include "ui/skin/image_ui.h"

namespace {

using namespace ZarnUI;
using Microsoft::WRL::ComPtr;
using test::Package;

// Gives nothing when the package does not open or lacks the entry, but an empty string for an
// entry without data. The package is destroyed before the read, so the stream has to stay usable
// without it. At most 200 bytes come back, so test data has to be shorter.
std::optional<std::string> EntryOf(std::string_view bytes, const std::wstring& name) {
  ComPtr<IStream> stream;
  {
    CSkinPackage package;
    if (!package.Open(bytes) || !package.GetEntryStream(name, stream)) return {};
  }
  std::string data(200, '\0');
  ULONG size = 0;
  stream->Read(data.data(), data.size(), &size);
  return data.substr(0, size);
}

// Overwrites in place, so the sizes and offsets of everything else stay valid as long as the new
// text fits before the end.
std::string Changed(std::string bytes, size_t at, std::string_view to) { return bytes.replace(at, to.size(), to); }

std::string WithDocument(const std::string& xml) { return Package({{test::kDocumentEntry, xml}}); }

// The caller owns the tree. The returned flag and the pointer must agree, so a failed lookup has
// to leave the root null.
std::unique_ptr<CZarnWnd> RootOf(CSkinManager& skin, std::wstring_view id) {
  std::unique_ptr<CZarnWnd> root;
  const bool found = skin.GetWindowRoot(id, nullptr, root);
  EXPECT_EQ(found, root != nullptr);
  return root;
}

TEST(SkinPackage, GivesTheFirstEntryOfExactlyThatName) {
  const std::string bytes = Package({{"ab", "first"}, {"empty", ""}, {"ab", "second"}, {"z", "last"}});
  EXPECT_EQ(EntryOf(bytes, L"ab"), "first");
  EXPECT_EQ(EntryOf(bytes, L"empty"), "");
  EXPECT_EQ(EntryOf(bytes, L"z"), "last");
  // Case, a mere prefix, a longer name and an empty name each have to miss.
  for (const wchar_t* name : {L"AB", L"a", L"abc", L""}) EXPECT_FALSE(EntryOf(bytes, name)) << name;

  CSkinPackage package;
  CSkinPackage::EntryHeader header{};
  size_t offset = 0;
  ASSERT_TRUE(package.Open(bytes) && package.FindEntry(L"empty", header, offset));
  EXPECT_STREQ(header.data(), "empty");
  // The offset points at the entry's data, not its header: 24 bytes of package header, 104 of
  // header for "ab", 5 for "first" and 104 for its own header make 237.
  EXPECT_EQ(offset, 24u + 104 + 5 + 104);
  package.Close();
  EXPECT_FALSE(package.FindEntry(L"empty", header, offset));
  EXPECT_FALSE(package.OpenResource(win::ThisModule(), L"SKIN", 1));
}

TEST(SkinPackage, RefusesWhatIsDamaged) {
  const std::string bytes = Package({{"a", "data"}});
  // These 11 bytes cover 9 to 19: the padding behind the signature's terminator and the whole
  // first number. Neither is checked on opening.
  EXPECT_TRUE(EntryOf(Changed(bytes, 9, "ignored too"), L"a"));
  // Byte 8 is the signature's terminator, so a longer word that merely starts with it is refused.
  EXPECT_FALSE(EntryOf(Changed(bytes, 8, "!"), L"a"));
  // Byte 20 starts the second number, where Package writes 1; a 2 is refused.
  EXPECT_FALSE(EntryOf(Changed(bytes, 20, "\2"), L"a"));
  // The first entry's size field is at 24 + 100. The largest size must fail the bounds check
  // without wrapping round.
  EXPECT_FALSE(EntryOf(Changed(bytes, 124, "\xFF\xFF\xFF\xFF"), L"a"));
  // The package has 24 + 104 + 4 = 132 bytes, so the cuts fall in the header, the name, the size
  // and the data.
  for (size_t size = 0; size < bytes.size(); ++size) EXPECT_FALSE(EntryOf(bytes.substr(0, size), L"a")) << size;

  // A name of 100 characters fills its field and leaves no room for a terminator. It can't be
  // found even by its full name, yet the entry behind it stays reachable.
  const std::string unterminated = Package({{std::string(100, 'n'), ""}, {"b", "behind"}});
  EXPECT_FALSE(EntryOf(unterminated, std::wstring(100, L'n')));
  EXPECT_EQ(EntryOf(unterminated, L"b"), "behind");
}

TEST(SkinManager, ResolvesColoursFontsAndCursors) {
  CSkinManager skin;
  skin.LoadSkin(WithDocument(R"xml(<s><zarnres>
      <zarncolor><c id="lower" value="rgb(1,2,3)"/><c id="lower" value="RGB(9,9,9)"/><c id="none"/>
                 <c id="face" value="#COLOR_BTNFACE"/><c id="short" value="R"/></zarncolor>
      <zarnfont><f id="own" fontface="A face name that is longer than its field" fontsize="-9" bold="true"
                   italic="true" underline="true"/><systemfont id="system" fontface="unused"/></zarnfont>
      <zarnfont><f id="late"/></zarnfont>
      <zarncursor><c id="cross" value="missing.cur"/></zarncursor></zarnres></s>)xml"));

  // A literal needs the upper-case "RGB("; other text without "#" is looked up as an id, and an
  // unknown id gives CLR_INVALID. Malformed values and unknown system names give 0 instead. Of two
  // colours with one id the first counts, and its value in the document may be written in lower
  // case.
  const std::pair<const wchar_t*, COLORREF> colours[] = {{L"", 0},
                                                         {L"RGB(4,5,6)", RGB(4, 5, 6)},
                                                         {L"rgb(4,5,6)", CLR_INVALID},
                                                         {L"RGB(", 0},
                                                         {L"#COLOR_HIGHLIGHT", GetSysColor(COLOR_HIGHLIGHT)},
                                                         {L"#color_highlight", 0},
                                                         {L"lower", RGB(1, 2, 3)},
                                                         {L"face", GetSysColor(COLOR_BTNFACE)},
                                                         {L"none", 0},
                                                         {L"short", 0},
                                                         {L"Lower", CLR_INVALID}};
  for (const auto& [text, colour] : colours) EXPECT_EQ(skin.ParseColor(text), colour) << text;

  const auto describe = [](HGDIOBJ font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    return description;
  };
  const LOGFONTW own = describe(skin.FindFont(L"own"));
  // The face name field holds 32 characters with its terminator, so 31 of the name survive.
  EXPECT_STREQ(own.lfFaceName, L"A face name that is longer than");
  EXPECT_TRUE(own.lfHeight == -9 && own.lfWeight == FW_BOLD && own.lfItalic && own.lfUnderline);
  // A system font takes its face from the default GUI font and ignores its own fontface.
  EXPECT_STREQ(describe(skin.FindFont(L"system")).lfFaceName, describe(GetStockObject(DEFAULT_GUI_FONT)).lfFaceName);
  EXPECT_FALSE(skin.FindFont(L"late"));

  // The package has no "missing.cur", yet the id still yields the system's cross. System cursors
  // are shared, so comparing handles is enough.
  EXPECT_EQ(skin.GetCursor(L"cross"), LoadCursorW(nullptr, IDC_CROSS));
  EXPECT_FALSE(skin.GetCursor(L"Cross"));
}

TEST(SkinManager, BuildsATreeOfItsOwnForEachWindowFromTheTemplatesBehindTheResources) {
  CSkinManager skin;
  skin.LoadSkin(WithDocument(R"(<s><zarnwnd id="early"/><zarnres/><zarnwnd id="1">
      <zarnstatic name="outer"><zarnbutton name="inner"/><frame><zarnbutton/></frame></zarnstatic>
      <unknown><zarnbutton/></unknown><ZarnButton/><zarnwnd/>
      <frame><zarnbutton name="close" notobject="true"/></frame></zarnwnd></s>)"));
  // A second load on the same manager adds no templates, just as a template placed before the
  // resources is not found.
  skin.LoadSkin(test::SkinPackage("<zarnwnd id='again'/>"));
  EXPECT_FALSE(RootOf(skin, L"early") || RootOf(skin, L"again"));

  // Emptying one tree must not affect the next one built from the same template.
  RootOf(skin, L"1")->DeleteAllChildren();
  const auto root = RootOf(skin, L"1");
  ASSERT_EQ(root->GetChildCount(), 1u);
  // The unknown element, the differently spelled button and the nested window leave no child
  // behind. A frame inside a control is not counted among its children either.
  EXPECT_EQ(root->GetFirstChild()->Children(), std::vector{test::FindDescendant(*root, L"inner")});
  EXPECT_EQ(root->GetFrame()->FindChildByName(L"close")->GetXmlString(L"notobject"), L"true");
  // The second root lives until the comparison is done, so equal addresses could only mean a
  // shared frame.
  EXPECT_NE(root->GetFrame(), RootOf(skin, L"1")->GetFrame());
}

TEST(SkinManager, LoadsLessOfASkinThatIsCutShort) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><s><zarnres><zarnimage><i id="good"/>
      <i id="broken"/><i id="absent"/></zarnimage></zarnres><zarnwnd id="1" shaped="true" width="9" height="9">
      <zarnbutton text="完成&amp;" width="9" height="9"><image state="all" picfile="broken"/>
      <image state="all" picfile="unknown"/><text state="all" font="unknown"/></zarnbutton></zarnwnd></s>)";
  const std::string png = test::Png(4, 4, test::kRed);
  const test::HostWindow window;
  const win::Canvas canvas{win::WindowDC{nullptr}, 200, 100};
  size_t withTemplate = 0;
  // Cuts are made by bytes, so some fall inside a tag, the "&amp;" entity or a multi-byte
  // character.
  for (size_t size = 0; size <= xml.size(); ++size) {
    CSkinManager skin;
    skin.LoadSkin(Package({{"good", png}, {"broken", png.substr(0, 20)}, {test::kDocumentEntry, xml.substr(0, size)}}));
    if (std::unique_ptr<CZarnWnd> root; skin.GetWindowRoot(L"1", window.Hwnd(), root)) {
      ++withTemplate;
      // Painting makes the button use a damaged image, an unknown one and an unknown font, none of
      // which may stop it.
      root->Layout(0, 0, 0);
      root->PaintInto(canvas);
      EXPECT_EQ(skin.FindImage(L"good")->GetWidth(), 4);
      EXPECT_TRUE(skin.FindImage(L"broken")->IsNull() && skin.FindImage(L"absent")->IsNull());
    }
  }
  // The template exists from the first cut that holds one character beyond the id's closing quote.
  // With that quote ending at p, the sizes p + 1 to the full length count, which is the length
  // minus p.
  EXPECT_EQ(withTemplate, xml.size() - xml.find(" shaped"));
}

}  // namespace
