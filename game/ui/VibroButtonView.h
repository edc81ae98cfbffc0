#pragma once

#include <string>
#include <vector>

#include "framework/ui/views/ButtonView.h"
#include "game/services/SettingsService.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Image.h"

namespace game {

// The vibration switch: each click turns vibration on or off, which the
// settings save, and the image shows the state (sprite 0 on, sprite 1 off).
class VibroButtonView final : public brevix::ButtonView {
 public:
  // Authored.
  platform::ObjRef<platform::ui::Image> image;
  std::vector<std::string> vibroSprites;

 protected:
  void Init() override;
  void ButtonClick() override;

 private:
  void ShowState();

  SettingsService* _settingsService = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
