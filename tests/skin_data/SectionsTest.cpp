// The options-file reader, the "GLOBALINFO" record and the section records.
#include "skin/core/SkinColors.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinTables.h"
#include "skin/files/SectionReader.h"
#include "skin/files/SkinIni.h"

#include <gtest/gtest.h>

namespace {

// Builds tables the way a load does: the skin's own sections are read first, and the
// common-sections text is then applied over them, so a test can see what the second text overrides
// or adds. An empty common text leaves the tables as they were read.
TacSkinTables Sections(const std::string& text, const std::string& common = "")
{
  TacSkinTables tables;
  ReadSections(TacSkinIni(text), tables);
  ApplyCommonSections(TacSkinIni(common), tables);
  return tables;
}

// A missing section records a failure that names it; Sections.at then throws on the -1 index, so
// the test stops instead of reading out of range.
const TsGeneralData& Section(const TacSkinTables& tables, const std::string& name)
{
  const int index = tables.FindSection(name);
  EXPECT_GE(index, 0) << name;
  return tables.Sections.at(index);
}

}  // namespace

TEST(SkinIni, ReadsSectionsKeysAndCommentsCaseSensitively)
{
  // The text mixes CRLF and LF endings and holds a commented duplicate, a lower-case key, a line
  // without '=' and a line with an empty key, so it shows that names keep their case and that
  // malformed lines are dropped.
  const TacSkinIni ini("; comment\r\n[PANEL]\r\nCOLOR = 12 \r\n;COLOR=99\r\ncolor=7\r\nCOLOR=5\r\ngarbage line\r\n"
                       "=nokey\r\n[Panel]\nCOLOR=3\n");
  EXPECT_EQ(ini.Read("PANEL", "COLOR"), "12");  // the first of duplicate keys counts
  EXPECT_EQ(ini.Read("PANEL", "color"), "7");
  EXPECT_EQ(ini.Read("Panel", "COLOR"), "3");
  // Section names are compared case-sensitively, so "panel" matches neither "PANEL" nor "Panel"
  // and Read gives no value.
  EXPECT_FALSE(ini.Read("panel", "COLOR"));
  // Only COLOR and color remain in PANEL: the repeated key, the commented line and both malformed
  // lines add nothing.
  EXPECT_EQ(ini.FindSection("PANEL")->Keys.size(), 2u);
  EXPECT_EQ(ini.ReadString("NONE", "COLOR", "d"), "d");
}

TEST(SkinIni, ParsesIntegersLenientlyOrStrictly)
{
  // StrToIntDef trims spaces, accepts both "$" and "0x" hex prefixes, and takes the 32-bit pattern
  // of "$FFFFFFFF" as -1; trailing junk, empty text or a value beyond 32 bits gives back the
  // default.
  EXPECT_EQ(StrToIntDef(" -42 ", 0), -42);
  EXPECT_EQ(StrToIntDef("$FF00FF", 0), 0xFF00FF);
  EXPECT_EQ(StrToIntDef("0x10", 0), 16);
  EXPECT_EQ(StrToIntDef("$FFFFFFFF", 0), -1);
  EXPECT_EQ(StrToIntDef("12a", 9), 9);
  EXPECT_EQ(StrToIntDef("", 9), 9);
  EXPECT_EQ(StrToIntDef("99999999999", 9), 9);
  // StrToIntStrict accepts leading zeros but throws on inner spaces or empty text, where
  // StrToIntDef would return its default.
  EXPECT_EQ(StrToIntStrict("0012"), 12);
  EXPECT_THROW(StrToIntStrict("12 4"), std::exception);
  EXPECT_THROW(StrToIntStrict(""), std::exception);
}

TEST(SkinData, GlobalInfoDefaultsAndTitleHeights)
{
  TsSkinData data;
  // TITLEHEIGHT=0 is treated as unset, so TitleHeight becomes 30; MaxHeight follows TitleHeight
  // when MAXHEIGHT is absent.
  ReadSkinData(TacSkinIni("[GLOBALINFO]\nTITLEHEIGHT=0\nBORDERWIDTH=x\nSHADOW1BLUR=3\nAUTHOR=Me\n"), data);
  EXPECT_EQ(data.TitleHeight, 30);
  EXPECT_EQ(data.MaxHeight, 30);
  EXPECT_EQ(data.BorderWidth, 4);  // a bad value keeps the default
  EXPECT_EQ(data.Shadow1Blur, 3);
  EXPECT_EQ(data.Author, "Me");
  // Reading into the same TsSkinData again resets the fields the new text lacks: Shadow1Blur goes
  // back to -1 instead of keeping 3.
  ReadSkinData(TacSkinIni("[GLOBALINFO]\nTITLEHEIGHT=21\nMAXHEIGHT=18\n"), data);
  EXPECT_EQ(data.TitleHeight, 21);
  EXPECT_EQ(data.MaxHeight, 18);
  EXPECT_EQ(data.Shadow1Blur, -1);
  EXPECT_EQ(data.FormOffset, kSystemFrameWidth);
}

TEST(SkinData, VersionUsesDotWhateverTheText)
{
  // The version is always parsed with '.', so "7,5" gives 0, and so does a VERSION key outside
  // GLOBALINFO.
  EXPECT_DOUBLE_EQ(ReadSkinVersion(TacSkinIni("[GLOBALINFO]\nVERSION=7.5\n")), 7.5);
  EXPECT_DOUBLE_EQ(ReadSkinVersion(TacSkinIni("[GLOBALINFO]\nVERSION=7,5\n")), 0);
  EXPECT_DOUBLE_EQ(ReadSkinVersion(TacSkinIni("[OTHER]\nVERSION=7.5\n")), 0);
}

TEST(SkinSections, KeysAreInheritedFromTheParentClass)
{
  // PANEL is the root. BUTTON inherits from it, but its -1 FONTCOLOR counts as absent and leaves
  // PANEL's 7 in place. DEEP inherits through two levels, and ROOT names an unknown parent "?", so
  // it keeps the defaults.
  const TacSkinTables tables = Sections(
      "[PANEL]\nCOLOR=100\nFONTCOLOR=7\nGIVEOWNFONT=true\n"
      "[BUTTON]\nPARENTCLASS=PANEL\nFONTCOLOR=-1\nTRANSPARENCY=30\n"
      "[DEEP]\nPARENTCLASS=BUTTON\n[ROOT]\nPARENTCLASS=?\n");
  const TsGeneralData& button = Section(tables, "BUTTON");
  EXPECT_EQ(button.ParentClass, "PANEL");
  EXPECT_EQ(button.States[0].Color, 100);
  EXPECT_EQ(button.States[0].FontColor, 7);  // -1 counts as absent
  EXPECT_TRUE(button.GiveOwnFont);
  const TsGeneralData& deep = Section(tables, "DEEP");
  // Inheritance is transitive: DEEP gets COLOR from PANEL by way of BUTTON, and TRANSPARENCY from
  // BUTTON itself.
  EXPECT_EQ(deep.States[0].Color, 100);
  EXPECT_EQ(deep.States[0].Transparency, 30);
  EXPECT_EQ(Section(tables, "ROOT").States[0].Color, 0xFFFFFF);
}

TEST(SkinSections, SelfParentsAndCyclesFallBackToDefaults)
{
  // SELF names itself as parent, and A and B name each other. Neither case loops; the read ends,
  // and keys no section sets keep the built-in defaults: a white colour, three states, five fading
  // iterations and -1 contours.
  const TacSkinTables tables = Sections("[SELF]\nPARENTCLASS=SELF\n[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=A\nSTATES=2\n");
  const TsGeneralData& self = Section(tables, "SELF");
  EXPECT_EQ(self.States[0].Color, 0xFFFFFF);
  EXPECT_EQ(self.StateCount, 3);
  EXPECT_EQ(self.FadingIterations, 5);
  EXPECT_EQ(self.States[0].TextContour[tcLeft], -1);
  // A still takes STATES=2 from B before the cycle is cut, while GlowColor, which neither section
  // sets, stays at its default.
  EXPECT_EQ(Section(tables, "A").StateCount, 2);
  EXPECT_EQ(Section(tables, "A").States[0].GlowColor, 0xFFFFFF);
}

TEST(SkinSections, NoContourStaysNoneWhileSystemColoursResolve)
{
  // The resolver is set only around the read, so later tests see none. Every system colour
  // resolves to 0x123456 here.
  SetSystemColorResolver([](int32_t) -> uint32_t { return 0x123456; });
  const TacSkinTables tables = Sections("[T]\nFONTCOLOR=-2147483640\nTCTOP=-1\nTCLEFT=-2147483640\n");
  SetSystemColorResolver(nullptr);
  const TsGeneralData& section = Section(tables, "T");
  EXPECT_EQ(section.States[0].FontColor, 0x123456);
  EXPECT_EQ(section.States[0].TextContour[tcLeft], 0x123456);
  // TCTOP=-1 stays -1, the "no contour" value, instead of going through the resolver; contours
  // that are never set stay -1 as well, in state 1 too.
  EXPECT_EQ(section.States[0].TextContour[tcTop], -1);
  EXPECT_EQ(section.States[0].TextContour[tcBottom], -1);
  EXPECT_EQ(section.States[1].TextContour[tcRight], -1);
}

TEST(SkinSections, HotStateIsACopyWithOneState)
{
  // With STATES=1 the hot state copies state 0 and HOTCOLOR is ignored. With STATES=2 the HOT keys
  // fill state 1, and keys without a HOT form are not copied from state 0 there, so FontColor
  // stays 0.
  const TacSkinTables tables = Sections("[ONE]\nSTATES=1\nCOLOR=5\nHOTCOLOR=9\n[TWO]\nSTATES=2\nCOLOR=5\nHOTCOLOR=9\n");
  EXPECT_EQ(Section(tables, "ONE").States[1].Color, 5);
  EXPECT_EQ(Section(tables, "TWO").States[1].Color, 9);
  EXPECT_EQ(Section(tables, "TWO").States[1].FontColor, 0);
}

TEST(SkinSections, GradientDataAndPercent)
{
  // G's list is cut into whole entries whose values are held in range, as the asserts below show.
  // SHORT's unreadable list also makes its GradientPercent drop to 0 despite GRADIENTPERCENT=40.
  const TacSkinTables tables =
      Sections("[G]\nGRADIENTPERCENT=40\nGRADIENTDATA=1;2;150;7;0;-5;3;-1;1;0;9\n[SHORT]\nGRADIENTPERCENT=40\n"
               "GRADIENTDATA=x\n");
  const TsGenState& state = Section(tables, "G").States[0];
  EXPECT_EQ(state.GradientPercent, 40);
  ASSERT_EQ(state.GradientArray.size(), 2u);
  EXPECT_EQ(state.GradientArray[0].Percent, 100);
  EXPECT_EQ(state.GradientArray[0].Kind, 2);
  EXPECT_EQ(state.GradientArray[1].Color1, 0);
  EXPECT_EQ(state.GradientArray[1].Percent, 0);
  EXPECT_EQ(Section(tables, "SHORT").States[0].GradientPercent, 0);
}

TEST(SkinSections, CommonSectionsOverrideOrAddSections)
{
  // The common text lists PANEL again to change COLOR only, and adds MINE with a parent name
  // written in lower case.
  const TacSkinTables tables = Sections("[PANEL]\nCOLOR=100\nFONTCOLOR=7\n",
                                        "; extra\n[PANEL]\nCOLOR=200\n[MINE]\nPARENTCLASS=panel\nFONTCOLOR=3\n");
  // The common PANEL replaces values in the existing section instead of adding a second one.
  ASSERT_EQ(tables.Sections.size(), 2u);
  EXPECT_EQ(Section(tables, "PANEL").States[0].Color, 200);
  // Keys the common PANEL leaves out keep the values from the skin's own text.
  EXPECT_EQ(Section(tables, "PANEL").States[0].FontColor, 7);
  const TsGeneralData& mine = Section(tables, "MINE");
  EXPECT_EQ(mine.States[0].Color, 200);  // copied from the parent as changed, compared upper-cased
  EXPECT_EQ(mine.States[0].FontColor, 3);
  EXPECT_EQ(mine.ParentClass, "panel");
}
