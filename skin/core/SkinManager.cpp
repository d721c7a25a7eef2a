/*
 * Owns the active skin: its name, directory, colour options, loaded tables and the hover control.
 * SetActive and SetSkinName run ChangeSkin, which fires change events around a load and then
 * applies or unloads. Colour and border options reload without change events. ApplySkin and
 * UnloadSkin broadcast commands first to windows and then to registered listeners. The first
 * manager constructed becomes the default, and only the default installs the creation hook.
 */
#include "skin/core/SkinManager.h"

#include "skin/core/SkinEngine.h"
#include "skin/files/SkinDirectory.h"
#include "skin/files/SkinIni.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

TsSkinManager* defaultManager = nullptr;

}  // namespace

TsSkinManager* DefaultManager()
{
  return defaultManager;
}

TsSkinManager::TsSkinManager(TComponent* AOwner) : TComponent(AOwner)
{
  if (!defaultManager)
    defaultManager = this;
  tables_.UpdateCachedIndexes();
}

TsSkinManager::~TsSkinManager()
{
  // Turning off first unloads the skin and fires OnDeactivate if the manager was active.
  SetActive(false);
  if (defaultManager == this)
    defaultManager = nullptr;
}

void TsSkinManager::SetActive(bool value)
{
  if (value == active_)
    return;
  active_ = value;
  if (value) {
    // The current name is passed as the previous one, so a failed load keeps it.
    ChangeSkin(skinName_);
    return;
  }
  UnloadSkin();
  Fire(OnDeactivate);
}

void TsSkinManager::SetSkinName(const std::string& value)
{
  const std::string previous = skinName_;
  skinName_ = value;
  // When active, the old name is passed along and restored if the new skin fails to load.
  if (active_)
    ChangeSkin(previous);
}

// The change sequence: events around a load that keeps the previous skin's
// tables and name when it fails.
void TsSkinManager::ChangeSkin(const std::string& previousName)
{
  Fire(OnBeforeChange);
  skinData_.InForce = false;
  skinName_ = StripPackedSuffix(skinName_);
  try {
    LoadCurrentSkin();
  } catch (const std::exception& error) {
    skinName_ = previousName;
    lastError_ = error.what();
    ShowSkinMessage(TacMessageKind::Error, lastError_);
  }
  // A load can switch the manager off, e.g. when no folder and no stored skin exist; then the skin
  // is unloaded instead of applied.
  if (active_) {
    if (!autoApplySuspended_)
      ApplySkin(true);
  } else {
    UnloadSkin();
  }
  Fire(OnActivate);
  Fire(OnAfterChange);
}

void TsSkinManager::SetSkinDirectory(const std::string& value)
{
  if (value == skinDirectory_)
    return;
  // An empty value becomes "c:\\Skins". An unchanged value returns before the picture path is
  // recomputed or OnSkinListChanged fires.
  skinDirectory_ = value.empty() ? "c:\\Skins" : value;
  skinData_.PicturePath = WithSeparator(ResolvedSkinDirectory());
  Fire(OnSkinListChanged);
}

bool TsSkinManager::IsDefault() const
{
  return defaultManager == this;
}

void TsSkinManager::SetIsDefault(bool value)
{
  if (value == IsDefault())
    return;
  if (!value) {
    // Clearing the flag leaves no default manager; no other manager takes over.
    defaultManager = nullptr;
    return;
  }
  defaultManager = this;
  // A new default applies without animation, which installs the creation hook, or unloads when
  // inactive.
  if (active_)
    ApplySkin(false);
  else
    UnloadSkin();
}

void TsSkinManager::SetHueOffset(int value)
{
  if (value == hueOffset_)
    return;
  hueOffset_ = value;
  ReloadAfterOptionChange();
}

void TsSkinManager::SetSaturation(int value)
{
  if (value == saturation_)
    return;
  saturation_ = value;
  ReloadAfterOptionChange();
}

void TsSkinManager::SetExtendedBorders(bool value)
{
  if (value == extendedBorders_)
    return;
  extendedBorders_ = value;
  ReloadAfterOptionChange();
}

void TsSkinManager::ReloadAfterOptionChange()
{
  // Options take effect at once only while a skin is in force. Otherwise the next load reads them.
  if (!active_ || !skinData_.InForce)
    return;
  try {
    LoadCurrentSkin();
  } catch (const std::exception& error) {
    lastError_ = error.what();
    ShowSkinMessage(TacMessageKind::Error, lastError_);
  }
  if (!autoApplySuspended_)
    RepaintAllWindows(false);
}

std::string TsSkinManager::SkinInfo() const
{
  if (!active_ || !skinData_.InForce)
    return "N/A";
  char text[32];
  // to_chars writes the shortest form that reads back exactly: 7.5 gives "7.5".
  const auto result = std::to_chars(text, text + sizeof(text), skinData_.Version);
  return std::string(text, result.ptr);
}

std::string TsSkinManager::Version() const
{
  return kSkinEngineVersion;
}

void TsSkinManager::Loaded()
{
  ThirdParty.FillDefaults();
  if (MenuSupport.IcoLineSkin.empty())
    MenuSupport.IcoLineSkin = "ICOLINE";
  if (!active_ || skinName_.empty())
    return;
  ApplySkin(false);
  if (!Designing())
    Fire(OnActivate);
}

void TsSkinManager::ApplySkin(bool animate)
{
  if (!active_)
    return;
  // InForce is false while cmdNewSkin goes out and true only afterwards.
  skinData_.InForce = false;
  tables_.UpdateCachedIndexes();
  Broadcast(cmdNewSkin);
  skinData_.InForce = true;
  // The creation hook is installed at most once while the skin stays applied; UnloadSkin removes
  // it and clears the flag.
  if (IsDefault() && !creationHookInstalled_) {
    if (Hooks.InstallCreationHook)
      Hooks.InstallCreationHook();
    creationHookInstalled_ = true;
  }
  if (animate)
    RepaintAllWindows(false);
}

void TsSkinManager::UnloadSkin()
{
  // unloading_ is true only while cmdRemoveSkin is broadcast and the tables are cleared.
  unloading_ = true;
  if (creationHookInstalled_) {
    if (Hooks.RemoveCreationHook)
      Hooks.RemoveCreationHook();
    creationHookInstalled_ = false;
  }
  skinData_.InForce = false;
  Broadcast(cmdRemoveSkin);
  tables_.Clear();
  unloading_ = false;
}

void TsSkinManager::RepaintAllWindows(bool /*animate: the change animation is drawn by the forms*/)
{
  Broadcast(cmdBeforeRefresh);
  Broadcast(cmdRefresh);
}

void TsSkinManager::ResumeAutoApply(bool animate, bool allowAnimation)
{
  autoApplySuspended_ = false;
  if (!active_)
    return;
  // The animation setting is saved and restored, so disallowing animation affects only this one
  // apply.
  const bool animation = AnimEffects.SkinChanging.Active;
  if (!allowAnimation)
    AnimEffects.SkinChanging.Active = false;
  ApplySkin(animate);
  AnimEffects.SkinChanging.Active = animation;
}

void TsSkinManager::ReceivePreview(const std::string& name, const std::string& directory, const std::string& optionsText)
{
  // While suspended, SetSkinName loads without applying. The directory is set before the name so
  // the load reads from it. previewOptions_ makes LoadFolder use the given text instead of the
  // options file, and it is cleared before the apply.
  SuspendAutoApply();
  previewOptions_ = optionsText;
  SetSkinDirectory(directory);
  SetSkinName(name);
  previewOptions_.clear();
  ResumeAutoApply(false, false);
}

// The forms and their controls first, then the listeners registered by hand.
void TsSkinManager::Broadcast(int code)
{
  if (TacWindowBroadcast windows = WindowBroadcast())
    windows(code, 0, this);
  listeners_.Broadcast(code, 0, this);
}

void TsSkinManager::Unregister(TacSkinListener* listener)
{
  listeners_.Unregister(listener);
  // A listener being removed must not stay the hover target.
  if (activeControl_ == listener)
    activeControl_ = nullptr;
}

void TsSkinManager::SetActiveControl(TacSkinListener* control)
{
  if (control == activeControl_)
    return;
  // The old control gets cmdMouseLeave before the new one gets cmdMouseEnter; setting the same
  // control again sends nothing.
  if (activeControl_)
    activeControl_->SkinCommand(cmdMouseLeave, 0, this);
  activeControl_ = control;
  if (activeControl_)
    activeControl_->SkinCommand(cmdMouseEnter, 0, this);
}

std::string TsSkinManager::ResolvedSkinDirectory() const
{
  return ResolveSkinDirectory(skinDirectory_, SkinProgramDirectory());
}

// Stored skins first, then folders with "Options.dat" (kind 0 or 2) and ".asz"
// files (kind 1 or 2) of the skin directory; returns the first name found.
std::string TsSkinManager::ListSkins(std::vector<std::string>& list, int kind) const
{
  list.clear();
  for (const TsStoredSkin& stored : InternalSkins)
    list.push_back(stored.Name);
  std::vector<fs::path> entries;
  std::error_code error;
  // Iteration stops at the first error, so an unreadable directory lists only the stored skins.
  for (fs::directory_iterator it(ResolvedSkinDirectory(), error), end; !error && it != end; it.increment(error))
    entries.push_back(it->path());
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    const std::string name = entry.filename().string();
    // Kind 0 lists folders only, kind 1 ".asz" files only, kind 2 both. The name is cut at its
    // first dot, so "Blue.Sky.asz" lists as "Blue".
    if (kind != 1 && fs::is_regular_file(entry / "Options.dat", error))
      list.push_back(name);
    else if (kind != 0 && fs::is_regular_file(entry, error) && UpperCase(entry.extension().string()) == ".ASZ")
      list.push_back(name.substr(0, name.find('.')));
  }
  // The first name is taken before sorting: the first stored skin if any, else the first directory
  // entry found.
  const std::string first = list.empty() ? std::string() : list.front();
  std::sort(list.begin(), list.end());
  return first;
}
