// The main window's creation, show, activation and close, and the unit-level state.

#include "app/Main.h"

#include "browser/Addresses.h"
#include "browser/ieredimer.h"
#include "app/Artwork.h"
#include "app/DateTimeUnit.h"
#include "platform/Application.h"
#include "skin/TsLabel.h"
#include "platform/Timer.h"
#include "player/LibVlcPlayerUnit.h"
#include "skin/TsGauge.h"
#include "skin/TsBitBtn.h"
#include "skin/TsPanel.h"
#include "skin/core/SkinManager.h"

// main assigns this only after the constructor returns, so it is still null while FormCreate runs.
TFormTV* FormTV = nullptr;
std::string ProgramDir;
TStationArray Stations;
// Index into Stations, whose slot 0 is never filled; FormCreate starts it at 1, the first record
// of the file.
int32_t CurrentStation = 0;
std::atomic<int32_t> Volume{0};
std::atomic<int32_t> TimeTicks{0};
std::atomic<int32_t> StallWatch{0};
bool Muted = false;
bool AspectNext169 = false;
bool AdPanelShown = false;

const char* const SkinNameBlackBox = "BlackBox";
const char* const StationFileName = "tvstations.txt";

TFormTV::TFormTV(TComponent* AOwner) : TForm(AOwner)
{
  // Components exist before the handlers are attached and before FormCreate, which configures
  // several of them.
  CreateComponents();
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnClose = [this](TObject* s) { FormClose(s); };
  OnKeyUp = [this](TObject* s, uint16_t& key, TShiftState shift) { FormKeyUp(s, key, shift); };
  // A failing step ends the handler there; the window still shows.
  TApplication::Guarded([this] { FormCreate(this); });
}

void LoadStations()
{
  LoadStationsFromFile(ProgramDir + StationFileName, Stations);
}

void TFormTV::FormCreate(TObject*)
{
  // The skin directory and the station file below are both found relative to the executable's
  // folder.
  ProgramDir = ExtractFilePath(ExeName());
  sSkinManager1->SetSkinName(SkinNameBlackBox);
  sSkinManager1->SetSkinDirectory(ProgramDir + "Skins/");
  // CreateComponents leaves the manager inactive; it is activated only once its name and directory
  // are set.
  sSkinManager1->SetActive(true);
  CurrentStation = 1;
  Volume = 30;
  AspectNext169 = true;
  // LoadStations throws on an unreadable list, and the guard then ends FormCreate here: the gauge,
  // the aspect ratio and the advertisement browser stay unset, AdBrowser null and AdPanelShown
  // false.
  LoadStations();
  Muted = false;
  gaugeVolume->SetProgress(Volume);
  Player->SetVideoAspectRatio("16:9");
  AdBrowser = new TFramelessIE(pnlINFO);
  AdBrowser->SetParentWindow(pnlINFO->Handle());
  AdBrowser->SetBoundsRect(pnlINFO->ClientRect());
  AdBrowser->SetOfflinePage(LoadArtwork(TArtwork::Logo),
                            QString::fromUtf8("Přehrávání spustíte tlačítkem > nebo mezerníkem."));
  AdPanelShown = true;
}

void TFormTV::FormShow(TObject*)
{
  SetActiveControl(btnPlay);
  SetActiveControl(nullptr);
}

void TFormTV::FormActivate(TObject*)
{
  // Cleared on the first activation, so the advertisement page is loaded once and not at each
  // return to the window.
  OnActivate = nullptr;
  // Without a browser (a failed creation) there is nothing to load.
  if (AdBrowser)
    AdBrowser->Navigate(AdvertisementUrl);
}

void TFormTV::FormClose(TObject*)
{
  // No tick may reach the player once it is gone.
  TimerERROR->SetEnabled(false);
  delete Player;  // with it go the advertisement panel and its browser
  Player = nullptr;
  // pnlINFO and AdBrowser were destroyed with Player, so their pointers are cleared as well.
  pnlINFO = nullptr;
  AdBrowser = nullptr;
  // TogglePlay's first-play branch, which hides pnlINFO, is skipped from now on.
  AdPanelShown = false;
}

void TFormTV::Help1Click(TObject*) {}
void TFormTV::HomePage1Click(TObject*) {}
void TFormTV::About1Click(TObject*) {}
void TFormTV::Aktualizaceprogramu1Click(TObject*) {}
void TFormTV::Nzk1Click(TObject*) {}
void TFormTV::Vysok1Click(TObject*) {}

void TFormTV::Ukonitprogram1Click(TObject*)
{
  // Goes through OnClose like the window's close button, including the exit deadline that main
  // attaches.
  Close();
}

void TFormTV::TimerTIMETimer(TObject*)
{
  lblDATE->SetCaption(DateText());
  lblTIME->SetCaption(TimeText());
}
