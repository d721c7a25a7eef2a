/*
 * Delivers skin commands to every control on screen and answers a control's question about its
 * parent's background. StartSkinWindows installs SendToWindows as the window broadcast. Each
 * broadcast first sets the pop-up menu look, then walks the forms and, depth first, their
 * controls, giving each control the command before its children.
 */
#include "skin/SkinControl.h"

#include <algorithm>

#include "platform/controls/Menus.h"
#include "platform/forms/Form.h"
#include "skin/core/SkinColors.h"
#include "skin/core/SkinManager.h"
#include "skin/core/SkinTables.h"

namespace {

void SendToControl(TControl* control, int code, int argument, TsSkinManager* sender)
{
  if (auto* skinned = dynamic_cast<TacSkinListener*>(control))
    skinned->SkinCommand(code, argument, sender);
  if (auto* container = dynamic_cast<TWinControl*>(control)) {
    // A command may make or free controls: walk a copy and skip those gone.
    const std::vector<TControl*> children = container->Controls();
    for (TControl* child : children)
      if (std::find(container->Controls().begin(), container->Controls().end(), child) != container->Controls().end())
        SendToControl(child, code, argument, sender);
  }
}

// Pop-up menus (the system menu among them) in the skin's menu colours: the
// "MENUITEM" section's face, the selection colours for the item under the mouse.
void UpdatePopupMenuLook(int code, const TsSkinManager* manager)
{
  if (code != cmdNewSkin && code != cmdRemoveSkin)
    return;
  // Removing the skin, or a manager that is missing, inactive or not skinning pop-ups, restores
  // the default menu look.
  if (code == cmdRemoveSkin || !manager || !manager->SkinnedPopups || !manager->Active()) {
    SetPopupMenuLook(std::nullopt);
    return;
  }
  TMenuLook look;
  look.Color = manager->GlobalColor();
  if (const int font = manager->GlobalFontColor(); font != 0xFF00FF)  // the key colour: no colour
    look.FontColor = font;
  // A "MENUITEM" section replaces the global colours with those of its first state.
  if (const int item = manager->FindSection("MENUITEM"); item >= 0) {
    look.Color = ResolveSkinColor(manager->Tables().Sections[size_t(item)].States[0].Color);
    look.FontColor = ResolveSkinColor(manager->Tables().Sections[size_t(item)].States[0].FontColor);
  }
  look.SelectionColor = manager->SelectionColor(false);
  look.SelectionFontColor = manager->SelectionFontColor(false);
  SetPopupMenuLook(look);
}

void SendToWindows(int code, int argument, TsSkinManager* sender)
{
  UpdatePopupMenuLook(code, sender);
  const std::vector<TForm*> forms = ScreenForms();
  // Forms go last to first, and a form closed by an earlier command is skipped.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if (std::find(ScreenForms().begin(), ScreenForms().end(), *it) != ScreenForms().end())
      SendToControl(*it, code, argument, sender);
}

}  // namespace

void StartSkinWindows()
{
  SetWindowBroadcast(&SendToWindows);
}

TacBackgroundAnswer QueryParentBackground(const TControl& control)
{
  TWinControl* parent = control.Parent();
  if (!parent)
    return TacParentBackground::OfColor(clBtnFace);
  // A skinned parent decides the background itself; any other parent answers with its plain
  // colour.
  if (auto* skinned = dynamic_cast<TacSkinControl*>(parent))
    return skinned->ChildBackground(control);
  return TacParentBackground::OfColor(parent->Color());
}
