/*
 * Bridges Qt events to a TControl. The widget sets the control's mouseInside_ and mousePressed_
 * flags, then calls its protected virtuals inside TApplication::Guarded, and does nothing once
 * Detach has cleared the pointer. Mouse buttons and modifiers become TMouseButton and TShiftState,
 * and Qt keys become virtual-key codes. A left release inside the widget, after a press there,
 * adds a Click. Moves, resizes, reparenting and new window ids re-clip the native windows inside.
 */
#include "platform/controls/ControlWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "platform/Application.h"
#include "platform/controls/Control.h"

namespace {

// Every button except right and middle, including extra buttons, is reported as left.
TMouseButton ButtonOf(Qt::MouseButton button)
{
  switch (button) {
  case Qt::RightButton: return TMouseButton::mbRight;
  case Qt::MiddleButton: return TMouseButton::mbMiddle;
  default: return TMouseButton::mbLeft;
  }
}

// Keyboard callers pass Qt::NoButton, so only modifiers appear; for example, a Ctrl+left drag
// gives ssCtrl | ssLeft.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

// On X a native window's parent is the nearest native ancestor's window (the
// top-level's, mostly), so it would show past its parents, into the caption and
// the frame. It is cut to what every ancestor shows, as the platform clips a
// child to its parent's client area.
void ClipToAncestors(QWidget* widget)
{
  // Intersects the widget's own rectangle with each non-window ancestor's rectangle, mapped into
  // the widget's coordinates. For example, a widget at x = -10 in a 100-wide parent gets (10, 0,
  // 100, h), which cuts off its left 10 pixels.
  QRegion visible(widget->rect());
  for (QWidget* ancestor = widget->parentWidget(); ancestor && !ancestor->isWindow();
       ancestor = ancestor->parentWidget())
    visible &= QRect(widget->mapFrom(ancestor, QPoint(0, 0)), ancestor->size());
  // A widget that fits again has its mask cleared rather than set to its full rectangle.
  if (visible == QRegion(widget->rect()))
    widget->clearMask();
  else
    widget->setMask(visible);
}

// The native windows of a widget and of everything inside it.
void ClipNativeWindows(QWidget* root)
{
  // internalWinId is nonzero only once a native window exists, and unlike winId it never creates
  // one.
  if (root->internalWinId() && !root->isWindow())
    ClipToAncestors(root);
  // findChildren searches recursively, so native descendants that moved with this widget are
  // re-clipped too.
  for (QWidget* child : root->findChildren<QWidget*>())
    if (child->internalWinId() && !child->isWindow())
      ClipToAncestors(child);
}

}  // namespace

uint16_t VirtualKeyOf(int qtKey)
{
  switch (qtKey) {
  case Qt::Key_Return:
  // Return and the keypad Enter both give VK_RETURN.
  case Qt::Key_Enter: return VK_RETURN;
  case Qt::Key_Shift: return VK_SHIFT;
  case Qt::Key_Escape: return VK_ESCAPE;
  case Qt::Key_Space: return VK_SPACE;
  case Qt::Key_Up: return VK_UP;
  case Qt::Key_Down: return VK_DOWN;
  default:
    // Letters and digits have their own codes; nothing else here has one.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
      return static_cast<uint16_t>(qtKey);
    return 0;
  }
}

ControlWidget::ControlWidget(TControl* control, QWidget* parent) : QWidget(parent), control_(control)
{
  // Mouse tracking delivers moves with no button held, so MouseMove also sees hovering.
  setMouseTracking(true);
}

void ControlWidget::paintEvent(QPaintEvent*)
{
  if (!control_)
    return;
  QPainter painter(this);
  TApplication::Guarded([&] { control_->Paint(painter); });
}

void ControlWidget::mousePressEvent(QMouseEvent* event)
{
  if (!control_)
    return;
  // The flag is set before MouseDown runs, so a handler that asks MousePressed (as TBitBtn::Pushed
  // does) already sees it; any button sets it.
  control_->mousePressed_ = true;
  const auto pos = event->position().toPoint();
  TApplication::Guarded([&] {
    control_->MouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
  });
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event)
{
  if (!control_)
    return;
  // A Click needs three things: a press on this widget, the left button, and a release inside the
  // rectangle. On a 40-wide button, releasing at (-3, 5) after pressing at (5, 5) gives no Click.
  const bool wasPressed = control_->mousePressed_;
  control_->mousePressed_ = false;
  const auto pos = event->position().toPoint();
  TControl* control = control_;
  TApplication::Guarded([&] {
    control->MouseUp(ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(pos))
      control->Click();
  });
}

void ControlWidget::mouseMoveEvent(QMouseEvent* event)
{
  if (!control_)
    return;
  const auto pos = event->position().toPoint();
  TApplication::Guarded([&] { control_->MouseMove(ShiftOf(event->modifiers(), event->buttons()), pos.x(), pos.y()); });
}

void ControlWidget::enterEvent(QEnterEvent*)
{
  if (!control_)
    return;
  control_->mouseInside_ = true;
  TApplication::Guarded([&] { control_->MouseEnter(); });
}

void ControlWidget::leaveEvent(QEvent*)
{
  if (!control_)
    return;
  control_->mouseInside_ = false;
  TApplication::Guarded([&] { control_->MouseLeave(); });
}

void ControlWidget::keyPressEvent(QKeyEvent* event)
{
  event->accept();
  // Auto-repeats are dropped, so a held key yields one KeyDown and one KeyUp.
  if (!control_ || event->isAutoRepeat())
    return;
  // The raw Qt key is recorded even when it maps to 0, so its release is still matched; KeyDown
  // then receives 0.
  pressedKeys_.insert(event->key());
  // The handlers take the key by reference and may change it; nothing here reads it back.
  uint16_t key = VirtualKeyOf(event->key());
  const TShiftState shift = ShiftOf(event->modifiers(), Qt::NoButton);
  TApplication::Guarded([&] { control_->KeyDown(key, shift); });
}

void ControlWidget::keyReleaseEvent(QKeyEvent* event)
{
  event->accept();
  // Only a key pressed here counts: the release of the Enter that answered a
  // message box must not reach the window that shows after it.
  if (!control_ || event->isAutoRepeat() || pressedKeys_.erase(event->key()) == 0)
    return;
  uint16_t key = VirtualKeyOf(event->key());
  const TShiftState shift = ShiftOf(event->modifiers(), Qt::NoButton);
  TApplication::Guarded([&] { control_->KeyUp(key, shift); });
}

bool ControlWidget::event(QEvent* event)
{
  // With hints disabled application-wide, the tooltip event is swallowed even when ShowHint is on.
  if (event->type() == QEvent::ToolTip && !TApplication::HintsEnabled())
    return true;
  // Runs only while a native id exists, so HandleChanged never receives a zero handle.
  if (event->type() == QEvent::WinIdChange && control_ && internalWinId())
    TApplication::Guarded([this] { control_->HandleChanged(static_cast<uintptr_t>(internalWinId())); });
  // Clipping runs after QWidget::event, so it uses the new position, size, parent or window.
  const bool handled = QWidget::event(event);
  switch (event->type()) {
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::WinIdChange:
  case QEvent::ParentChange: ClipNativeWindows(this); break;
  default: break;
  }
  return handled;
}
