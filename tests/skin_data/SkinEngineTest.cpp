// The skin engine's start parameters and which manager is the default one.
#include "skin/core/SkinEngine.h"
#include "skin/core/SkinManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(SkinEngine, VersionParameterShowsTheEngineVersion)
{
  std::vector<std::string> texts;
  // The hook collects each message text. "/AcVer" among the arguments produces one message and
  // "/acverx" produces none; the call made after the hook is cleared adds nothing.
  SetSkinMessageHook([&](TacMessageKind, const std::string& text) { texts.push_back(text); });
  InitSkinEngine({"/x", "/AcVer"});
  InitSkinEngine({"/acverx"});
  SetSkinMessageHook(nullptr);
  InitSkinEngine({});
  EXPECT_EQ(texts, (std::vector<std::string>{"Skin engine v8.18"}));
}

TEST(SkinEngine, TheFirstManagerIsTheDefaultUntilAnotherTakesOver)
{
  // No manager exists when the test starts. Destroying the manager that took over leaves no
  // default, even while first is still alive.
  ASSERT_EQ(DefaultManager(), nullptr);
  TsSkinManager first;
  EXPECT_TRUE(first.IsDefault());
  {
    TsSkinManager second;
    EXPECT_FALSE(second.IsDefault());
    second.SetIsDefault(true);
    EXPECT_EQ(DefaultManager(), &second);
  }
  EXPECT_EQ(DefaultManager(), nullptr);
}
