/*
 * Binds a control to a skin manager and one section of its skin, and keeps the control's colours
 * in step with that section. DefaultSkinSection picks a section from the control kind when none
 * was given. UpdateIndexes resolves the section, its border mask and its textures in the manager's
 * tables, recolours the owner through ShiftedColor and decides whether the face can be a plain
 * fill. Reset undoes this and gives back the colours saved before the skin first coloured the
 * control. FaceSource packs the resolved indexes for painting. Loaded must run once the control
 * exists, and Command relays the manager's notices.
 */
#include "skin/TsCommonData.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/controls/WinControl.h"
#include "skin/SkinControl.h"
#include "skin/core/HueSaturation.h"
#include "skin/core/SkinManager.h"

// Kinds in the table share a few section names, and any other kind falls back to the class name,
// so ckGauge (161) gives "GAUGE" while an unlisted kind with class "TsGauge" gives "TsGauge",
// which SetSkinSection then upper-cases.
std::string DefaultSkinSection(int kind, const std::string& className)
{
  static const std::map<int, const char*> byKind = {
      {51, "PANEL"}, {59, "PANEL"}, {68, "PANEL"}, {73, "PANEL"}, {52, "PANEL_LOW"}, {58, "PANEL_LOW"},
      {93, "BUTTON"}, {94, "BUTTON"}, {92, "SPEEDBUTTON"}, {95, "SPEEDBUTTON"}, {161, "GAUGE"},
      {165, "TRACKBAR"}, {74, "GROUPBOX"}, {226, "GROUPBOX"}, {32, "CHECKBOX"}, {33, "CHECKBOX"},
      {152, "CHECKBOX"}, {19, "BAR"}, {20, "BARTITLE"}, {53, "TOOLBAR"}, {54, "TOOLBAR"}, {60, "TOOLBAR"},
      {56, "DRAGBAR"}, {57, "TABSHEET"}, {75, "SPLITTER"}, {98, "TOOLBUTTON"}, {141, "PAGECONTROL"},
      {143, "PAGECONTROL"}, {151, "STATUSBAR"}};
  const auto found = byKind.find(kind);
  return found != byKind.end() ? found->second : className;
}

TsCommonData::TsCommonData(TControl* owner, TacSkinListener* listener, int kind)
    : owner_(owner), listener_(listener), kind_(kind)
{
}

// Unregisters from the manager in force, own or default, so that manager must still exist when the
// control is destroyed.
TsCommonData::~TsCommonData()
{
  if (TsSkinManager* manager = Manager())
    manager->Unregister(listener_);
}

// The custom flags decide which colours ApplyColors may overwrite, so the lookup runs again and
// reapplies them.
void TsCommonData::SetCustomColor(bool value)
{
  customColor_ = value;
  UpdateIndexes();
  Invalidate();
}

void TsCommonData::SetCustomFont(bool value)
{
  customFont_ = value;
  UpdateIndexes();
  Invalidate();
}

void TsCommonData::SetSkinManager(TsSkinManager* manager)
{
  // The old manager is resolved through Manager(), so moving from the default manager to an
  // explicit one also unregisters from the default; setting the same manager again keeps the
  // registration.
  if (TsSkinManager* old = Manager(); old && old != manager)
    old->Unregister(listener_);
  skinManager_ = manager;
  UpdateIndexes();
  Invalidate();
}

void TsCommonData::SetSkinSection(const std::string& value)
{
  // Both the new and the stored value are upper-case before comparing, so "Button" over a stored
  // "BUTTON" returns early without a lookup or repaint.
  std::string upper = value.empty() ? "UNKNOWN" : value;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  if (upper == skinSection_)
    return;
  skinSection_ = upper;
  UpdateIndexes();
  // Not skinned here means the section is missing from the skin or the manager is inactive, so the
  // control gets its own colours back.
  if (!Skinned())
    Reset();
  Invalidate();
}

void TsCommonData::Loaded(const std::string& className)
{
  // A section set before loading wins over the default one.
  if (skinSection_.empty())
    SetSkinSection(DefaultSkinSection(kind_, className));
  // When a section was already set, this is the only lookup Loaded makes.
  UpdateIndexes();
}

TsSkinManager* TsCommonData::Manager() const
{
  return skinManager_ ? skinManager_ : DefaultManager();
}

void TsCommonData::UpdateIndexes()
{
  const TsSkinManager* manager = Manager();
  // Clearing all four first means a failed lookup leaves -1 everywhere and Skinned() false, with
  // no index left over from an earlier skin.
  SkinIndex = BorderIndex = Texture = HotTexture = -1;
  if (manager && manager->Active() && !manager->Unloading()) {
    SkinIndex = manager->FindSection(skinSection_);
    if (SkinIndex >= 0) {
      BorderIndex = manager->Tables().Sections[size_t(SkinIndex)].BorderMaskIndex;
      Texture = manager->FindTexture(SkinIndex, skinSection_, "PATTERN");
      HotTexture = manager->FindTexture(SkinIndex, skinSection_, "HOTPATTERN");
      ApplyColors();
    }
  }
  // Runs even without a section; FaceSource then returns an unfilled source and the flag stays
  // false.
  ComputePlainFill();
  BGChanged = true;
}

// Needs a manager and SkinIndex >= 0; the callers check this first. Colours come from state 0 of
// the section. The control's own colours are saved only the first time, so a second skin never
// saves skinned colours as its own; Reset clears the flag again.
void TsCommonData::ApplyColors()
{
  const TsGenState& normal = Manager()->Tables().Sections[size_t(SkinIndex)].States[0];
  if (!colorsSaved_) {
    ownColor_ = owner_->Color();
    ownFontColor_ = owner_->Font().Color;
    colorsSaved_ = true;
  }
  if (!customColor_)
    owner_->SetColor(ShiftedColor(normal.Color));
  // The font is replaced only when its colour actually differs from the shifted skin colour.
  if (!customFont_ && owner_->Font().Color != ShiftedColor(normal.FontColor)) {
    TFont font = owner_->Font();
    font.Color = ShiftedColor(normal.FontColor);
    owner_->SetFont(font);
  }
}

// The flag is true only when the normal state has no texture, image, corner image, transparency or
// usable gradient, the border mask lacks bit 4 and the border is small; a nonzero GradientPercent
// with an empty array still counts as plain.
void TsCommonData::ComputePlainFill()
{
  const TacFaceSource source = FaceSource();
  const TsGeneralData* section = source.SectionData();
  plainFill_ = false;
  if (!section)
    return;
  const TsGenState& normal = section->States[0];
  const TsMaskData* border = source.Mask(BorderIndex);
  // No mask counts as small. With effective left 10 and right 12 (22) and top plus bottom 30, the
  // border is small; 31 on either axis is not.
  const bool smallBorder = !border || (border->EffectiveLeft() + border->EffectiveRight() <= 30 &&
                                       border->EffectiveTop() + border->EffectiveBottom() <= 30);
  const bool corners = section->ImgTopLeft >= 0 || section->ImgTopRight >= 0 || section->ImgBottomLeft >= 0 ||
                       section->ImgBottomRight >= 0;
  // A see-through section (Transparency 100) takes the cached path, which copies the parent.
  plainFill_ = !(border && (border->DrawFlags & 4)) && smallBorder &&
               normal.Transparency == 0 && Texture < 0 &&
               normal.TextureIndex < 0 && (normal.GradientPercent == 0 || normal.GradientArray.empty()) &&
               normal.ImagePercent == 0 && !corners;
}

void TsCommonData::Reset()
{
  SkinIndex = BorderIndex = Texture = HotTexture = -1;
  FCacheBmp = TBitmap32();
  plainFill_ = false;
  BGChanged = true;
  // Colours are restored only if ApplyColors saved them, so a second Reset changes nothing on the
  // control; custom colour and font stay as the user set them.
  if (!colorsSaved_)
    return;
  colorsSaved_ = false;
  if (!customColor_)
    owner_->SetColor(ownColor_);
  if (!customFont_) {
    TFont font = owner_->Font();
    font.Color = ownFontColor_;
    owner_->SetFont(font);
  }
}

// A null sender is accepted. False only for another manager's command; unknown codes return true
// without a repaint.
bool TsCommonData::Command(int code, TsSkinManager* sender)
{
  if (sender && sender != Manager())
    return false;
  switch (code) {
  case cmdNewSkin: UpdateIndexes(); break;
  case cmdRemoveSkin: Reset(); break;
  case cmdRefresh:
    if (Skinned())
      ApplyColors();
    break;
  case cmdMouseEnter: FMouseAbove = true; break;
  case cmdMouseLeave: FMouseAbove = false; break;
  default: return true;
  }
  Invalidate();
  return true;
}

void TsCommonData::Invalidate()
{
  BGChanged = true;
  owner_->Invalidate();
}

// Without a manager or a resolved section the source stays default-constructed.
TacFaceSource TsCommonData::FaceSource() const
{
  TacFaceSource source;
  const TsSkinManager* manager = Manager();
  if (!manager || SkinIndex < 0)
    return source;
  source.Tables = &manager->Tables();
  source.Section = SkinIndex;
  source.BorderMask = BorderIndex;
  source.Texture = Texture;
  source.HotTexture = HotTexture;
  // The parent's section is filled in only when the parent is itself a skin control.
  if (auto* parent = dynamic_cast<TacSkinControl*>(owner_->Parent()))
    source.ParentSection = parent->SkinBinding().SkinIndex;
  source.CustomColor = customColor_;
  source.OwnColor = owner_->Color();
  source.CustomFont = customFont_;
  source.OwnFontColor = owner_->Font().Color;
  source.GlobalColor = manager->GlobalColor();
  // Skin data newer than version 7.45 carries premultiplied pictures; 7.45 itself and older are
  // straight.
  source.PictureAlpha = manager->SkinData().Version > 7.45 ? TAlphaFormat::Premultiplied : TAlphaFormat::Straight;
  return source;
}

// Hue and saturation act through ShiftedColor, so the lookup reapplies the colours with the new
// shift.
void TsCtrlSkinData::SetHUEOffset(int value)
{
  hueOffset_ = value;
  UpdateIndexes();
  Invalidate();
}

void TsCtrlSkinData::SetSaturation(int value)
{
  saturation_ = value;
  UpdateIndexes();
  Invalidate();
}

int TsCtrlSkinData::ShiftedColor(int color) const
{
  const TacColorShift shift{hueOffset_, saturation_};
  // An empty shift returns the colour untouched.
  return shift.Empty() ? color : ShiftColor(color, shift);
}

void TsCtrlSkinData::ShiftCache(TBitmap32& cache) const
{
  const TacColorShift shift{hueOffset_, saturation_};
  // The cache is replaced by a shifted copy; an empty shift or an empty cache leaves it as it is.
  if (!shift.Empty() && !cache.Empty())
    cache = *ShiftBitmap(cache, shift);
}
