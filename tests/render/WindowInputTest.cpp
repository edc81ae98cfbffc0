/*
 * Checks that input and window events travel from SDL's queue through the game window to the UI,
 * the console and the engine. Each test pushes hand-made SDL events, steps the engine so that they
 * are handled, then reads widget state or captured pixels. SetUp builds one slider, one button and
 * one toggle on a 1080 x 1920 reference canvas, shown at half size in the 540 x 960 window. An
 * event has no effect on the checks until a step has followed it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform::testing {
namespace {

// A canvas with a slider across the middle of the screen, driven through
// SDL's event queue as the mouse would.
class WindowInputTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so without this
    // check the code below would go on without a window.
    if (IsSkipped() || HasFatalFailure()) return;
    engine_.BeginCreationBatch();
    GameObject& canvasObject = MakeOverlayCanvas();
    canvas_ = canvasObject.GetBehaviour<ui::Canvas>();
    // The middle of the reference canvas. At scale 0.5 the slider is 400 x 50 screen pixels around
    // (270, 480), so it spans x 70 to 470.
    sliderRect_ = &MakeElement("Slider", canvasObject, {540.0f, 960.0f}, {800.0f, 100.0f});
    sliderRect_->GetGameObject().AddBehaviour<ui::Image>();
    slider_ = &sliderRect_->GetGameObject().AddBehaviour<ui::Slider>();

    buttonRect_ = &MakeElement("Button", canvasObject, {540.0f, 1500.0f}, {300.0f, 120.0f});
    buttonRect_->GetGameObject().AddBehaviour<ui::Image>();
    button_ = &buttonRect_->GetGameObject().AddBehaviour<ui::Button>();
    button_->OnClick().Listen([this] { ++clicks_; });

    toggleRect_ = &MakeElement("Toggle", canvasObject, {540.0f, 400.0f}, {120.0f, 120.0f});
    toggleRect_->GetGameObject().AddBehaviour<ui::Image>().SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    toggle_ = &toggleRect_->GetGameObject().AddBehaviour<ui::Toggle>();
    // Centred in the 120 x 120 toggle, so the pixel at the toggle's centre shows whether the check
    // is drawn.
    auto& check = MakeElement("Check", toggleRect_->GetGameObject(), {60.0f, 60.0f}, {60.0f, 60.0f});
    auto& checkImage = check.GetGameObject().AddBehaviour<ui::Image>();
    checkImage.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    // The check lies over the very point the test clicks; it is kept out of hit testing so that
    // the press is the toggle's.
    checkImage.SetRaycastTarget(false);
    toggle_->SetCheckGraphic(&checkImage);
    engine_.EndCreationBatch();
    engine_.Step();
  }

  // Window coordinates (top-left origin) of a screen point.
  static SDL_Point ToWindow(Vec2 screen) { return {static_cast<int>(screen.x), 960 - 1 - static_cast<int>(screen.y)}; }

  static void PushButton(Uint32 type, Vec2 screen) {
    // The flip uses the fixed height 960, so these helpers fit only the window's starting size.
    // The button's centre at reference y 1500 is screen y 750 and window y 209.
    const SDL_Point at = ToWindow(screen);
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = at.x;
    event.button.y = at.y;
    // SDL copies the event into its queue, so a local is enough and callers may reuse theirs.
    SDL_PushEvent(&event);
  }

  static void PushMotion(Vec2 screen) {
    const SDL_Point at = ToWindow(screen);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // The left button is marked as held in each motion, even in tests where no press is going on,
    // so the mask alone must not start a drag.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = at.x;
    event.motion.y = at.y;
    SDL_PushEvent(&event);
  }

  static void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
  }

  // A fraction of 0.75 gives x = 70 + 400 * 0.75 = 370. Cutting the point to whole pixels shifts
  // the value by less than 1/400, well inside the tests' tolerance of 0.01.
  [[nodiscard]] Vec2 AlongSlider(float fraction) const {
    const ui::Rect rect = sliderRect_->WorldRect();
    return {rect.x + rect.width * fraction, rect.Center().y};
  }

  // Set by SetUp and not owned here; the objects are created through the engine. GoogleTest makes
  // a new fixture for each test, so the click count starts at 0.
  ui::Canvas* canvas_ = nullptr;
  ui::RectTransform* sliderRect_ = nullptr;
  ui::Slider* slider_ = nullptr;
  ui::RectTransform* buttonRect_ = nullptr;
  ui::Button* button_ = nullptr;
  int clicks_ = 0;
  ui::RectTransform* toggleRect_ = nullptr;
  ui::Toggle* toggle_ = nullptr;
};

TEST_F(WindowInputTest, ClicksReachButtonsAndTogglesAndShowOnScreen) {
  const Vec2 button = buttonRect_->WorldRect().Center();
  PushButton(SDL_MOUSEBUTTONDOWN, button);
  // Press and release are handled in the same step and must still count as one click.
  PushButton(SDL_MOUSEBUTTONUP, button);
  engine_.Step();
  EXPECT_EQ(clicks_, 1);

  // A release away from the button is no click.
  PushButton(SDL_MOUSEBUTTONDOWN, button);
  // The button reaches 30 screen pixels above its centre, so 200 is far outside it, yet y 950 is
  // still within the window.
  PushButton(SDL_MOUSEBUTTONUP, button + Vec2(0.0f, 200.0f));
  engine_.Step();
  EXPECT_EQ(clicks_, 1);

  const Vec2 toggle = toggleRect_->WorldRect().Center();
  // The toggle's grey of 0.2 is 0.2 * 255 = 51 in the picture; once it is on, the check's pure
  // green covers this point.
  EXPECT_TRUE(ColorNear(At(RunAndCapture(1), toggle), {51, 51, 51, 255}, 3));
  PushButton(SDL_MOUSEBUTTONDOWN, toggle);
  PushButton(SDL_MOUSEBUTTONUP, toggle);
  engine_.Step();
  EXPECT_TRUE(toggle_->IsOn());
  EXPECT_TRUE(ColorNear(At(RunAndCapture(1), toggle), {0, 255, 0, 255}, 3));
}

TEST_F(WindowInputTest, MousePressAndDragMoveTheSlider) {
  PushButton(SDL_MOUSEBUTTONDOWN, AlongSlider(0.75f));
  engine_.Step();
  // The press alone moves the value to the pointer, before any motion arrives.
  EXPECT_NEAR(slider_->Value(), 0.75f, 0.01f);
  EXPECT_TRUE(window_->Events().IsPointerPressed());

  // Dragging follows the pointer even past the slider's end, and the release ends the press.
  PushMotion(AlongSlider(0.25f));
  engine_.Step();
  EXPECT_NEAR(slider_->Value(), 0.25f, 0.01f);
  PushButton(SDL_MOUSEBUTTONUP, AlongSlider(0.25f));
  engine_.Step();
  EXPECT_FALSE(window_->Events().IsPointerPressed());

  // Moves without a press change nothing.
  PushMotion(AlongSlider(0.9f));
  engine_.Step();
  EXPECT_NEAR(slider_->Value(), 0.25f, 0.01f);
}

TEST_F(WindowInputTest, LostFocusReleasesThePointer) {
  PushButton(SDL_MOUSEBUTTONDOWN, AlongSlider(0.5f));
  engine_.Step();
  ASSERT_TRUE(window_->Events().IsPointerPressed());
  // No button release is pushed: losing the focus has to end the press by itself.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  engine_.Step();
  EXPECT_FALSE(window_->Events().IsPointerPressed());

  // A later drag no longer reaches the slider; a new press does.
  PushMotion(AlongSlider(0.1f));
  engine_.Step();
  EXPECT_NEAR(slider_->Value(), 0.5f, 0.01f);
  PushButton(SDL_MOUSEBUTTONDOWN, AlongSlider(0.2f));
  engine_.Step();
  EXPECT_NEAR(slider_->Value(), 0.2f, 0.01f);
}

TEST_F(WindowInputTest, ResizingTheWindowChangesScreenAndScaleFactor) {
  EXPECT_EQ(engine_.Screen().width, 540);
  EXPECT_EQ(engine_.Screen().height, 960);
  EXPECT_NEAR(canvas_->ScaleFactor(), 0.5f, 1e-4f);

  window_->GetWindow().SetSize(720, 1280);
  // The new size comes back through the X server some frames later, so the test steps until the
  // engine reports it, for at most 200 frames.
  ASSERT_TRUE(RunUntil([&] { return engine_.Screen().width == 720 && engine_.Screen().height == 1280; }));
  const ScreenState& screen = engine_.Screen();
  EXPECT_EQ(screen.safeArea, Vec4(0.0f, 0.0f, 720.0f, 1280.0f));
  // Both axes give the same factor, 720 / 1080 = 1280 / 1920 = 0.667, so the result does not
  // depend on which one the canvas follows.
  EXPECT_NEAR(canvas_->ScaleFactor(), 720.0f / 1080.0f, 1e-4f);

  // The slider keeps its place in reference pixels, so it grows on screen.
  engine_.Step();
  // 800 reference pixels are now about 533 on screen, up from 400.
  EXPECT_NEAR(sliderRect_->WorldRect().width, 800.0f * 720.0f / 1080.0f, 0.5f);
  const Image image = RunAndCapture(1);
  EXPECT_EQ(image.width, 720);
  EXPECT_EQ(image.height, 1280);
}

TEST_F(WindowInputTest, ConsoleKeyOpensAndClosesTheConsole) {
  DeveloperConsole& console = window_->Console();
  // Starts from a known hidden state, since the key flips whatever state it finds.
  console.SetVisible(false);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F1;
  key.key.keysym.sym = SDLK_F1;
  SDL_PushEvent(&key);
  engine_.Step();
  EXPECT_TRUE(console.IsVisible());

  // While open it covers the top of the screen; the slider below still works.
  PushButton(SDL_MOUSEBUTTONDOWN, AlongSlider(0.6f));
  engine_.Step();
  EXPECT_NEAR(slider_->Value(), 0.6f, 0.01f);
  PushButton(SDL_MOUSEBUTTONUP, AlongSlider(0.6f));

  // A different key closes the console than the one that opened it, so both are covered. The
  // slider's release above is handled in the same step.
  key.key.keysym.scancode = SDL_SCANCODE_GRAVE;
  key.key.keysym.sym = SDLK_BACKQUOTE;
  SDL_PushEvent(&key);
  engine_.Step();
  EXPECT_FALSE(console.IsVisible());
}

TEST_F(WindowInputTest, TypingIntoTheOpenConsoleRunsTheCommand) {
  DeveloperConsole& console = window_->Console();
  std::vector<std::string> received;
  // `received` is declared before the registration and so outlives it, as the callback writes into
  // it by reference.
  const DeveloperConsole::Registration echo = console.RegisterCommand(
      "Echo", "repeats its arguments",
      [&](std::span<const std::string> arguments) { received.assign(arguments.begin(), arguments.end()); });
  console.SetVisible(true);
  // The console takes the keyboard focus in the frame it first shows.
  engine_.Step();
  engine_.Step();

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array, so the copy is bounded by that array's size.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "Echo hi");
  SDL_PushEvent(&text);
  engine_.Step();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_RETURN;
  key.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&key);
  engine_.Step();
  // Key down and key up go into separate steps, so one whole frame sees Return held.
  key.type = SDL_KEYUP;
  SDL_PushEvent(&key);
  engine_.Step();
  // The first word picks the command and only the rest are arguments, while the history keeps the
  // whole line.
  EXPECT_EQ(received, (std::vector<std::string>{"hi"}));
  EXPECT_EQ(console.History().back(), "Echo hi");
  console.SetVisible(false);
}

TEST_F(WindowInputTest, ClosingTheWindowAsksTheEngineToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine_.Step();
  // The step still returns normally; quitting is only a request that the caller reads.
  EXPECT_TRUE(engine_.QuitRequested());
}

}  // namespace
}  // namespace platform::testing
