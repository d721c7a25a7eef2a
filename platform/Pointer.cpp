#include "platform/Pointer.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>

bool LeftButtonHeld()
{
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection)
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
  if (!reply)
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
  const bool held = reply->mask & XCB_BUTTON_MASK_1;
  std::free(reply);
  return held;
}
