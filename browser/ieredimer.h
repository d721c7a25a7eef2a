#pragma once
// TFramelessIE: the advertisement browser, a web page laid into a native parent
// window by a view process of its own (AdViewProcess). Policy toward the page: no
// frame or border, no context menu, no object of the program for page scripts (no
// web channel), addresses loaded as given, dialogs refused, keys kept by the program.
// User-interface thread only.

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"

class AdViewProcess;
class BrowserHost;

// The host-info record the browser asks its host for (all fields 32 bits).
struct TDocHostUIInfo {
  uint32_t cbSize = 0;
  uint32_t dwFlags = 0;
  uint32_t dwDoubleClick = 0;
  uint32_t pchHostCss = 0;
  uint32_t pchHostNS = 0;
};
static_assert(sizeof(TDocHostUIInfo) == 20);

constexpr int32_t S_OK = 0;
constexpr int32_t S_FALSE = 1;
constexpr uint32_t DOCHOSTUIFLAG_NO3DBORDER = 0x4;
constexpr uint32_t DOCHOSTUIDBLCLK_DEFAULT = 0;

using TGetHostInfoEvent = std::function<int32_t(TDocHostUIInfo& Info)>;

class TFramelessIE : public TComponent {
public:
  // The owner frees the browser when it is destroyed, unless it was freed before.
  explicit TFramelessIE(TComponent* AOwner);
  // Ends the view process and, with it, the page's renderer.
  ~TFramelessIE() override;

  // Lays the view into the native window nativeWindowId of this program.
  void SetParentWindow(uintptr_t nativeWindowId);
  uintptr_t ParentWindow() const { return parentWindow_; }
  void SetBoundsRect(const QRect& bounds);
  QRect BoundsRect() const { return bounds_; }
  // Starts loading the address (once the window has been painted, if it is showing);
  // raises Exception when the address cannot be loaded at all.
  void Navigate(const std::u16string& address);

  // Fills size, flags (no 3-D border) and double-click, then asks the hook if set.
  int32_t GetHostInfo(TDocHostUIInfo& info) const;
  TGetHostInfoEvent OnGetHostInfo;

  // What stands in the area when the page cannot be shown.
  void SetOfflinePage(const QImage& artwork, const QString& line);

  // The address handed to the view; empty before the first Navigate reached it.
  QUrl Address() const { return address_; }
  // The view process, 0 when none runs (not started yet, ended, or no X display).
  int64_t ViewProcessId() const;

private:
  void StartPending();
  void Load(const QUrl& url);

  // The frameless child of the parent window; the view's window fills it.
  QPointer<BrowserHost> host_;
  // An address asked for before the host's first paint.
  QUrl pending_;
  QUrl address_;
  std::unique_ptr<AdViewProcess> view_;
  uintptr_t parentWindow_ = 0;
  QRect bounds_;
};
