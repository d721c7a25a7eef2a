// The entry block: the application, its title, the main window, the message loop.

#include <chrono>
#include <memory>

#include "app/Artwork.h"
#include "app/DateTimeUnit.h"
#include "app/Main.h"
#include "app/MediaControls.h"
#include "platform/Application.h"
#include "platform/X11Session.h"
#include "platform/forms/WindowDestroyWatch.h"
#include "skin/SkinEngineSetup.h"

int main(int argc, char** argv)
{
  if (!UseX11Session())
    return 1;
  TApplication application(argc, argv);
  application.SetTitle("ZadiZAPlayer");
  SetProgramIcon();
  StartSkinEngine(argc, argv);
  application.OnSettingChange = [](TObject*) { RefreshFormatSettings(); };
  FormTV = new TFormTV(nullptr);
  // Once the window closes, the program ends within 1.5 s whatever the media library still does.
  FormTV->OnClose = [close = FormTV->OnClose](TObject* sender) {
    TApplication::EndWithin(std::chrono::milliseconds(1500));
    close(sender);
  };
  FormTV->Show();
  CloseWhenWindowDestroyed(*FormTV);
  // After the first show, where Qt's accessibility bridge joins the session bus on this
  // thread: Qt serves connection requests one at a time, and ours must not come first.
  auto mediaControls = std::make_unique<TMediaControls>(*FormTV);
  application.Run();
  mediaControls.reset();
  delete FormTV;
  FormTV = nullptr;
  return 0;
}
