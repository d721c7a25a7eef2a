/*
 * Attaches a TsSkinProvider to a form that activates while the creation hook is installed and the
 * default manager's rules include standard forms. HookState, a function-local static, records
 * whether the hook is on and owns the TacProvider attachments. RemoveHook frees all of them, and
 * ProviderGone drops one whose provider was destroyed elsewhere.
 */
#include "skin/form/TacProvider.h"

#include <algorithm>
#include <vector>

#include "platform/forms/Form.h"
#include "skin/core/SkinManager.h"
#include "skin/form/TsSkinProvider.h"

namespace {

struct HookState {
  bool Installed = false;
  std::vector<std::unique_ptr<TacProvider>> Attachments;
};

HookState& State()
{
  static HookState state;
  return state;
}

}  // namespace

TacProvider::TacProvider(TForm* form) : form_(form), provider_(new TsSkinProvider(form))
{
  // Attached providers start with the global colour and the skin menu turned off.
  provider_->UseGlobalColor = false;
  provider_->MakeSkinMenu = false;
}

TacProvider::~TacProvider()
{
  // The provider's destructor reports back through ProviderGone: forget it first.
  TsSkinProvider* provider = provider_;
  // With provider_ null, ProviderGone finds no match for this attachment, so the list is not
  // modified while one of its elements is being destroyed.
  provider_ = nullptr;
  delete provider;
}

TacManagerHooks TacProvider::Hooks()
{
  TacManagerHooks hooks;
  hooks.InstallCreationHook = &TacProvider::InstallHook;
  hooks.RemoveCreationHook = &TacProvider::RemoveHook;
  return hooks;
}

// A form that is active already is attached at once: it would not be activated again.
void TacProvider::InstallHook()
{
  State().Installed = true;
  TForm::SetActivationHook(&TacProvider::FormActivated);
  if (TForm* active = TForm::ActiveForm())
    FormActivated(active);
}

void TacProvider::RemoveHook()
{
  State().Installed = false;
  TForm::SetActivationHook(nullptr);
  // Destroying an attachment calls ProviderGone: release them from a moved-out list.
  std::vector<std::unique_ptr<TacProvider>> attachments = std::move(State().Attachments);
  // clear() puts the moved-from vector into a known empty state before the moved attachments are
  // destroyed.
  State().Attachments.clear();
  attachments.clear();
}

bool TacProvider::HookInstalled()
{
  return State().Installed;
}

void TacProvider::FormActivated(TForm* form)
{
  // A form that already has a provider, its own or an attachment, is skipped, so repeated
  // activations add at most one attachment.
  if (!State().Installed || TsSkinProvider::OfForm(form))
    return;
  const TsSkinManager* manager = DefaultManager();
  if (!manager || !(manager->SkinningRules & srStdForms))
    return;
  State().Attachments.push_back(std::make_unique<TacProvider>(form));
}

void TacProvider::ProviderGone(TsSkinProvider* provider)
{
  auto& attachments = State().Attachments;
  const auto found = std::find_if(attachments.begin(), attachments.end(),
                                  [provider](const auto& attachment) { return attachment->provider_ == provider; });
  if (found == attachments.end())
    return;
  (*found)->provider_ = nullptr;
  // provider_ was cleared just above, so destroying the attachment does not delete the provider
  // that is already being destroyed.
  attachments.erase(found);
}
