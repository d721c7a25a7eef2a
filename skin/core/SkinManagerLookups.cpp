// What the skinned controls ask the manager for while painting: entries of the
// skin's tables and the colours of its sections, each with the system's fallback.

#include "skin/core/SkinManager.h"

#include "platform/Colors.h"
#include "skin/core/SkinColors.h"

namespace {

constexpr int kNoColor = -1;
constexpr int kKeyColour = 0xFF00FF;

}  // namespace

int TsSkinManager::FindMask(int section, const std::string& sectionName, const std::string& key) const
{
  return tables_.FindMask(section, sectionName, key);
}

int TsSkinManager::FindTexture(int section, const std::string& sectionName, const std::string& key) const
{
  return tables_.FindTexture(section, sectionName, key);
}

int TsSkinManager::FindPattern(int section, const std::string& sectionName, const std::string& key) const
{
  return tables_.FindPattern(section, sectionName, key);
}

// The normal or hot colour (or font colour) of a section; `fallback` when it is missing.
int TsSkinManager::StateColor(const char* section, bool hot, bool font, int fallback) const
{
  const int index = tables_.FindSection(section);
  if (index < 0)
    return fallback;
  const TsGenState& state = tables_.Sections[index].States[hot ? 1 : 0];
  return font ? state.FontColor : state.Color;
}

int TsSkinManager::GlobalColor() const
{
  return ResolveSkinColor(StateColor(kGlobalInfo, false, false, clBtnFace));
}

int TsSkinManager::GlobalFontColor() const
{
  return ResolveSkinColor(StateColor(kGlobalInfo, false, true, kKeyColour));
}

int TsSkinManager::GlobalHotColor() const
{
  return ResolveSkinColor(StateColor(kGlobalInfo, true, false, clWindow));
}

int TsSkinManager::EditFontColor() const
{
  return ResolveSkinColor(StateColor("EDIT", false, true, clWindowText));
}

// "SELECTION" (its hot state when asked and it has one), else the hot colour of
// "MENUITEM" when usable, else the system highlight colour.
int TsSkinManager::Selection(bool hot, bool font) const
{
  const int index = tables_.FindSection("SELECTION");
  const bool useHot = hot && index >= 0 && tables_.Sections[index].StateCount > 1;
  const int color = StateColor("SELECTION", useHot, font, kNoColor);
  if (color != kNoColor && color != kKeyColour)
    return ResolveSkinColor(color);
  const int menu = StateColor("MENUITEM", true, font, kNoColor);
  const bool usable = menu != kKeyColour && menu != kNoColor && (font || menu != 0xFFFFFF);
  return ResolveSkinColor(usable ? menu : font ? clHighlightText : clHighlight);
}

int TsSkinManager::SelectionColor(bool hot) const
{
  return Selection(hot, false);
}

int TsSkinManager::SelectionFontColor(bool hot) const
{
  return Selection(hot, true);
}
