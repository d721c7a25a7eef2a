// The provider under the mouse: where the window buttons and the caption are,
// their hot and pressed faces, and the title-bar items' presses and hover.

#include "platform/forms/Form.h"
#include "skin/form/TsSkinProvider.h"
#include "skin/form/TsTitleBar.h"

namespace {

bool IsWindowButton(int hit)
{
  // HTSYSMENU, HTCAPTION and the other hits are not window buttons and get no hot or pressed face.
  return hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON || hit == HTHELP;
}

}  // namespace

int TsSkinProvider::HitTest(const QPoint& pos) const
{
  // Buttons are tested before the icon and the title, so a button overlapping the title wins. The
  // empty rectangles of hidden buttons never match.
  for (const auto& [hit, rect] : {std::pair{HTCLOSE, layout_.Close}, std::pair{HTMAXBUTTON, layout_.Max},
                                  std::pair{HTMINBUTTON, layout_.Min}, std::pair{HTHELP, layout_.Help}}) {
    if (!rect.isEmpty() && rect.contains(pos))
      return hit;
  }
  if (!layout_.Icon.isEmpty() && layout_.Icon.contains(pos))
    return HTSYSMENU;
  if (layout_.Title.contains(pos))
    return HTCAPTION;
  const int frame = form_->FrameWidth();
  // The client area starts below the frame and the caption, so a point in the frame outside the
  // title gives HTNOWHERE.
  if (QRect(frame, frame + form_->CaptionHeight(), form_->ClientWidth(), form_->ClientHeight()).contains(pos))
    return HTCLIENT;
  return HTNOWHERE;
}

QRect TsSkinProvider::ButtonRect(int hit) const
{
  switch (hit) {
  case HTCLOSE:
    return layout_.Close;
  case HTMAXBUTTON:
    return layout_.Max;
  case HTMINBUTTON:
    return layout_.Min;
  case HTHELP:
    return layout_.Help;
  default:
    return QRect();
  }
}

// Pressed while held and over the button, hot while over it, else normal.
int TsSkinProvider::ButtonState(int hit) const
{
  // Pressed on close and still over it gives 2. Pressed on close but over maximize gives 0 for
  // both buttons, because a hot face shows only while nothing is pressed.
  if (pressed_ == hit)
    return hot_ == hit ? 2 : 0;
  return hot_ == hit && pressed_ == HTNOWHERE ? 1 : 0;
}

QRect TsSkinProvider::SetButtonStates(int hot, int pressed)
{
  QRect repaint;
  const int before[] = {hot_, pressed_};
  hot_ = hot;
  pressed_ = pressed;
  // The previous and the new hot and pressed buttons are all repainted, so a button that lost its
  // state has its face cleared; a button listed twice is painted twice.
  for (int hit : {before[0], before[1], hot, pressed}) {
    if (!IsWindowButton(hit) || ButtonRect(hit).isEmpty())
      continue;
    // While the caches are dirty, the next full paint draws the buttons, so only their area is
    // returned.
    if (!dirty_)
      PaintButton(hit);
    repaint |= ButtonRect(hit);
  }
  return repaint;
}

bool TsSkinProvider::CaptionMouseDown(const QPoint& pos, QRect& repaint)
{
  TacTitleBarItem* item = titleBar_ ? titleBar_->ItemAt(pos) : nullptr;
  // Returning false tells the caller that no enabled item took the press.
  if (!item || !item->Enabled())
    return false;
  titleBar_->MouseDown(*item, pos);
  repaint = item->Rect;
  dirty_ = true;
  return true;
}

QRect TsSkinProvider::CaptionMouseUp(const QPoint& pos)
{
  if (!titleBar_)
    return QRect();
  QRect repaint;
  TacTitleBarItem* item = titleBar_->ItemAt(pos);
  if (item) {
    titleBar_->MouseUp(*item, pos);
    repaint = item->Rect;
  }
  // A press released off its item clicks nothing.
  for (const auto& other : titleBar_->Items()) {
    // Any item still marked pressed is cleared and its rectangle is added to the repaint area.
    if (other->Pressed) {
      other->Pressed = false;
      repaint |= other->Rect;
    }
  }
  dirty_ = true;
  return repaint;
}

QRect TsSkinProvider::CaptionMouseMove(const QPoint& pos)
{
  if (!titleBar_)
    return QRect();
  TacTitleBarItem* item = titleBar_->ItemAt(pos);
  // A disabled item under the mouse counts as no item, so it never turns hot.
  if (item && !item->Enabled())
    item = nullptr;
  TacTitleBarItem* before = titleBar_->HotItem();
  // When the hot item does not change, the result is an empty rectangle and the caches stay clean.
  if (item == before)
    return QRect();
  titleBar_->SetHotItem(item);
  dirty_ = true;
  QRect repaint;
  if (before)
    repaint |= before->Rect;
  if (item)
    repaint |= item->Rect;
  return repaint;
}
