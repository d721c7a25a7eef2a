// Window mode and full screen, and the control panel that hides itself there.

#include "app/Main.h"
#include "platform/Screen.h"
#include "platform/Timer.h"
#include "platform/controls/Shape.h"
#include "player/LibVlcPlayerUnit.h"
#include "skin/TsPanel.h"

namespace {

constexpr uint32_t kClearCaptionMask = 0xFF3FFFFF;

void EnterFullScreen(TFormTV& form)
{
  // Sizes come from the screen, not the window, so everything fits before the window is maximized.
  const int W = ScreenWidth();
  const int H = ScreenHeight();
  form.pnlINFO->Hide();
  form.SetStyle(form.Style() & kClearCaptionMask);
  form.SetClientHeight(form.Height());
  if (form.Player) {
    form.Player->SetWidth(W);
    // Leaves a 6 px strip for BottomLine: on a 1920 x 1080 screen the player is 1920 x 1074 and
    // the line sits at y 1074.
    form.Player->SetHeight(H - 6);
  }
  form.SetWindowState(TWindowState::wsMaximized);
  form.BottomLine->SetBounds(0, form.BottomLine->Top(), W, 6);
  form.BottomLine->SetTop(H - 6);
  form.BottomLine->Repaint();
  // Centred and 30 px above the screen's bottom, hidden until the mouse crosses BottomLine.
  form.pnlControl->SetLeft(W / 2 - form.pnlControl->Width() / 2);
  form.pnlControl->SetTop(H - (form.pnlControl->Height() + 30));
  form.pnlControl->Hide();
}

void LeaveFullScreen(TFormTV& form)
{
  form.SetStyle(form.Style() | WS_CAPTION | WS_BORDER);
  if (form.Player) {
    // Restores the designed 461 x 297 player and the line at 4, 280.
    form.Player->SetWidth(461);
    form.Player->SetHeight(297);
  }
  form.BottomLine->SetBounds(4, 280, 85, 6);
  form.SetWindowState(TWindowState::wsNormal);
  form.pnlControl->SetLeft(0);
  form.pnlControl->SetTop(296);
  // Stops a pending auto-hide, so the panel stays shown in window mode.
  form.TimerPANEL->SetEnabled(false);
  form.pnlControl->Show();
  form.SetHeight(385);
  form.Repaint();
}

}  // namespace

void SetFullScreen(bool on)
{
  if (on)
    EnterFullScreen(*FormTV);
  else
    LeaveFullScreen(*FormTV);
}

void TFormTV::sBitBtn1Click(TObject*)
{
  // The normal state means window mode, so the button toggles; clearing the active control takes
  // the focus off the button.
  SetFullScreen(WindowState() == TWindowState::wsNormal);
  SetActiveControl(nullptr);
}

void TFormTV::BottomLineMouseMove(TObject*, TShiftState, int, int)
{
  pnlControl->Show();
  TimerPANEL->SetEnabled(true);
}

void TFormTV::TimerPANELTimer(TObject*)
{
  pnlControl->Hide();
  TimerPANEL->SetEnabled(false);
}
