/*
 * Manages a form's title-bar items: it lays them out inside the caption rectangle by alignment
 * group, finds the item under a point, and turns presses, releases and hover changes into item
 * callbacks. The constructor accepts only a form owner, loads the menu arrow picture, and attaches
 * itself to the form's skin provider when that provider has no title bar yet. Each property change
 * calls Changed, which lays out again within the last caption rectangle and then calls Notify;
 * Notify sends cmdTitleBarChanged to the provider. Item Rects are set only by Layout, so ItemAt
 * and the mouse handlers depend on a layout having run.
 */
#include "skin/form/TsTitleBar.h"

#include <QFile>

#include "platform/Exception.h"
#include "platform/controls/Menus.h"
#include "platform/forms/Form.h"
#include "skin/form/TsSkinProvider.h"
#include "skin/pictures/PictureLoader.h"

// Outside any namespace: the macro declares the resource's registration function.
static void RegisterTitleBarResources()
{
  Q_INIT_RESOURCE(titlebar);
}

namespace {

// The "MENUBTN" resource: a 24-bit picture, held in 32 bits.
TBitmapRef LoadMenuArrow()
{
  // The resource has to be registered before QFile can open the ":/skin" path.
  RegisterTitleBarResources();
  QFile file(QStringLiteral(":/skin/MENUBTN.png"));
  // A missing or unreadable resource gives a null picture, not an exception.
  if (!file.open(QIODevice::ReadOnly))
    return nullptr;
  const QByteArray bytes = file.readAll();
  return LoadPicture(std::vector<uint8_t>(bytes.begin(), bytes.end()), "MENUBTN.png");
}

bool HasItems(const TPopupMenu* menu)
{
  return menu && !menu->Items().empty();
}

}  // namespace

// dynamic_cast gives null for an owner that is not a form, and the body turns that into EAbort.
TsTitleBar::TsTitleBar(TComponent* AOwner) : TComponent(AOwner), form_(dynamic_cast<TForm*>(AOwner))
{
  if (!form_)
    throw EAbort("TsTitleBar component may be used with forms only!");
  menuArrow_ = LoadMenuArrow();
  // Only the first title bar on a form becomes the provider's; a later one stays unattached.
  if (TsSkinProvider* provider = TsSkinProvider::OfForm(form_); provider && !provider->TitleBar())
    provider->SetTitleBar(this);
}

TsTitleBar::~TsTitleBar()
{
  if (TsSkinProvider* provider = TsSkinProvider::OfForm(form_))
    provider->TitleBarRemoved(this);
}

void TsTitleBar::SetImages(const TacImageList* images)
{
  if (images == images_)
    return;
  images_ = images;
  Changed();
}

void TsTitleBar::SetShowCaption(bool value)
{
  if (value == showCaption_)
    return;
  showCaption_ = value;
  Changed();
}

TacTitleBarItem& TsTitleBar::AddItem()
{
  // The index is the count before insertion, so the first item gets 0; items live behind
  // unique_ptr, so the returned reference stays valid as the vector grows.
  return *items_.emplace_back(std::make_unique<TacTitleBarItem>(this, int(items_.size())));
}

void TsTitleBar::Layout(const QRect& caption)
{
  caption_ = caption;
  for (int& sum : sums_)
    sum = 0;
  for (const auto& item : items_) {
    if (item->Visible())
      sums_[size_t(item->Align())] += item->Width();
  }
  const int left = caption.left();
  const int right = caption.left() + caption.width();
  const auto sum = [this](TacItemAlign align) { return AlignWidth(align); };
  int start[4];
  start[size_t(TacItemAlign::tbaLeft)] = left;
  start[size_t(TacItemAlign::tbaRight)] = right - sum(TacItemAlign::tbaRight);
  // Example with caption left 0 and width 400: a right group 60 wide starts at 340, and a centre
  // group 100 wide starts at 150; for center-in-space with left 50, right 60 and own 40, the start
  // is 50 + (400-60-50-40)/2 = 175.
  start[size_t(TacItemAlign::tbaCenter)] = left + (right - left - sum(TacItemAlign::tbaCenter)) / 2;
  start[size_t(TacItemAlign::tbaCenterInSpace)] =
      left + sum(TacItemAlign::tbaLeft) +
      (right - left - sum(TacItemAlign::tbaRight) - sum(TacItemAlign::tbaLeft) -
       sum(TacItemAlign::tbaCenterInSpace)) / 2;
  const int centre = caption.top() + caption.height() / 2;
  for (const auto& item : items_) {
    if (!item->Visible()) {
      // Hidden items get an empty Rect, and ItemAt also skips them.
      item->Rect = QRect();
      continue;
    }
    // position refers into start, so each placed item moves the next item of its alignment
    // rightward, in list order.
    int& position = start[size_t(item->Align())];
    int top = centre - item->Height() / 2;
    // Items are centred vertically by default; menu items hang from the top and tabs sit on the
    // bottom edge.
    if (item->Style() == TacBtnStyle::bsMenu)
      top = caption.top();
    else if (item->Style() == TacBtnStyle::bsTab)
      top = caption.top() + caption.height() - item->Height();
    item->Rect = QRect(position, top, item->Width(), item->Height());
    position += item->Width();
  }
}

TacTitleBarItem* TsTitleBar::ItemAt(const QPoint& pos) const
{
  // Where rects overlap, the first visible item in list order wins.
  for (const auto& item : items_) {
    if (item->Visible() && item->Rect.contains(pos))
      return item.get();
  }
  return nullptr;
}

void TsTitleBar::MouseDown(TacTitleBarItem& item, const QPoint& pos)
{
  // While Pressed is set, a repeated press is ignored, so OnMouseDown fires once per press.
  if (!item.Enabled() || item.Pressed)
    return;
  item.Pressed = true;
  if (item.OnMouseDown)
    item.OnMouseDown(&item, TMouseButton::mbLeft, ssLeft, pos.x() - item.Rect.left(), pos.y() - item.Rect.top());
  switch (item.Style()) {
  case TacBtnStyle::bsTab:
    // A tab that is already down stays as it is, with no OnClick.
    if (item.Down())
      return;
    if (item.OnClick)
      item.OnClick(&item);
    // Tabs act as a radio group per alignment: any other visible down item with the same alignment
    // is released.
    for (const auto& other : items_) {
      if (other.get() != &item && other->Visible() && other->Align() == item.Align() && other->Down())
        other->SetDown(false);
    }
    item.SetDown(true);
    return;
  case TacBtnStyle::bsSpacing:
  case TacBtnStyle::bsInfo:
    return;
  case TacBtnStyle::bsButton:
  case TacBtnStyle::bsMenu:
    // A button or menu with no dropdown items does nothing here; its click comes from MouseUp.
    if (HasItems(item.DropdownMenu()))
      OpenMenu(item);
    return;
  }
}

// The menu is modal: Popup returns once it closed.
void TsTitleBar::OpenMenu(TacTitleBarItem& item)
{
  // MenuOpen is set and notified before the modal Popup, so the provider can draw the item as open
  // while the menu runs.
  item.MenuOpen = true;
  Notify();
  const QPoint origin = form_->ScreenOrigin();
  item.DropdownMenu()->Popup(item.Rect.left() + origin.x(), item.Rect.top() + item.Rect.height() + origin.y());
  item.MenuOpen = false;
  // Once the menu closes, the hot and pressed state is cleared because the mouse may have moved
  // away. With Pressed false, a later MouseUp does not click again, so OnClick fires here instead.
  item.HotState = 0;
  item.Pressed = false;
  if (hot_ == &item)
    hot_ = nullptr;
  Notify();
  if (item.OnClick)
    item.OnClick(&item);
}

void TsTitleBar::MouseUp(TacTitleBarItem& item, const QPoint& pos)
{
  if (!item.Enabled())
    return;
  if (item.OnMouseUp)
    item.OnMouseUp(&item, TMouseButton::mbLeft, 0, pos.x() - item.Rect.left(), pos.y() - item.Rect.top());
  // Tabs click on press, so MouseUp clicks only other styles, and only when the press began on
  // this item.
  if (item.Pressed && item.Style() != TacBtnStyle::bsTab && item.OnClick)
    item.OnClick(&item);
  item.Pressed = false;
}

void TsTitleBar::SetHotItem(TacTitleBarItem* item)
{
  // The old item's leave fires before the new item's enter; setting the same item again fires
  // nothing.
  if (item == hot_)
    return;
  if (hot_) {
    hot_->HotState = 0;
    if (hot_->OnMouseLeave)
      hot_->OnMouseLeave(hot_);
  }
  hot_ = item;
  if (hot_) {
    hot_->HotState = 1;
    if (hot_->OnMouseEnter)
      hot_->OnMouseEnter(hot_);
  }
}

void TsTitleBar::Changed()
{
  Layout(caption_);
  Notify();
}

void TsTitleBar::Notify()
{
  // Without a provider on the form, the change is not passed on.
  if (TsSkinProvider* provider = TsSkinProvider::OfForm(form_))
    provider->Perform(cmdTitleBarChanged, 0, 1);
}
