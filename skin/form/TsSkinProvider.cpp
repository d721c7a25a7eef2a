/*
 * Binds a form to the default skin manager and paints its non-client area from the skin's form,
 * title and caption sections. A global map from form to provider enforces one provider per form
 * and backs OfForm. Construction registers with the manager, resolves section and mask indexes,
 * and attaches as the form's non-client handler only when the form's section exists. Manager
 * commands repeat Resolve and Attach, frame changes repeat Resolve and Rebuild, and Rebuild
 * recomputes the caption layout and marks the caches dirty.
 */
#include "skin/form/TsSkinProvider.h"

#include <algorithm>
#include <map>

#include "platform/Exception.h"
#include "platform/forms/Form.h"
#include "skin/core/SkinManager.h"
#include "skin/form/TacProvider.h"
#include "skin/form/TsTitleBar.h"

namespace {

std::map<const TForm*, TsSkinProvider*>& Providers()
{
  static std::map<const TForm*, TsSkinProvider*> providers;
  return providers;
}

}  // namespace

namespace {

TForm* CheckedForm(TComponent* owner)
{
  // CheckedForm runs inside the initializer list, so a rejected owner throws before form_ is set
  // and before the provider enters the map.
  auto* form = dynamic_cast<TForm*>(owner);
  if (!form)
    throw Exception("TsSkinProvider component may be used with forms only!");
  if (TsSkinProvider::OfForm(form))
    throw Exception("Only one instance of the TsSkinProvider component is allowed!");
  return form;
}

}  // namespace

// The binding names the section only: the provider never recolours the form
// (its controls keep the colours the program gave the window).
TsSkinProvider::TsSkinProvider(TComponent* AOwner)
    : TComponent(AOwner), SkinData(CheckedForm(AOwner), this, 0), form_(static_cast<TForm*>(AOwner))
{
  // Entering the map here is what makes CheckedForm refuse a second provider on this form.
  Providers()[form_] = this;
  SkinData.SetCustomColor(true);
  SkinData.SetCustomFont(true);
  SkinData.SetSkinSection("FORM");
  // When the form has several title bars, the last one found is kept.
  for (TComponent* component : form_->Components()) {
    if (auto* titleBar = dynamic_cast<TsTitleBar*>(component))
      titleBar_ = titleBar;
  }
  manager_ = DefaultManager();
  if (manager_)
    manager_->Register(this);
  Resolve();
  Attach();
}

TsSkinProvider::~TsSkinProvider()
{
  Detach();
  // Unregister only while the manager is still the default one; a destroyed manager has cleared
  // that reference.
  if (ManagerAlive())
    manager_->Unregister(this);
  Providers().erase(form_);
  // Lets TacProvider drop the attachment that owns this provider, if there is one.
  TacProvider::ProviderGone(this);
}

// The manager may go before the form; the default reference is cleared then.
bool TsSkinProvider::ManagerAlive() const
{
  return manager_ && manager_ == DefaultManager();
}

TsSkinProvider* TsSkinProvider::OfForm(const TForm* form)
{
  const auto found = Providers().find(form);
  return found == Providers().end() ? nullptr : found->second;
}

void TsSkinProvider::SetTitleBar(TsTitleBar* titleBar)
{
  titleBar_ = titleBar;
  Rebuild();
}

void TsSkinProvider::TitleBarRemoved(TsTitleBar* titleBar)
{
  if (titleBar_ == titleBar)
    SetTitleBar(nullptr);
}

// Sections and masks of the skin in force; all -1 without one.
void TsSkinProvider::Resolve()
{
  // Everything is reset first, so every early return leaves the provider unskinned.
  formSection_ = titleSection_ = captionSection_ = -1;
  titleBarMask_ = closeMask_ = maxMask_ = minMask_ = helpMask_ = -1;
  if (!ManagerAlive() || !manager_->Active() || manager_->Unloading() || !DrawNonClientArea)
    return;
  const TacSkinTables& tables = manager_->Tables();
  formSection_ = tables.FindSection(SkinData.SkinSection());
  // Without the form's section nothing else is looked up, and Skinned() stays false.
  if (formSection_ < 0)
    return;
  titleSection_ = tables.FindSection(TitleSkin.empty() ? "FORMTITLE" : TitleSkin);
  captionSection_ = tables.FindSection("CAPTION");
  titleBarMask_ = tables.FindMask(formSection_, SkinData.SkinSection(), "TITLEBAR");
  const int global = tables.GlobalInfoIndex();
  const auto globalMask = [&](const char* key) { return global < 0 ? -1 : tables.FindMask(global, "GLOBALINFO", key); };
  // A fixed window with a single border gets the big buttons.
  const bool alone = !(form_->Style() & WS_MINIMIZEBOX) && !(form_->Style() & WS_MAXIMIZEBOX);
  // A form with neither a minimize nor a maximize box uses BICLOSEALONE when the skin defines it,
  // otherwise BICONCLOSE.
  closeMask_ = alone && globalMask("BICLOSEALONE") >= 0 ? globalMask("BICLOSEALONE") : globalMask("BICONCLOSE");
  // A maximized form shows the restore face; any other form shows the maximize face.
  maxMask_ = globalMask(form_->WindowState() == TWindowState::wsMaximized ? "BICONNORM" : "BICONMAX");
  minMask_ = globalMask("BICONMIN");
  helpMask_ = globalMask("BICONHELP");
}

void TsSkinProvider::Attach()
{
  if (Skinned()) {
    form_->SetNonClientHandler(this);
    Rebuild();
  } else {
    Detach();
  }
}

void TsSkinProvider::Detach()
{
  if (form_->NonClientHandler() == this)
    form_->SetNonClientHandler(nullptr);
  hot_ = pressed_ = HTNOWHERE;
}

TacCaptionMetrics TsSkinProvider::Metrics() const
{
  // Only called from Rebuild when Skinned() is true, which Resolve allows only with a live, active
  // manager.
  const TacSkinTables& tables = manager_->Tables();
  const TsSkinData& data = manager_->SkinData();
  const uint32_t style = form_->Style();
  TacCaptionMetrics m;
  m.WindowWidth = form_->Width();
  m.FrameWidth = form_->FrameWidth();
  m.TitleHeight = form_->CaptionHeight();
  m.Maximized = form_->WindowState() == TWindowState::wsMaximized;
  m.ShowClose = (style & WS_SYSMENU) != 0;
  // The maximize and minimize buttons, like the icon below, appear only when the form has a system
  // menu.
  m.ShowMax = m.ShowClose && (style & WS_MAXIMIZEBOX);
  m.ShowMin = m.ShowClose && (style & WS_MINIMIZEBOX);
  // A button without a mask falls back to 21 pixels wide, and the button height follows the close
  // mask or is also 21.
  const auto width = [&](int mask) { return mask >= 0 ? tables.FrameWidth(mask) : 21; };
  m.CloseWidth = width(closeMask_);
  m.MaxWidth = width(maxMask_);
  m.MinWidth = width(minMask_);
  m.HelpWidth = width(helpMask_);
  m.ButtonHeight = closeMask_ >= 0 ? tables.FrameHeight(closeMask_) : 21;
  m.BIRight = data.BIRight;
  m.BISpace = data.BISpace;
  m.BITop = data.BITop;
  m.BIVAlign = data.BIVAlign;
  m.BILeft = data.BILeft;
  m.ShowIcon = TitleIcon.Visible && ShowAppIcon && m.ShowClose;
  m.IconWidth = TitleIcon.Width;
  m.IconHeight = TitleIcon.Height;
  m.HasCaptionSection = captionSection_ >= 0;
  return m;
}

// Lays the caption out again and repaints all of it.
void TsSkinProvider::Rebuild()
{
  // With no form section or a zero caption height, the layout and text area are left empty.
  if (!Skinned() || form_->CaptionHeight() <= 0) {
    layout_ = TacCaptionLayout();
    textArea_ = QRect();
  } else {
    const TacCaptionMetrics metrics = Metrics();
    layout_ = LayoutCaption(metrics);
    if (titleBar_) {
      titleBar_->Layout(layout_.TitleBar);
      // The caption text lies between the title-bar items aligned left and those aligned right.
      textArea_ = CaptionTextArea(layout_, titleBar_->AlignWidth(TacItemAlign::tbaLeft),
                                  titleBar_->AlignWidth(TacItemAlign::tbaRight));
    } else {
      textArea_ = CaptionTextArea(metrics, layout_);
    }
  }
  // dirty_ makes SetButtonStates skip patching single buttons until the caches are painted again
  // in full.
  dirty_ = true;
  form_->InvalidateNonClient(QRect());
}

void TsSkinProvider::Perform(int code, int argument, intptr_t lParam)
{
  (void)argument;
  // Only cmdTitleBarChanged with lParam 1, as the title bar sends it, causes a rebuild, and only
  // while the form is skinned.
  if (code == cmdTitleBarChanged && lParam == 1 && Skinned())
    Rebuild();
}

void TsSkinProvider::SkinCommand(int code, int /*argument*/, TsSkinManager* sender)
{
  // Commands from any manager other than the one this provider registered with are ignored.
  if (sender != manager_)
    return;
  switch (code) {
  case cmdNewSkin:
  case cmdRefresh:
    Resolve();
    Attach();
    break;
  case cmdRemoveSkin:
    // Clearing formSection_ makes Skinned() false before Detach; the masks keep their values until
    // the next Resolve.
    formSection_ = titleSection_ = captionSection_ = -1;
    Detach();
    break;
  default:
    break;
  }
}

void TsSkinProvider::FrameChanged()
{
  // A change of style or window state can change which button masks apply, so the masks are
  // resolved again before the layout is rebuilt.
  Resolve();
  Rebuild();
}
