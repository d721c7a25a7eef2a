// The advertisement browser with its real view process, pages served from 127.0.0.1.
// What the page shows is read back from the X server.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <functional>
#include <unistd.h>

#include "EngineProcesses.h"
#include "PageServer.h"
#include "browser/ieredimer.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormWindow.h"

namespace {

// One application object for the whole test binary, made on first use and never destroyed; argc
// and argv are static so they stay valid as long as the application may read them.
TApplication& TestApp()
{
  static int argc = 1;
  static char name[] = "browser_test";
  static char* argv[] = {name, nullptr};
  static TApplication* app = new TApplication(argc, argv);
  return *app;
}

// Polls done and lets Qt handle events for up to 10 ms between polls, so windows paint and the
// view can answer; gives false once more than ms milliseconds have passed. With a predicate that
// is always false it serves as a wait that keeps events flowing.
bool WaitUntil(const std::function<bool()>& done, int ms = 15000)
{
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

const QColor Green(10, 200, 30);
const QColor Red(200, 10, 10);
// margin:0 lets the background reach the body's edge pixels; colour.name() gives #rrggbb, so Green
// becomes #0ac81e (10, 200, 30 in hex).
QByteArray PageOf(const QColor& colour, const QByteArray& body = "")
{
  return "<html><body style='margin:0;background:" + colour.name().toLatin1() + "'>" + body + "</body></html>";
}

bool OnX()
{
  // xcb is Qt's X11 platform; the checks below read pixels and move the pointer through the X
  // server.
  return QGuiApplication::platformName() == "xcb";
}

// What the X server shows in the widget's area.
QImage ShotOf(QWidget* widget)
{
  // Grabbing window 0 (the whole screen) at the widget's screen position captures what is really
  // shown there, including windows the view process draws into, not only what Qt paints for the
  // widget.
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  return QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height()).toImage();
}

QColor PixelAt(QWidget* widget, QPoint point)
{
  return ShotOf(widget).pixelColor(point);
}

bool EngineMapped()
{
  // Any mapped file whose path holds WebEngine means engine code is loaded into this process.
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("WebEngine");
}

class BrowserTest : public ::testing::Test {
protected:
  // The form is 467x385, with a black native-window panel of 461x297 at its top-left. The browser
  // covers the panel's whole client area, so wherever the page is not drawn the panel's black
  // shows.
  BrowserTest()
  {
    server.AddPage("/reklama.html", PageOf(Green));
    form.SetBounds(0, 0, 467, 385);
    panel.SetParent(&form);
    panel.SetBounds(0, 0, 461, 297);
    panel.SetColor(clBlack);
    browser->SetParentWindow(panel.Handle());
    browser->SetBoundsRect(panel.ClientRect());
    form.Show();
  }
  void SetUp() override
  {
    if (!OnX())
      GTEST_SKIP() << "the page's window needs an X server: run under Xvfb with QT_QPA_PLATFORM=xcb";
  }

  // Navigates and waits until the page's colour fills the panel's middle.
  bool Show(const QString& url, const QColor& colour = Green)
  {
    browser->Navigate(url.toStdU16String());
    // Point 230,150 is about the middle of the 461x297 panel.
    return WaitUntil([&] { return PixelAt(panel.Widget(), {230, 150}) == colour; });
  }

  // Members are built in declaration order: the application before any widget, and the panel
  // before the browser it owns. The fixture does not delete browser; tests that free it do so
  // themselves, otherwise its owner does, as OwnerFreesTheBrowser checks.
  TApplication& app_ = TestApp();
  PageServer server;
  TForm form{nullptr};
  TCustomPanel panel{&form, TNativeWindow::Yes};
  TFramelessIE* browser = new TFramelessIE(&panel);
};

TEST_F(BrowserTest, PageFillsItsRectangleWithoutBorderAndTheEngineStaysOutOfThisProcess)
{
  // The rectangle spans x 20..319 and y 10..209; 170,110 is its centre (20+150, 10+100).
  browser->SetBoundsRect(QRect(20, 10, 300, 200));
  browser->Navigate(server.Url("/reklama.html").toStdU16String());
  ASSERT_TRUE(WaitUntil([&] { return PixelAt(panel.Widget(), {170, 110}) == Green; }));
  const QImage shot = ShotOf(panel.Widget());
  // Each corner pixel inside must have the page's colour and each pixel just beyond an edge the
  // panel's black, so the page has neither border nor offset.
  for (const QPoint inside : {QPoint(20, 10), QPoint(319, 10), QPoint(20, 209), QPoint(319, 209)})
    EXPECT_EQ(shot.pixelColor(inside), Green) << inside.x() << "," << inside.y();
  for (const QPoint outside : {QPoint(19, 10), QPoint(20, 9), QPoint(320, 209), QPoint(319, 210)})
    EXPECT_EQ(shot.pixelColor(outside), QColor(Qt::black)) << outside.x() << "," << outside.y();
  EXPECT_FALSE(EngineMapped());
  // A positive id means the page runs in a separate view process; this goes with the check that no
  // engine library is mapped here.
  EXPECT_GT(browser->ViewProcessId(), 0);
}

// The windows the view process has mapped, as xdotool finds them by their process id.
int WindowsOf(int64_t pid)
{
  QProcess search;
  // xdotool prints one window id per line, so the number of newlines is the number of visible
  // windows.
  search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), ""});
  search.waitForFinished(5000);
  return static_cast<int>(search.readAllStandardOutput().count('\n'));
}

void Click(QWidget* widget, QPoint at, const char* button = "1")
{
  const QPoint global = widget->mapToGlobal(at);
  QProcess::execute("xdotool", {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", button});
}

TEST_F(BrowserTest, PageDialogsMenusAndScriptObjectsAreRefused)
{
  // Each dialog the page asks for would stop its script until answered: only with all
  // of them refused does the script reach its last line and turn the page green.
  const QByteArray script =
      "<input type=file id=f><script>"
      "alert('a'); var c = confirm('c'); var p = prompt('p', 'x');"
      "var clean = typeof qt == 'undefined' && Object.keys(window.external || {}).length == 0;"
      "document.body.style.background = (!c && p === null && clean) ? '" + Green.name().toLatin1() + "' : 'red';"
      "onbeforeunload = function(e) { e.preventDefault(); return 'stay'; };"
      "navigator.geolocation.getCurrentPosition(function() { document.body.style.background = 'red'; });"
      "</script>";
  // The page starts blue, so Show succeeding means the script ran to its end.
  server.AddPage("/dialogs.html", PageOf(Qt::blue, script));
  ASSERT_TRUE(Show(server.Url("/dialogs.html")));
  const int64_t view = browser->ViewProcessId();
  // Windows are counted before the clicks, so a menu or picker window would raise the count.
  const int before = WindowsOf(view);
  Click(panel.Widget(), {300, 200}, "3");  // a context menu would be a window of its own
  Click(panel.Widget(), {10, 10});         // the file picker
  // Events are pumped for 1.5 s so that a menu, a picker or the geolocation callback has time to
  // appear or run.
  WaitUntil([] { return false; }, 1500);
  // The same window count and a page still green: no new window opened and no callback turned the
  // page red.
  EXPECT_EQ(WindowsOf(view), before);
  EXPECT_EQ(PixelAt(panel.Widget(), {230, 150}), Green);
}

TEST_F(BrowserTest, AddressIsLoadedAsGiven)
{
  // %C3%A1 stays percent-encoded, and #part is a fragment, which HTTP clients do not send, so the
  // target the server sees lacks it.
  const QString url = server.Url("/reklama.html?a=1&b=%C3%A1#part");
  ASSERT_TRUE(Show(url));
  EXPECT_TRUE(server.Targets().contains("/reklama.html?a=1&b=%C3%A1")) << server.Targets().join(' ').toStdString();
  // FullyEncoded text equal to the given text means the address was kept without normalising or
  // re-encoding.
  EXPECT_EQ(browser->Address().toString(QUrl::FullyEncoded), url);
}

// Real key presses from the X server (xdotool), with the pointer over the page.
TEST_F(BrowserTest, KeysStayWithTheProgramAfterAClickOnThePage)
{
  server.AddPage("/field.html", PageOf(Green, "<input id=field autofocus style='width:150px;height:60px'>"
                                              "<script>onkeydown = function() { document.body.style.background = 'red'; };"
                                              "</script>"));
  QStringList keys;
  // Collects the key codes that reach the form's own handler, in order.
  form.OnKeyUp = [&](TObject*, uint16_t& key, TShiftState) { keys << QString::number(key); };
  form.SetActiveControl(nullptr);  // as the main window: its own key handler runs
  ASSERT_TRUE(Show(server.Url("/field.html")));
  // --sync waits until the form's X window has the focus before going on.
  ASSERT_EQ(QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(form.Widget()->winId())}), 0);
  // Point 60,30 lies inside the 150x60 field at the page's top-left.
  Click(panel.Widget(), {60, 30});  // into the field
  Click(panel.Widget(), {60, 30});
  WaitUntil([] { return false; }, 500);
  // Keys go 50 ms apart; any key the page received would fire onkeydown and turn the page red.
  QProcess::execute("xdotool", {"key", "--delay", "50", "space", "Up", "Return"});
  EXPECT_TRUE(WaitUntil([&] { return keys.size() >= 3; }, 5000)) << keys.join(',').toStdString();
  EXPECT_EQ(keys.join(','), QString("%1,%2,%3").arg(VK_SPACE).arg(VK_UP).arg(VK_RETURN));
  // 430,280 is near the panel's bottom-right corner, away from the field.
  EXPECT_EQ(PixelAt(panel.Widget(), {430, 280}), Green) << "the page got the keys";
  EXPECT_TRUE(form.Active());
}

TEST_F(BrowserTest, NavigateRaisesForAnAddressThatCannotBeLoaded)
{
  // Empty text and a host with a space both fail before any view process starts.
  EXPECT_THROW(browser->Navigate(u""), Exception);
  EXPECT_THROW(browser->Navigate(u"http://exa mple.cz/reklama.html"), Exception);
  EXPECT_EQ(browser->ViewProcessId(), 0);  // a failed call starts nothing
  // An unreachable page is the view's business, not an error of the call.
  EXPECT_NO_THROW(browser->Navigate(u"http://127.0.0.1:1/reklama.html"));
}

TEST_F(BrowserTest, ParentWindowMustBeOneOfThisProgram)
{
  // A handle that does not belong to this program is refused, and the parent set in the
  // constructor stays.
  EXPECT_THROW(browser->SetParentWindow(0x7fffffff), Exception);
  EXPECT_EQ(browser->ParentWindow(), panel.Handle());
}

TEST_F(BrowserTest, HostInfoAnswer)
{
  TDocHostUIInfo info;
  info.pchHostCss = 0xAAAA;
  info.pchHostNS = 0xBBBB;
  // Without a hook the record gets fixed values, while pchHostCss and pchHostNS keep what the
  // caller put there.
  EXPECT_EQ(browser->GetHostInfo(info), S_OK);
  EXPECT_EQ(info.cbSize, 20u);
  EXPECT_EQ(info.dwFlags, 0x4u);
  EXPECT_EQ(info.dwDoubleClick, 0u);
  EXPECT_EQ(info.pchHostCss, 0xAAAAu);
  EXPECT_EQ(info.pchHostNS, 0xBBBBu);

  TDocHostUIInfo seen;
  // The hook's changes and its return value reach the caller: 0x4 with 0x10 added gives 0x14.
  browser->OnGetHostInfo = [&](TDocHostUIInfo& record) {
    seen = record;  // the hook gets the record already filled
    record.dwFlags |= 0x10;
    return int32_t(0x80004005);
  };
  TDocHostUIInfo hooked;
  EXPECT_EQ(browser->GetHostInfo(hooked), int32_t(0x80004005));
  EXPECT_EQ(seen.cbSize, 20u);
  EXPECT_EQ(seen.dwFlags, 0x4u);
  EXPECT_EQ(hooked.dwFlags, 0x14u);
}

TEST_F(BrowserTest, FreeingEndsTheViewAndEverythingItStartedWithinASecond)
{
  ASSERT_TRUE(Show(server.Url("/reklama.html")));
  const int64_t view = browser->ViewProcessId();
  // At least one renderer must be running, so the check after delete covers more than the view
  // itself.
  ASSERT_GE(CountOf(EngineHelperTypes(), "renderer"), 1) << EngineHelperTypes().join(",").toStdString();
  QElapsedTimer clock;
  clock.start();
  delete browser;
  // The view's pid is used as a process group id: every process in that group must be gone within
  // a second.
  EXPECT_TRUE(WaitUntil([&] { return LiveProcessesInGroup(view) == 0; }, 1000))
      << LiveProcessesInGroup(view) << " left after " << clock.elapsed() << " ms";
  // Once freed, the browser is no longer among the panel's components.
  EXPECT_TRUE(panel.Components().empty());
  // The area shows the panel again.
  EXPECT_TRUE(WaitUntil([&] { return PixelAt(panel.Widget(), {230, 150}) == QColor(Qt::black); }, 3000));
}

TEST_F(BrowserTest, AViewThatDiesOrHangsLeavesTheProgramGoingWithItsOwnFace)
{
  ASSERT_TRUE(Show(server.Url("/reklama.html")));
  const int64_t view = browser->ViewProcessId();
  ASSERT_GT(view, 0);  // 0 would signal this test's own process group
  kill(static_cast<pid_t>(view), SIGSTOP);  // hung: the program does not wait for it
  QElapsedTimer clock;
  clock.start();
  delete browser;
  browser = nullptr;
  // Freeing must not wait on the stopped view: it has to return within 200 ms.
  EXPECT_LT(clock.elapsed(), 200);
  EXPECT_TRUE(WaitUntil([&] { return LiveProcessesInGroup(view) == 0; }, 1000));

  // A fresh browser, set up as the fixture does, for the crash half of the test.
  browser = new TFramelessIE(&panel);
  browser->SetParentWindow(panel.Handle());
  browser->SetBoundsRect(panel.ClientRect());
  ASSERT_TRUE(Show(server.Url("/reklama.html")));
  // The empty image and the text offline make the face the panel shows once the view is gone.
  browser->SetOfflinePage(QImage(), "offline");
  // The old page's pixels may still stand while the new view waits for the host's paint.
  ASSERT_TRUE(WaitUntil([&] { return browser->ViewProcessId() != 0; }));
  const int64_t second = browser->ViewProcessId();
  kill(static_cast<pid_t>(second), SIGSEGV);  // a crash
  // The program's own face: the text on the dark background.
  const auto ownFace = [&] {
    const QImage shot = ShotOf(panel.Widget());
    // Counts pixels bright in both red and green, as light text is; the green page has red 10 and
    // never counts.
    int light = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        light += shot.pixelColor(x, y).red() > 150 && shot.pixelColor(x, y).green() > 150;
    // A black corner and more than 20 light pixels mean the panel with its text is showing, not
    // the old page.
    return shot.pixelColor(20, 20) == QColor(Qt::black) && light > 20;
  };
  EXPECT_TRUE(WaitUntil(ownFace, 3000));
}

class CountedBrowser : public TFramelessIE {
public:
  // alive counts live CountedBrowser objects, up in the constructor and down in the destructor, so
  // a test can see whether an owner ran the destructor.
  CountedBrowser(TComponent* owner, int& alive) : TFramelessIE(owner), alive_(alive) { ++alive_; }
  ~CountedBrowser() override { --alive_; }

private:
  int& alive_;
};

TEST_F(BrowserTest, OwnerFreesTheBrowser)
{
  int alive = 0;
  auto* owner = new TCustomPanel(&form, TNativeWindow::Yes);
  owner->SetParent(&form);
  // owner is the browser's owner, so deleting owner is the only thing that frees it here.
  auto* counted = new CountedBrowser(owner, alive);
  counted->SetParentWindow(owner->Handle());
  counted->Navigate(server.Url("/reklama.html").toStdU16String());
  ASSERT_TRUE(WaitUntil([&] { return counted->ViewProcessId() != 0; }));
  const int64_t view = counted->ViewProcessId();
  EXPECT_EQ(alive, 1);
  delete owner;
  // Deleting the owner ran the browser's destructor at once; its view's process group must then
  // end within a second.
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(WaitUntil([&] { return LiveProcessesInGroup(view) == 0; }, 1000));
}

// In a process of its own, so that the view has not started before.
TEST(BrowserStartTest, ViewStartsAfterTheWindowsFirstPaint)
{
  if (!OnX())
    GTEST_SKIP() << "the view needs an X server";
  // FIRST_PAINT_PROBE names the probe program, run in deferred mode so it navigates once the
  // window is showing; its 25-second fallback quit fits within the 30-second wait.
  QProcess probe;
  probe.start(qEnvironmentVariable("FIRST_PAINT_PROBE"),
              {"deferred", qEnvironmentVariable("ZZ_SOURCE_DIR") + "/resources/reklama.html"});
  ASSERT_TRUE(probe.waitForFinished(30000)) << "the probe hung; it said: " << probe.readAllStandardOutput().toStdString()
                                            << probe.readAllStandardError().right(2000).toStdString();
  const QString report = QString::fromUtf8(probe.readAllStandardOutput());
  std::printf("%s", report.toStdString().c_str());
  // helpers_at_paint=0 means no engine helper was running at the window's first paint; ok=1 is
  // printed only once the server has seen the page request.
  EXPECT_TRUE(report.contains("helpers_at_paint=0")) << report.toStdString();
  EXPECT_TRUE(report.contains(" ok=1")) << report.toStdString();
}

}  // namespace
