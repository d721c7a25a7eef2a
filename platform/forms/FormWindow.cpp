/*
 * Runs a form's frameless top-level window: the non-client area is painted and hit-tested either
 * by the form's TNonClientHandler or by a plain built-in look with a close and a minimise button.
 * Mouse handling keeps hotButton_, pressedButton_, captionPressed_ and dragging_ across press,
 * move and release. A caption button runs its command only when it is released over the same
 * button, and a caption press moves the window unless the handler takes it. Window events become
 * the form's OnShow, OnActivate and OnClose events, its client layout, and its move notifications.
 * form_ may be null after Detach, so the entry points check it first.
 */
#include "platform/forms/FormWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/Application.h"
#include "platform/Pointer.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormNonClient.h"

namespace {

// These are the buttons that act on release; the caption and the system-menu icon act on press
// instead.
bool IsCaptionButton(int hit)
{
  return hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTHELP;
}

}  // namespace

FormWindow::FormWindow(TForm* form) : form_(form)
{
  // Tracking delivers move events with no button held, so hover faces can follow the mouse.
  setMouseTracking(true);
  InstallSystemMenuKey();
}

QRect FormWindow::CloseButtonRect() const
{
  const int frame = form_ ? form_->FrameWidth() : 0;
  // Buttons are squares 4 px smaller than the caption, set 2 px inside the frame; at width 400,
  // frame 3 and caption 21 this gives a 17 px square at (378, 5).
  const int size = form_ ? form_->CaptionHeight() - 4 : 0;
  return QRect(width() - frame - 2 - size, frame + 2, size, size);
}

QRect FormWindow::MinimizeButtonRect() const
{
  // The minimise button sits 2 px to the left of close; in the same example it is at x = 378 − 17
  // − 2 = 359.
  return CloseButtonRect().translated(-CloseButtonRect().width() - 2, 0);
}

void FormWindow::ResetButtons()
{
  // This neither repaints nor notifies the handler.
  hotButton_ = pressedButton_ = 0;
  captionPressed_ = false;
}

void FormWindow::paintEvent(QPaintEvent* event)
{
  if (!form_)
    return;
  QPainter painter(this);
  // With a handler, the plain look is never drawn, and the handler is given only the dirty
  // rectangle.
  if (TNonClientHandler* handler = form_->NonClientHandler())
    TApplication::Guarded([&] { handler->PaintNonClient(painter, event->rect()); });
  else
    PaintPlainFrame(painter);
}

// The look without a skin: a dark caption with the title and two buttons.
void FormWindow::PaintPlainFrame(QPainter& painter)
{
  // The whole window is filled first, so with no caption only this fill remains.
  painter.fillRect(rect(), QColor(0x3a, 0x3d, 0x42));
  const int caption = form_->CaptionHeight();
  if (caption <= 0)
    return;
  const int frame = form_->FrameWidth();
  const QRect bar(frame, frame, width() - 2 * frame, caption);
  painter.fillRect(bar, QColor(0x24, 0x27, 0x2c));
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  // The title stops short of the two buttons; a 394 px bar with a 21 px caption leaves 394 − 6 −
  // 42 − 6 = 340 px, and longer titles are cut with an ellipsis.
  const QRect text = bar.adjusted(6, 0, -2 * caption - 6, 0);
  painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(windowTitle(), Qt::ElideRight, text.width()));
  for (const auto& [hit, area] : {std::pair{HTCLOSE, CloseButtonRect()}, std::pair{HTMINBUTTON, MinimizeButtonRect()}}) {
    // Only the hot button gets a background; it shows the pressed face only while the held button
    // is also under the mouse.
    if (hotButton_ == hit)
      painter.fillRect(area, pressedButton_ == hit ? QColor(0x14, 0x16, 0x19) : QColor(0x4a, 0x4e, 0x55));
  }
  painter.setPen(QPen(Qt::white, 1.5));
  const QRect close = CloseButtonRect().adjusted(5, 5, -5, -5);
  painter.drawLine(close.topLeft(), close.bottomRight());
  painter.drawLine(close.topRight(), close.bottomLeft());
  const QRect minimize = MinimizeButtonRect().adjusted(5, 5, -5, -5);
  painter.drawLine(minimize.bottomLeft(), minimize.bottomRight());
}

// A handler's hit test replaces the plain one completely, client area included.
int FormWindow::HitTest(const QPoint& pos) const
{
  if (!form_)
    return HTNOWHERE;
  if (TNonClientHandler* handler = form_->NonClientHandler())
    return handler->HitTest(pos);
  return PlainHitTest(pos);
}

int FormWindow::PlainHitTest(const QPoint& pos) const
{
  const int frame = form_->FrameWidth();
  const int caption = form_->CaptionHeight();
  // The client rectangle is tested first; any point in the frame outside the caption bar is
  // HTNOWHERE.
  if (QRect(frame, frame + caption, form_->ClientWidth(), form_->ClientHeight()).contains(pos))
    return HTCLIENT;
  if (caption <= 0 || !QRect(frame, frame, width() - 2 * frame, caption).contains(pos))
    return HTNOWHERE;
  if (CloseButtonRect().contains(pos))
    return HTCLOSE;
  if (MinimizeButtonRect().contains(pos))
    return HTMINBUTTON;
  return HTCAPTION;
}

void FormWindow::SetButtons(int hot, int pressed)
{
  // Unchanged states skip both the repaint and the handler call, so moving within one button costs
  // nothing.
  if (hot == hotButton_ && pressed == pressedButton_)
    return;
  hotButton_ = hot;
  pressedButton_ = pressed;
  if (TNonClientHandler* handler = form_ ? form_->NonClientHandler() : nullptr)
    update(handler->SetButtonStates(hot, pressed));
  else
    update(CloseButtonRect().united(MinimizeButtonRect()));
}

void FormWindow::RunButton(int hit)
{
  // Only the two plain buttons have commands here; HTMAXBUTTON and HTHELP from a handler's hit
  // test do nothing.
  if (hit == HTCLOSE)
    close();
  else if (hit == HTMINBUTTON)
    showMinimized();
}

// Only while the button is still held: a click whose release has already
// arrived must not leave the window manager moving the window after it.
void FormWindow::StartMove(QMouseEvent* event)
{
  if (!LeftButtonHeld())
    return;
  // When the window system takes the move, nothing more is needed; otherwise mouseMoveEvent drags
  // the window, keeping the cursor at dragOffset_ from the frame's corner.
  if (windowHandle() && windowHandle()->startSystemMove())
    return;
  dragging_ = true;
  dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
  // A press during a keyboard move only ends it, keeping the new position.
  if (keyboardMove_) {
    EndKeyboardMove(true);
    return;
  }
  if (!form_ || event->button() != Qt::LeftButton)
    return;
  const QPoint pos = event->position().toPoint();
  const int hit = HitTest(pos);
  if (hit == HTSYSMENU) {
    ShowSystemMenuBelowIcon();
    return;
  }
  if (IsCaptionButton(hit)) {
    // The press only marks the button hot and pressed; its command waits for the release.
    SetButtons(hit, hit);
    return;
  }
  if (hit != HTCAPTION)
    return;
  QRect repaint;
  TNonClientHandler* handler = form_->NonClientHandler();
  // A press the handler takes sets captionPressed_, so the release goes to CaptionMouseUp and no
  // move starts.
  if (handler && handler->CaptionMouseDown(pos, repaint)) {
    captionPressed_ = true;
    update(repaint);
    return;
  }
  StartMove(event);
}

void FormWindow::mouseMoveEvent(QMouseEvent* event)
{
  if (!form_)
    return;
  // A drag whose release was never delivered ends at the first move without the left button.
  if (dragging_ && !(event->buttons() & Qt::LeftButton))
    dragging_ = false;
  if (dragging_) {
    const QPoint topLeft = event->globalPosition().toPoint() - dragOffset_;
    form_->SetBounds(topLeft.x(), topLeft.y(), form_->Width(), form_->Height());
    return;
  }
  const QPoint pos = event->position().toPoint();
  const int hit = HitTest(pos);
  // A held button shows pressed only while the mouse is over it, as the platform's do.
  if (pressedButton_)
    SetButtons(hit == pressedButton_ ? hit : 0, pressedButton_);
  else
    SetButtons(IsCaptionButton(hit) ? hit : 0, 0);
  // The handler hears every move in the window, not only moves over the caption.
  if (TNonClientHandler* handler = form_->NonClientHandler())
    update(handler->CaptionMouseMove(pos));
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
  // Any button release ends a drag.
  dragging_ = false;
  if (!form_)
    return;
  const QPoint pos = event->position().toPoint();
  // A right click on the caption or the icon opens the menu at the cursor when the button is
  // released.
  if (event->button() == Qt::RightButton && (HitTest(pos) == HTCAPTION || HitTest(pos) == HTSYSMENU)) {
    const QPoint global = event->globalPosition().toPoint();
    form_->ShowSystemMenu(global.x(), global.y());
    return;
  }
  if (event->button() != Qt::LeftButton)
    return;
  // The handler gets the release of a press it took, wherever the mouse is by then.
  if (captionPressed_) {
    captionPressed_ = false;
    if (TNonClientHandler* handler = form_->NonClientHandler())
      update(handler->CaptionMouseUp(pos));
  }
  const int button = pressedButton_;
  if (!button)
    return;
  const int hit = HitTest(pos);
  SetButtons(IsCaptionButton(hit) ? hit : 0, 0);
  // If close is pressed but the release lands on minimise, nothing runs and minimise is left hot.
  if (hit == button)
    RunButton(button);
}

void FormWindow::leaveEvent(QEvent*)
{
  // A held button survives leaving, so that its release can still clear it; the handler is sent
  // the point (−1, −1), which lies outside the window, to drop its hover.
  if (!form_ || pressedButton_)
    return;
  SetButtons(0, 0);
  if (TNonClientHandler* handler = form_->NonClientHandler())
    update(handler->CaptionMouseMove(QPoint(-1, -1)));
}

void FormWindow::showEvent(QShowEvent*)
{
  if (form_ && form_->OnShow)
    TApplication::Guarded([this, handler = form_->OnShow] { handler(form_); });
}

void FormWindow::changeEvent(QEvent* event)
{
  QWidget::changeEvent(event);
  if (!form_ || event->type() != QEvent::ActivationChange)
    return;
  // The form's activation runs before FrameChanged, the repaint and OnActivate; deactivation skips
  // it but still repaints.
  if (isActiveWindow())
    form_->Activated();
  if (TNonClientHandler* handler = form_->NonClientHandler())
    handler->FrameChanged();
  update();
  // A copy runs, so that a handler may remove itself.
  if (isActiveWindow() && form_->OnActivate)
    TApplication::Guarded([this, handler = form_->OnActivate] { handler(form_); });
}

void FormWindow::closeEvent(QCloseEvent* event)
{
  if (form_ && form_->OnClose)
    TApplication::Guarded([this, handler = form_->OnClose] { handler(form_); });
  // The close is always accepted, so OnClose cannot refuse it.
  event->accept();
}

void FormWindow::resizeEvent(QResizeEvent*)
{
  if (!form_)
    return;
  // The client layout follows each resize before the handler learns of the new frame.
  form_->LayoutClient();
  if (TNonClientHandler* handler = form_->NonClientHandler())
    handler->FrameChanged();
}

void FormWindow::moveEvent(QMoveEvent*)
{
  // Moves made before the window is shown are not passed on to the form.
  if (form_ && isVisible())
    form_->WindowMoved(geometry().topLeft());
}
