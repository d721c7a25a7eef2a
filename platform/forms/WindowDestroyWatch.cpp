#include "platform/forms/WindowDestroyWatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <xcb/xcb.h>

#include "platform/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormWindow.h"

namespace {

class DestroyFilter : public QAbstractNativeEventFilter {
public:
  QPointer<QWidget> window;
  TForm* form = nullptr;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
  {
    if (type != "xcb_generic_event_t" || !window)
      return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
      return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroyed->window != window->internalWinId())
      return false;
    window = nullptr;  // once
    // The close handler runs as for a close by the user; the loop ends even if
    // another window of the program is still open.
    TApplication::Post([form = form] {
      form->Close();
      TApplication::Instance()->Terminate();
    });
    return false;
  }
};

}  // namespace

void CloseWhenWindowDestroyed(TForm& form)
{
  static DestroyFilter filter;
  filter.window = form.Window();
  filter.form = &form;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
}
