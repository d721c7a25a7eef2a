// The window's system menu (right click on the caption, a click on the caption
// icon, Alt+Space) and the keyboard move it offers.

#include <QKeyEvent>
#include <QShortcut>

#include "platform/controls/Menus.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormNonClient.h"
#include "platform/forms/FormWindow.h"

namespace {

// How far one arrow key press moves the window in pixels during a keyboard move; three presses of
// Left shift it 24 pixels to the left.
constexpr int kKeyboardMoveStep = 8;

}  // namespace

void TForm::ShowSystemMenu(int x, int y)
{
  // There is no menu without the system-menu style bit, or while the caption is hidden (height
  // zero or less).
  if (!(style_ & WS_SYSMENU) || CaptionHeight() <= 0)
    return;
  TPopupMenu menu(nullptr);
  TMenuItem restore(nullptr), move(nullptr), minimize(nullptr), maximize(nullptr), line(nullptr), close(nullptr);
  restore.SetCaption("Obnovit");
  // Restore shows only for a maximized window, and maximize only for one that is not maximized, so
  // the two never appear together.
  restore.SetVisible(state_ == TWindowState::wsMaximized);
  restore.OnClick = [this](TObject*) { SetWindowState(TWindowState::wsNormal); };
  move.SetCaption("Přesunout");
  // Move is greyed out unless the window is in the normal state.
  move.SetEnabled(state_ == TWindowState::wsNormal);
  move.OnClick = [this](TObject*) { window_->StartKeyboardMove(); };
  minimize.SetCaption("Minimalizovat");
  minimize.SetVisible(style_ & WS_MINIMIZEBOX);
  minimize.OnClick = [this](TObject*) { window_->showMinimized(); };
  maximize.SetCaption("Maximalizovat");
  maximize.SetVisible((style_ & WS_MAXIMIZEBOX) && state_ != TWindowState::wsMaximized);
  maximize.OnClick = [this](TObject*) { SetWindowState(TWindowState::wsMaximized); };
  line.SetCaption("-");
  close.SetCaption("Zavřít\tAlt+F4");
  close.OnClick = [this](TObject*) { Close(); };
  for (TMenuItem* item : {&restore, &move, &minimize, &maximize, &line, &close})
    menu.Add(item);
  menu.Popup(x, y);
}

void FormWindow::InstallSystemMenuKey()
{
  // With the window-shortcut context, Alt+Space fires only while this window is the active one.
  auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  key->setContext(Qt::WindowShortcut);
  connect(key, &QShortcut::activated, this, [this] { ShowSystemMenuBelowIcon(); });
}

void FormWindow::ShowSystemMenuBelowIcon()
{
  if (!form_)
    return;
  // The menu opens under the caption at the frame's inner left edge; with frame 3 and caption 21
  // that is window point (3, 24), mapped to the screen.
  const QPoint corner = mapToGlobal(QPoint(form_->FrameWidth(), form_->FrameWidth() + form_->CaptionHeight()));
  form_->ShowSystemMenu(corner.x(), corner.y());
}

void FormWindow::StartKeyboardMove()
{
  if (!form_)
    return;
  keyboardMove_ = true;
  // The starting corner is kept so that Esc can put the window back there.
  moveOrigin_ = form_->ScreenOrigin();
  // Grabbing the keyboard sends every key to this window, so the arrow keys reach keyPressEvent
  // even when a child control has the focus.
  grabKeyboard();
}

void FormWindow::EndKeyboardMove(bool keep)
{
  keyboardMove_ = false;
  releaseKeyboard();
  if (!keep && form_)
    form_->SetBounds(moveOrigin_.x(), moveOrigin_.y(), form_->Width(), form_->Height());
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
  // Outside a keyboard move, keys get QWidget's default handling.
  if (!keyboardMove_ || !form_) {
    QWidget::keyPressEvent(event);
    return;
  }
  QPoint step;
  switch (event->key()) {
  case Qt::Key_Left: step = {-kKeyboardMoveStep, 0}; break;
  case Qt::Key_Right: step = {kKeyboardMoveStep, 0}; break;
  case Qt::Key_Up: step = {0, -kKeyboardMoveStep}; break;
  case Qt::Key_Down: step = {0, kKeyboardMoveStep}; break;
  case Qt::Key_Return:
  case Qt::Key_Enter: EndKeyboardMove(true); return;
  case Qt::Key_Escape: EndKeyboardMove(false); return;
  // Any other key is swallowed while the move lasts.
  default: return;
  }
  // Each step is taken from the current screen origin, so two presses of Right from (100, 50) end
  // at (116, 50).
  const QPoint topLeft = form_->ScreenOrigin() + step;
  form_->SetBounds(topLeft.x(), topLeft.y(), form_->Width(), form_->Height());
}
