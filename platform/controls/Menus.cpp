/*
 * Builds a fresh QMenu from the visible items at each Popup, styled from the process-wide look
 * when one is set. A chosen action calls its TMenuItem, whose handler runs guarded.
 */
#include "platform/controls/Menus.h"

#include <QColor>
#include <QMenu>

#include "platform/Application.h"

namespace {

std::optional<TMenuLook> menuLook;

QString StyleSheet(const TMenuLook& look)
{
  const auto name = [](TColor color) { return ToQColor(color).name(); };
  const QColor back = ToQColor(look.Color), text = ToQColor(look.FontColor);
  // Disabled text uses the per-channel mean of background and text; for example, white on black
  // gives (127, 127, 127).
  const QColor disabled((back.red() + text.red()) / 2, (back.green() + text.green()) / 2, (back.blue() + text.blue()) / 2);
  // %2 serves for text, border and separator, so all three share the font colour.
  return QString("QMenu { background: %1; color: %2; border: 1px solid %2; }"
                 "QMenu::item { padding: 3px 20px 3px 20px; }"
                 "QMenu::item:selected { background: %3; color: %4; }"
                 "QMenu::item:disabled { color: %5; }"
                 "QMenu::separator { height: 1px; background: %2; margin: 3px 6px; }")
      .arg(name(look.Color), name(look.FontColor), name(look.SelectionColor), name(look.SelectionFontColor),
           disabled.name());
}

}  // namespace

void SetPopupMenuLook(const std::optional<TMenuLook>& look)
{
  menuLook = look;
}

void TMenuItem::Click()
{
  if (OnClick)
    TApplication::Guarded([this] { OnClick(this); });
}

void TPopupMenu::Popup(int x, int y)
{
  QMenu menu;
  if (menuLook)
    menu.setStyleSheet(StyleSheet(*menuLook));
  for (TMenuItem* item : items_) {
    if (!item->Visible())
      continue;
    if (item->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdString(item->Caption()));
    action->setEnabled(item->Enabled());
    // The lambda keeps the raw item pointer, so the item must outlive exec.
    QObject::connect(action, &QAction::triggered, [item] { item->Click(); });
  }
  // exec blocks in a nested event loop until the menu closes, so the chosen item's click runs
  // before Popup returns.
  menu.exec(QPoint(x, y));
}
