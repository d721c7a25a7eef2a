/*
 * Implements the base control. Each TControl owns a ControlWidget, and each setter stores its
 * value in a field, mirrors it onto that widget, then calls Invalidate or a virtual hook so
 * subclasses can react. Parenting goes through the parent's AddControl and RemoveControl, and
 * visibility reaches the widget only once a parent exists.
 */
#include "platform/controls/Control.h"

#include <QPainter>
#include <QTimer>

#include "platform/controls/ControlWidget.h"
#include "platform/controls/WinControl.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), widget_(new ControlWidget(this)) {}

TControl::~TControl()
{
  // Leaves the parent's list first, so the parent's destructor, which deletes controls_.back()
  // until the list is empty, neither deletes this control again nor loops on it.
  if (parent_)
    parent_->RemoveControl(this);
  if (widget_) {
    // Clearing the widget's back pointer first makes any event delivered during the delete stop at
    // the widget's null check.
    widget_->Detach();
    delete widget_;
  }
}

QWidget* TControl::Widget() const
{
  return widget_;
}

QWidget* TControl::ClientWidget() const
{
  return widget_;
}

void TControl::SetParent(TWinControl* parent)
{
  // Re-adding the same parent would append the control again, moving it to the end of the parent's
  // list.
  if (parent == parent_)
    return;
  if (parent_)
    parent_->RemoveControl(this);
  parent_ = parent;
  // Qt hides a widget that changes parent, so visibility is reapplied below.
  widget_->setParent(parent ? parent->ClientWidget() : nullptr);
  if (parent_)
    parent_->AddControl(this);
  // bounds_ are relative to the parent's client widget, so they are applied again after the move.
  widget_->setGeometry(bounds_);
  ApplyVisibility();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
  bounds_ = QRect(left, top, width, height);
  widget_->setGeometry(bounds_);
}

void TControl::SetVisible(bool visible)
{
  visible_ = visible;
  ApplyVisibility();
}

// Without a parent the widget would show as a top-level window, so showing waits until SetParent
// calls this again.
void TControl::ApplyVisibility()
{
  if (parent_)
    widget_->setVisible(visible_);
}

void TControl::SetEnabled(bool enabled)
{
  enabled_ = enabled;
  widget_->setEnabled(enabled);
  EnabledChanged();
}

void TControl::SetColor(TColor color)
{
  color_ = color;
  Invalidate();
}

void TControl::SetFont(const TFont& font)
{
  font_ = font;
  widget_->setFont(ToQFont(font));
  FontChanged();
}

void TControl::SetCaption(const std::string& caption)
{
  if (caption == caption_)
    return;
  caption_ = caption;
  CaptionChanged();
}

void TControl::SetHint(const std::string& hint)
{
  hint_ = hint;
  // The tooltip carries the hint only while ShowHint is on; SetShowHint reruns this so the stored
  // hint follows the switch.
  widget_->setToolTip(showHint_ ? QString::fromStdString(hint_) : QString());
}

void TControl::SetShowHint(bool value)
{
  showHint_ = value;
  SetHint(hint_);
}

void TControl::Invalidate()
{
  widget_->update();
}

void TControl::Repaint()
{
  widget_->repaint();
}

void TControl::Paint(QPainter& canvas)
{
  canvas.fillRect(ClientRect(), ToQColor(color_));
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  if (OnMouseDown)
    OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
  if (OnMouseUp)
    OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
  if (OnMouseMove)
    OnMouseMove(this, shift, x, y);
}

void TControl::MouseEnter()
{
  if (OnMouseEnter)
    OnMouseEnter(this);
}

void TControl::MouseLeave()
{
  if (OnMouseLeave)
    OnMouseLeave(this);
}

void TControl::Click()
{
  if (OnClick)
    OnClick(this);
}

void TControl::KeyUp(uint16_t&, TShiftState) {}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner)
{
  Widget()->setFocusPolicy(Qt::NoFocus);
}

void TControl::UseOwnWindow()
{
  Widget()->setAttribute(Qt::WA_DontCreateNativeAncestors);
  // Deferred to the first event-loop turn, when the parent chain is complete; the top-level gets
  // its native window first, because a native child needs its parent's.
  QTimer::singleShot(0, Widget(), [this] {
    if (QWidget* top = Widget()->window(); top != Widget())
      top->winId();
    Widget()->winId();
  });
}
