# Includes that go against cmake/Layers.cmake but cannot go yet, each as
# "file|header" relative to src/, with why it stays. The list only
# shrinks: the check fails on an entry whose include has gone.
set(EG_LAYER_ALLOWED
  # The game manager is read through its singleton until it is split.
  "menus/FortuneWheel.cpp|flow/GameManager.h"
  "menus/QuitWindow.cpp|flow/GameManager.h"
  "menus/ShopBar.cpp|flow/GameManager.h"
  "ads/AdsInitializer.cpp|flow/GameManager.h"
)
