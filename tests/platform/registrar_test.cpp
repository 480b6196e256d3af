#include "platform/com/registrar.h"

#include <gtest/gtest.h>

#include "tests/support/registry.h"

namespace {

using test::RegistryTree;

class Registrar : public testing::Test {
 protected:
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\Trial"); }

  static RegistryTree Keys() { return test::ReadClassesKey(HKEY_CURRENT_USER, L"Trial"); }

  const com::Registrar registrar_ = com::Registrar{com::RegistryScope::User}.With(L"PATH", L"C:\\o'clock } 50%");
};

TEST_F(Registrar, ReplacementsAndQuotesAreOnlyText) {
  ASSERT_EQ(registrar_.Run(L"HKCR { Trial = s '%PATH%, 1' { val 'a b' = s 'it''s 100%%' '}' } }", true), S_OK);
  EXPECT_EQ(Keys(), (RegistryTree{{L"", L"C:\\o'clock } 50%, 1"}, {L"@a b", L"it's 100%"}, {L"}", L""}}));
}

TEST_F(Registrar, OnlyForceRemoveTouchesWhatOthersWrote) {
  constexpr wchar_t kOthers[] = L"HKCR { Trial { Forced { Foreign } Shared { Foreign } } }";
  constexpr wchar_t kOurs[] =
      L"HKCR { NoRemove Trial { val v = s 1 ForceRemove Forced Shared { Own } Plain { Own } } }";
  registrar_.Run(kOthers, true);
  ASSERT_EQ(registrar_.Run(kOurs, true), S_OK);
  EXPECT_FALSE(Keys().contains(L"Forced\\Foreign"));

  registrar_.Run(kOthers, true);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(registrar_.Run(kOurs, false), S_OK);
    EXPECT_EQ(Keys(), (RegistryTree{{L"", L""}, {L"Shared", L""}, {L"Shared\\Foreign", L""}}));
  }
}

TEST_F(Registrar, AMalformedScriptFailsAndWritesNothing) {
  for (const wchar_t* script :
       {L"", L"HKXX { Trial }", L"HKCR { Trial", L"HKCR { Trial } }", L"HKCR { Trial = 'x' }", L"HKCR { Trial = s }",
        L"HKCR { Trial = s 'x }", L"HKCR { Trial = s '%NONE%' }", L"HKCR { Trial = s '50%' }",
        L"HKCR { Trial { val v } }", L"HKCR { Trial { ForceRemove '' } }"}) {
    EXPECT_EQ(registrar_.Run(script, true), E_INVALIDARG) << script;
    EXPECT_EQ(Keys(), RegistryTree{}) << script;
  }
  EXPECT_HRESULT_FAILED(registrar_.RunResource(999, true));
}

}  // namespace
