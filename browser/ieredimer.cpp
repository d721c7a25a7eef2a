#include "browser/ieredimer.h"

#include <QGuiApplication>
#include <QTimer>
#include <chrono>
#include <utility>

#include "browser/AdViewProcess.h"
#include "browser/BrowserHost.h"
#include "platform/Exception.h"

namespace {

// How long a page waits for the window's first paint at most.
constexpr std::chrono::milliseconds PaintWait(250);

QString ToQString(const std::u16string& text)
{
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The page's window can be laid into ours only on an X server.
bool ViewsCanStart()
{
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace

// Only a plain host widget is made here. The view process starts with the first
// Navigate, after the window's first paint, so that it costs the start-up nothing.
TFramelessIE::TFramelessIE(TComponent* AOwner) : TComponent(AOwner), host_(new BrowserHost)
{
  host_->OnFirstPaint = [this] { StartPending(); };
  host_->OnResize = [this](QSize size) {
    if (view_)
      view_->Resize(size);
  };
}

TFramelessIE::~TFramelessIE()
{
  view_.reset();
  delete host_.data();
}

void TFramelessIE::SetParentWindow(uintptr_t nativeWindowId)
{
  QWidget* parent = QWidget::find(static_cast<WId>(nativeWindowId));
  if (!parent)
    throw Exception("Could not obtain OLE control window handle");
  parentWindow_ = nativeWindowId;
  host_->setParent(parent);
  host_->setGeometry(bounds_);
  host_->show();
}

void TFramelessIE::SetBoundsRect(const QRect& bounds)
{
  bounds_ = bounds;
  host_->setGeometry(bounds);
}

void TFramelessIE::StartPending()
{
  if (!pending_.isEmpty())
    Load(std::exchange(pending_, QUrl()));
}

void TFramelessIE::Load(const QUrl& url)
{
  address_ = url;
  view_.reset();
  if (!host_ || !ViewsCanStart())
    return;
  view_ = std::make_unique<AdViewProcess>(host_->winId(), url);
  view_->OnFailed = [this] { host_->ShowOfflineFace(); };
}

void TFramelessIE::Navigate(const std::u16string& address)
{
  const QUrl url(ToQString(address), QUrl::TolerantMode);
  if (address.empty() || !url.isValid())
    throw Exception(FormatText("Invalid address \"%s\": %s", ToQString(address).toStdString().c_str(),
                               url.errorString().toStdString().c_str()));
  if (host_->isVisible() && !host_->Painted()) {
    pending_ = url;
    // A host without area is never painted; it must not hold the page back for good.
    QTimer::singleShot(PaintWait, host_, [this] { StartPending(); });
  } else {
    Load(url);
  }
}

void TFramelessIE::SetOfflinePage(const QImage& artwork, const QString& line)
{
  host_->SetOfflineFace(artwork, line);
}

int64_t TFramelessIE::ViewProcessId() const
{
  return view_ ? view_->ProcessId() : 0;
}

int32_t TFramelessIE::GetHostInfo(TDocHostUIInfo& info) const
{
  info.cbSize = sizeof(TDocHostUIInfo);
  info.dwFlags = DOCHOSTUIFLAG_NO3DBORDER;
  info.dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
  return OnGetHostInfo ? OnGetHostInfo(info) : S_OK;
}
